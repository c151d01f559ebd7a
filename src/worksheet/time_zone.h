// The legal clock of a place from the IANA time-zone database (the system's zoneinfo
// files, read through Howard Hinnant's date/tz library): its offset from Universal Time
// and its name on a date, summer time included. No Qt.
#pragma once

#include <optional>
#include <string>

#include "shadow/shadow_day.h"

namespace umbro::worksheet {

using astro::TCalDate;
using shadow::DayClock;

// The clock of the zone named `zone` ("Europe/Berlin") on `date` (Gregorian), as it stands
// at the date's local noon: the switches of summer time fall in the night, so the hours of
// daylight all read this clock. Nothing for a name the database does not have.
std::optional<DayClock> ZoneClockOn(const std::string& zone, const TCalDate& date);

}  // namespace umbro::worksheet

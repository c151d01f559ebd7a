// The legal clock of a place from the IANA time-zone database (natively the system's zoneinfo
// files, read through Howard Hinnant's date/tz library; in the browser the browser's own
// database): its offset from Universal Time and its name on a date, summer time included,
// and the one-line refusals of a zone or a day it cannot give. No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shadow/shadow_day.h"

namespace umbro::worksheet {

using astro::TCalDate;
using shadow::DayClock;

// The clock of the zone named `zone` ("Europe/Berlin") on `date` (Gregorian), as it stands
// at the date's local noon: the switches of summer time fall in the night, so the hours of
// daylight all read this clock. Nothing for a name the database does not have. Native only.
std::optional<DayClock> ZoneClockOn(const std::string& zone, const TCalDate& date);

// Whether the database has a zone of that name.
bool IsKnownTimeZone(const std::string& zone);

// The first whole year of the Gregorian calendar (the reform of October 1582).
inline constexpr std::int32_t FirstGregorianYear = 1583;

// Whether the clock of `zone` skipped the whole local day `date` (Gregorian): Pacific/Apia
// went from 2011-12-29 straight to 2011-12-31 when it moved across the date line. False for
// a zone the database does not have.
bool ZoneSkipsDay(const std::string& zone, const TCalDate& date);

// One line refusing the --tz value `zone` for a day of its clock: a name the database does
// not have, or a local day that zone's clock skipped; empty when the clock reads that day.
// Without a date only the name is checked.
std::string TimeZoneRefusal(const std::string& zone);
std::string TimeZoneRefusal(const std::string& zone, const TCalDate& date);

}  // namespace umbro::worksheet

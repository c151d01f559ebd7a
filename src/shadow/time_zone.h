// The one-line refusals of a --tz zone or a day its clock cannot give, checked against the
// IANA time-zone database (natively the clock model's, shadow/clock.h; in the browser the
// browser's own database through Intl). The clocks themselves are the clock model's. No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "astro/calendar.h"

namespace umbro::shadow {

using astro::TCalDate;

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

}  // namespace umbro::shadow

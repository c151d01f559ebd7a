// The time-zone database of the browser page: the browser's own (Intl.DateTimeFormat), by
// which the page's ?tz= is checked as the desktop checks --tz by the system's.
#include <emscripten.h>

#include "shadow/time_zone.h"

namespace umbro::shadow {

namespace {

EM_JS(int, umbro_zone_known, (const char* zone), {
  try {
    new Intl.DateTimeFormat("en-US", { timeZone: UTF8ToString(zone) });
    return 1;
  } catch (e) {
    return 0;
  }
});

// Whether no instant from 14 h before the day's start by UT to 14 h after its end (the
// farthest offsets of any clock) reads that day on the zone's clock; every quarter of an
// hour is asked, the finest step of the offsets in use.
EM_JS(int, umbro_zone_skips_day, (const char* zone, int year, int month, int day), {
  let format;
  try {
    format = new Intl.DateTimeFormat("en-US", { timeZone: UTF8ToString(zone), year: "numeric", month: "numeric",
                                               day: "numeric", era: "short" });
  } catch (e) {
    return 0;
  }
  const start = new Date(0);
  start.setUTCFullYear(year, month - 1, day);
  const quarter = 15 * 60 * 1000, hour = 4 * quarter;
  for (let t = start.getTime() - 14 * hour; t <= start.getTime() + 38 * hour; t += quarter) {
    const parts = {};
    for (const p of format.formatToParts(new Date(t))) parts[p.type] = p.value;
    const y = parts.era === "BC" || parts.era === "B" ? 1 - Number(parts.year) : Number(parts.year);
    if (y === year && Number(parts.month) === month && Number(parts.day) === day) return 0;
  }
  return 1;
});

}  // namespace

bool IsKnownTimeZone(const std::string& zone) { return umbro_zone_known(zone.c_str()) != 0; }

bool ZoneSkipsDay(const std::string& zone, const TCalDate& date) {
  // Before the Gregorian reform every zone's clock is local mean time, which skips no day (and
  // the database names days by the Gregorian calendar only).
  if (date.Year < FirstGregorianYear) return false;
  return umbro_zone_skips_day(zone.c_str(), date.Year, date.Month, date.Day) != 0;
}

}  // namespace umbro::shadow

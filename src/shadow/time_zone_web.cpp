// The time-zone database of the browser page: the browser's own (Intl.DateTimeFormat), by
// which the page's ?tz= is checked as the desktop checks --tz by the system's, and from which
// the clock model reads each zone's offset and short name at an instant.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shadow/browser_zones.h"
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

// The offset of `zone`'s clock at `ms` (milliseconds of the JavaScript clock, UT, whole
// seconds), in seconds ahead of UT: the zone's reading of that instant, taken as a reading of
// UT, less the instant. Dates count in the proleptic Gregorian calendar on both sides, as
// JavaScript's Date does. The formats are made once per zone (making one costs far more
// than using it).
EM_JS(int, umbro_zone_offset_seconds, (const char* zone, double ms), {
  const name = UTF8ToString(zone);
  const formats = Module.umbroZoneReadings || (Module.umbroZoneReadings = new Map());
  let format = formats.get(name);
  if (format === undefined) {
    try {
      format = new Intl.DateTimeFormat("en-US", { timeZone: name, hourCycle: "h23", era: "short", year: "numeric",
                                                 month: "numeric", day: "numeric", hour: "numeric", minute: "numeric",
                                                 second: "numeric" });
    } catch (e) {
      format = null;
    }
    formats.set(name, format);
  }
  if (format === null) return 0;
  const parts = {};
  for (const p of format.formatToParts(new Date(ms))) parts[p.type] = p.value;
  const year = parts.era === "BC" || parts.era === "B" ? 1 - Number(parts.year) : Number(parts.year);
  const reading = new Date(0);
  reading.setUTCFullYear(year, Number(parts.month) - 1, Number(parts.day));
  reading.setUTCHours(Number(parts.hour) % 24, Number(parts.minute), Number(parts.second), 0);
  return Math.round((reading.getTime() - ms) / 1000);
});

// The short name of `zone`'s clock at `ms` (malloc'ed UTF-8, empty for none): the first of
// some English locales whose data name it ("CEST" from en-GB, "ACDT" from en-AU, "PDT" from
// en-US); a name that is only the offset ("GMT+5:45") is none.
EM_JS(char*, umbro_zone_short_name, (const char* zone, double ms), {
  const Locales = ["en-US", "en-GB", "en-AU", "en-NZ", "en-IN", "en-CA", "en-IE"];
  const zoneName = UTF8ToString(zone);
  const formats = Module.umbroZoneNames || (Module.umbroZoneNames = new Map());
  let list = formats.get(zoneName);
  if (list === undefined) {
    try {
      list = Locales.map((l) => new Intl.DateTimeFormat(l, { timeZone: zoneName, timeZoneName: "short" }));
    } catch (e) {
      list = [];
    }
    formats.set(zoneName, list);
  }
  let found = "";
  for (const format of list) {
    const part = format.formatToParts(new Date(ms)).find((p) => p.type === "timeZoneName");
    if (part && /^[A-Z]{2,6}$/.test(part.value)) { found = part.value; break; }
  }
  const length = lengthBytesUTF8(found) + 1;
  const out = _malloc(length);
  stringToUTF8(found, out, length);
  return out;
});

constexpr Real JdOfUnixEpoch = 2440587.5L;  // 1970-01-01 0 h UT
constexpr Real MsPerDay = 86400000;
constexpr Real MsPerSecond = 1000;

// The instant as milliseconds of the JavaScript clock, cut to its whole second (as the zone
// data count).
double JavaScriptMs(Real jdUT) { return static_cast<double>(std::floor((jdUT - JdOfUnixEpoch) * MsPerDay / MsPerSecond) * MsPerSecond); }

}  // namespace

DayClock BrowserZoneClockAt(const std::string& zone, Real jdUT) {
  const double ms = JavaScriptMs(jdUT);
  char* name = umbro_zone_short_name(zone.c_str(), ms);
  DayClock clock{umbro_zone_offset_seconds(zone.c_str(), ms), name};
  std::free(name);
  return clock;
}

std::int32_t BrowserStandardOffsetAt(const std::string& zone, Real jdUT) {
  const astro::TCalDate date = astro::CalendarDate(jdUT).date;
  std::int32_t least = umbro_zone_offset_seconds(zone.c_str(), JavaScriptMs(jdUT));
  for (const std::int32_t month : {1, 7}) {
    const Real jd = astro::JulianDateUT({1, month, date.Year}, 0);
    least = std::min(least, umbro_zone_offset_seconds(zone.c_str(), JavaScriptMs(jd)));
  }
  return least;
}

bool IsKnownTimeZone(const std::string& zone) { return umbro_zone_known(zone.c_str()) != 0; }

bool ZoneSkipsDay(const std::string& zone, const TCalDate& date) {
  // Before the Gregorian reform every zone's clock is local mean time, which skips no day (and
  // the database names days by the Gregorian calendar only).
  if (date.Year < FirstGregorianYear) return false;
  return umbro_zone_skips_day(zone.c_str(), date.Year, date.Month, date.Day) != 0;
}

}  // namespace umbro::shadow

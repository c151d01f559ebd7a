#include "shadow/time_zone.h"

#include <date/tz.h>

#include "shadow/clock.h"

namespace umbro::shadow {

using astro::TCalDate;

bool IsKnownTimeZone(const std::string& zone) { return ZoneClock(zone).has_value(); }

bool ZoneSkipsDay(const std::string& zone, const TCalDate& date) {
  // Before the Gregorian reform every zone's clock is local mean time, which skips no day (and
  // the database names days by the Gregorian calendar only).
  if (date.Year < FirstGregorianYear) return false;
  if (!IsKnownTimeZone(zone)) return false;
  const date::time_zone* tz = date::locate_zone(zone);
  const date::local_seconds start{date::local_days{date::year{date.Year} / date.Month / date.Day}};
  const date::local_info info = tz->get_info(start);
  if (info.result != date::local_info::nonexistent) return false;
  // The clock jumped over the day's start: the day is gone when it landed after its end.
  const date::local_seconds landed{(info.second.begin + info.second.offset).time_since_epoch()};
  return landed >= start + date::days{1};
}

}  // namespace umbro::shadow

#include "worksheet/time_zone.h"

#include <date/tz.h>

#include <chrono>
#include <stdexcept>

namespace umbro::worksheet {

using astro::TCalDate;
using shadow::DayClock;

namespace {
constexpr auto LocalNoon = std::chrono::hours(12);

// The database names some zones by their offset only ("+0545"): no name of their own.
bool IsNumericName(const std::string& name) { return name.empty() || name[0] == '+' || name[0] == '-'; }
}  // namespace

bool IsKnownTimeZone(const std::string& zone) {
  try {
    return date::locate_zone(zone) != nullptr;
  } catch (const std::runtime_error&) {
    return false;
  }
}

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

std::optional<DayClock> ZoneClockOn(const std::string& zone, const TCalDate& date) {
  const date::time_zone* tz = nullptr;
  try {
    tz = date::locate_zone(zone);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
  const date::local_days day{date::year{date.Year} / date.Month / date.Day};
  const date::sys_info info = tz->get_info(tz->to_sys(day + LocalNoon, date::choose::earliest));
  return DayClock{static_cast<std::int32_t>(info.offset.count()), IsNumericName(info.abbrev) ? "" : info.abbrev};
}

}  // namespace umbro::worksheet

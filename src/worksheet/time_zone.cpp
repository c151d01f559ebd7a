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

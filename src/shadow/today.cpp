#include "shadow/today.h"

#include <ctime>
#include <optional>
#include <string>

#include "console/number_text.h"
#include "shadow/clock.h"

namespace umbro::shadow {

namespace {
constexpr long double UnixEpochJD = 2440587.5L;  // 1970-01-01 0 h UT as a Julian date
constexpr long double SecondsPerDay = 86400.0L;
constexpr int TmFirstYear = 1900;               // struct tm counts years from 1900, months from 0
}  // namespace

astro::TCalDate TodayOn(const Presets& presets, std::chrono::system_clock::time_point now) {
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  const Real jdUT = UnixEpochJD + static_cast<Real>(seconds) / SecondsPerDay;
  std::optional<Clock> clock = presets.TimeZoneText.empty() ? std::nullopt : ZoneClock(presets.TimeZoneText);
  if (!clock && presets.Named.count("zone")) {
    if (const std::optional<std::int32_t> minutes = ParseZoneMinutes(presets.ZoneText)) clock = FixedClock(*minutes);
  }
  if (clock) return ReadClock(*clock, jdUT).Date;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  return astro::TCalDate{local.tm_mday, local.tm_mon + 1, local.tm_year + TmFirstYear};
}

void OfferDate(Presets& presets, const astro::TCalDate& today) {
  if (!presets.Named.count("year")) presets.Year = today.Year;
  if (!presets.Named.count("month")) presets.MonthText = std::to_string(today.Month);
  if (presets.Named.count("day")) return;
  // Today's day in a month or year the user chose: the month's last day where it has fewer
  // (30 December with --month 2 offers 28 February); a month that is no month stays for its
  // refusal.
  const std::int32_t month = console::ParseInt(presets.MonthText).Value;
  std::int32_t day = today.Day;
  while (day > 1 && !astro::IsCalendarDate({day, month, presets.Year})) --day;
  presets.DayText = std::to_string(day);
}

}  // namespace umbro::shadow

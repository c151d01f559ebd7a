#include "shadow/day_texts.h"

#include <cstdio>

#include "console/number_text.h"
#include "texts/texts.h"

namespace umbro::app {

namespace {
constexpr long double TwoPlaces = 2.0L;  // integers right-aligned in two places
constexpr std::int32_t MonthsPerYear = 12;

std::string TwoDigits(std::int32_t n) {
  std::string s = console::FormatReal(n, TwoPlaces);
  if (!s.empty() && s.front() == ' ') s.front() = '0';
  return s;
}
}  // namespace

std::string DateTextOf(const TCalDate& date) {
  return console::FormatReal(date.Year, TwoPlaces) + "-" + TwoDigits(date.Month) + "-" + TwoDigits(date.Day);
}

std::string TimeTextOf(int hours, int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d:%02d UT ", hours, minutes);
  return text;
}

std::string ClockTextOf(int hours, int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
  return text;
}

std::string MonthRefusal(std::int32_t month) {
  return month >= 1 && month <= MonthsPerYear ? std::string() : _("a month from 1 to 12");
}

std::string DayRefusal(const TCalDate& date) {
  if (astro::IsCalendarDate(date)) return {};
  if (const std::string outside = MonthRefusal(date.Month); !outside.empty()) return outside;
  const std::string firstDay = DateTextOf({1, date.Month, date.Year});
  const std::string month = firstDay.substr(0, firstDay.size() - 3);  // without "-01"
  return _("a day that ") + month + _(" has (1 to ") + std::to_string(astro::DaysInMonth(date.Year, date.Month)) + ")";
}

}  // namespace umbro::app

/*
 * Formats clock times and builds the refusals of a month or a day. A refusal is empty for valid
 * input and otherwise says what is expected, so the result serves as both test and message;
 * DayRefusal passes on MonthRefusal's text.
 */
#include "shadow/day_texts.h"

#include <cstdio>

#include "texts/texts.h"

namespace umbro::shadow {

namespace {
constexpr std::int32_t MonthsPerYear = 12;
}  // namespace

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
  // The month is settled before the texts below, which need a real one for its name and its number
  // of days.
  if (const std::string outside = MonthRefusal(date.Month); !outside.empty()) return outside;
  if (date.Year == 1582 && date.Month == 10 && date.Day >= 5 && date.Day <= 14) {
    // The days the reform skipped: Thursday 4 October (Julian) was followed by Friday 15 October (Gregorian).
    return _("a day the calendar has: 1582-10-05 to 1582-10-14 were skipped (Julian to Gregorian)");
  }
  const std::string firstDay = DateTextOf({1, date.Month, date.Year});
  // "2015-02-01" becomes "2015-02", written just as DateTextOf writes it.
  const std::string month = firstDay.substr(0, firstDay.size() - 3);  // without "-01"
  return _("a day that ") + month + _(" has (1 to ") + std::to_string(astro::DaysInMonth(date.Year, date.Month)) + ")";
}

}  // namespace umbro::shadow

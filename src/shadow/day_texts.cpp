#include "shadow/day_texts.h"

#include <cstdio>

#include "console/number_text.h"

namespace umbro::app {

namespace {
constexpr long double TwoPlaces = 2.0L;  // integers right-aligned in two places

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

}  // namespace umbro::app

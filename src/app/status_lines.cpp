#include "app/status_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/dialogue.h"
#include "astro/calendar.h"
#include "console/number_text.h"

namespace umbro::app {

namespace {
constexpr long double TwoPlaces = 2.0L;        // integers right-aligned in two places
constexpr long double AzimuthFormat = 3.1L;    // six places, one decimal
constexpr long double AltitudeFormat = 2.1L;   // five places, one decimal
constexpr Real MinutesPerDay = 1440;
constexpr std::int32_t LineGap = 2;             // pixels between the band's bottom and the lower line
// Justification codes of the console: left or right edge, y at the bottom of the text.
constexpr std::uint8_t Left = 0, Right = 2, Bottom = 0;
constexpr const char* SunDownNote = " | Sun below 2.5\xB0 all day";
constexpr const char* SavedNote = " gespeichert";

std::string WithoutMinus(const std::string& s) {
  return !s.empty() && s.front() == '-' ? s.substr(1) : s;
}

std::string TwoDigits(std::int32_t n) {
  std::string s = console::FormatReal(n, TwoPlaces);
  if (!s.empty() && s.front() == ' ') s.front() = '0';
  return s;
}

std::string DegreesOrDashes(Real radians, long double format, const char* dashes) {
  if (!std::isfinite(radians)) return dashes;
  return console::FormatReal(radians * math::RadToDeg, format);
}
}  // namespace

std::string PlaceTextOf(const std::string& latitudeText, const std::string& longitudeText,
                        const TPolar& location) {
  std::string text = "lat: " + WithoutMinus(latitudeText) + math::DegreeSign;
  text += location.Lat > 0 ? "N, long:" : "S, long:";  // the equator (also typed "-0") reads south
  text += WithoutMinus(longitudeText) + math::DegreeSign;
  text += location.Lon >= 0 ? "E" : "W";
  return text;
}

UTMinute UTMinuteOf(Real julianDay) {
  // Julian days begin at noon; the civil day of the instant begins half a day earlier.
  const Real civil = julianDay + 0.5L;
  Real dayNumber = std::floor(civil);
  long long minute = std::llround((civil - dayNumber) * MinutesPerDay);
  if (minute >= static_cast<long long>(MinutesPerDay)) {
    minute = 0;
    dayNumber += 1;
  }
  // 1.00 on the UT + 1 h clock of the calendar routines is midnight UT of that day.
  UTMinute m;
  m.Date = astro::CalendarDate(dayNumber - 0.5L).date;
  m.Hours = static_cast<int>(minute / 60);
  m.Minutes = static_cast<int>(minute % 60);
  return m;
}

std::string DateTextOf(const TCalDate& date) {
  return console::FormatReal(date.Year, TwoPlaces) + "-" + TwoDigits(date.Month) + "-" +
         TwoDigits(date.Day);
}

std::string TimeTextOf(int hours, int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d:%02d UT ", hours, minutes);
  return text;
}

std::string SunTextOf(Real azimuth, Real altitude) {
  return "AZ:" + DegreesOrDashes(azimuth, AzimuthFormat, "   ---") + math::DegreeSign +
         ", ALT:" + DegreesOrDashes(altitude, AltitudeFormat, "  ---") + math::DegreeSign + " ";
}

std::int32_t LeastStatusBottom(std::int32_t charHeight) { return 2 * LineGap + 2 * charHeight; }

std::int32_t StatusLinesTop(const Program& p) {
  return std::max(0, p.picture.StatusBottom - LineGap - 2 * p.console.CharHeight());
}

void DrawStatusLines(Program& p) {
  console::Console& con = p.console;
  const std::int32_t lower = p.picture.StatusBottom - LineGap;
  const std::int32_t upper = lower - con.CharHeight();
  const UTMinute ut = UTMinuteOf(p.JulianDay);
  p.PlaceText = PlaceTextOf(p.answers.LatitudeText, p.answers.LongitudeText, p.Location);
  p.DateText = DateTextOf(ut.Date);
  con.SetTextJustify(Left, Bottom);
  con.OutTextXY(con.CharWidth(), upper, p.PlaceText, con.Black);
  con.OutTextXY(con.CharWidth(), lower, p.DateText, con.Black);
  con.SetTextJustify(Right, Bottom);
  con.OutTextXY(p.picture.PicMaxX, lower, TimeTextOf(ut.Hours, ut.Minutes), con.Black);
  con.OutTextXY(p.picture.PicMaxX, upper, SunTextOf(p.SunAzimuth, p.SunAltitude), con.Black);
}

std::string RunningCaption(const Program& p) {
  std::string caption = p.Halt == StepsHalt::DayEnded    ? DayEndedMessage
                        : p.Halt == StepsHalt::SpanEnded ? SpanEndedMessage
                                                         : RunningMessage;
  if (p.SunStaysDown) caption += SunDownNote;
  if (!p.LastShotName.empty()) caption += " | " + p.LastShotName + SavedNote;
  return caption;
}

}  // namespace umbro::app

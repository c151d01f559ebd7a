#include "simulation/status_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "simulation/dialogue.h"
#include "astro/calendar.h"
#include "console/number_text.h"
#include "texts/texts.h"

namespace umbro::app {

namespace {
constexpr long double AzimuthFormat = 3.1L;    // six places, one decimal
constexpr long double AltitudeFormat = 2.1L;   // five places, one decimal
constexpr std::int32_t LineGap = 2;             // pixels between the band's bottom and the lower line
constexpr const char* SunDownNote = N_(" | Sun below 2.5\xB0 all day");
constexpr const char* SavedNote = N_(" gespeichert");

std::string WithoutMinus(const std::string& s) {
  return !s.empty() && s.front() == '-' ? s.substr(1) : s;
}

std::string DegreesOrDashes(Real radians, long double format, const char* dashes) {
  if (!std::isfinite(radians)) return dashes;
  return texts::LocalDecimals(console::FormatReal(radians * math::RadToDeg, format));
}
}  // namespace

std::string PlaceTextOf(const std::string& latitudeText, const std::string& longitudeText,
                        const TPolar& location) {
  std::string text = L_("lat: ") + texts::LocalDecimals(WithoutMinus(latitudeText)) + math::DegreeSign;
  text += location.Lat > 0 ? L_("N, long:") : L_("S, long:");  // the equator (also typed "-0") reads south
  text += texts::LocalDecimals(WithoutMinus(longitudeText)) + math::DegreeSign;
  text += location.Lon >= 0 ? L_("E") : L_("W");
  return text;
}

std::string SunTextOf(Real azimuth, Real altitude) {
  return L_("AZ:") + DegreesOrDashes(azimuth, AzimuthFormat, "   ---") + math::DegreeSign +
         L_(", ALT:") + DegreesOrDashes(altitude, AltitudeFormat, "  ---") + math::DegreeSign + " ";
}

std::int32_t LeastStatusBottom(std::int32_t charHeight) { return 2 * LineGap + 2 * charHeight; }

std::int32_t StatusLinesTop(const Program& p) {
  return std::max(0, p.view.picture.StatusBottom - LineGap - 2 * p.console.CharHeight());
}

void DrawStatusLines(Program& p) {
  console::Console& con = p.console;
  const std::int32_t lower = p.view.picture.StatusBottom - LineGap;
  const std::int32_t upper = lower - con.CharHeight();
  const astro::UTMinute ut = astro::RoundToMinuteUT(p.sun.JulianDay);
  p.run.PlaceText = PlaceTextOf(p.answers.LatitudeText, p.answers.LongitudeText, p.sun.Location);
  p.run.DateText = DateTextOf(ut.Date);
  con.Canvas().SetTextJustify(console::Horizontal::Left, console::Vertical::Bottom);
  con.Canvas().OutTextXY(con.CharWidth(), upper, p.run.PlaceText, con.Black);
  con.Canvas().OutTextXY(con.CharWidth(), lower, p.run.DateText, con.Black);
  con.Canvas().SetTextJustify(console::Horizontal::Right, console::Vertical::Bottom);
  con.Canvas().OutTextXY(p.view.picture.PicMaxX, lower, TimeTextOf(ut.Hours, ut.Minutes), con.Black);
  con.Canvas().OutTextXY(p.view.picture.PicMaxX, upper, SunTextOf(p.sun.SunAzimuth, p.sun.SunAltitude), con.Black);
}

std::string RunningCaption(const Program& p) {
  std::string caption = L_(p.run.Halt == StepsHalt::DayEnded    ? DayEndedMessage
                        : p.run.Halt == StepsHalt::SpanEnded ? SpanEndedMessage
                                                         : RunningMessage);
  if (p.run.SunStaysDown) caption += L_(SunDownNote);
  if (!p.run.LastShotName.empty()) caption += " | " + p.run.LastShotName + L_(SavedNote);
  return caption;
}

}  // namespace umbro::app

#include "simulation/status_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "simulation/chart.h"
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

// Whether the caption says more than the key help of a running animation.
bool MessageStands(const std::string& caption) { return !caption.empty() && caption != RunningMessage; }

// The bottom line: `text` in the key prompt's place, padded with blanks to cover the prompt.
void WriteBottomLine(Program& p, std::string text) {
  console::Console& con = p.console;
  const std::string prompt = DayStepMode(p) ? KeyPromptDayStep : KeyPromptDaily;
  if (text.size() < prompt.size()) text.resize(prompt.size(), ' ');
  con.Canvas().SetTextBackground(con.White);
  con.Canvas().SetTextJustify(raster::Horizontal::Left, raster::Vertical::Bottom);
  con.Canvas().OutTextXY(0, p.view.picture.PicMaxY - KeyPromptAboveBottom, text, con.LightRed);
}

std::string DegreesOrDashes(Real radians, long double format, const char* dashes) {
  if (!std::isfinite(radians)) return dashes;
  return texts::LocalDecimals(console::FormatReal(radians * math::RadToDeg, format));
}

// On a narrow picture the place text and the Sun's text would run into each other: then
// the Sun's text stands on a line of its own above them. Decided with the widest Sun text,
// so the lines stay put for the whole run.
bool SunTextApart(const Program& p, const std::string& placeText) {
  const raster::Canvas& canvas = p.console.Canvas();
  const std::int32_t widestSun = canvas.TextWidth(SunTextOf(-179.9L * math::DegToRad, -89.9L * math::DegToRad));
  return 2 * canvas.CharWidth() + canvas.TextWidth(placeText) + widestSun > p.view.picture.PicMaxX;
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

Clock PictureClockOf(const std::string& zoneName, Real zoneHours, Real middleJdUT) {
  constexpr Real SecondsPerHour = 3600;
  const Clock fixed = FixedClock(static_cast<std::int32_t>(std::lround(zoneHours * 60)));
  const std::optional<Clock> zone = zoneName.empty() ? std::nullopt : ZoneClock(zoneName);
  if (!zone || ClockAt(*zone, middleJdUT).OffsetSeconds != std::lround(zoneHours * SecondsPerHour)) return fixed;
  return *zone;
}

std::string LocalClockTextOf(const Program& p) {
  constexpr std::int32_t SecondsPerMinute = 60, MinutesPerHour = 60;
  const Clock& clock = p.run.PictureClock;
  if (clock.Zone.empty() && clock.OffsetMinutes % MinutesPerHour == 0) return {};
  const DayClock in = ClockAt(clock, p.sun.JulianDay);
  astro::UTMinute local =
      astro::RoundToMinuteUT(p.sun.JulianDay + static_cast<Real>(in.OffsetSeconds) / astro::SecondsPerDay);
  // The step at the local midnight that closes the chosen date reads 24:00 of that date.
  constexpr Real HalfMinuteDays = 0.5L / astro::MinutesPerDay;
  constexpr int HoursPerDay = 24;
  if (local.Hours == 0 && local.Minutes == 0 && std::fabs(p.sun.JulianDay - p.run.LocalDayEndJD) < HalfMinuteDays) {
    local.Date = astro::RoundToMinuteUT(p.sun.JulianDay + static_cast<Real>(in.OffsetSeconds) / astro::SecondsPerDay -
                                        2 * HalfMinuteDays)
                     .Date;
    local.Hours = HoursPerDay;
  }
  std::string name = LocalClockName(in.Name);
  if (name.empty()) {
    // The console writes Latin-1: the offset with the hyphen as its minus.
    const std::int32_t minutes = std::abs(in.OffsetSeconds) / SecondsPerMinute;
    char offset[24];
    std::snprintf(offset, sizeof offset, minutes % MinutesPerHour ? "UT%c%d:%02d" : "UT%c%d", in.OffsetSeconds < 0 ? '-' : '+',
                  minutes / MinutesPerHour, minutes % MinutesPerHour);
    name = offset;
  }
  char reading[16];
  std::snprintf(reading, sizeof reading, "%2d:%02d", local.Hours, local.Minutes);
  return DateTextOf(local.Date) + " " + reading + " " + name;
}

std::int32_t LeastStatusBottom(std::int32_t charHeight) { return 2 * LineGap + 2 * charHeight; }

std::int32_t StatusLinesTop(const Program& p) {
  const std::int32_t lines = SunTextApart(p, p.run.PlaceText) ? 3 : 2;
  return std::max(0, p.view.picture.StatusBottom - LineGap - lines * p.console.CharHeight());
}

void DrawStatusLines(Program& p) {
  console::Console& con = p.console;
  const std::int32_t lower = p.view.picture.StatusBottom - LineGap;
  const std::int32_t upper = lower - con.CharHeight();
  const astro::UTMinute ut = astro::RoundToMinuteUT(p.sun.JulianDay);
  p.run.PlaceText = PlaceTextOf(p.answers.LatitudeText, p.answers.LongitudeText, p.sun.Location);
  const std::string local = LocalClockTextOf(p);
  p.run.DateText = local.empty() ? DateTextOf(ut.Date) : local;
  con.Canvas().SetTextJustify(raster::Horizontal::Left, raster::Vertical::Bottom);
  con.Canvas().OutTextXY(con.CharWidth(), upper, p.run.PlaceText, con.Black);
  con.Canvas().OutTextXY(con.CharWidth(), lower, p.run.DateText, con.Black);
  con.Canvas().SetTextJustify(raster::Horizontal::Right, raster::Vertical::Bottom);
  con.Canvas().OutTextXY(p.view.picture.PicMaxX, lower, TimeTextOf(ut.Hours, ut.Minutes), con.Black);
  const std::int32_t sunLine = SunTextApart(p, p.run.PlaceText) ? upper - con.CharHeight() : upper;
  con.Canvas().OutTextXY(p.view.picture.PicMaxX, sunLine, SunTextOf(p.sun.SunAzimuth, p.sun.SunAltitude), con.Black);
}

std::string RunningCaption(const Program& p) {
  std::string caption = L_(p.run.Halt == StepsHalt::DayEnded    ? DayEndedMessage
                        : p.run.Halt == StepsHalt::SpanEnded ? SpanEndedMessage
                                                         : RunningMessage);
  if (p.run.SunStaysDown) caption += L_(SunDownNote);
  if (!p.run.LastShotName.empty()) caption += " | " + p.run.LastShotName + L_(SavedNote);
  return caption;
}

void ShowCaption(Program& p, const std::string& text) {
  const bool stood = MessageStands(p.console.StatusText);
  p.console.StatusText = text;
  if (!p.console.DialogueDone) return;  // no picture yet
  if (MessageStands(text)) {
    WriteBottomLine(p, text);
  } else if (stood) {
    WriteBottomLine(p, DayStepMode(p) ? KeyPromptDayStep : KeyPromptDaily);
  }
}

void DrawStandingMessage(Program& p) {
  if (MessageStands(p.console.StatusText)) WriteBottomLine(p, p.console.StatusText);
}

}  // namespace umbro::app

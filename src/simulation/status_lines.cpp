#include "simulation/status_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "simulation/chart.h"
#include "astro/calendar.h"
#include "console/number_text.h"
#include "shadow/clock.h"
#include "shadow/shadow_day.h"
#include "texts/texts.h"

namespace umbro::simulation {

using astro::DateTextOf;
using math::Real;
using math::TPolar;
using shadow::ClockAt;
using shadow::DayClock;
using shadow::FixedClock;
using shadow::LocalClockName;
using shadow::MinAltitude;
using shadow::StandardClockAt;
using shadow::TimeTextOf;
using shadow::ZoneClock;

namespace {
constexpr long double AzimuthFormat = 3.1L;    // six places, one decimal
constexpr long double AltitudeFormat = 2.1L;   // five places, one decimal
constexpr std::int32_t LineGap = 2;             // pixels between the band's bottom and the lower line
constexpr std::int32_t FullIntensity = 255;
// %s: the least altitude of a Sun that counts as up (MinAltitude), in degrees.
constexpr const char* SunDownNote = N_(" | Sun below %s all day");
constexpr const char* SavedNote = N_(" gespeichert");

std::string WithoutMinus(const std::string& s) {
  return !s.empty() && s.front() == '-' ? s.substr(1) : s;
}

// Whether the caption says more than the key help of a running animation (in the texts'
// language, in keys or in touch words).
bool MessageStands(const console::Console& con, const std::string& caption) {
  return !caption.empty() && caption != RunningCaption(RunState{}, con.Touch);
}

// The bottom line: `text` in the key prompt's place, padded with blanks to cover the prompt.
// Where the prompt or the text takes more than one line (a narrow picture), the prompt's
// lines are wiped and the text stands on as many whole lines as it needs.
void WriteBottomLine(console::Console& con, const PictureGeometry& picture, const Answers& answers, std::string text) {
  raster::Canvas& canvas = con.Canvas();
  const std::string prompt = KeyPromptOf(con, answers);
  const std::vector<std::string> promptLines = BottomLinesOf(canvas, picture, answers, prompt);
  const std::vector<std::string> lines = BottomLinesOf(canvas, picture, answers, text);
  canvas.SetTextBackground(con.Colors.White);
  canvas.SetTextJustify(raster::Horizontal::Left, raster::Vertical::Bottom);
  const std::int32_t bottom = picture.PicMaxY - KeyPromptAboveBottom * picture.Zoom;
  if (promptLines.size() == 1 && lines.size() == 1) {
    if (text.size() < prompt.size()) text.resize(prompt.size(), ' ');
    canvas.OutTextXY(0, bottom, text, con.Colors.LightRed);
    return;
  }
  const std::int32_t rows = static_cast<std::int32_t>(std::max(promptLines.size(), lines.size()));
  const std::int32_t top = bottom - rows * canvas.CharHeight();
  canvas.SetFillColor(FullIntensity, con.Colors.White, con.Colors.White);
  canvas.FillBar(0, top, picture.PicMaxX + 1, bottom - top + 1);
  std::int32_t y = bottom;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line, y -= canvas.CharHeight()) {
    canvas.OutTextXY(0, y, *line, con.Colors.LightRed);
  }
}

// The note for a day the Sun stays below MinAltitude, with that altitude in degrees.
std::string SunDownNoteText() {
  std::string note = L_(SunDownNote);
  const std::string degrees =
      texts::LocalDecimals(console::FormatReal(MinAltitude * math::RadToDeg, 0.1L)) + math::DegreeSign;
  const std::size_t at = note.find("%s");
  return at == std::string::npos ? note : note.replace(at, 2, degrees);
}

std::string DegreesOrDashes(Real radians, long double format, const char* dashes) {
  if (!std::isfinite(radians)) return dashes;
  return texts::LocalDecimals(console::FormatReal(radians * math::RadToDeg, format));
}

// On a narrow picture the place text and the Sun's text would run into each other: then
// the Sun's text stands on a line of its own above them. Decided with the widest Sun text,
// so the lines stay put for the whole run.
bool SunTextApart(const console::Console& con, const PictureGeometry& picture, const std::string& placeText) {
  const raster::Canvas& canvas = con.Canvas();
  const std::int32_t widestSun = canvas.TextWidth(SunTextOf(-179.9L * math::DegToRad, -89.9L * math::DegToRad));
  return 2 * canvas.CharWidth() + canvas.TextWidth(placeText) + widestSun > picture.PicMaxX;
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

Real StandardHoursOf(const std::string& zoneName, Real zoneHours, Real middleJdUT) {
  constexpr Real SecondsPerHour = 3600;
  const Clock picture = PictureClockOf(zoneName, zoneHours, middleJdUT);
  if (picture.Zone.empty()) return zoneHours;
  return static_cast<Real>(StandardClockAt(picture, middleJdUT).OffsetSeconds) / SecondsPerHour;
}

std::string StandardNameOf(const std::string& zoneName, Real zoneHours, Real middleJdUT) {
  constexpr int MonthsPerYear = 12;
  constexpr Real DaysPerMonth = 30.5L;
  const Clock picture = PictureClockOf(zoneName, zoneHours, middleJdUT);
  if (picture.Zone.empty()) return {};
  const DayClock standard = StandardClockAt(picture, middleJdUT);
  for (int month = 0; month < MonthsPerYear; ++month) {
    const DayClock in = ClockAt(picture, middleJdUT + month * DaysPerMonth);
    if (in.OffsetSeconds == standard.OffsetSeconds) return in.Name;
  }
  return {};
}

std::string LocalClockTextOf(const SunStep& sun, const RunState& run) {
  constexpr std::int32_t SecondsPerMinute = 60, MinutesPerHour = 60;
  const Clock& clock = run.PictureClock;
  if (run.StandardClock ? clock.OffsetMinutes == 0 && run.StandardName.empty()
                        : clock.Zone.empty() && clock.OffsetMinutes % MinutesPerHour == 0) {
    return {};
  }
  const DayClock in = ClockAt(clock, sun.JulianDay);
  astro::UTMinute local =
      astro::RoundToMinuteUT(sun.JulianDay + static_cast<Real>(in.OffsetSeconds) / astro::SecondsPerDay);
  // The step at the local midnight that closes the chosen date reads 24:00 of that date.
  constexpr Real HalfMinuteDays = 0.5L / astro::MinutesPerDay;
  constexpr int HoursPerDay = 24;
  if (local.Hours == 0 && local.Minutes == 0 && std::fabs(sun.JulianDay - run.LocalDayEndJD) < HalfMinuteDays) {
    local.Date = astro::RoundToMinuteUT(sun.JulianDay + static_cast<Real>(in.OffsetSeconds) / astro::SecondsPerDay -
                                        2 * HalfMinuteDays)
                     .Date;
    local.Hours = HoursPerDay;
  }
  std::string name = LocalClockName(run.StandardClock ? run.StandardName : in.Name);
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

std::int32_t LeastStatusBottom(std::int32_t charHeight, std::int32_t zoom) { return 2 * LineGap * zoom + 2 * charHeight; }

std::int32_t StatusLinesTop(const console::Console& con, const PictureGeometry& picture, const RunState& run) {
  const std::int32_t lines = SunTextApart(con, picture, run.PlaceText) ? 3 : 2;
  return std::max(0, picture.StatusBottom - LineGap * picture.Zoom - lines * con.Canvas().CharHeight());
}

void DrawStatusLines(console::Console& con, const PictureGeometry& picture, const SunStep& sun, const Answers& answers,
                     RunState& run) {
  const std::int32_t lower = picture.StatusBottom - LineGap * picture.Zoom;
  const std::int32_t upper = lower - con.Canvas().CharHeight();
  const astro::UTMinute ut = astro::RoundToMinuteUT(sun.JulianDay);
  run.PlaceText = PlaceTextOf(answers.LatitudeText, answers.LongitudeText, sun.Location);
  const std::string local = LocalClockTextOf(sun, run);
  run.DateText = local.empty() ? DateTextOf(ut.Date) : local;
  con.Canvas().SetTextJustify(raster::Horizontal::Left, raster::Vertical::Bottom);
  con.Canvas().OutTextXY(con.Canvas().CharWidth(), upper, run.PlaceText, con.Colors.Black);
  con.Canvas().OutTextXY(con.Canvas().CharWidth(), lower, run.DateText, con.Colors.Black);
  con.Canvas().SetTextJustify(raster::Horizontal::Right, raster::Vertical::Bottom);
  con.Canvas().OutTextXY(picture.PicMaxX, lower, TimeTextOf(ut.Hours, ut.Minutes), con.Colors.Black);
  const std::int32_t sunLine = SunTextApart(con, picture, run.PlaceText) ? upper - con.Canvas().CharHeight() : upper;
  con.Canvas().OutTextXY(picture.PicMaxX, sunLine, SunTextOf(sun.SunAzimuth, sun.SunAltitude), con.Colors.Black);
}

std::string RunningCaption(const RunState& run, bool touch) {
  std::string caption = L_(run.Halt == StepsHalt::DayEnded    ? (touch ? TouchDayEndedMessage : DayEndedMessage)
                           : run.Halt == StepsHalt::SpanEnded ? (touch ? TouchSpanEndedMessage : SpanEndedMessage)
                                                              : (touch ? TouchRunningMessage : RunningMessage));
  if (run.SunStaysDown) caption += SunDownNoteText();
  if (!run.LastShotName.empty()) caption += " | " + run.LastShotName + L_(SavedNote);
  return caption;
}

void ShowCaption(console::Console& con, const PictureGeometry& picture, const Answers& answers, const std::string& text) {
  const bool stood = MessageStands(con, con.StatusText);
  con.StatusText = text;
  if (!con.DialogueDone) return;  // no picture yet
  if (MessageStands(con, text)) {
    WriteBottomLine(con, picture, answers, text);
  } else if (stood) {
    WriteBottomLine(con, picture, answers, KeyPromptOf(con, answers));
  }
}

void DrawStandingMessage(console::Console& con, const PictureGeometry& picture, const Answers& answers) {
  if (MessageStands(con, con.StatusText)) WriteBottomLine(con, picture, answers, con.StatusText);
}

}  // namespace umbro::simulation

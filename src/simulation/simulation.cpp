#include "simulation/simulation.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "simulation/chart.h"
#include "simulation/day_box.h"
#include "shadow/places.h"
#include "simulation/status_lines.h"
#include "simulation/zoom.h"
#include "astro/ephemeris.h"

namespace umbro::simulation {

using astro::TCalDate;
using math::Real;
using math::TPolar;
using shadow::City;
using shadow::FindCity;
using shadow::FixedClock;
using shadow::ObserverHeightM;
using shadow::SunIsUp;

namespace {
constexpr long double LatitudeFormat = 2.1L;   // two places and one decimal
constexpr long double LongitudeFormat = 3.1L;  // three places and one decimal

std::string WithoutLeadingBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

// Sets sun.Location from the built-in city, the town named, or from the custom latitude and
// longitude answers;
// a built-in city leaves its coordinates ("48.2", "16.4") as the next latitude and
// longitude defaults.
void ResolvePlace(Answers& a, SunStep& sun) {
  if (const City* city = FindCity(a.CityName)) {
    sun.Location = city->Place;
  } else if (!a.CustomPlace) {
    sun.Location = a.TownLocation;  // a town of the gazetteer, by its name
  }
  if (a.CustomPlace) {
    sun.Location = TPolar{1, a.Longitude * math::DegToRad, a.Latitude * math::DegToRad};
    return;
  }
  a.LatitudeText =
      WithoutLeadingBlanks(console::FormatReal(sun.Location.Lat * math::RadToDeg, LatitudeFormat));
  a.LongitudeText =
      WithoutLeadingBlanks(console::FormatReal(sun.Location.Lon * math::RadToDeg, LongitudeFormat));
}


// The visible world: x from -2.5 to 2.5 across the picture; y from a quarter below the
// origin to three quarters above it, at the same scale as x.
constexpr Real WorldHalfWidth = 2.5L;
constexpr Real WorldBottomFraction = -0.5L;
constexpr Real WorldTopFraction = 1.5L;
constexpr std::int32_t StatusBandBelowZenith = 100;  // pixels from the band's bottom to the zenith
// On screens so wide that the zenith would rise into the band (or off the picture), the
// world window widens until the zenith stands this far below the least band: room for a
// Sun marker in the zenith.
constexpr std::int32_t LeastZenithBelowBand = 20;
constexpr std::int32_t AnimationFontSize = 12;
constexpr std::int32_t FullIntensity = 255;
constexpr std::int32_t RayWidth = 1;
constexpr std::int32_t TraceWidth = 2;
constexpr Real MidnightToleranceDays = 1.0L / 86400;  // one second

// The steps stand still from now on (until the next dialogue); the caption and the bottom
// line say why.
void HaltSteps(console::Console& console, const PictureGeometry& picture, const Answers& answers, RunState& run,
               StepsHalt why) {
  if (run.Halt == why) return;
  run.Halt = why;
  if (!run.Paused) ShowCaption(console, picture, answers, RunningCaption(run, console.Touch));
}

// Local midnight that closes the chosen date, as a Julian date (UT).
Real LocalDayEnd(const TCalDate& localDate, Real zoneHours) {
  return astro::JulianDateUT(localDate, 0) + (astro::HoursPerDay - zoneHours) / astro::HoursPerDay;
}

// The daily animation takes no step past the local midnight; a step that the sum of the
// step lengths puts a hair beyond it still counts as at midnight.
bool PassesLocalMidnight(const RunState& run, Real nextJulianDay) {
  return nextJulianDay > run.LocalDayEndJD + MidnightToleranceDays;
}

void AskSun(SunStep& sun, const Answers& answers) {
  const astro::TopoResult r = astro::TopoEphemeris(sun.SimDate, sun.Location, astro::Sun,
                                                   UTClock(sun, answers), ObserverHeightM);
  sun.SunHorizontal = r.HorPolar;
  sun.SunVector = r.HorVector;
}

bool SunIsUp(const SunStep& sun) { return shadow::SunIsUp(sun.SunAzimuth, sun.SunAltitude); }

void TakeSunAngles(SunStep& sun) {
  sun.SunAzimuth = sun.SunHorizontal.Lon;
  sun.SunAltitude = sun.SunHorizontal.Lat;
}

void SetView(View& view, const SunStep& sun, const Answers& answers) {
  const Real hemisphere = sun.Location.Lat >= 0 ? 0 : math::Pi;
  view.ViewAngle = hemisphere + answers.RotationAngle * math::DegToRad;
  view.projection.SetViewMatrix(math::MakeRotationZ(view.ViewAngle));
}

// Half the world window's width: 2.5 units, unless the picture is so wide that the zenith
// would stand higher than `highestZenithY`; then just as wide as keeps it there. The world
// window keeps its proportions (a quarter below the origin, three quarters above), so only
// the scale changes.
Real WorldHalfWidthFor(const View& view, std::int32_t highestZenithY) {
  const PictureGeometry& g = view.picture;
  plot::PicturePoint zenith;
  view.projection.ProjectPoint(plot::EyePoint, math::MakeVector(0, 0, 1), zenith);
  const Real zenithDepthShare = WorldTopFraction / (WorldTopFraction - WorldBottomFraction);
  const Real roomAboveZenith = zenithDepthShare * g.PicMaxY - highestZenithY;
  if (roomAboveZenith <= 0) return WorldHalfWidth;
  // Pixel row of the zenith for half-width w: zenithDepthShare * PicMaxY - zenith.y * PicMaxX / (2 w).
  const Real fitted = zenith.y * g.PicMaxX / (2 * roomAboveZenith);
  return std::max(WorldHalfWidth, fitted);
}

void SetPictureGeometry(View& view, console::Console& console) {
  PictureGeometry& g = view.picture;
  const Real aspect = static_cast<Real>(g.PicMaxY) / g.PicMaxX;
  const std::int32_t leastBottom = LeastStatusBottom(console.Canvas().CharHeight(), g.Zoom);
  const Real halfWidth = WorldHalfWidthFor(view, leastBottom + LeastZenithBelowBand * g.Zoom);
  view.window.SetViewport(0, g.PicMaxX, 0, g.PicMaxY);
  Real worldBottom = halfWidth * WorldBottomFraction * aspect, worldTop = halfWidth * WorldTopFraction * aspect;
  view.window.SetWorldWindow(-halfWidth, halfWidth, worldBottom, worldTop);
  g.ZenithY = ProjectToPixel(view, math::MakeVector(0, 0, 1)).y;
  // A picture taller than wide (a phone held upright) would keep an empty white band above
  // the status lines: there the world window moves down until the zenith stands the usual
  // distance below the least band, and the ground below grows. The band keeps room for a
  // third line: so narrow a picture sets the Sun's text apart above the others.
  const std::int32_t spare =
      g.ZenithY - StatusBandBelowZenith * g.Zoom - leastBottom - console.Canvas().CharHeight();
  if (g.PicMaxY > g.PicMaxX && spare > 0) {
    const Real shift = spare * 2 * halfWidth / g.PicMaxX;  // world units: as many pixels
    worldBottom -= shift;
    worldTop -= shift;
    view.window.SetWorldWindow(-halfWidth, halfWidth, worldBottom, worldTop);
    g.ZenithY = ProjectToPixel(view, math::MakeVector(0, 0, 1)).y;
  }
  const PixelPoint foot = ProjectToPixel(view, math::MakeVector(0, 0, 0));
  g.FootX = foot.x;
  g.FootY = foot.y;
  g.StatusBottom = std::max(g.ZenithY - StatusBandBelowZenith * g.Zoom, leastBottom);
  const PixelPoint top = ProjectToPixel(view, math::MakeVector(0, 0, StickHeight * g.Zoom));
  g.StickTopX = top.x;
  g.StickTopY = top.y;
}

// An hh.mm clock reading moved by `hours`: whole hours added to the reading as they are, a
// zone with minutes through decimal hours (8.10 + 5.5 h is 13.40).
Real ShiftedClock(Real hm, Real hours) {
  return hours == std::floor(hours) ? hm + hours : astro::HoursToHM(astro::HMToHours(hm) + hours);
}

// One trial instant of the first-step search: a UT date and the local clock (hh.mm) that
// stands ZoneHours ahead of the UT clock on that date, as the steps keep them.
struct Trial {
  TCalDate Date;
  Real LocalClock = 0;
};

void AskSunAtTrial(SunStep& sun, const Answers& answers, const Trial& t) {
  sun.SimDate = t.Date;
  sun.LocalClock = t.LocalClock;
  AskSun(sun, answers);
  TakeSunAngles(sun);
}

// One day of trials, half an hh.mm unit apart. The 24-hour mode starts at the chosen clock
// time of the zone's standard clock (the answered zone's own clock when it keeps no summer
// time). The daily mode runs over the grid of whole hours and 50 minutes past them
// from the first instant after local midnight of the chosen date (local 0:50, 1:00, 1:50,
// ...); where the zone puts such an instant on the UT date before, it is taken there (its
// local clock then reads 24 hours more). A zone behind UT runs on past 24.00 UT.
std::vector<Trial> TrialsOfDay(const SunStep& sun, const Answers& answers) {
  const TCalDate chosen = sun.SimDate;
  const Real zone = answers.ZoneHours;
  std::vector<Trial> trials;
  if (DayStepMode(answers)) {
    // The steps' clock stands `summer` hours ahead of the standard clock (0 without summer
    // time); a reading that would go below 0 is moved through decimal hours.
    const Real summer = zone - answers.StandardHours;
    const Real onSteps = answers.ClockTime + summer >= 0 ? ShiftedClock(answers.ClockTime, summer)
                                                         : astro::HoursToHM(astro::HMToHours(answers.ClockTime) + summer);
    Real clock = onSteps - TrialClockStep;
    for (int k = 0; k < TrialsPerDay; ++k) trials.push_back(Trial{chosen, clock += TrialClockStep});
    return trials;
  }
  const TCalDate dayBefore = astro::CalendarDateUT(astro::JulianDateUT(chosen, 0) - 1).date;
  for (int k = 0; k < TrialsPerDay; ++k) {
    const Real local = (k + 1) * TrialClockStep;  // exact: 0.50, 1.00, 1.50, ...
    trials.push_back(astro::HMToHours(local) - zone >= 0 ? Trial{chosen, local}
                                                         : Trial{dayBefore, local + astro::HoursPerDay});
  }
  return trials;
}

// Tries the day's instants (those within the supported dates); stays at the first with the
// Sun up. Without one, the 24-hour mode keeps the chosen clock time and the daily mode
// starts at the highest Sun of the day.
void SearchFirstTrial(SunStep& sun, const Answers& answers, RunState& run) {
  const std::vector<Trial> trials = TrialsOfDay(sun, answers);
  Trial best = trials.front();
  Real bestAltitude = -math::Pi;
  for (const Trial& t : trials) {
    if (!astro::IsSupportedJD(astro::JulianDateUT(t.Date, ShiftedClock(t.LocalClock, -answers.ZoneHours)))) continue;
    AskSunAtTrial(sun, answers, t);
    if (SunIsUp(sun)) {
      run.SunStaysDown = false;
      return;
    }
    if (sun.SunAltitude > bestAltitude) {
      bestAltitude = sun.SunAltitude;
      best = t;
    }
  }
  run.SunStaysDown = true;
  AskSunAtTrial(sun, answers, DayStepMode(answers) ? trials.front() : best);
}

// Draws the Sun marker: yellow where the eye sees the Sun on the far side of the dome,
// brown in the cap that faces the eye.
PixelPoint DrawMarker(console::Console& con, const View& view, const SunStep& sun, std::int32_t& color) {
  TVector toSun = sun.SunVector;
  math::ScaleVector(toSun, 1 / toSun.Len);
  const PixelPoint marker = ProjectToPixel(view, toSun);
  color = marker.visible ? con.Colors.Yellow : con.Colors.Brown;
  con.Canvas().SetFillColor(FullIntensity, color, color);
  const std::int32_t radius = view.picture.MarkerRadius * view.picture.Zoom;
  con.Canvas().DrawEllipse(marker.x, marker.y, radius, radius);
  return marker;
}

// The tip of the shadow: on the ground, StickHeight / tan(altitude) from the foot, opposite
// to the Sun's azimuth (a zoomed picture's stick, and so its shadow, is as many times longer).
PixelPoint ShadowTip(const View& view, const SunStep& sun) {
  const Real d = -StickHeight * view.picture.Zoom / math::SafeTan(sun.SunAltitude);
  return ProjectToPixel(view, math::MakeVector(d * std::cos(sun.SunAzimuth), d * std::sin(sun.SunAzimuth), 0));
}

// Marker, ray and stick of the current step; returns what the traces record.
TracePoint DrawSunAndShadow(console::Console& console, const View& view, const SunStep& step, const Answers& answers) {
  std::int32_t color = 0;
  const PixelPoint sun = DrawMarker(console, view, step, color);
  const PixelPoint tip = ShadowTip(view, step);
  if (answers.DrawTrace) {
    console.Canvas().SetLineWidth(RayWidth * view.picture.Zoom);
    console.Canvas().DrawLine(sun.x, sun.y, tip.x, tip.y, color);
    console.Canvas().SetLineWidth(1);
    DrawStick(console, view);
  }
  return TracePoint{sun.x, sun.y, tip.x, tip.y};
}

void RecordStep(Traces& traces, const Answers& answers, Real julianDay, bool sunUp, const TracePoint& point) {
  if (DayStepMode(answers)) {
    traces.RecordDay(sunUp, point);
  } else if (sunUp) {
    traces.RecordDaily(julianDay, point);
  } else {
    traces.RecordGap();  // the day's traces stay; the next rise starts a new piece
  }
}

// One path through the trace slots; a gap breaks it.
template <typename Coordinates>
void DrawPath(raster::Canvas& canvas, const Traces& traces, std::int32_t color, Coordinates xy) {
  bool penDown = false;
  for (const TraceSlot& slot : traces.Slots()) {
    if (!slot.Present) {
      penDown = false;
      continue;
    }
    const auto [x, y] = xy(slot.Point);
    if (penDown) {
      canvas.LineTo(x, y, color);
    } else {
      canvas.MoveTo(x, y);
      penDown = true;
    }
  }
}

void DrawTraces(console::Console& con, const PictureGeometry& picture, const Traces& traces, const Answers& answers,
                const RunState& run) {
  if (!answers.DrawTrace && !run.ShowAnalemma) return;
  con.Canvas().SetLineWidth(TraceWidth * picture.Zoom);
  DrawPath(con.Canvas(), traces, con.Colors.LightRed, [](const TracePoint& t) { return std::pair{t.TipX, t.TipY}; });
  if (run.ShowAnalemma) {
    DrawPath(con.Canvas(), traces, con.Colors.White, [](const TracePoint& t) { return std::pair{t.SunX, t.SunY}; });
  }
  con.Canvas().SetLineWidth(1);
}
}  // namespace

Real UTClock(const SunStep& sun, const Answers& answers) { return ShiftedClock(sun.LocalClock, -answers.ZoneHours); }

void SetupSimulation(Program& p) {
  ResolvePlace(p.answers, p.sun);
  p.run.Halt = StepsHalt::None;
  p.run.LastShotName.clear();
  SetView(p.view, p.sun, p.answers);
  p.view.picture.Zoom = PictureZoom(p.console, p.presets, p.answers);
  p.console.Canvas().SetTextFont("Courier", AnimationFontSize * p.view.picture.Zoom, 0);  // the band's height needs it
  SetPictureGeometry(p.view, p.console);
  DrawHorizonChart(p.console, p.view, p.answers);
  p.run.LocalDayEndJD = LocalDayEnd(p.sun.SimDate, p.answers.ZoneHours);
  p.run.PictureClock = PictureClockOf(ClockZoneOf(p.presets, p.answers), p.answers.ZoneHours, p.run.LocalDayEndJD - 0.5L);
  // The 24-hour mode reads the standard clock the clock time was asked on.
  p.run.StandardClock = DayStepMode(p.answers);
  p.run.StandardName.clear();
  if (p.run.StandardClock) {
    p.run.StandardName = StandardNameOf(ClockZoneOf(p.presets, p.answers), p.answers.ZoneHours, p.run.LocalDayEndJD - 0.5L);
    p.run.PictureClock = FixedClock(static_cast<std::int32_t>(std::lround(p.answers.StandardHours * 60)));
  }
  SearchFirstTrial(p.sun, p.answers, p.run);
  p.sun.JulianDay = astro::JulianDateUT(p.sun.SimDate, UTClock(p.sun, p.answers));
  p.traces.Clear();
  ForgetDayBox(p);
  TracePoint first;
  if (!p.run.SunStaysDown) {
    std::int32_t color = 0;
    const PixelPoint sun = DrawMarker(p.console, p.view, p.sun, color);
    const PixelPoint tip = ShadowTip(p.view, p.sun);
    first = TracePoint{sun.x, sun.y, tip.x, tip.y};
    if (p.answers.DrawTrace) {
      p.console.Canvas().SetLineWidth(RayWidth * p.view.picture.Zoom);
      p.console.Canvas().DrawLine(sun.x, sun.y, tip.x, tip.y, color);
      p.console.Canvas().SetLineWidth(1);
    }
  }
  RecordStep(p.traces, p.answers, p.sun.JulianDay, !p.run.SunStaysDown, first);
  DrawStatusLines(p.console, p.view.picture, p.sun, p.answers, p.run);
  ClearOutsidePicture(p.console, p.view);
  p.run.SingleStep = true;
  p.run.ShowAnalemma = false;
}

void StepZoom(Program& p) {
  p.presets.Zoom = PictureZoom(p.console, p.presets, p.answers) % MostZoom + 1;
  LayOutAgain(p);
}

void LayOutAgain(Program& p) {
  p.view.picture.Zoom = PictureZoom(p.console, p.presets, p.answers);
  p.console.Canvas().SetTextFont("Courier", AnimationFontSize * p.view.picture.Zoom, 0);
  SetPictureGeometry(p.view, p.console);
  p.view.ChartCached = false;
  p.traces.Clear();
  DrawHorizonChart(p.console, p.view, p.answers);
  DrawStatusLines(p.console, p.view.picture, p.sun, p.answers, p.run);
  DrawStandingMessage(p.console, p.view.picture, p.answers);
  ClearOutsidePicture(p.console, p.view);
}

void SimulationStep(Program& p) {
  const Real next = p.sun.JulianDay + p.answers.StepHours / astro::HoursPerDay;
  if (!DayStepMode(p) && PassesLocalMidnight(p.run, next)) {
    HaltSteps(p.console, p.view.picture, p.answers, p.run, StepsHalt::DayEnded);
    return;
  }
  if (!astro::IsSupportedJD(next)) {
    HaltSteps(p.console, p.view.picture, p.answers, p.run, StepsHalt::SpanEnded);
    return;
  }
  LiftDayBox(p);
  p.sun.JulianDay = next;
  const astro::DateAndClock dc = astro::CalendarDateUT(p.sun.JulianDay);
  p.sun.SimDate = dc.date;
  p.sun.LocalClock = ShiftedClock(dc.hm, p.answers.ZoneHours);
  AskSun(p.sun, p.answers);
  TakeSunAngles(p.sun);
  if (!p.answers.Stroboscopic) DrawHorizonChart(p.console, p.view, p.answers);
  DrawStatusLines(p.console, p.view.picture, p.sun, p.answers, p.run);
  const bool sunUp = SunIsUp(p.sun);
  if (sunUp && p.run.SunStaysDown) {
    p.run.SunStaysDown = false;  // the caption's note on a Sun that stays down no longer holds
    if (!p.run.Paused) ShowCaption(p.console, p.view.picture, p.answers, RunningCaption(p.run, p.console.Touch));
  }
  const TracePoint point = sunUp ? DrawSunAndShadow(p.console, p.view, p.sun, p.answers) : TracePoint{};
  RecordStep(p.traces, p.answers, p.sun.JulianDay, sunUp, point);
  DrawTraces(p.console, p.view.picture, p.traces, p.answers, p.run);
  DrawStandingMessage(p.console, p.view.picture, p.answers);
  ClearOutsidePicture(p.console, p.view);
  RedrawDayBox(p);
}

}  // namespace umbro::simulation

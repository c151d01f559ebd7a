#include "simulation/simulation.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "simulation/chart.h"
#include "shadow/places.h"
#include "simulation/status_lines.h"
#include "astro/ephemeris.h"

namespace umbro::app {

namespace {
constexpr long double LatitudeFormat = 2.1L;   // two places and one decimal
constexpr long double LongitudeFormat = 3.1L;  // three places and one decimal

std::string WithoutLeadingBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

// Sets p.sun.Location from the built-in city or from the custom latitude and longitude answers;
// a built-in city leaves its coordinates ("48.2", "16.4") as the next latitude and
// longitude defaults.
void ResolvePlace(Program& p) {
  Answers& a = p.answers;
  if (const City* city = FindCity(a.CityName)) p.sun.Location = city->Place;
  if (a.CustomPlace) {
    p.sun.Location = TPolar{1, a.Longitude * math::DegToRad, a.Latitude * math::DegToRad};
    return;
  }
  a.LatitudeText =
      WithoutLeadingBlanks(console::FormatReal(p.sun.Location.Lat * math::RadToDeg, LatitudeFormat));
  a.LongitudeText =
      WithoutLeadingBlanks(console::FormatReal(p.sun.Location.Lon * math::RadToDeg, LongitudeFormat));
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
void HaltSteps(Program& p, StepsHalt why) {
  if (p.run.Halt == why) return;
  p.run.Halt = why;
  if (!p.run.Paused) ShowCaption(p, RunningCaption(p));
}

// Local midnight that closes the chosen date, as a Julian date (UT).
Real LocalDayEnd(const TCalDate& localDate, Real zoneHours) {
  return astro::JulianDateUT(localDate, 0) + (astro::HoursPerDay - zoneHours) / astro::HoursPerDay;
}

// The daily animation takes no step past the local midnight; a step that the sum of the
// step lengths puts a hair beyond it still counts as at midnight.
bool PassesLocalMidnight(const Program& p, Real nextJulianDay) {
  return nextJulianDay > p.run.LocalDayEndJD + MidnightToleranceDays;
}

void AskSun(Program& p) {
  const astro::TopoResult r = astro::TopoEphemeris(p.sun.SimDate, p.sun.Location, astro::Sun,
                                                   UTClock(p), ObserverHeightM);
  p.sun.SunHorizontal = r.HorPolar;
  p.sun.SunVector = r.HorVector;
}

bool SunIsUp(const Program& p) { return app::SunIsUp(p.sun.SunAzimuth, p.sun.SunAltitude); }

void TakeSunAngles(Program& p) {
  p.sun.SunAzimuth = p.sun.SunHorizontal.Lon;
  p.sun.SunAltitude = p.sun.SunHorizontal.Lat;
}

void SetView(Program& p) {
  const Real hemisphere = p.sun.Location.Lat >= 0 ? 0 : math::Pi;
  p.view.ViewAngle = hemisphere + p.answers.RotationAngle * math::DegToRad;
  p.view.projection.SetViewMatrix(math::MakeRotationZ(p.view.ViewAngle));
}

// Half the world window's width: 2.5 units, unless the picture is so wide that the zenith
// would stand higher than `highestZenithY`; then just as wide as keeps it there. The world
// window keeps its proportions (a quarter below the origin, three quarters above), so only
// the scale changes.
Real WorldHalfWidthFor(const Program& p, std::int32_t highestZenithY) {
  const PictureGeometry& g = p.view.picture;
  plot::PicturePoint zenith;
  p.view.projection.ProjectPoint(plot::EyePoint, math::MakeVector(0, 0, 1), zenith);
  const Real zenithDepthShare = WorldTopFraction / (WorldTopFraction - WorldBottomFraction);
  const Real roomAboveZenith = zenithDepthShare * g.PicMaxY - highestZenithY;
  if (roomAboveZenith <= 0) return WorldHalfWidth;
  // Pixel row of the zenith for half-width w: zenithDepthShare * PicMaxY - zenith.y * PicMaxX / (2 w).
  const Real fitted = zenith.y * g.PicMaxX / (2 * roomAboveZenith);
  return std::max(WorldHalfWidth, fitted);
}

void SetPictureGeometry(Program& p) {
  PictureGeometry& g = p.view.picture;
  const Real aspect = static_cast<Real>(g.PicMaxY) / g.PicMaxX;
  const std::int32_t leastBottom = LeastStatusBottom(p.console.CharHeight());
  const Real halfWidth = WorldHalfWidthFor(p, leastBottom + LeastZenithBelowBand);
  p.view.window.SetViewport(0, g.PicMaxX, 0, g.PicMaxY);
  p.view.window.SetWorldWindow(-halfWidth, halfWidth, halfWidth * WorldBottomFraction * aspect,
                          halfWidth * WorldTopFraction * aspect);
  const PixelPoint foot = ProjectToPixel(p, math::MakeVector(0, 0, 0));
  g.FootX = foot.x;
  g.FootY = foot.y;
  g.ZenithY = ProjectToPixel(p, math::MakeVector(0, 0, 1)).y;
  g.StatusBottom = std::max(g.ZenithY - StatusBandBelowZenith, leastBottom);
  const PixelPoint top = ProjectToPixel(p, math::MakeVector(0, 0, StickHeight));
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

void AskSunAtTrial(Program& p, const Trial& t) {
  p.sun.SimDate = t.Date;
  p.sun.LocalClock = t.LocalClock;
  AskSun(p);
  TakeSunAngles(p);
}

// One day of trials, half an hh.mm unit apart. The 24-hour mode starts at the chosen UT
// clock time. The daily mode runs over the grid of whole hours and 50 minutes past them
// from the first instant after local midnight of the chosen date (local 0:50, 1:00, 1:50,
// ...); where the zone puts such an instant on the UT date before, it is taken there (its
// local clock then reads 24 hours more). A zone behind UT runs on past 24.00 UT.
std::vector<Trial> TrialsOfDay(const Program& p) {
  const TCalDate chosen = p.sun.SimDate;
  const Real zone = p.answers.ZoneHours;
  std::vector<Trial> trials;
  if (DayStepMode(p)) {
    Real clock = ShiftedClock(p.answers.ClockTime, zone) - TrialClockStep;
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
void SearchFirstTrial(Program& p) {
  const std::vector<Trial> trials = TrialsOfDay(p);
  Trial best = trials.front();
  Real bestAltitude = -math::Pi;
  for (const Trial& t : trials) {
    if (!IsSupportedJulianDay(astro::JulianDateUT(t.Date, ShiftedClock(t.LocalClock, -p.answers.ZoneHours)))) continue;
    AskSunAtTrial(p, t);
    if (SunIsUp(p)) {
      p.run.SunStaysDown = false;
      return;
    }
    if (p.sun.SunAltitude > bestAltitude) {
      bestAltitude = p.sun.SunAltitude;
      best = t;
    }
  }
  p.run.SunStaysDown = true;
  AskSunAtTrial(p, DayStepMode(p) ? trials.front() : best);
}

// Draws the Sun marker: yellow where the eye sees the Sun on the far side of the dome,
// brown in the cap that faces the eye.
PixelPoint DrawMarker(Program& p, std::int32_t& color) {
  console::Console& con = p.console;
  TVector toSun = p.sun.SunVector;
  math::ScaleVector(toSun, 1 / toSun.Len);
  const PixelPoint sun = ProjectToPixel(p, toSun);
  color = sun.visible ? con.Yellow : con.Brown;
  con.Canvas().SetFillColor(FullIntensity, color, color);
  con.Canvas().DrawEllipse(sun.x, sun.y, p.view.picture.MarkerRadius, p.view.picture.MarkerRadius);
  return sun;
}

// The tip of the shadow: on the ground, StickHeight / tan(altitude) from the foot, opposite
// to the Sun's azimuth.
PixelPoint ShadowTip(const Program& p) {
  const Real d = -StickHeight / math::SafeTan(p.sun.SunAltitude);
  return ProjectToPixel(p, math::MakeVector(d * std::cos(p.sun.SunAzimuth), d * std::sin(p.sun.SunAzimuth), 0));
}

// Marker, ray and stick of the current step; returns what the traces record.
TracePoint DrawSunAndShadow(Program& p) {
  std::int32_t color = 0;
  const PixelPoint sun = DrawMarker(p, color);
  const PixelPoint tip = ShadowTip(p);
  if (p.answers.DrawTrace) {
    p.console.Canvas().SetLineWidth(RayWidth);
    p.console.Canvas().DrawLine(sun.x, sun.y, tip.x, tip.y, color);
    DrawStick(p);
  }
  return TracePoint{sun.x, sun.y, tip.x, tip.y};
}

void RecordStep(Program& p, bool sunUp, const TracePoint& point) {
  if (DayStepMode(p)) {
    p.traces.RecordDay(sunUp, point);
  } else if (sunUp) {
    p.traces.RecordDaily(p.sun.JulianDay, point);
  } else {
    p.traces.Clear();
  }
}

// One path through the trace slots; a gap breaks it.
template <typename Coordinates>
void DrawPath(Program& p, std::int32_t color, Coordinates xy) {
  bool penDown = false;
  for (const TraceSlot& slot : p.traces.Slots()) {
    if (!slot.Present) {
      penDown = false;
      continue;
    }
    const auto [x, y] = xy(slot.Point);
    if (penDown) {
      p.console.Canvas().LineTo(x, y, color);
    } else {
      p.console.Canvas().MoveTo(x, y);
      penDown = true;
    }
  }
}

void DrawTraces(Program& p) {
  if (!p.answers.DrawTrace && !p.run.ShowAnalemma) return;
  console::Console& con = p.console;
  con.Canvas().SetLineWidth(TraceWidth);
  DrawPath(p, con.LightRed, [](const TracePoint& t) { return std::pair{t.TipX, t.TipY}; });
  if (p.run.ShowAnalemma) {
    DrawPath(p, con.Yellow, [](const TracePoint& t) { return std::pair{t.SunX, t.SunY}; });
  }
  con.Canvas().SetLineWidth(1);
}
}  // namespace

Real UTClock(const Program& p) { return ShiftedClock(p.sun.LocalClock, -p.answers.ZoneHours); }

bool IsSupportedJulianDay(Real jd) { return jd >= astro::FirstSupportedJD && jd <= astro::LastSupportedJD; }

PixelPoint ProjectToPixel(const Program& p, const TVector& point) {
  plot::PicturePoint r;
  p.view.projection.ProjectPoint(plot::EyePoint, point, r);
  return PixelPoint{p.view.window.WorldToPixelX(r.x), p.view.window.WorldToPixelY(r.y), r.visible};
}

void SetupSimulation(Program& p) {
  ResolvePlace(p);
  p.run.Halt = StepsHalt::None;
  p.run.LastShotName.clear();
  SetView(p);
  p.console.Canvas().SetTextFont("Courier", AnimationFontSize, 0);  // the band's height needs it
  SetPictureGeometry(p);
  DrawHorizonChart(p);
  p.run.LocalDayEndJD = LocalDayEnd(p.sun.SimDate, p.answers.ZoneHours);
  p.run.PictureClock = PictureClockOf(p.presets.TimeZoneText, p.answers.ZoneHours, p.run.LocalDayEndJD - 0.5L);
  SearchFirstTrial(p);
  p.sun.JulianDay = astro::JulianDateUT(p.sun.SimDate, UTClock(p));
  p.traces.Clear();
  TracePoint first;
  if (!p.run.SunStaysDown) {
    std::int32_t color = 0;
    const PixelPoint sun = DrawMarker(p, color);
    const PixelPoint tip = ShadowTip(p);
    first = TracePoint{sun.x, sun.y, tip.x, tip.y};
    if (p.answers.DrawTrace) p.console.Canvas().DrawLine(sun.x, sun.y, tip.x, tip.y, color);
  }
  RecordStep(p, !p.run.SunStaysDown, first);
  DrawStatusLines(p);
  ClearOutsidePicture(p);
  p.run.SingleStep = true;
  p.run.ShowAnalemma = false;
}

void SimulationStep(Program& p) {
  const Real next = p.sun.JulianDay + p.answers.StepHours / astro::HoursPerDay;
  if (!DayStepMode(p) && PassesLocalMidnight(p, next)) {
    HaltSteps(p, StepsHalt::DayEnded);
    return;
  }
  if (!IsSupportedJulianDay(next)) {
    HaltSteps(p, StepsHalt::SpanEnded);
    return;
  }
  p.sun.JulianDay = next;
  const astro::DateAndClock dc = astro::CalendarDateUT(p.sun.JulianDay);
  p.sun.SimDate = dc.date;
  p.sun.LocalClock = ShiftedClock(dc.hm, p.answers.ZoneHours);
  AskSun(p);
  TakeSunAngles(p);
  if (!p.answers.Stroboscopic) DrawHorizonChart(p);
  DrawStatusLines(p);
  const bool sunUp = SunIsUp(p);
  if (sunUp && p.run.SunStaysDown) {
    p.run.SunStaysDown = false;  // the caption's note on a Sun that stays down no longer holds
    if (!p.run.Paused) ShowCaption(p, RunningCaption(p));
  }
  const TracePoint point = sunUp ? DrawSunAndShadow(p) : TracePoint{};
  RecordStep(p, sunUp, point);
  DrawTraces(p);
  DrawStandingMessage(p);
  ClearOutsidePicture(p);
}

}  // namespace umbro::app

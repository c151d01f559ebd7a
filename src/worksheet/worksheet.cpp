#include "worksheet/worksheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/events.h"
#include "worksheet/label_placement.h"
#include "worksheet/sheet_texts.h"
#include "texts/texts.h"

namespace umbro::worksheet {

using astro::TCalDate;
using math::Real;
using shadow::HoursPerLocalDay;
using shadow::MinutesPerClockHour;
using shadow::ShadowSetting;
using shadow::SunAt;
using shadow::SunIsUp;
using shadow::SunOnLocalClock;
using shadow::ThresholdCrossing;

using namespace page;

namespace {
// Page layout, millimetres.
constexpr double MarginMm = 12;
constexpr double TitleHeightMm = 8;
constexpr double HeaderLineMm = 5;
constexpr double DatesHeightMm = 14;    // three lines: twelve dates and their notes
constexpr double UsageHeightMm = 13;
constexpr double SunDayLineMm = 3.6;    // the Sun's day of two dates per line, in FooterPt
constexpr double GapMm = 3;
constexpr double ScaleAreaMm = 10;      // the scale bar and its label
constexpr double FooterHeightMm = 5;
constexpr double FootInsetMm = 8;       // the foot stays this far inside the plot area
constexpr double FootClearMm = 3;       // no label within this of the foot (its mark is 2.5 mm)
constexpr double FootSearchStepMm = 0.5;
constexpr double ArrowLengthMm = 2.5;
constexpr double ArrowHalfAngle = 0.45;  // radians, about 26 deg
constexpr double CompassLabelMm = 4;
// Font sizes, points.
constexpr double TitlePt = 14, HeaderPt = 10, UsagePt = 9, CompassPt = 10, FooterPt = 8;
// The curve is drawn through points at most this far apart in time.
constexpr std::int32_t CurveStepLimitMinutes = 5;


// One stretch of the day with the Sun up: the Sun at each curve point, in time order.
using UpStretch = std::vector<SunAt>;

// The Sun over the local day at the curve's time points, cut into the stretches with the
// Sun up; each stretch starts and ends at the 2.5 deg crossing where the Sun rises or sets.
std::vector<UpStretch> UpStretchesOf(const ShadowSetting& s, const TCalDate& date) {
  const std::int32_t parts = (s.StepMinutes + CurveStepLimitMinutes - 1) / CurveStepLimitMinutes;
  const Real stepHours = static_cast<Real>(s.StepMinutes) / parts / MinutesPerClockHour;
  const std::int32_t count = static_cast<std::int32_t>(std::ceil(HoursPerLocalDay / stepHours));
  std::vector<UpStretch> stretches;
  SunAt previous{};
  for (std::int32_t k = 0; k <= count; ++k) {
    const SunAt sun = SunOnLocalClock(s, date, std::min(k * stepHours, static_cast<Real>(HoursPerLocalDay)));
    const bool up = SunIsUp(sun);
    const bool wasUp = k > 0 && SunIsUp(previous);
    if (up && !wasUp) {
      stretches.emplace_back();
      if (k > 0) stretches.back().push_back(ThresholdCrossing(s, date, sun, previous));
    }
    if (up) stretches.back().push_back(sun);
    if (!up && wasUp) stretches.back().push_back(ThresholdCrossing(s, date, previous, sun));
    previous = sun;
  }
  return stretches;
}

// An arrowhead at `tip` pointing along the unit vector `out`, its barbs kept in the area.
Arrow ArrowAt(const PagePoint& tip, const PagePoint& out, const PageRect& area) {
  const auto barb = [&](double angle) {
    const PagePoint back{-(out.x * std::cos(angle) - out.y * std::sin(angle)),
                         -(out.x * std::sin(angle) + out.y * std::cos(angle))};
    return Clamped(Plus(tip, Times(back, ArrowLengthMm)), area);
  };
  return Arrow{tip, barb(ArrowHalfAngle), barb(-ArrowHalfAngle)};
}

// The visible pieces of a polyline inside the area; an arrow wherever a piece begins or
// ends on the area's edge, pointing out along the curve.
void ClipIntoRuns(const std::vector<PagePoint>& points, const PageRect& area, DayCurve& curve) {
  bool open = false;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const auto span = ClipSegment(points[i], points[i + 1], area);
    if (!span) {
      open = false;
      continue;
    }
    const PagePoint along = Minus(points[i + 1], points[i]);
    const PagePoint from = Plus(points[i], Times(along, span->first));
    const PagePoint to = Plus(points[i], Times(along, span->second));
    if (!open) {
      curve.Runs.push_back({from});
      if (span->first > 0) curve.Arrows.push_back(ArrowAt(from, Times(Direction(along), -1), area));
      open = true;
    }
    curve.Runs.back().push_back(to);
    if (span->second < 1) {
      curve.Arrows.push_back(ArrowAt(to, Direction(along), area));
      open = false;
    }
  }
}

// The foot's height on the page that keeps most curve points inside the plot area; among
// equals the one nearest to the points left outside, then the one that centres the curves.
double ChooseFootY(const std::vector<PagePoint>& offsets, const PageRect& plot, double footX) {
  double minDy = 0, maxDy = 0;
  for (const PagePoint& o : offsets) {
    minDy = std::min(minDy, o.y);
    maxDy = std::max(maxDy, o.y);
  }
  struct Score {
    long inside = -1;
    double outside = 0, imbalance = 0;
    bool operator<(const Score& o) const {
      if (inside != o.inside) return inside < o.inside;
      if (outside != o.outside) return outside > o.outside;
      return imbalance > o.imbalance;
    }
  };
  Score best;
  double bestY = plot.Bottom - FootInsetMm;
  for (double y = plot.Top + FootInsetMm; y <= plot.Bottom - FootInsetMm; y += FootSearchStepMm) {
    Score score{0, 0, std::fabs((y + minDy - plot.Top) - (plot.Bottom - y - maxDy))};
    for (const PagePoint& o : offsets) {
      const PagePoint p{footX + o.x, y + o.y};
      if (plot.Contains(p)) {
        ++score.inside;
      } else {
        score.outside += DistanceOutside(p, plot);
      }
    }
    if (best < score) {
      best = score;
      bestY = y;
    }
  }
  return bestY;
}

// The curve of a date without its labels: the visible runs with their arrows, the marks of
// the full hours and of the interval steps inside the plot area.
DayCurve CurveOf(const ShadowSetting& s, const TCalDate& date, const std::vector<UpStretch>& stretches,
                 const PagePoint& foot, const PageRect& plot) {
  DayCurve curve;
  curve.Date = date;
  curve.SunUp = !stretches.empty();
  for (const UpStretch& stretch : stretches) {
    std::vector<PagePoint> points;
    for (const SunAt& sun : stretch) points.push_back(Plus(foot, ShadowOffset(sun.Azimuth, sun.Altitude, s.StickCm)));
    ClipIntoRuns(points, plot, curve);
  }
  for (std::int32_t hour = 0; hour <= HoursPerLocalDay; ++hour) {
    const SunAt sun = SunOnLocalClock(s, date, hour);
    const PagePoint at = Plus(foot, ShadowOffset(sun.Azimuth, sun.Altitude, s.StickCm));
    if (SunIsUp(sun) && plot.Contains(at)) curve.HourMarks.push_back(HourMark{hour, at, std::nullopt});
  }
  for (std::int32_t m = s.StepMinutes; m < HoursPerLocalDay * MinutesPerClockHour; m += s.StepMinutes) {
    if (m % MinutesPerClockHour == 0) continue;
    const SunAt sun = SunOnLocalClock(s, date, static_cast<Real>(m) / MinutesPerClockHour);
    const PagePoint at = Plus(foot, ShadowOffset(sun.Azimuth, sun.Altitude, s.StickCm));
    if (SunIsUp(sun) && plot.Contains(at)) curve.StepMarks.push_back(at);
  }
  return curve;
}

double SunDaysHeightMm(const ShadowSetting& s) { return SunDayLineMm * static_cast<double>((s.Dates.size() + 1) / 2); }

void LayOutHeader(const ShadowSetting& s, Worksheet& w) {
  const double left = MarginMm, right = w.Size.WidthMm - MarginMm;
  double top = MarginMm;
  const auto row = [&](std::string text, double height, double pt, bool bold, bool wrap) {
    w.Header.push_back(TextBox{std::move(text), {left, top, right, top + height}, pt, bold, TextBox::Align::Left, wrap});
    top += height;
  };
  const std::string stick = StickText(s.StickCm);
  row(_("Umbrograf worksheet: the shadow of a ") + stick + _(" stick at true scale"), TitleHeightMm, TitlePt, true, false);
  const std::string place = s.PlaceName.empty() ? "" : ShortPlaceName(s.PlaceName) + ", ";
  row(place + CoordinatesText(s.Site.Place()) + _("; hours on the local clock, ") + ClocksText(s), HeaderLineMm,
      HeaderPt, false, false);
  row(_("How to use: lay the sheet flat in the sun and stand a ") + stick +
          _(" stick upright on the circled foot mark. Turn the sheet until the tip of the shadow touches "
          "the mark of the present hour on today's curve; N then points north, and the tip follows the "
          "curve through the day. 1 cm on the sheet is 1 cm of shadow."),
      UsageHeightMm, UsagePt, false, true);
  row(DatesText(s, w.Curves), DatesHeightMm, HeaderPt, false, true);
  row(SunDaysText(s), SunDaysHeightMm(s), FooterPt, false, true);
}

void LayOutCompass(Worksheet& w) {
  const PageRect& r = w.Plot;
  w.North = {w.Foot.x, r.Top};
  w.South = {w.Foot.x, r.Bottom};
  w.West = {r.Left, w.Foot.y};
  w.East = {r.Right, w.Foot.y};
  const double s = CompassLabelMm, g = LabelGapMm;
  const auto label = [&](const char* text, PageRect box) {
    w.CompassLabels.push_back(TextBox{text, box, CompassPt, true, TextBox::Align::Centre});
  };
  label(_("N"), {w.Foot.x + g, r.Top + g, w.Foot.x + g + s, r.Top + g + s});
  label(_("S"), {w.Foot.x + g, r.Bottom - g - s, w.Foot.x + g + s, r.Bottom - g});
  label(_("W"), {r.Left + g, w.Foot.y - g - s, r.Left + g + s, w.Foot.y - g});
  label(_("E"), {r.Right - g - s, w.Foot.y - g - s, r.Right - g, w.Foot.y - g});
}

void LayOutScaleAndFooter(Worksheet& w) {
  const double bottom = w.Size.HeightMm - MarginMm;
  const double barY = bottom - FooterHeightMm - ScaleAreaMm / 2;
  const double left = MarginMm, right = w.Size.WidthMm - MarginMm;
  w.ScaleStart = {left, barY};
  w.ScaleEnd = {left + ScaleBarMm, barY};
  w.ScaleLabel = TextBox{_("10 cm: check that the sheet was printed at 100 % (no fitting to the page)"),
                         {left + ScaleBarMm + GapMm, barY - ScaleAreaMm / 2, right, barY + ScaleAreaMm / 2},
                         FooterPt, false, TextBox::Align::Left, true};
  w.Footer = TextBox{std::string("Umbrograf ") + UMBRO_VERSION + _(": the Sun, a stick's shadow and the analemma"),
                     {left, bottom - FooterHeightMm, right, bottom}, FooterPt, false, TextBox::Align::Left};
}
}  // namespace

const PaperSize& PaperSizeOf(Paper paper) {
  for (const PaperSize& p : PaperSizes) {
    if (p.Kind == paper) return p;
  }
  return PaperSizes[0];
}

Worksheet LayOutWorksheet(const ShadowSetting& s, Paper paper) {
  Worksheet w;
  w.Size = PaperSizeOf(paper);
  const double headerBottom =
      MarginMm + TitleHeightMm + HeaderLineMm + DatesHeightMm + UsageHeightMm + SunDaysHeightMm(s);
  w.Plot = PageRect{MarginMm, headerBottom + GapMm, w.Size.WidthMm - MarginMm,
                    w.Size.HeightMm - MarginMm - FooterHeightMm - ScaleAreaMm - GapMm};
  std::vector<std::vector<UpStretch>> days;
  std::vector<PagePoint> offsets;
  for (const TCalDate& date : s.Dates) {
    days.push_back(UpStretchesOf(s, date));
    for (const UpStretch& stretch : days.back()) {
      for (const SunAt& sun : stretch) offsets.push_back(ShadowOffset(sun.Azimuth, sun.Altitude, s.StickCm));
    }
  }
  w.Foot.x = (w.Plot.Left + w.Plot.Right) / 2;
  w.Foot.y = ChooseFootY(offsets, w.Plot, w.Foot.x);
  LayOutCompass(w);
  for (std::size_t i = 0; i < s.Dates.size(); ++i) w.Curves.push_back(CurveOf(s, s.Dates[i], days[i], w.Foot, w.Plot));
  // Curve labels keep clear of the compass letters, of the foot mark and of every curve;
  // the hours first, then each curve's date wherever along the curve there is room.
  LabelSpace labels{w.Plot, {{w.Foot.x - FootClearMm, w.Foot.y - FootClearMm, w.Foot.x + FootClearMm, w.Foot.y + FootClearMm}}, {}};
  for (const TextBox& t : w.CompassLabels) labels.Taken.push_back(t.Box);
  for (const DayCurve& curve : w.Curves) {
    for (const auto& run : curve.Runs) {
      for (std::size_t i = 0; i + 1 < run.size(); ++i) labels.Segments.emplace_back(run[i], run[i + 1]);
    }
  }
  for (DayCurve& curve : w.Curves) LabelHours(s, curve, w.Foot, labels);
  for (DayCurve& curve : w.Curves) curve.DateLabel = DateLabelOf(curve, w.Foot, labels);
  LayOutHeader(s, w);
  LayOutScaleAndFooter(w);
  return w;
}

}  // namespace umbro::worksheet

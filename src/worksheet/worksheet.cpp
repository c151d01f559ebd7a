#include "worksheet/worksheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/events.h"
#include "simulation/simulation.h"
#include "simulation/status_lines.h"
#include "texts/texts.h"

namespace umbro::app {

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
constexpr double LabelGapMm = 1.5;
constexpr double CompassLabelMm = 4;
// Font sizes, points, and the width of a character of the sans-serif face in em.
constexpr double TitlePt = 14, HeaderPt = 10, UsagePt = 9, LabelPt = 7, CompassPt = 10, FooterPt = 8;
constexpr double MmPerPoint = 25.4 / 72;
constexpr double CharWidthEm = 0.6;
constexpr double LineHeightEm = 1.25;
// The curve is drawn through points at most this far apart in time.
constexpr std::int32_t CurveStepLimitMinutes = 5;
// Letters of the place's name the header shows: with the coordinates and the zone, one line
// of a letter-sized page at HeaderPt.
constexpr std::size_t MostPlaceLetters = 40;
constexpr const char* MonthNames[] = {N_("Jan"), N_("Feb"), N_("Mar"), N_("Apr"), N_("May"), N_("Jun"),
                                      N_("Jul"), N_("Aug"), N_("Sep"), N_("Oct"), N_("Nov"), N_("Dec")};

double Length(const PagePoint& v) { return std::hypot(v.x, v.y); }
PagePoint Plus(const PagePoint& a, const PagePoint& b) { return {a.x + b.x, a.y + b.y}; }
PagePoint Minus(const PagePoint& a, const PagePoint& b) { return {a.x - b.x, a.y - b.y}; }
PagePoint Times(const PagePoint& a, double k) { return {a.x * k, a.y * k}; }
PagePoint Clamped(const PagePoint& p, const PageRect& r) {
  return {std::clamp(p.x, r.Left, r.Right), std::clamp(p.y, r.Top, r.Bottom)};
}
// The unit vector along v, or straight up (north) for a vector too short to have a direction.
PagePoint Direction(const PagePoint& v) {
  const double len = Length(v);
  return len > 1e-9 ? Times(v, 1 / len) : PagePoint{0, -1};
}

// Distance from p to the rectangle (0 inside).
double DistanceOutside(const PagePoint& p, const PageRect& r) {
  const double dx = std::max({r.Left - p.x, 0.0, p.x - r.Right});
  const double dy = std::max({r.Top - p.y, 0.0, p.y - r.Bottom});
  return std::hypot(dx, dy);
}

double TextHeightMm(double pt) { return pt * MmPerPoint * LineHeightEm; }
double TextWidthMm(const std::string& text, double pt) {
  return static_cast<double>(text.size()) * CharWidthEm * pt * MmPerPoint;
}

// A label box of the text beside `at`, in the direction of the unit vector `away`.
TextBox LabelBeside(const std::string& text, const PagePoint& at, const PagePoint& away, double pt) {
  const double w = TextWidthMm(text, pt), h = TextHeightMm(pt);
  // Far enough along `away` that the box's nearest corner clears the point by the gap.
  const double reach = LabelGapMm + std::fabs(away.x) * w / 2 + std::fabs(away.y) * h / 2;
  const PagePoint c = Plus(at, Times(away, reach));
  return TextBox{text, {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2}, pt, false, TextBox::Align::Centre};
}

bool Overlap(const PageRect& a, const PageRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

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

// The part [t0, t1] of the segment from a to b (0 at a, 1 at b) inside the rectangle, or
// nothing when the segment misses it (Liang and Barsky's clipping).
std::optional<std::pair<double, double>> ClipSegment(const PagePoint& a, const PagePoint& b, const PageRect& r) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - r.Left, r.Right - a.x, a.y - r.Top, r.Bottom - a.y};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return std::nullopt;
  return std::pair{t0, t1};
}

// Where labels may go: inside the area, clear of the boxes already taken and of every
// curve.
struct LabelSpace {
  PageRect Area;
  std::vector<PageRect> Taken;
  std::vector<std::pair<PagePoint, PagePoint>> Segments;  // the curves' visible pieces

  bool Free(const PageRect& box) const {
    if (!Area.Contains(box)) return false;
    if (std::any_of(Taken.begin(), Taken.end(), [&box](const PageRect& r) { return Overlap(r, box); })) return false;
    return std::none_of(Segments.begin(), Segments.end(),
                        [&box](const auto& seg) { return ClipSegment(seg.first, seg.second, box).has_value(); });
  }
  // The first candidate that fits, which is then taken; nothing when none fits.
  std::optional<TextBox> TakeFirst(const std::vector<TextBox>& candidates) {
    for (const TextBox& t : candidates) {
      if (!Free(t.Box)) continue;
      Taken.push_back(t.Box);
      return t;
    }
    return std::nullopt;
  }
};

// The box moved the least way that puts it inside the area (a label that would leave the
// frame stands at its edge instead).
TextBox MovedInside(TextBox t, const PageRect& area) {
  const double dx = std::max(area.Left - t.Box.Left, 0.0) - std::max(t.Box.Right - area.Right, 0.0);
  const double dy = std::max(area.Top - t.Box.Top, 0.0) - std::max(t.Box.Bottom - area.Bottom, 0.0);
  t.Box = {t.Box.Left + dx, t.Box.Top + dy, t.Box.Right + dx, t.Box.Bottom + dy};
  return t;
}

// Places for a label of a point on a curve, best first: across the curve on the side away
// from the foot, on the other side, along the line from the foot (both ways) and the four
// slants between; then the same twice as far; then each moved inside the area; last, across
// the curve but slid along it by one and two label widths (where the mark is crowded).
std::vector<TextBox> LabelCandidates(const std::string& text, const PagePoint& at, const PagePoint& tangent,
                                     const PagePoint& foot, const PageRect& area) {
  PagePoint across{-tangent.y, tangent.x};
  const PagePoint out = Direction(Minus(at, foot));
  if (across.x * out.x + across.y * out.y < 0) across = Times(across, -1);
  const PagePoint back = Times(across, -1);
  const PagePoint directions[] = {across, back, out, Times(out, -1),
                                  Direction(Plus(across, tangent)), Direction(Minus(across, tangent)),
                                  Direction(Plus(back, tangent)), Direction(Minus(back, tangent))};
  std::vector<TextBox> near, far, inside;
  for (const PagePoint& d : directions) {
    near.push_back(LabelBeside(text, at, d, LabelPt));
    far.push_back(LabelBeside(text, Plus(at, Times(d, LabelGapMm * 2)), d, LabelPt));
    inside.push_back(MovedInside(near.back(), area));
  }
  near.insert(near.end(), far.begin(), far.end());
  near.insert(near.end(), inside.begin(), inside.end());
  const double width = TextWidthMm(text, LabelPt);
  for (double slide : {1.0, -1.0, 2.0, -2.0}) {
    for (const PagePoint& d : {across, back}) {
      near.push_back(MovedInside(LabelBeside(text, Plus(at, Times(tangent, slide * width)), d, LabelPt), area));
    }
  }
  return near;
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

// The date beside a curve point: towards the foot, beside the north-south line rather than
// across it, else away from the foot.
std::vector<TextBox> DateCandidatesNear(const std::string& text, const PagePoint& at, const PagePoint& foot) {
  const PagePoint away = Direction(Minus(at, foot));
  const TextBox inside = LabelBeside(text, at, Times(away, -1), LabelPt);
  const double width = inside.Box.Right - inside.Box.Left;
  TextBox right = inside, left = inside;
  right.Box.Left = foot.x + LabelGapMm;
  right.Box.Right = right.Box.Left + width;
  left.Box.Right = foot.x - LabelGapMm;
  left.Box.Left = left.Box.Right - width;
  const bool acrossTheLine = inside.Box.Left < foot.x && inside.Box.Right > foot.x;
  if (!acrossTheLine) return {inside, LabelBeside(text, at, away, LabelPt)};
  return {right, left, LabelBeside(text, at, away, LabelPt)};
}

std::string DateLabelText(const TCalDate& d) {
  return std::to_string(d.Day) + " " + _(MonthNames[(d.Month - 1) % 12]);
}

std::string HourLabelText(std::int32_t hour) { return std::to_string(hour) + "h"; }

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

// The direction of the curve at the run point i (unit vector, in time order).
PagePoint TangentAt(const std::vector<PagePoint>& run, std::size_t i) {
  const PagePoint& before = run[i == 0 ? 0 : i - 1];
  const PagePoint& after = run[std::min(i + 1, run.size() - 1)];
  return Direction(Minus(after, before));
}

// The date of a curve: beside its visible point nearest the foot, on the side towards the
// foot; where that is taken, beside the next nearest points (every few along the curve).
std::optional<TextBox> DateLabelOf(const DayCurve& curve, const PagePoint& foot, LabelSpace& labels) {
  struct Candidate {
    double distance;
    std::size_t run, index;
  };
  std::vector<Candidate> points;
  for (std::size_t r = 0; r < curve.Runs.size(); ++r) {
    for (std::size_t i = 0; i < curve.Runs[r].size(); ++i) points.push_back({Length(Minus(curve.Runs[r][i], foot)), r, i});
  }
  std::sort(points.begin(), points.end(), [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  const std::string text = DateLabelText(curve.Date);
  constexpr std::size_t PointsApart = 4;
  for (std::size_t k = 0; k < points.size(); k += PointsApart) {
    const std::vector<PagePoint>& run = curve.Runs[points[k].run];
    const PagePoint& at = run[points[k].index];
    std::vector<TextBox> candidates = DateCandidatesNear(text, at, foot);
    const std::vector<TextBox> more = LabelCandidates(text, at, TangentAt(run, points[k].index), foot, labels.Area);
    candidates.insert(candidates.end(), more.begin(), more.end());
    if (std::optional<TextBox> label = labels.TakeFirst(candidates)) return label;
  }
  return std::nullopt;
}

// The labels of a curve's hour marks, across the curve where there is room.
void LabelHours(const ShadowSetting& s, DayCurve& curve, const PagePoint& foot, LabelSpace& labels) {
  constexpr Real TangentHours = 0.1L;
  for (HourMark& mark : curve.HourMarks) {
    const auto tip = [&](Real hours) {
      const SunAt sun = SunOnLocalClock(s, curve.Date, hours);
      return Plus(foot, ShadowOffset(sun.Azimuth, sun.Altitude, s.StickCm));
    };
    const PagePoint tangent = Direction(Minus(tip(mark.Hour + TangentHours), tip(mark.Hour - TangentHours)));
    mark.Label = labels.TakeFirst(LabelCandidates(HourLabelText(mark.Hour), mark.At, tangent, foot, labels.Area));
  }
}

std::string CoordinatesText(const TPolar& place) {
  char text[64];
  const double lat = static_cast<double>(place.Lat * math::RadToDeg);
  const double lon = static_cast<double>(place.Lon * math::RadToDeg);
  std::snprintf(text, sizeof text, "%.2f\u00B0 %s, %.2f\u00B0 %s", std::fabs(lat), lat >= 0 ? _("N") : _("S"),
                std::fabs(lon), lon >= 0 ? _("E") : _("W"));
  return texts::LocalDecimals(text);
}

// The clocks the hours read: "CEST, UT+2 h" (the chosen date's), then each other clock
// that some dates read: "CET, UT+1 h; CEST, UT+2 h".
std::string ClocksText(const ShadowSetting& s) {
  std::vector<std::string> clocks;
  for (const TCalDate& d : s.Dates) {
    const std::string clock = ClockText(ClockOfDate(s, d));
    if (std::find(clocks.begin(), clocks.end(), clock) == clocks.end()) clocks.push_back(clock);
  }
  std::string text;
  for (const std::string& clock : clocks) text += (text.empty() ? "" : "; ") + clock;
  return text;
}

// A date on another clock than the chosen date's, as the list of dates marks it: "(CEST)",
// or its offset where the clock has no name.
std::string OtherClockNote(const ShadowSetting& s, const TCalDate& d) {
  const DayClock clock = ClockOfDate(s, d);
  if (ClockText(clock) == ClockText(ClockOfDate(s, s.Dates.front()))) return "";
  return " (" + (clock.Name.empty() ? ClockText(clock) : clock.Name) + ")";
}

std::string StickText(Real cm) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g cm", static_cast<double>(cm));
  return texts::LocalDecimals(text);
}

// "Dates: ..." (a date on another clock than the first with that clock's name) and, after
// the list, the dates whose curve the page does not show and why.
std::string DatesText(const ShadowSetting& s, const std::vector<DayCurve>& curves) {
  std::string all, beyond, down;
  const auto add = [](std::string& list, const TCalDate& d) { list += (list.empty() ? "" : ", ") + DateTextOf(d); };
  for (const DayCurve& c : curves) {
    add(all, c.Date);
    all += OtherClockNote(s, c.Date);
    if (!c.SunUp) {
      add(down, c.Date);
    } else if (c.Runs.empty()) {
      add(beyond, c.Date);
    }
  }
  std::string text = (curves.size() > 1 ? _("Dates: ") : _("Date: ")) + all + ".";
  if (!beyond.empty()) text += _(" Shadow off the page (take a shorter stick): ") + beyond + ".";
  if (!down.empty()) {
    char threshold[16];
    std::snprintf(threshold, sizeof threshold, "%.1f\u00B0", static_cast<double>(MinAltitude * math::RadToDeg));
    text += std::string(_(" Sun below ")) + texts::LocalDecimals(threshold) + _(" all day: ") + down + ".";
  }
  return text;
}

// Local clock hh:mm of an instant inside a local day.
std::string LocalMinuteText(Real jdUT, const astro::LocalDay& day) {
  const long minute = std::clamp(std::lround(static_cast<double>((jdUT - day.StartJdUT) * 1440)), 0L, 1439L);
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld", minute / 60, minute % 60);
  return text;
}

// For each date: sunrise, true noon with the length of the noon shadow, and sunset on the
// local clock (the Sun's centre at -0 deg 50', apparent places), or polar day or night.
std::string SunDaysText(const ShadowSetting& s) {
  std::string text;
  for (const TCalDate& date : s.Dates) {
    const astro::LocalDay day = astro::LocalDayOf(date, s.ZoneHours);
    const astro::SunDay sun = astro::SunEvents(s.Site, day);
    const astro::Crossings& h = sun.Day.Horizon;
    std::string line = DateTextOf(date) + ":";
    const auto events = [&](const char* what, const std::vector<Real>& at) {
      for (Real t : at) line += std::string(" ") + _(what) + " " + LocalMinuteText(t, day) + ",";
    };
    if (h.Otherwise == astro::NoCrossing::AlwaysAbove) line += std::string(" ") + _("polar day") + ",";
    if (h.Otherwise == astro::NoCrossing::AlwaysBelow) line += std::string(" ") + _("polar night") + ",";
    events(N_("sunrise"), h.Rises);
    for (const astro::Transit& noon : sun.Day.Transits) {
      line += std::string(" ") + _("true noon") + " " + LocalMinuteText(noon.JdUT, day);
      if (noon.Altitude > 0) line += std::string(" (") + _("shadow") + " " + StickText(s.StickCm * ShadowRatio(noon.Altitude)) + ")";
      line += ",";
    }
    events(N_("sunset"), h.Sets);
    line.back() = '.';
    text += (text.empty() ? "" : "  ") + line;
  }
  return text;
}

double SunDaysHeightMm(const ShadowSetting& s) { return SunDayLineMm * static_cast<double>((s.Dates.size() + 1) / 2); }

// The UTF-8 name cut after MostPlaceLetters letters, with an ellipsis where it was cut.
std::string ShortPlaceName(const std::string& name) {
  std::size_t letters = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool startsLetter = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
    if (startsLetter && ++letters > MostPlaceLetters) return name.substr(0, i) + "\u2026";
  }
  return name;
}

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

PagePoint ShadowOffset(Real azimuth, Real altitude, Real stickCm) {
  // Away from the Sun; page x is east (-Y of the horizon frame), page y is south (+X).
  const Real length = stickCm * MmPerCm * ShadowRatio(altitude);
  return {static_cast<double>(length * std::sin(azimuth)), static_cast<double>(-length * std::cos(azimuth))};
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

}  // namespace umbro::app

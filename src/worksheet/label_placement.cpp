#include "worksheet/label_placement.h"

#include <algorithm>
#include <cmath>

#include "worksheet/sheet_texts.h"

namespace umbro::worksheet {

using math::Real;
using shadow::ShadowSetting;
using shadow::SunAt;
using shadow::SunOnLocalClock;

using namespace page;

namespace {

TextBox LabelBeside(const std::string& text, const PagePoint& at, const PagePoint& away, double pt) {
  const double w = TextWidthMm(text, pt), h = TextHeightMm(pt);
  // Far enough along `away` that the box's nearest corner clears the point by the gap.
  const double reach = LabelGapMm + std::fabs(away.x) * w / 2 + std::fabs(away.y) * h / 2;
  const PagePoint c = Plus(at, Times(away, reach));
  return TextBox{text, {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2}, pt, false, TextBox::Align::Centre};
}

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

// The direction of the curve at the run point i (unit vector, in time order).
PagePoint TangentAt(const std::vector<PagePoint>& run, std::size_t i) {
  const PagePoint& before = run[i == 0 ? 0 : i - 1];
  const PagePoint& after = run[std::min(i + 1, run.size() - 1)];
  return Direction(Minus(after, before));
}

}  // namespace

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

}  // namespace umbro::worksheet

// Plane geometry and text measures of the worksheet's page, in millimetres (x to the
// right, y down): vector arithmetic of page points, distances to and overlaps of
// rectangles, segment clipping, and the size a text takes in the sans-serif face.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "shadow/shadow_day.h"
#include "worksheet/sheet_parts.h"

namespace umbro::worksheet {

using math::Real;
using shadow::ShadowRatio;

// Page offset (millimetres) of the shadow tip from the foot for a Sun at `azimuth` (radians,
// from south towards west) and `altitude` (radians), for a stick of stickCm centimetres.
inline PagePoint ShadowOffset(Real azimuth, Real altitude, Real stickCm) {
  // Away from the Sun; page x is east (-Y of the horizon frame), page y is south (+X).
  const Real length = stickCm * MmPerCm * ShadowRatio(altitude);
  return {static_cast<double>(length * std::sin(azimuth)), static_cast<double>(-length * std::cos(azimuth))};
}

}  // namespace umbro::worksheet

namespace umbro::worksheet::page {

// Font measures: millimetres per point, the width of a character and the height of a line
// of the sans-serif face in em.
inline constexpr double MmPerPoint = 25.4 / 72;
inline constexpr double CharWidthEm = 0.6;
inline constexpr double LineHeightEm = 1.25;

inline double Length(const PagePoint& v) { return std::hypot(v.x, v.y); }
inline PagePoint Plus(const PagePoint& a, const PagePoint& b) { return {a.x + b.x, a.y + b.y}; }
inline PagePoint Minus(const PagePoint& a, const PagePoint& b) { return {a.x - b.x, a.y - b.y}; }
inline PagePoint Times(const PagePoint& a, double k) { return {a.x * k, a.y * k}; }
inline PagePoint Clamped(const PagePoint& p, const PageRect& r) {
  return {std::clamp(p.x, r.Left, r.Right), std::clamp(p.y, r.Top, r.Bottom)};
}
// The unit vector along v, or straight up (north) for a vector too short to have a direction.
inline PagePoint Direction(const PagePoint& v) {
  const double len = Length(v);
  return len > 1e-9 ? Times(v, 1 / len) : PagePoint{0, -1};
}

// Distance from p to the rectangle (0 inside).
inline double DistanceOutside(const PagePoint& p, const PageRect& r) {
  const double dx = std::max({r.Left - p.x, 0.0, p.x - r.Right});
  const double dy = std::max({r.Top - p.y, 0.0, p.y - r.Bottom});
  return std::hypot(dx, dy);
}

inline double TextHeightMm(double pt) { return pt * MmPerPoint * LineHeightEm; }
inline double TextWidthMm(const std::string& text, double pt) {
  return static_cast<double>(text.size()) * CharWidthEm * pt * MmPerPoint;
}


inline bool Overlap(const PageRect& a, const PageRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The part [t0, t1] of the segment from a to b (0 at a, 1 at b) inside the rectangle, or
// nothing when the segment misses it (Liang and Barsky's clipping).
inline std::optional<std::pair<double, double>> ClipSegment(const PagePoint& a, const PagePoint& b, const PageRect& r) {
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

}  // namespace umbro::worksheet::page

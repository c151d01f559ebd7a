#include "math/vectors.h"

#include <cmath>

#include "math/trig.h"

namespace umbro::math {

namespace {
constexpr Real TanPoleGuard = 1e-7L;   // |cos x| below this counts as a pole of the tangent
constexpr Real TanPoleValue = 1e7L;    // the value returned there
constexpr Real SmallArcSine = 1e-7L;   // below this, asin x = x to extended precision
}  // namespace

Real SafeTan(Real x) {
  const SinCosPair sc = SinCos(x);
  if (std::fabs(sc.cos) < TanPoleGuard) return sc.cos >= 0 ? TanPoleValue : -TanPoleValue;
  return sc.sin / sc.cos;
}

Real ArcSine(Real x) {
  if (x >= 1) return Pi / 2;
  if (x <= -1) return -Pi / 2;
  if (std::fabs(x) <= SmallArcSine) return x;
  return Atan(x / std::sqrt(1 - x * x));
}

Real ArcTangent2(Real y, Real x) {
  // The quadrant rule: the angle of (|x|, |y|), mirrored to the left half-plane for x < 0
  // and to the lower one for y < 0. Zero y (of either sign) therefore gives 0 or pi, never
  // -pi, and the origin gives 0. The x87 arc tangent applies the same rule itself.
  if (y == 0) return x < 0 ? Pi : 0;
  return Atan2(y, x);
}

TVector MakeVector(Real x, Real y, Real z) {
  return TVector{std::sqrt(x * x + y * y + z * z), x, y, z};
}

TVector VectorDiff(const TVector& a, const TVector& b) {
  return MakeVector(a.X - b.X, a.Y - b.Y, a.Z - b.Z);
}

void ScaleVector(TVector& v, Real k) {
  v.Len *= k;
  v.X *= k;
  v.Y *= k;
  v.Z *= k;
  v.Len = std::fabs(v.Len);
}

Real DotProduct(const TVector& a, const TVector& b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

TVector PolarToVector(const TPolar& p) {
  const SinCosPair lat = SinCos(p.Lat);
  const SinCosPair lon = SinCos(p.Lon);
  const Real t = p.R * lat.cos;
  return TVector{p.R, t * lon.cos, t * lon.sin, p.R * lat.sin};
}

void RotateVector(const TMatrix3& m, TVector& v) {
  Real w[3];
  for (int i = 0; i < 3; ++i) {
    w[i] = m.m[i][0] * v.X;
    w[i] += m.m[i][1] * v.Y;
    w[i] += m.m[i][2] * v.Z;
  }
  v = MakeVector(w[0], w[1], w[2]);
}

TMatrix3 MakeRotationZ(Real a) {
  const SinCosPair sc = SinCos(a);
  return TMatrix3{{{sc.cos, -sc.sin, 0}, {sc.sin, sc.cos, 0}, {0, 0, 1}}};
}

}  // namespace umbro::math

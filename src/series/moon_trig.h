// Sine and cosine in extended precision for the Moon's series, which needs some thirty of them
// per position: the library's long double sine would take most of the series' time.
#pragma once

#include "math/vectors.h"

namespace umbro::series {

using math::Real;

namespace moon_trig {

// Taylor coefficients (-1)^k / (2k + 1)! and (-1)^k / (2k)!: on |r| <= pi/4 the terms left
// out (r^21 / 21!, r^20 / 20!) are below 4e-21, under the last place of a long double.
constexpr int TaylorTerms = 10;
static_assert(TaylorTerms % 2 == 0, "TaylorSum pairs the coefficients");

struct TaylorTable {
  Real sine[TaylorTerms], cosine[TaylorTerms];
};
constexpr TaylorTable MakeTaylorTable() {
  TaylorTable t{};
  Real factorial = 1;  // n!
  for (int n = 0; n < 2 * TaylorTerms; ++n) {
    if (n > 0) factorial *= n;
    const Real term = ((n / 2) % 2 == 0 ? 1 : -1) / factorial;
    if (n % 2 == 0)
      t.cosine[n / 2] = term;
    else
      t.sine[n / 2] = term;
  }
  return t;
}

inline constexpr TaylorTable Taylor = MakeTaylorTable();
inline constexpr Real HalfPi = math::Pi / 2;

// Sum of a[k] z^k, k < TaylorTerms, as two interleaved chains in z^2 (half Horner's latency).
inline Real TaylorSum(const Real (&a)[TaylorTerms], Real z) {
  const Real z2 = z * z;
  Real even = a[TaylorTerms - 2], odd = a[TaylorTerms - 1];
  for (int k = TaylorTerms - 4; k >= 0; k -= 2) {
    even = even * z2 + a[k];
    odd = odd * z2 + a[k + 1];
  }
  return even + z * odd;
}

// x = quadrant * pi/2 + r with |r| <= pi/4; returns the quadrant.
inline long ReduceToQuadrant(Real x, Real& r) {
  const Real quarters = x / HalfPi;
  const long quadrant = static_cast<long>(quarters + (quarters < 0 ? -0.5L : 0.5L));
  r = x - static_cast<Real>(quadrant) * HalfPi;
  return quadrant;
}

}  // namespace moon_trig

// Sine and cosine of x (radians, |x| up to a few turns), to the last place or two of a long
// double: x is reduced to a quarter turn either side of a multiple of pi/2, then summed from
// the Taylor series.
inline void MoonSinCos(Real x, Real& s, Real& c) {
  using namespace moon_trig;
  Real r;
  const long quadrant = ReduceToQuadrant(x, r);
  const Real sr = r * TaylorSum(Taylor.sine, r * r);
  const Real cr = TaylorSum(Taylor.cosine, r * r);
  switch (quadrant & 3) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
  }
}

// Sine of x alone, as MoonSinCos gives it.
inline Real MoonSine(Real x) {
  using namespace moon_trig;
  Real r;
  const long quadrant = ReduceToQuadrant(x, r);
  const Real value =
      quadrant & 1 ? TaylorSum(Taylor.cosine, r * r) : r * TaylorSum(Taylor.sine, r * r);
  return quadrant & 2 ? -value : value;
}

}  // namespace umbro::series

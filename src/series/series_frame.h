// Shared pieces of the trigonometric series: the addition theorem and the layout of one
// coefficient row.
#pragma once

#include <cmath>

#include "math/vectors.h"

namespace umbro::series {

using math::Real;

// 2 pi to ten digits: the turn used inside the mean arguments of the series.
inline constexpr Real SeriesTurn = 6.283185307L;
inline constexpr Real ArcsecondsPerTurn = 1296000.0L;
inline constexpr Real ArcsecondsPerDegree = 3600.0L;

// cos(a + b) and sin(a + b) from the cosines and sines of a and b.
inline void CosSinSum(Real c1, Real s1, Real c2, Real s2, Real& c, Real& s) {
  c = c1 * c2 - s1 * s2;
  s = s1 * c2 + c1 * s2;
}

// x - trunc(x): negative for negative x, which the trigonometric functions accept.
inline Real Frac(Real x) { return x - std::trunc(x); }

// A mean argument 2 pi frac(c0 + c1 T) with the ten-digit turn, c1 in revolutions per
// century; negative T gives a negative fraction (the same angle).
inline Real MeanArgument(Real c0, Real c1, Real T) { return SeriesTurn * Frac(c0 + c1 * T); }

// One row of a series: the argument K1 * own anomaly + K2 * perturbing anomaly, times T^TPow
// (TPow 1 and 2 reuse the argument of the row above), with the cosine and sine coefficients
// of longitude and latitude (arcseconds) and radius (the series' distance unit).
struct TermRow {
  int K1, K2, TPow;
  Real LonCos, LonSin, RadCos, RadSin, LatCos, LatSin;
};

}  // namespace umbro::series

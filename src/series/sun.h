// The geocentric position of the Sun (the Earth's heliocentric position, reversed).
// Arithmetic: the mean arguments and the assembly of the result are extended precision; the
// arguments' sines and cosines, the tables of multiples, the rows' sums (the Moon's and the
// long-period terms' included) are double (series_frame.h), which moves the results by at most 4e-17 rad and 2e-17 AU from the sums in
// extended precision.
#pragma once

#include "math/vectors.h"

namespace umbro::series {

using math::Real;

// Ecliptic longitude L and latitude B (radians) and distance R (AU) of the Sun at T
// (Julian centuries of TT since J2000), mean ecliptic and equinox of the date. L lies in
// [0, 2 pi) for T >= 0 and may lie in (-2 pi, 0] for T < 0 (the same direction).
// Span and accuracy against DE431: SeriesSpans (astro/series_spans_table.h).
void SunPosition(Real T, Real& L, Real& B, Real& R);

}  // namespace umbro::series

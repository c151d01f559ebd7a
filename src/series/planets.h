// Heliocentric positions of the planets Mercury to Pluto from trigonometric series.
// Each routine takes T, Julian centuries of 36525 days of TT since J2000 (JD 2451545.0), and
// returns the heliocentric ecliptic longitude L and latitude B in radians and the distance R
// from the Sun in AU, referred to the mean ecliptic and equinox of the date. L is not reduced:
// for T < 0 it can lie in (-2 pi, 0]; the ephemeris driver brings it into [0, 2 pi).
// Arithmetic: the mean arguments and the assembly of the result are extended precision; the
// arguments' sines and cosines, the tables of multiples, the rows' sums (the combination
// blocks' and the long-period terms' included) are double (series_frame.h), which moves the results by at most 6e-16 rad and 9e-15 AU (Pluto) from the
// sums in extended precision.
#pragma once

#include "math/vectors.h"

namespace umbro::series {

using math::Real;

// Mercury: mean longitude plus terms in its own anomaly and those of Venus, the Earth,
// Jupiter and Saturn (one perturber at a time). L, B in radians, R in AU, of date.
// Span and accuracy against DE431: SeriesSpans (astro/series_spans_table.h).
void MercuryPosition(Real T, Real& L, Real& B, Real& R);

// Venus: terms in its own anomaly and those of Mercury, the Earth, Mars, Jupiter and Saturn,
// plus two long-period terms. L, B in radians, R in AU, of date.
// Span and accuracy against DE431: SeriesSpans (astro/series_spans_table.h).
void VenusPosition(Real T, Real& L, Real& B, Real& R);

// Mars: terms in its own anomaly and those of Venus, the Earth, Jupiter and Saturn, plus four
// long-period terms. L, B in radians, R in AU, of date.
// Span and accuracy against DE431: SeriesSpans (astro/series_spans_table.h).
void MarsPosition(Real T, Real& L, Real& B, Real& R);

// Jupiter (system barycentre): terms in its own anomaly and those of Saturn and Uranus, plus
// the great-inequality combination 2 M5 - 6 M6 + 3 M7. L, B in radians, R in AU, of date.
// Span and accuracy against DE431: SeriesSpans (astro/series_spans_table.h).
void JupiterPosition(Real T, Real& L, Real& B, Real& R);

// Saturn (system barycentre): terms in its own anomaly and those of Jupiter, Uranus and
// Neptune, plus the combination -2 M5 + 5 M6 - 3 M7. L, B in radians, R in AU, of date.
// Span and accuracy against DE431: SeriesSpans (astro/series_spans_table.h).
void SaturnPosition(Real T, Real& L, Real& B, Real& R);

// Uranus (system barycentre): terms in its own anomaly and those of Jupiter, Saturn and
// Neptune, plus terms in 2 M5 - k M6 (k = 4..6). L, B in radians, R in AU, of date.
// Span and accuracy against DE431: SeriesSpans (astro/series_spans_table.h).
void UranusPosition(Real T, Real& L, Real& B, Real& R);

// Neptune (system barycentre): terms in its own anomaly and those of Jupiter, Saturn and
// Uranus. L, B in radians, R in AU, of date.
// Span and accuracy against DE431: SeriesSpans (astro/series_spans_table.h).
void NeptunePosition(Real T, Real& L, Real& B, Real& R);

// Pluto (system barycentre): terms in its own anomaly and those of Jupiter and Saturn,
// summed in the fixed ecliptic and equinox of 1950 (T = -0.5) and then turned to the
// ecliptic and equinox of date by PlutoToDate. L, B in radians, R in AU.
// Span and accuracy against DE431: SeriesSpans (astro/series_spans_table.h).
void PlutoPosition(Real T, Real& L, Real& B, Real& R);

// Turns longitude L and latitude B (radians, in and out) from the ecliptic and equinox of
// 1950 (T = -0.5) to those of the date T: node 3.044 rad, inclination 0.000228 t rad and
// general precession (0.0243764 + 0.00000539 t) t rad, t = T + 0.5. L comes back in [0, 2 pi).
void PlutoToDate(Real& L, Real& B, Real T);

}  // namespace umbro::series

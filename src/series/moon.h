// The Moon's geocentric position from a lunar theory in four fundamental arguments: the
// Moon's mean anomaly l, the Sun's mean anomaly l', the Moon's mean argument of latitude F
// and the mean elongation D. Long-period corrections to the arguments, 104 solar terms summed
// into longitude, argument of latitude, latitude amplitude and parallax at once, ten further
// latitude terms and eleven planetary terms in longitude.
// Arithmetic: the mean arguments, the long-period and planetary terms' arguments with their
// reduction to a fraction of a turn, and the assembly of the result are extended precision;
// the arguments' sines and cosines, the tables of multiples, the rows' sums, the long-period
// corrections and the planetary terms are double (series_frame.h), which moves the results
// by at most 1e-16 rad and 2e-19 AU from the sums in extended precision.
#pragma once

#include "math/vectors.h"
#include "series/moon_rows.h"

namespace umbro::series {

using math::Real;

// Highest multiple k that the tables of multiples hold (that of D; l and F go to 4, l' to 3).
inline constexpr int MoonMaxMultiple = 6;

// The working frame of one MoonPosition call. Arguments in radians, sums in arcseconds.
struct MoonFrame {
  Real T = 0;  // Julian centuries since J2000
  Real DMeanLon = 0, DMoonAnom = 0, DSunAnom = 0, DArgLat = 0, DElong = 0;  // arcseconds
  Real DIncl = 0;  // correction of the latitude factor, a pure number of order 1e-6
  Real MeanLon = 0, MoonAnom = 0, SunAnom = 0, ArgLat = 0, Elong = 0;
  // CMul[k + MoonMaxMultiple][j - 1] = f_j^|k| cos(k a_j), SMul likewise with the sine;
  // j = 1: l, 2: l', 3: F, 4: D. Filled by MoonArguments for |k| up to the argument's
  // highest multiple (MoonHighestMultiple); the rest is never read and left unset.
  Real CMul[2 * MoonMaxMultiple + 1][4];
  Real SMul[2 * MoonMaxMultiple + 1][4];
  Real MoonSumLon = 0, MoonSumArgLat = 0, MoonSumIncl = 0;
  Real MoonParallax = 0;  // arcseconds
  Real MoonSumLat = 0;
};

// x - trunc(x), plus 1 when that is negative: the fraction of x in [0, 1).
Real FracPositive(Real x);

// sin(6.283185308 * FracPositive(x)): the sine of x given in revolutions.
Real SineOfTurns(Real x);

// Long-period corrections of the mean longitude and of l, l', F, D (arcseconds) and of the
// latitude factor (DIncl, pure number) at time T (Julian centuries since J2000); the terms'
// sines in double, their sums extended.
void MoonLongPeriod(Real T, Real& DMeanLon, Real& DMoonAnom, Real& DSunAnom, Real& DArgLat,
                    Real& DElong, Real& DIncl);

// Fills the frame for frame.T: clears the sums (parallax starts at 3422.7"), computes the
// corrected arguments and the tables of multiples with their factors.
void MoonArguments(MoonFrame& frame);

// X, Y = cosine and sine of p l + q l' + r F + s D, each argument's factor raised to the
// absolute value of its multiple; zero indexes are skipped.
void MoonArgTerm(const MoonFrame& frame, int p, int q, int r, int s, Real& X, Real& Y);

// Adds one solar row to the four sums: cLon Y, cArgLat Y, cIncl X, cPar X.
void AccumulateSolarTerm(MoonFrame& frame, Real cLon, Real cArgLat, Real cIncl, Real cPar,
                         int p, int q, int r, int s);

// Adds c Y of one latitude row to MoonSumLat.
void AddLatitudeTerm(MoonFrame& frame, Real c, int p, int q, int r, int s);

// Each adds the rows of its solar table, top to bottom (in double: moon.cpp).
void MoonSolarTerms1(MoonFrame& frame);
void MoonSolarTerms2(MoonFrame& frame);
void MoonSolarTerms3(MoonFrame& frame);

// Sets MoonSumLat from the ten latitude rows (in double).
void MoonLatitudeTerms(MoonFrame& frame);

// Adds the eleven planetary terms to MoonSumLon.
void MoonPlanetaryTerms(MoonFrame& frame);

// Geocentric ecliptic longitude L in [0, 2 pi) and latitude B (radians, mean ecliptic and
// equinox of the date) and distance R (AU) of the Moon at T (Julian centuries of TT since
// J2000).
// Span and accuracy against DE431: SeriesSpans (astro/series_spans_table.h).
void MoonPosition(Real T, Real& L, Real& B, Real& R);

}  // namespace umbro::series

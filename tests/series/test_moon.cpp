// The Moon's series: its helpers, its values at J2000, and its agreement with JPL DE431
// (tests/data/moon_geo.txt, written by tools/data/reference/make_reference.py), and the driver's
// service of body 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "reference_rows.h"
#include "astro/transform.h"
#include "series/moon.h"
#include "series/moon_fixed_tables.h"
#include "series/moon_tables.h"

namespace umbro::series {
namespace {

using math::Real;
constexpr Real RadToArcsec = 180 * 3600 / math::Pi;
constexpr Real KmPerAU = 149597870.7L;
constexpr Real EarthRadiiPerAU = 23454.78L;

TEST(FracPositive, KeepsTheFractionInZeroToOne) {
  struct Case {
    Real x, frac;
  };
  for (const Case c : {Case{-0.25L, 0.75L}, Case{2.0L, 0}, Case{0.3L, 0.3L},
                       Case{-1.75L, 0.25L}, Case{-3.0L, 0}, Case{1336.5L, 0.5L}}) {
    EXPECT_NEAR(FracPositive(c.x), c.frac, 1e-15L) << c.x;
    EXPECT_GE(FracPositive(c.x), 0) << c.x;
    EXPECT_LT(FracPositive(c.x), 1) << c.x;
  }
  EXPECT_NEAR(SineOfTurns(-0.75L), 1.0L, 1e-9L);
  EXPECT_NEAR(SineOfTurns(2.125L), std::sqrt(0.5L), 1e-9L);
}

// SineOfTurns agrees with the library's long double sine of the same turn to a few units of
// the last place (1e-18) over the arguments it meets: a few turns either side of zero.
TEST(SineOfTurns, AgreesWithTheLibrary) {
  for (Real turns = -3.0L; turns <= 3.0L; turns += 0.00731L) {
    const Real sine = std::sin(6.283185308L * FracPositive(turns));
    EXPECT_LE(std::fabs(SineOfTurns(turns) - sine), 1e-18L) << turns;
  }
}

// The tables' routines add each row as AccumulateSolarTerm and AddLatitudeTerm do: the same
// terms, summed in double instead of extended precision (some 1e-11" apart for the largest
// sums; a dropped or misread row moves them by 0.001" or more).
TEST(MoonSolarTerms, AddEachRowThroughTheTermRoutines) {
  MoonFrame fast, plain;
  fast.T = plain.T = -0.61L;
  MoonArguments(fast);
  MoonArguments(plain);
  MoonSolarTerms1(fast);
  MoonSolarTerms2(fast);
  MoonSolarTerms3(fast);
  MoonLatitudeTerms(fast);
  auto addAll = [&plain](const auto& rows) {
    for (const MoonSolarRow& row : rows)
      AccumulateSolarTerm(plain, row.cLon, row.cArgLat, row.cIncl, row.cPar, row.p, row.q, row.r,
                          row.s);
  };
  addAll(MoonSolarRows1);
  addAll(MoonSolarRows2);
  addAll(MoonSolarRows3);
  plain.MoonSumLat = 0;
  for (const MoonLatitudeRow& row : MoonLatitudeRows)
    AddLatitudeTerm(plain, row.c, row.p, row.q, row.r, row.s);
  EXPECT_LE(std::fabs(fast.MoonSumLon - plain.MoonSumLon), 1e-10L);
  EXPECT_LE(std::fabs(fast.MoonSumArgLat - plain.MoonSumArgLat), 1e-10L);
  EXPECT_LE(std::fabs(fast.MoonSumIncl - plain.MoonSumIncl), 1e-12L);
  EXPECT_LE(std::fabs(fast.MoonParallax - plain.MoonParallax), 1e-12L);
  EXPECT_LE(std::fabs(fast.MoonSumLat - plain.MoonSumLat), 1e-12L);
  EXPECT_NE(plain.MoonSumLat, 0);
}

// X + iY of a row is the product of f_j^|k| exp(i k a_j) over its non-zero multiples.
TEST(MoonArgTerm, IsTheScaledCosineAndSineOfTheRowsArgument) {
  MoonFrame frame;
  frame.T = 0.37L;
  MoonArguments(frame);
  const Real a[4] = {frame.MoonAnom, frame.SunAnom, frame.ArgLat, frame.Elong};
  const Real f[4] = {1.000002208L, 0.997504612L - 0.002495388L * frame.T,
                     1.000002708L + 139.978L * frame.DIncl, 1};
  const int rows[][4] = {{1, 0, 0, 0}, {0, -2, 0, 0}, {4, 3, 4, 6}, {-4, -3, -4, -6},
                         {1, -1, 2, -2}, {-2, 1, 1, 0}, {0, 0, 0, 5}};
  for (const auto& row : rows) {
    Real angle = 0, scale = 1;
    for (int j = 0; j < 4; ++j) {
      angle += row[j] * a[j];
      scale *= std::pow(f[j], std::abs(row[j]));
    }
    Real X, Y;
    MoonArgTerm(frame, row[0], row[1], row[2], row[3], X, Y);
    EXPECT_NEAR(X, scale * std::cos(angle), 1e-15L) << row[0] << row[1] << row[2] << row[3];
    EXPECT_NEAR(Y, scale * std::sin(angle), 1e-15L) << row[0] << row[1] << row[2] << row[3];
  }
  // Zero indexes are skipped: a row with only s uses the table of D unchanged.
  Real X, Y;
  MoonArgTerm(frame, 0, 0, 0, -3, X, Y);
  EXPECT_EQ(X, frame.CMul[MoonMaxMultiple - 3][3]);
  EXPECT_EQ(Y, frame.SMul[MoonMaxMultiple - 3][3]);
}

// The theory's values at J2000 come from its own complete tables, which stand within 0.1"
// and 11 km of DE431 there; ours are fitted over two centuries (1.2" rms), so they may miss
// that one epoch by about half an arcsecond. Tolerances: 0.6" in L and B, 15 km in R.
TEST(MoonPosition, AtJ2000) {
  Real L, B, R;
  MoonPosition(0, L, B, R);
  EXPECT_NEAR((L - 3.897650L) * RadToArcsec, 0, 0.6L);
  EXPECT_NEAR(L * math::RadToDeg, 223.3189L, 3e-4L);
  EXPECT_NEAR((B - 0.090250L) * RadToArcsec, 0, 0.6L);
  EXPECT_NEAR((R - 0.00269013L) * KmPerAU, 0, 15);
  EXPECT_NEAR(206264.81L / (R * EarthRadiiPerAU), 3269.04L, 0.2L);  // parallax, arcseconds
}

TEST(MoonPosition, LongitudeStaysInOneTurnBeforeAndAfter2000) {
  for (Real T : {-2.9L, -1.0L, -0.013L, 0.0L, 0.42L, 2.7L}) {
    Real L, B, R;
    MoonPosition(T, L, B, R);
    EXPECT_GE(L, 0) << T;
    EXPECT_LT(L, math::TwoPi) << T;
  }
}

struct Accuracy {
  Real rmsLon = 0, maxLon = 0, rmsLat = 0, maxLat = 0, rmsKm = 0, maxKm = 0;
};

Accuracy MeasureAgainstDe431(Real maxAbsT) {
  Accuracy a;
  int n = 0;
  for (const reference::Row& ref : reference::ReadRows("moon_geo.txt")) {
    if (std::fabs(ref.T) > maxAbsT) continue;
    Real L, B, R;
    MoonPosition(ref.T, L, B, R);
    const Real dLon = std::remainder(L - ref.L, math::TwoPi) * RadToArcsec;
    const Real dLat = (B - ref.B) * RadToArcsec;
    const Real dKm = (R - ref.R) * KmPerAU;
    a.rmsLon += dLon * dLon;
    a.rmsLat += dLat * dLat;
    a.rmsKm += dKm * dKm;
    a.maxLon = std::max(a.maxLon, std::fabs(dLon));
    a.maxLat = std::max(a.maxLat, std::fabs(dLat));
    a.maxKm = std::max(a.maxKm, std::fabs(dKm));
    ++n;
  }
  EXPECT_GT(n, 1000);
  a.rmsLon = std::sqrt(a.rmsLon / n);
  a.rmsLat = std::sqrt(a.rmsLat / n);
  a.rmsKm = std::sqrt(a.rmsKm / n);
  std::printf("Moon vs DE431, |T| <= %.0Lf (%d epochs): lon %.2Lf\" rms %.2Lf\" max, lat %.2Lf\" "
              "rms %.2Lf\" max, dist %.1Lf km rms %.1Lf km max\n",
              maxAbsT, n, a.rmsLon, a.maxLon, a.rmsLat, a.maxLat, a.rmsKm, a.maxKm);
  return a;
}

// Measured with the generated tables (tools/data/fit/fit_moon.py prints the same figures):
// 1900-2100: longitude 1.20" rms 6.10" max, latitude 0.41" rms 1.57" max, distance 10.4 km rms
// 15.4 km max (of which -10.3 km is the fixed 3422.7" parallax constant); 1700-2300: 3.13" rms
// 21.3" max, 0.52" rms 3.22" max (the mean longitude's polynomial drifts quadratically),
// 10.4 km rms 15.4 km max. The limits sit 2-5 % above, so one wrong row of a few tenths of an
// arcsecond or a lost table shows.
TEST(MoonPosition, AgreesWithDe431) {
  struct Case {
    Real maxAbsT;
    Accuracy limit;
  };
  for (const Case& c : {Case{1, {1.22L, 6.3L, 0.42L, 1.6L, 10.5L, 16.2L}},
                        Case{3, {3.16L, 21.6L, 0.53L, 3.3L, 10.5L, 16.2L}}}) {
    const Accuracy a = MeasureAgainstDe431(c.maxAbsT);
    EXPECT_LT(a.rmsLon, c.limit.rmsLon);
    EXPECT_LT(a.maxLon, c.limit.maxLon);
    EXPECT_LT(a.rmsLat, c.limit.rmsLat);
    EXPECT_LT(a.maxLat, c.limit.maxLat);
    EXPECT_LT(a.rmsKm, c.limit.rmsKm);
    EXPECT_LT(a.maxKm, c.limit.maxKm);
  }
}

// The driver serves body 0 with the series' geocentric position (no Sun vector added) and
// keeps the series' distance; near 12 h UT on 2000-01-01 T is near 0, where precession is
// the identity. At another date the J2000 position is the series' one carried back by
// PrecessionMatrix(T, 0).
TEST(MoonPosition, ServedByTheDriverAsBodyZero) {
  const math::TPolar place{1, 16.4L * math::DegToRad, 48.2L * math::DegToRad};
  struct Case {
    astro::TCalDate date;
    Real utClock;
  };
  for (const Case& c : {Case{{1, 1, 2000}, 12.00L}, Case{{17, 8, 1987}, 21.45L}}) {
    const astro::TopoResult r = astro::TopoEphemeris(c.date, place, astro::Moon, c.utClock, 0);
    Real L, B, R;
    MoonPosition(r.T, L, B, R);
    Real x, y, z;
    astro::PolarToCart(R, L, B, x, y, z);
    astro::ApplyMatrix(astro::PrecessionMatrix(r.T, 0), x, y, z);
    Real R2000, L2000, B2000;
    astro::CartToPolar(x, y, z, R2000, L2000, B2000);
    EXPECT_EQ(r.EclPolar.R, R);
    EXPECT_NEAR(std::remainder(r.EclPolar.Lon - L2000, math::TwoPi), 0, 1e-15L);
    EXPECT_NEAR(r.EclPolar.Lat, B2000, 1e-15L);
    EXPECT_NEAR(r.HorPolar.R, R, 1.0L / EarthRadiiPerAU);  // the observer is within an Earth radius
  }
}

}  // namespace
}  // namespace umbro::series

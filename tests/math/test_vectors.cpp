// Vectors and guarded angles: the edge cases at the poles of the tangent, the ends of the
// arc sine and the quadrants of the arc tangent. Tolerances are a few units of the last
// place of an 80-bit value unless stated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "math/trig.h"
#include "math/vectors.h"

namespace umbro::math {
namespace {

constexpr Real Tiny = 1e-17L;

TEST(SafeTan, ClampsNearThePolesByTheSignOfTheCosine) {
  struct Case {
    Real x, expected;
  } cases[] = {
      {Pi / 2 + 1e-9L, -1e7L},  // cosine tiny and negative
      {-Pi / 2 + 1e-9L, 1e7L},  // cosine tiny and positive, sine negative
      {Pi / 4, 1},
      {0, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(SafeTan(c.x), c.expected, 1e-15L) << c.x;
  // A cosine of exactly 1e-7 in size is not clamped: the tangent is about 1e7 but not 1e7.
  const Real x = std::acos(1e-7L);
  EXPECT_NE(SafeTan(x), 1e7L);
  EXPECT_NEAR(SafeTan(x), std::tan(x), 1e-3L);
}

TEST(ArcSine, EndsAreExactAndSmallValuesPassThrough) {
  EXPECT_EQ(ArcSine(1), Pi / 2);
  EXPECT_EQ(ArcSine(-1), -Pi / 2);
  EXPECT_EQ(ArcSine(5e-8L), 5e-8L);
  EXPECT_NEAR(ArcSine(0.5L), Pi / 6, Tiny);
  // Outside [-1, 1] (rounding in a caller) the nearest end, never a NaN.
  EXPECT_EQ(ArcSine(1 + 1e-15L), Pi / 2);
  EXPECT_EQ(ArcSine(-1.5L), -Pi / 2);
}

TEST(ArcTangent2, QuadrantsAndOrigin) {
  struct Case {
    Real y, x, expected;
  } cases[] = {
      {0, 0, 0},       {0, -1, Pi},         {1, 1, Pi / 4},     {-1, 0, -Pi / 2},
      {1, 0, Pi / 2},  {1, -1, 3 * Pi / 4}, {-1, -1, -3 * Pi / 4}, {-0.0L, -1, Pi},
      {1e-30L, 1, 1e-30L},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ArcTangent2(c.y, c.x), c.expected, Tiny) << c.y << ", " << c.x;
}

TEST(Vectors, ScaleDiffDotPolarAndRotation) {
  TVector v = MakeVector(1, 0, 0);
  ScaleVector(v, -2);
  EXPECT_EQ(v.Len, 2);
  EXPECT_EQ(v.X, -2);

  const TVector a = MakeVector(3, 4, 12);
  EXPECT_EQ(a.Len, 13);
  const TVector zero = VectorDiff(a, a);
  EXPECT_EQ(zero.Len, 0);
  EXPECT_EQ(DotProduct(a, a), 169);

  const TVector up = PolarToVector(TPolar{1, 0, Pi / 2});
  EXPECT_NEAR(up.X, 0, Tiny);
  EXPECT_NEAR(up.Z, 1, Tiny);
  EXPECT_EQ(up.Len, 1);
  const TVector far = PolarToVector(TPolar{2.5L, 0, 0});
  EXPECT_EQ(far.Len, 2.5L);  // the radius is copied, not recomputed

  TVector x = MakeVector(1, 0, 0);
  RotateVector(MakeRotationZ(Pi / 2), x);
  EXPECT_NEAR(x.X, 0, Tiny);
  EXPECT_NEAR(x.Y, 1, Tiny);
  EXPECT_NEAR(x.Len, 1, Tiny);
}

// The fast sine, cosine and arc tangent against the portable library routines over the
// arguments the series produce (mean arguments within a few turns, long-period arguments of
// up to a few hundred radians). The x87 reduction carries pi to 66 bits, so the error grows
// with |x| to about 1e-20 |x|: 1e-17 here, far below the 1e-12 the ephemeris needs.
// (EXPECT_NEAR would compare in double precision, so the differences are taken here.)
TEST(Trig, AgreesWithTheLibraryRoutines) {
  constexpr Real Tolerance = 1e-17L;
  Real worst = 0;
  for (Real x = -400; x < 400; x += 0.0137L) {
    const SinCosPair sc = SinCos(x);
    for (Real d : {sc.sin - std::sin(x), sc.cos - std::cos(x), Sin(x) - std::sin(x),
                   Cos(x) - std::cos(x), Atan(x) - std::atan(x)})
      worst = std::max(worst, std::fabs(d));
  }
  for (int q = -8; q <= 8; ++q)  // every quadrant boundary and the octants between
    for (Real x : {q * Pi / 4, q * Pi / 2}) {
      const SinCosPair sc = SinCos(x);
      worst = std::max({worst, std::fabs(sc.sin - std::sin(x)), std::fabs(sc.cos - std::cos(x))});
    }
  EXPECT_LE(worst, Tolerance);
  EXPECT_LE(std::fabs(Atan2(-1, -1) + 3 * Pi / 4), Tolerance);
  EXPECT_TRUE(std::isnan(Sin(std::numeric_limits<Real>::quiet_NaN())));
}

// The double sine and cosine of the series' rows against the library's extended ones of the
// same double argument: within 2e-16 over +-1000 rad and at the quadrant boundaries; beyond
// the reduction's range the library's double routines take over.
TEST(Trig, DoubleSinCosAgreesWithTheLibrary) {
  Real worst = 0;
  auto check = [&worst](double x) {
    const SinCosPairD sc = SinCosDouble(x);
    const Real lx = x;
    worst = std::max({worst, std::fabs(sc.sin - std::sin(lx)), std::fabs(sc.cos - std::cos(lx))});
  };
  for (double x = -1000; x < 1000; x += 0.00731) check(x);
  for (int q = -16; q <= 16; ++q) check(q * 0.7853981633974483);
  EXPECT_LE(worst, 2e-16L);
  EXPECT_EQ(SinCosDouble(1e6).sin, std::sin(1e6));
  EXPECT_TRUE(std::isnan(SinCosDouble(std::numeric_limits<double>::quiet_NaN()).cos));
}

// The batches, two angles a lane pair and an odd count (the last angle alone): sines within
// 3e-16 of the library's long double sine, sines and cosines the same as SinCosDouble's, across
// the half turns and quadrants (their edges included) of the angles the series pass.
TEST(Trig, BatchesAgreeWithTheLibraryAndSinCosDouble) {
  std::vector<double> x;
  for (double a = -800; a < 800; a += 0.0917) x.push_back(a);
  for (int q = -16; q <= 16; ++q) x.push_back(q * 0.7853981633974483);
  if (x.size() % 2 == 0) x.push_back(2.5);
  std::vector<double> s(x.size()), sinOnly(x.size()), c(x.size());
  SinCosDoubleMany(x.data(), s.data(), c.data(), x.size());
  SinDoubleMany(x.data(), sinOnly.data(), x.size());
  Real worst = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const SinCosPairD one = SinCosDouble(x[i]);
    EXPECT_EQ(s[i], one.sin) << x[i];
    EXPECT_EQ(c[i], one.cos) << x[i];
    worst = std::max(worst, std::fabs(sinOnly[i] - std::sin(static_cast<Real>(x[i]))));
  }
  EXPECT_LE(worst, 3e-16L);
}

}  // namespace
}  // namespace umbro::math

// Precession, obliquity, conversions, site values, parallax and the horizon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <erfa.h>

#include "astro/transform.h"

namespace umbro::astro {
namespace {

using math::Pi;
constexpr Real Tiny = 1e-15L;
constexpr Real ArcsecTolerance = 0.005L * ArcSecond;  // the quoted values' last digit

TMatrix3 Product(const TMatrix3& a, const TMatrix3& b) {
  TMatrix3 p;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) p.m[i][j] += a.m[i][k] * b.m[k][j];
  return p;
}

TEST(Precession, IdentityForEqualEpochsAndAlmostInverse) {
  for (Real T : {-3.0L, 0.0L, 0.15L, 2.0L}) {
    const TMatrix3 m = PrecessionMatrix(T, T);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.m[i][j], i == j ? 1 : 0, Tiny) << T;
  }
  // Forward and back do not cancel exactly: the polynomials are not exact inverses.
  const TMatrix3 p = Product(PrecessionMatrix(0.5L, 0), PrecessionMatrix(0, 0.5L));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(p.m[i][j], i == j ? 1 : 0, 1e-10L);
}

TEST(Precession, FromTheEquinoxOf2100BackToJ2000) {
  Real x = 1, y = 0, z = 0;
  ApplyMatrix(PrecessionMatrix(1, 0), x, y, z);
  Real r, lon, lat;
  CartToPolar(x, y, z, r, lon, lat);
  EXPECT_NEAR((lon - 2 * Pi) / ArcSecond, -5030.2L, 0.05L);
  EXPECT_NEAR(lat / ArcSecond, -3.25L, 0.01L);
  EXPECT_NEAR(r, 1, Tiny);
}

TEST(Obliquity, AtJ2000) {
  const ObliquityValues o = Obliquity(0);
  EXPECT_NEAR(o.eps, 23.43929111L * math::DegToRad, Tiny);
  EXPECT_NEAR(o.sinEps, std::sin(o.eps), Tiny);
}

TEST(Conversions, PolarAndCartesian) {
  Real r, lon, lat;
  CartToPolar(0, -1, 0, r, lon, lat);
  EXPECT_NEAR(lon, 3 * Pi / 2, Tiny);
  EXPECT_EQ(lat, 0);
  EXPECT_EQ(r, 1);
  CartToPolar(0, 0, 0, r, lon, lat);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(lon, 0);
  EXPECT_EQ(lat, 0);

  Real x, y, z;
  PolarToCart(2, 1.1L, -0.4L, x, y, z);
  CartToPolar(x, y, z, r, lon, lat);
  EXPECT_NEAR(r, 2, Tiny);
  EXPECT_NEAR(lon, 1.1L, Tiny);
  EXPECT_NEAR(lat, -0.4L, Tiny);

  Real p = 1, q = 0;
  RotatePlane(p, q, std::sin(Pi / 6), std::cos(Pi / 6));
  EXPECT_NEAR(p, std::cos(Pi / 6), Tiny);
  EXPECT_NEAR(q, 0.5L, Tiny);
}

TEST(SiteCoords, EquatorPolesAndHeight) {
  EXPECT_NEAR(EarthEccentricity, 0.0818192214555232L, 1e-16L);
  const Real polar = std::sqrt(1 - EarthEccentricity * EarthEccentricity);  // b / a
  struct Case {
    Real lat, height, rhoSin, rhoCos;
  } cases[] = {
      {0, 0, 0, 1},
      {Pi / 2, 0, polar, 0},
      {-Pi / 2, 0, -polar, 0},
      {0, 6378.14L, 0, 1.001L},  // 6378.14 m is a thousandth of the equatorial radius
  };
  for (const Case& c : cases) {
    const SiteValues s = SiteCoords(c.lat, c.height);
    EXPECT_NEAR(s.rhoSin, c.rhoSin, Tiny) << c.lat;
    EXPECT_NEAR(s.rhoCos, c.rhoCos, Tiny) << c.lat;
  }
  EXPECT_NEAR(polar, 0.99665L, 1e-5L);
}

TEST(Parallax, EquatorialObserverAtSixHours) {
  const Real lst = Pi / 2;  // hour angle +6 h for ra = 0
  Real ra = 0, dec = 0;
  Parallax(ra, dec, 1, 0, 1, lst);
  EXPECT_NEAR(ra / ArcSecond, -8.794L, 0.0005L);
  EXPECT_NEAR(dec, 0, Tiny);
}

TEST(EquatorialToHorizontal, MeridianWestNorthAndZenith) {
  const Real lat = 48.2L * math::DegToRad;
  const Real sl = std::sin(lat), cl = std::cos(lat);
  struct Case {
    Real hourAngle, dec, azimuth, altitude;
  } cases[] = {
      {0, 0.1L, 0, Pi / 2 - lat + 0.1L},           // on the meridian south of the zenith
      {Pi / 2, 0, Pi / 2, 0},                        // +6 h, declination 0: west, on the horizon
      {-Pi / 2, 0, -Pi / 2, 0},                      // -6 h: east
      {Pi, 1.2L, Pi, lat + 1.2L - Pi / 2},           // due north below the pole: the limit pi
  };
  for (const Case& c : cases) {
    Real a = -c.hourAngle, h = c.dec;  // lst = 0
    EquatorialToHorizontal(a, h, sl, cl, 0);
    EXPECT_NEAR(std::fabs(a), std::fabs(c.azimuth), ArcsecTolerance) << c.hourAngle;
    if (c.azimuth != Pi) EXPECT_NEAR(a, c.azimuth, ArcsecTolerance) << c.hourAngle;
    EXPECT_NEAR(h, c.altitude, ArcsecTolerance) << c.hourAngle;
  }
  // At the zenith (and exactly due north) the azimuth is a finite limit value.
  Real a = 0, h = lat;
  EquatorialToHorizontal(a, h, sl, cl, 0);
  EXPECT_TRUE(std::isfinite(a));
  EXPECT_NEAR(h, Pi / 2, 1e-9L);
  Real an = 0, hn = Pi / 2;  // the celestial pole seen from the equator: due north
  EquatorialToHorizontal(an, hn, 0, 1, 0);
  EXPECT_NEAR(std::fabs(an), Pi, ArcsecTolerance);
}

// Against ERFA's full IAU 1980 series (106 terms), eraNut80, over 1000-3000: the fifteen
// largest terms leave 0.037" in longitude and 0.016" in obliquity.
TEST(Nutation, AgreesWithTheFullSeries) {
  double maxPsi = 0, maxEps = 0;
  for (Real T = -10; T <= 10; T += 0.0137L) {
    double dPsi, dEps;
    eraNut80(2451545.0, static_cast<double>(T) * 36525, &dPsi, &dEps);
    const NutationValues n = Nutation(T);
    maxPsi = std::max(maxPsi, std::fabs(static_cast<double>(n.dPsi) - dPsi));
    maxEps = std::max(maxEps, std::fabs(static_cast<double>(n.dEps) - dEps));
  }
  EXPECT_LT(maxPsi, 0.045 * ArcSecond);
  EXPECT_LT(maxEps, 0.02 * ArcSecond);
}

// Saemundsson's refraction: 1.02' / tan(h + 10.3 / (h + 5.11)) at 1010 hPa and 10 deg C
// (Meeus, Astronomical Algorithms, 1998, eq. 16.4): 29.0' at the horizon, 1.01' at 45 deg;
// proportional to the air's density (pressure over absolute temperature); none below -1 deg.
TEST(Refraction, StandardValuesDensityAndFloor) {
  constexpr Real ArcMinute = 60 * ArcSecond, Deg = Pi / 180;
  EXPECT_NEAR(Refraction(0, 1010, 10), 28.98L * ArcMinute, 0.01L * ArcMinute);
  EXPECT_NEAR(Refraction(45 * Deg, 1010, 10), 1.013L * ArcMinute, 0.001L * ArcMinute);
  EXPECT_NEAR(Refraction(45 * Deg, 505, 10), Refraction(45 * Deg, 1010, 10) / 2, Tiny);
  EXPECT_NEAR(Refraction(45 * Deg, 1010, -10), Refraction(45 * Deg, 1010, 10) * 283 / 263, Tiny);
  EXPECT_EQ(Refraction(-1.01L * Deg, 1010, 10), 0);
  EXPECT_GT(Refraction(-0.99L * Deg, 1010, 10), 0);
}

}  // namespace
}  // namespace umbro::astro

// The Sun's series against ERFA (eraEpv00 turned to the mean ecliptic and equinox of the
// date with the IAU 1976 precession), and its values at J2000.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "erfa_reference.h"
#include "series/sun.h"

namespace umbro::series {
namespace {

using math::Real;
constexpr Real RadToArcsec = 180 * 3600 / math::Pi;
constexpr double J2000 = 2451545.0;

TEST(SunPosition, AtJ2000) {
  Real L, B, R;
  SunPosition(0, L, B, R);
  EXPECT_NEAR(L, 4.8935L, 5e-5L);
  EXPECT_NEAR(L * math::RadToDeg, 280.377L, 5e-4L);
  EXPECT_NEAR(B * RadToArcsec, 0.77L, 0.01L);
  EXPECT_NEAR(R, 0.98333L, 1e-5L);
}

TEST(SunPosition, NegativeTimeGivesTheSameDirection) {
  Real L, B, R;
  SunPosition(-0.5L, L, B, R);
  EXPECT_GT(L, -math::TwoPi);
  EXPECT_LT(L, math::TwoPi);
  const Real T = -0.5L;
  const double jdTT = J2000 + static_cast<double>(T) * 36525;
  const auto ref = reference::ErfaSunPosition(jdTT, jdTT, 0, 0, 0);
  Real d = std::remainder(L - ref.lon, math::TwoPi);
  EXPECT_LT(std::fabs(d) * RadToArcsec, 3);
}

// Measured for these series against ERFA over 1900-2100 (4000 random instants): longitude
// 1.13" rms and 2.97" max, latitude 0.23" max, distance 2.3e-6 AU max. The tolerances sit
// a little above those figures, so a wrong row or constant (a few tenths of an arcsecond at
// the least) shows.
TEST(SunPosition, AgreesWithErfaOver1900To2100) {
  std::mt19937_64 random(20150223);
  std::uniform_real_distribution<double> centuries(-1.0, 1.0);
  constexpr int Count = 4000;
  double sumLon2 = 0, maxLon = 0, maxLat = 0, maxDist = 0;
  for (int i = 0; i < Count; ++i) {
    const double T = centuries(random);
    Real L, B, R;
    SunPosition(T, L, B, R);
    const double jdTT = J2000 + T * 36525;
    const auto ref = reference::ErfaSunPosition(jdTT, jdTT, 0, 0, 0);
    const double dLon = std::remainder(static_cast<double>(L) - ref.lon, 2 * M_PI) * RadToArcsec;
    const double dLat = (static_cast<double>(B) - ref.lat) * RadToArcsec;
    const double dDist = static_cast<double>(R) - ref.dist;
    sumLon2 += dLon * dLon;
    maxLon = std::max(maxLon, std::fabs(dLon));
    maxLat = std::max(maxLat, std::fabs(dLat));
    maxDist = std::max(maxDist, std::fabs(dDist));
  }
  const double rmsLon = std::sqrt(sumLon2 / Count);
  RecordProperty("rms_lon_arcsec", std::to_string(rmsLon));
  std::printf("Sun vs ERFA: lon rms %.3f\" max %.3f\", lat max %.3f\", dist max %.2e AU\n",
              rmsLon, maxLon, maxLat, maxDist);
  EXPECT_LT(rmsLon, 1.3);
  EXPECT_LT(maxLon, 3.3);
  EXPECT_LT(maxLat, 0.3);
  EXPECT_LT(maxDist, 2.6e-6);
}

}  // namespace
}  // namespace umbro::series

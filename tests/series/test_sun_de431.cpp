// The Sun's series against JPL DE431 (tests/data/sun_geo.txt, geocentric, mean ecliptic and
// equinox of date): a reference that needs no library, so this check runs on every build,
// the WebAssembly one included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "reference_rows.h"
#include "series/sun.h"

namespace umbro::series {
namespace {

using math::Real;
constexpr Real RadToArcsec = 180 * 3600 / math::Pi;

// Measured over 1900-2100 (4349 epochs): longitude 1.13" rms and 2.87" max, latitude 0.23"
// max, distance 2.26e-6 AU max, as against ERFA. The tolerances are those of the ERFA
// comparison, so a wrong row or constant shows here as well.
TEST(SunPosition, AgreesWithDe431) {
  Real sumLon2 = 0, maxLon = 0, maxLat = 0, maxDist = 0;
  int n = 0;
  for (const reference::Row& ref : reference::ReadRows("sun_geo.txt")) {
    if (std::fabs(ref.T) > 1) continue;
    Real L, B, R;
    SunPosition(ref.T, L, B, R);
    const Real dLon = std::remainder(L - ref.L, math::TwoPi) * RadToArcsec;
    sumLon2 += dLon * dLon;
    maxLon = std::max(maxLon, std::fabs(dLon));
    maxLat = std::max(maxLat, std::fabs(B - ref.B) * RadToArcsec);
    maxDist = std::max(maxDist, std::fabs(R - ref.R));
    ++n;
  }
  ASSERT_GT(n, 1000);
  const Real rmsLon = std::sqrt(sumLon2 / n);
  std::printf("Sun vs DE431, 1900-2100 (%d epochs): lon %.2Lf\" rms %.2Lf\" max, lat %.2Lf\" max, "
              "dist %.2Le AU max\n", n, rmsLon, maxLon, maxLat, maxDist);
  EXPECT_LT(rmsLon, 1.3L);
  EXPECT_LT(maxLon, 3.3L);
  EXPECT_LT(maxLat, 0.3L);
  EXPECT_LT(maxDist, 2.6e-6L);
}

}  // namespace
}  // namespace umbro::series

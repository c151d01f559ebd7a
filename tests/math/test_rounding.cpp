// Rounding without mode switches gives the C library's results bit for bit (signed zeros
// included): for the values the calendar, the sidereal time and Delta T round, over -43 to
// +34 centuries from J2000, and at the edges (halves, neighbours of whole numbers, zeros).
// The reference is the library's std::floor, std::ceil, std::trunc and std::llround.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "math/rounding.h"

namespace umbro::math {
namespace {

// Bit-for-bit equality of two values (so -0 differs from +0).
bool SameBits(Real a, Real b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

void ExpectLikeLibrary(Real x) {
  EXPECT_TRUE(SameBits(Floor(x), std::floor(x))) << x;
  EXPECT_TRUE(SameBits(Ceil(x), std::ceil(x))) << x;
  EXPECT_TRUE(SameBits(Trunc(x), std::trunc(x))) << x;
  EXPECT_TRUE(SameBits(RoundHalfAway(x), std::round(x))) << x;
  if (std::isfinite(x) && std::fabs(x) < 9e18L) {
    EXPECT_EQ(FloorToInt(x), static_cast<std::int64_t>(std::floor(x))) << x;
    EXPECT_EQ(TruncToInt(x), static_cast<std::int64_t>(x)) << x;
    EXPECT_EQ(RoundToInt(x), std::llround(x)) << x;
  }
}

TEST(Rounding, EdgesLikeTheLibrary) {
  const Real inf = std::numeric_limits<Real>::infinity();
  std::vector<Real> xs = {0.0L, -0.0L, 0.5L, -0.5L, 1.5L, -1.5L, 2.5L, -2.5L, 0.3L, -0.3L,
                          0.7L, -0.7L, 1, -1, 1e-4000L, -1e-4000L, 4611686018427387904.5L,
                          9223372036854775808.0L * 4, -1e30L, inf, -inf,
                          std::numeric_limits<Real>::quiet_NaN()};
  // The neighbours of whole numbers and halves, where a wrong correction would show.
  for (Real w : {0.0L, 0.5L, 1.0L, 2.5L, 3.0L, 1e6L + 0.5L, 2451545.0L, 9007199254740992.0L}) {
    for (Real s : {1.0L, -1.0L}) {
      xs.push_back(std::nextafter(s * w, inf));
      xs.push_back(std::nextafter(s * w, -inf));
    }
  }
  for (Real x : xs) ExpectLikeLibrary(x);
}

// Julian dates over -43 to +34 centuries (steps of a little over half a day, so every
// phase of the day comes up), each with the quantities the calendar and the sidereal time
// round: the date itself and its half-day shift, products and quotients of day counts,
// day fractions times minutes and seconds of a day, turns of the Earth's rotation, years.
TEST(Rounding, CalendarAndSiderealQuantitiesOverTheSpan) {
  constexpr Real J2000 = 2451545.0L, DaysPerCentury = 36525.0L;
  constexpr int Steps = 200000;
  for (int i = 0; i <= Steps; ++i) {
    const Real jd = J2000 - 43 * DaysPerCentury + i * (77 * DaysPerCentury / Steps) + i % 7 * 0.1L;
    const Real b = jd + 0.5L;
    const Real f = b - std::floor(b);
    const Real du = jd - J2000;
    for (Real x : {jd, b, jd - 0.5L, (b - 1867216.25L) / 36524.25L, (b - 122.1L) / 365.25L,
                   365.25L * (b / 365.25L), b / 30.6001L, f * 1440, f * 86400, f * 24,
                   0.7790572732640L + 0.00273781191135448L * du, du / 36525.0L,
                   2000 + (jd - 2451544.5L) / 365.2425L - 1620})
      ExpectLikeLibrary(x);
  }
}

}  // namespace
}  // namespace umbro::math

// Delta T = TT - UT: against the leap seconds of ERFA where atomic time exists, against the
// values the Canon publishes elsewhere, and without steps where its pieces meet.
#include <gtest/gtest.h>

#include <cmath>

#include <erfa.h>

#include "astro/calendar.h"
#include "astro/time_scales.h"

namespace umbro::astro {
namespace {

constexpr Real ClockOfMidnightUT = 1.00L;
constexpr double TTMinusTAI = 32.184;  // seconds
constexpr double MaxUT1MinusUTC = 0.9;  // seconds: UTC is kept this close to UT1

Real YearStart(int year) { return JulianDate({1, 1, year}, ClockOfMidnightUT); }

// From 1973 on, TT - UT = 32.184 s + (TAI - UTC) - (UT1 - UTC); ERFA knows TAI - UTC.
TEST(DeltaT, AgreesWithTheLeapSecondsSince1973) {
  for (int year = 1973; year <= 2023; ++year) {
    double taiMinusUtc = 0;
    ASSERT_EQ(eraDat(year, 1, 1, 0.0, &taiMinusUtc), 0) << year;
    EXPECT_NEAR(static_cast<double>(DeltaTSeconds(YearStart(year))), TTMinusTAI + taiMinusUtc,
                MaxUT1MinusUTC)
        << year;
  }
}

// Espenak and Meeus, Five Millennium Canon of Solar Eclipses (NASA/TP-2006-214141), table of
// Delta T from Morrison and Stephenson (2004) and the Canon's extrapolation; the polynomials
// reproduce it to about 0.1 % (seconds where the values are small).
TEST(DeltaT, CanonValuesOutsideTheObservedYears) {
  struct Case {
    int year;
    double seconds;
  } cases[] = {{-1000, 25400}, {-500, 17190}, {0, 10580}, {500, 5710}, {1000, 1570},
               {1500, 200},    {1600, 120},   {2050, 93},   {2100, 203}};
  for (const Case& c : cases) {
    const double got = static_cast<double>(DeltaTSeconds(YearStart(c.year)));
    EXPECT_NEAR(got, c.seconds, 2 + 2e-3 * c.seconds) << c.year;
  }
}

// The observed table meets the Canon's polynomials through offsets fading over 1600-1620 and
// 2023-2050 (the Canon's own pieces differ by up to 0.25 s where they meet, as at 1600).
TEST(DeltaT, NoStepWhereTheTableMeetsThePolynomials) {
  for (int year : {1620, 2023, 2024, 2050}) {
    const Real jd = YearStart(year);
    const Real before = DeltaTSeconds(jd - 1e-3L), after = DeltaTSeconds(jd + 1e-3L);
    EXPECT_LT(std::fabs(after - before), 0.05L) << year;
  }
}

TEST(Instant, TTFollowsFromUTAndBack) {
  const TInstant fromUT = InstantFromUT(2457076.854166666667L);  // 2015-02-23 8:30 UT
  EXPECT_NEAR(fromUT.DeltaT, 67.7L, 0.1L);
  EXPECT_EQ(fromUT.JdTT, fromUT.JdUT + fromUT.DeltaT / SecondsPerDay);
  const TInstant fromTT = InstantFromTT(fromUT.JdTT);
  EXPECT_EQ(fromTT.JdTT, fromUT.JdTT);
  EXPECT_NEAR(fromTT.JdUT, fromUT.JdUT, 1e-9L);
}

}  // namespace
}  // namespace umbro::astro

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

// Since the leap second at the end of 2016, TT - UTC = 69.184 s and |UT1 - UTC| < 0.9 s bound
// Delta T; the published yearly values of TT - UTC - (UT1 - UTC) (IERS Bulletin B, EOP 20 C04,
// UT1 - UTC at 1 January 0 h UTC: 2017 +0.593, 2018 +0.216, 2019 -0.036, 2020 -0.177,
// 2021 -0.175, 2022 -0.111, 2023 -0.017, 2024 +0.009, 2025 +0.044, 2026 +0.09 s) within 0.1 s,
// and between them, month by month, within the bound.
TEST(DeltaT, ObservedValuesSince2017WithinTheirPhysicalBound) {
  constexpr double TTMinusUTCSince2017 = 69.184;
  const struct {
    int year;
    double ut1MinusUtc;
  } published[] = {{2017, 0.593},  {2018, 0.216},  {2019, -0.036}, {2020, -0.177}, {2021, -0.175},
                   {2022, -0.111}, {2023, -0.017}, {2024, 0.009},  {2025, 0.044},  {2026, 0.09}};
  for (const auto& p : published) {
    EXPECT_NEAR(static_cast<double>(DeltaTSeconds(YearStart(p.year))), TTMinusUTCSince2017 - p.ut1MinusUtc,
                0.1)
        << p.year;
  }
  for (int year = 2017; year <= 2026; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const double got = static_cast<double>(DeltaTSeconds(JulianDate({1, month, year}, ClockOfMidnightUT)));
      EXPECT_LT(std::fabs(got - TTMinusUTCSince2017), MaxUT1MinusUTC) << year << "-" << month;
    }
  }
}

// The observed table meets the Canon's polynomials through an offset fading over 1600-1620
// and a prediction joining them at 2050 (the Canon's own pieces differ by up to 0.25 s where
// they meet, as at 1600); neither steps, nor does the prediction kink where it leaves the
// table (its rate, seconds per year, agrees on both sides; at 2050 the Canon's own pieces
// change their rate).
TEST(DeltaT, NoStepWhereTheTableMeetsThePolynomials) {
  constexpr Real Day = 1;
  const Real lastObserved = YearStart(2026);
  const Real rateBefore = (DeltaTSeconds(lastObserved) - DeltaTSeconds(lastObserved - Day)) * 365.2425L;
  const Real rateAfter = (DeltaTSeconds(lastObserved + Day) - DeltaTSeconds(lastObserved)) * 365.2425L;
  EXPECT_LT(std::fabs(rateAfter - rateBefore), 0.02L);
  for (int year : {1620, 2023, 2024, 2026, 2050}) {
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

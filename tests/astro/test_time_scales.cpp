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
// Delta T, month by month. At 1 January 0 h UTC, Delta T = 69.184 s - (UT1 - UTC) with UT1 - UTC
// from the IERS's EOP 14 C04 series as Debian's python3-astropy 5.2.1 bundles it
// (astropy/utils/iers/data/eopc04_IAU2000.62-now, which ends in November 2022; skyfield
// 1.45's finals2000A agrees within 0.2 ms): within 2 ms, the millisecond the table keeps and
// the linear interpolation over the 0.002 year by which a Gregorian 1 January lies from the
// table's node. 2023-2026 are later than the bundled series: their values as the IERS's
// bulletins gave them (not checked against a bundled table) within 0.1 s.
TEST(DeltaT, ObservedValuesSince2017) {
  constexpr double TTMinusUTCSince2017 = 69.184;
  constexpr double Tolerance = 0.002;  // seconds
  const struct {
    int year;
    double ut1MinusUtc;
  } published[] = {{2017, 0.5913}, {2018, 0.2164},  {2019, -0.0361},
                   {2020, -0.1771}, {2021, -0.1754}, {2022, -0.1105}};
  for (const auto& p : published) {
    EXPECT_NEAR(static_cast<double>(DeltaTSeconds(YearStart(p.year))), TTMinusUTCSince2017 - p.ut1MinusUtc,
                Tolerance)
        << p.year;
  }
  const struct {
    int year;
    double ut1MinusUtc;
  } bulletins[] = {{2023, -0.017}, {2024, 0.009}, {2025, 0.044}, {2026, 0.09}};
  for (const auto& b : bulletins) {
    EXPECT_NEAR(static_cast<double>(DeltaTSeconds(YearStart(b.year))), TTMinusUTCSince2017 - b.ut1MinusUtc, 0.1)
        << b.year;
  }
  for (int year = 2017; year <= 2026; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const double got = static_cast<double>(DeltaTSeconds(JulianDate({1, month, year}, ClockOfMidnightUT)));
      EXPECT_LT(std::fabs(got - TTMinusUTCSince2017), MaxUT1MinusUTC) << year << "-" << month;
    }
  }
}

// The observed yearly values, typed from the Astronomical Almanac's table of Delta T at the
// start of each year (Stephenson and Morrison's reduction of the telescopic observations to
// 1955, then lunar occultations and atomic time), as published: whole seconds to 1799, tenths
// to 1859, hundredths from 1860 (tools/data/reference/check_delta_t_sources.py finds every one
// from 1700 on equal to the copy of the table in Debian's python3-ephem). Tolerance: half the published last digit, and 0.05 s for
// the adjustment of the table to the lunar tidal acceleration the program's values carry.
TEST(DeltaT, ObservedValuesFrom1620To1972) {
  struct Case {
    int year;
    double seconds, lastDigit;
  } cases[] = {
      {1620, 124, 1},     {1623, 110, 1},     {1626, 98, 1},      {1630, 85, 1},
      {1633, 77, 1},      {1636, 70, 1},      {1640, 62, 1},      {1643, 57, 1},
      {1646, 53, 1},      {1650, 48, 1},      {1653, 45, 1},      {1656, 42, 1},
      {1660, 37, 1},      {1663, 34, 1},      {1666, 31, 1},      {1670, 26, 1},
      {1673, 23, 1},      {1676, 20, 1},      {1680, 16, 1},      {1683, 14, 1},
      {1686, 12, 1},      {1690, 10, 1},      {1694, 9, 1},       {1697, 9, 1},
      {1700, 9, 1},       {1704, 9, 1},       {1710, 10, 1},      {1715, 10, 1},
      {1720, 11, 1},      {1725, 11, 1},      {1730, 11, 1},      {1736, 12, 1},
      {1740, 12, 1},      {1746, 13, 1},      {1753, 14, 1},      {1756, 14, 1},
      {1760, 15, 1},      {1765, 16, 1},      {1770, 16, 1},      {1777, 17, 1},
      {1780, 17, 1},      {1785, 17, 1},      {1790, 17, 1},      {1794, 16, 1},
      {1800, 13.7, 0.1},  {1803, 12.9, 0.1},  {1806, 12.5, 0.1},  {1810, 12.5, 0.1},
      {1815, 12.5, 0.1},  {1819, 12.2, 0.1},  {1820, 12.0, 0.1},  {1823, 11.1, 0.1},
      {1826, 9.6, 0.1},   {1830, 7.5, 0.1},   {1833, 6.3, 0.1},   {1836, 5.7, 0.1},
      {1840, 5.7, 0.1},   {1843, 6.1, 0.1},   {1846, 6.5, 0.1},   {1850, 7.1, 0.1},
      {1853, 7.4, 0.1},   {1856, 7.7, 0.1},   {1860, 7.88, 0.01}, {1863, 6.97, 0.01},
      {1866, 5.41, 0.01}, {1870, 1.61, 0.01}, {1873, -1.28, 0.01}, {1876, -3.64, 0.01},
      {1880, -5.40, 0.01}, {1883, -5.46, 0.01}, {1886, -5.63, 0.01}, {1890, -5.87, 0.01},
      {1893, -6.64, 0.01}, {1896, -6.09, 0.01}, {1900, -2.72, 0.01}, {1903, 1.24, 0.01},
      {1906, 5.37, 0.01}, {1910, 10.46, 0.01}, {1913, 14.65, 0.01}, {1916, 18.24, 0.01},
      {1920, 21.16, 0.01}, {1923, 23.03, 0.01}, {1926, 23.86, 0.01}, {1930, 24.02, 0.01},
      {1933, 23.95, 0.01}, {1936, 23.73, 0.01}, {1940, 24.33, 0.01}, {1943, 25.70, 0.01},
      {1946, 27.28, 0.01}, {1950, 29.15, 0.01}, {1953, 30.36, 0.01}, {1956, 31.35, 0.01},
      {1959, 32.68, 0.01}, {1960, 33.15, 0.01}, {1963, 34.47, 0.01}, {1966, 36.54, 0.01},
      {1968, 38.29, 0.01}, {1970, 40.18, 0.01}, {1972, 42.23, 0.01}};
  for (const Case& c : cases) {
    const double got = static_cast<double>(DeltaTSeconds(YearStart(c.year)));
    EXPECT_NEAR(got, c.seconds, c.lastDigit / 2 + 0.05) << c.year;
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

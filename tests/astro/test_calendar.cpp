// Clock times, Julian dates both ways and sidereal time.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "astro/calendar.h"
#include "astro/time_scales.h"

namespace umbro::astro {
namespace {

constexpr Real ClockTolerance = 1e-12L;   // hh.mm values come back up to the last bits
constexpr Real JdTolerance = 1e-9L;       // days: far below a millisecond

TEST(Clock, HoursAndHHMM) {
  EXPECT_NEAR(HMToHours(12.30L), 12.5L, ClockTolerance);
  EXPECT_NEAR(HMToHours(-1.30L), -1.5L, ClockTolerance);
  EXPECT_NEAR(HMToHours(6.80L), 7 + 20.0L / 60, ClockTolerance);  // 80 minutes read as more hours
  EXPECT_NEAR(HoursToHM(12.5L), 12.30L, ClockTolerance);
  EXPECT_NEAR(HoursToHM(-0.25L), -0.15L, ClockTolerance);
}

TEST(JulianDate, KnownInstantsAndTheCalendarReform) {
  struct Case {
    TCalDate date;
    Real clock;  // UT + 1 h
    Real jd;
  } cases[] = {
      {{1, 1, 2000}, 13.00L, 2451545.0L},
      {{15, 10, 1582}, 1.00L, 2299160.5L},  // first Gregorian day
      {{4, 10, 1582}, 1.00L, 2299159.5L},   // last Julian day: no gap
      {{28, 2, 2015}, 1.00L, 2457081.5L},   // February takes the previous year internally
      {{1, 3, 2015}, 1.00L, 2457082.5L},
      {{23, 2, 2015}, 9.30L, 2457076.854166666667L},  // 8:30 UT
      // Before the year 0 the day counts are negative products: Meeus, Astronomical
      // Algorithms (1998), table 7.a, and the epoch of the Julian day count itself.
      {{12, 7, -1000}, 13.00L, 1356001.0L},
      {{17, 8, -1001}, 22.36L, 1355671.4L},  // 21:36 UT
      {{1, 1, -4712}, 13.00L, 0.0L},
      {{1, 1, -4712}, 1.00L, -0.5L},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(JulianDate(c.date, c.clock), c.jd, JdTolerance)
        << c.date.Year << "-" << c.date.Month << "-" << c.date.Day;
}

TEST(CalendarDate, InverseAndMidnightRollover) {
  struct Case {
    Real jd;
    TCalDate date;
    Real clock;
  } cases[] = {
      {2451545.0L, {1, 1, 2000}, 13.00L},
      {2299160.5L, {15, 10, 1582}, 1.00L},
      {2299159.5L, {4, 10, 1582}, 1.00L},
      {2457077.479166666667L, {24, 2, 2015}, 0.30L},  // 23:30 UT: next date, clock 0.30
      {2457076.5L, {23, 2, 2015}, 1.00L},
      {1356001.0L, {12, 7, -1000}, 13.00L},
      {0.0L, {1, 1, -4712}, 13.00L},
      {-0.5L, {1, 1, -4712}, 1.00L},
      {-1.0L, {31, 12, -4713}, 13.00L},
  };
  for (const Case& c : cases) {
    const DateAndClock got = CalendarDate(c.jd);
    EXPECT_EQ(got.date.Year, c.date.Year) << c.jd;
    EXPECT_EQ(got.date.Month, c.date.Month) << c.jd;
    EXPECT_EQ(got.date.Day, c.date.Day) << c.jd;
    EXPECT_NEAR(got.hm, c.clock, 1e-6L) << c.jd;
  }
}

TEST(CalendarDate, RoundTripOverFourCenturies) {
  for (Real jd = 2378496.5L; jd < 2524593.5L; jd += 97.318L) {
    const DateAndClock dc = CalendarDate(jd);
    EXPECT_NEAR(JulianDate(dc.date, dc.hm), jd, 1e-8L) << jd;
  }
}

TEST(IsCalendarDate, MonthLengthsLeapYearsAndTheReform) {
  struct Case {
    TCalDate date;
    bool exists;
  } cases[] = {
      {{29, 2, 2000}, true},   {{29, 2, 1900}, false},  {{29, 2, 1500}, true},  // Julian rule
      {{29, 2, 0}, true},      {{29, 2, -1}, false},    {{29, 2, -4}, true},
      {{28, 2, 2015}, true},   {{31, 2, 2015}, false},  {{31, 4, 2015}, false},
      {{31, 12, 2015}, true},  {{0, 1, 2015}, false},   {{1, 13, 2015}, false},
      {{4, 10, 1582}, true},   {{5, 10, 1582}, false},  {{14, 10, 1582}, false},
      {{15, 10, 1582}, true},  {{31, 10, 1582}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsCalendarDate(c.date), c.exists)
        << c.date.Year << "-" << c.date.Month << "-" << c.date.Day;
}

TEST(LocalSiderealTime, OfAJulianDateAsOfADateAndClock) {
  for (Real jd = 2299160.5L; jd < 2646219.5L; jd += 3653.1377L) {
    const DateAndClock dc = CalendarDate(jd);
    EXPECT_NEAR(LocalSiderealTimeOfJD(jd, 0.3L), LocalSiderealTime(dc.date, dc.hm, 0.3L), 1e-9L)
        << jd;
  }
}

TEST(LocalSiderealTime, KnownValueAndRange) {
  // 2000-01-01 12 h UT at Greenwich: mean sidereal time 18.697374558 h (Astronomical
  // Almanac; the IAU 1982 value, which the 2006 one meets within 1e-7 h at J2000).
  EXPECT_NEAR(LocalSiderealTime({1, 1, 2000}, 13.00L, 0) * 12 / math::Pi, 18.697374558L, 1e-6L);
  for (Real lon = -math::Pi; lon <= math::Pi; lon += 0.05L)
    for (Real clock = 0; clock < 25; clock += 0.37L) {
      const Real lst = LocalSiderealTime({1, 1, 1950}, clock, lon);
      EXPECT_GE(lst, 0);
      EXPECT_LT(lst, math::TwoPi);
    }
}

// The signed difference of two angles in radians, in (-pi, pi].
double AngleDifference(double a, double b) { return std::remainder(a - b, 2 * M_PI); }

TEST(LocalSiderealTime, AsErfaFromMinus3000ToPlus5000) {
  // ERFA's eraGmst06 for the program's UT and TT: within 5e-9 rad (1 mas; the polynomial
  // takes TT from a parabola of Delta T). eraGmst82 (IAU 1982, UT alone) departs from it by
  // the precession models' difference: within 0.6" from 1800 to 2200, 4.7" at -240, about
  // 3' at -3000.
  for (Real year = -3000; year <= 5000; year += 7.3L) {
    for (Real hours : {0.0L, 7.25L, 18.9L}) {
      const Real jdUT = J2000 + (year - 2000) * 365.25L + hours / 24;
      const TInstant when = InstantFromUT(jdUT);
      const DateAndClock dc = CalendarDateUT(jdUT);
      const Real lst = LocalSiderealTimeUT(dc.date, dc.hm, 0);
      const double j0 = std::floor(static_cast<double>(jdUT) - 0.5) + 0.5;
      const double ttPart = static_cast<double>(when.JdTT - j0);
      const double gmst06 = eraGmst06(j0, static_cast<double>(jdUT - j0), j0, ttPart);
      EXPECT_NEAR(AngleDifference(static_cast<double>(lst), gmst06), 0, 5e-9) << year;
      EXPECT_NEAR(AngleDifference(static_cast<double>(LocalSiderealTimeOfJD(jdUT, 0)), gmst06), 0,
                  5e-9) << year;
      if (year > 1800 && year < 2200) {
        const double gmst82 = eraGmst82(j0, static_cast<double>(jdUT - j0));
        EXPECT_NEAR(AngleDifference(static_cast<double>(lst), gmst82), 0, 0.6 * ERFA_DAS2R)
            << year;
      }
    }
  }
}

}  // namespace
}  // namespace umbro::astro

// The ephemeris driver for the Sun: its own invariants, and the topocentric horizon
// position against ERFA's geometric chain (mean equator and equinox of the date,
// eraGmst82, observer on the ellipsoid of flattening 1/298.257).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <random>
#include <utility>

#include "astro/ephemeris.h"
#include "astro/series_spans.h"
#include "erfa_reference.h"
#include "series/sun.h"

namespace umbro::astro {
namespace {

using math::DegToRad;
using math::Pi;
using math::TwoPi;
constexpr Real RadToArcsec = 180 * 3600 / Pi;
const TPolar Wien{1, 16.4L * DegToRad, 48.2L * DegToRad};
constexpr Real Height = 100;

double ArcsecDiff(Real a, double b) {
  return std::remainder(static_cast<double>(a) - b, 2 * M_PI) * RadToArcsec;
}

// A body is named, never a bare index: no integer reaches the driver, and only the ten
// names and indexes read as bodies.
static_assert(!std::is_convertible_v<int, Body>);
TEST(TopoEphemeris, NamesItsBodies) {
  EXPECT_EQ(BodyNamed("moon"), Moon);
  EXPECT_EQ(BodyNamed("9"), Pluto);
  for (const char* text : {"-1", "10", "42", "Sun", "phobos", ""}) EXPECT_FALSE(BodyNamed(text)) << text;
}

TEST(TopoEphemeris, SunAtJ2000IsTheSeriesValue) {
  // 12 h TT on 2000-01-01 (T = 0) is 11:58:56 UT, Delta T being 63.83 s.
  const TopoResult r = TopoEphemeris(InstantFromTT(J2000), Wien, Sun, Height);
  Real L, B, R;
  series::SunPosition(0, L, B, R);
  EXPECT_NEAR(r.T, 0, 1e-15L);
  EXPECT_NEAR(r.EclPolar.Lon, L, 1e-15L);
  EXPECT_NEAR(r.EclPolar.Lon * math::RadToDeg, 280.377L, 5e-4L);
  EXPECT_NEAR(r.EclPolar.R, R, 1e-15L);
}

TEST(TopoEphemeris, ClockReadingsOutsideTheDayCountIntoTheNeighbours) {
  struct Case {
    TCalDate dateA;
    Real clockA;
    TCalDate dateB;
    Real clockB;
  } cases[] = {
      {{23, 2, 2015}, -0.70L, {22, 2, 2015}, 23.30L},
      {{23, 2, 2015}, 24.30L, {24, 2, 2015}, 0.30L},
      {{31, 12, 1999}, 25.00L, {1, 1, 2000}, 1.00L},
  };
  for (const Case& c : cases) {
    const TopoResult a = TopoEphemeris(c.dateA, Wien, Sun, c.clockA, Height);
    const TopoResult b = TopoEphemeris(c.dateB, Wien, Sun, c.clockB, Height);
    EXPECT_NEAR(a.T, b.T, 1e-12L);
    EXPECT_NEAR(a.HorPolar.Lon, b.HorPolar.Lon, 1e-9L);
    EXPECT_NEAR(a.HorPolar.Lat, b.HorPolar.Lat, 1e-9L);
  }
}

TEST(TopoEphemeris, RangesAndVectors) {
  for (Real clock = 0; clock < 24; clock += 0.47L) {
    const TopoResult r = TopoEphemeris({21, 6, 1985}, {1, -122 * DegToRad, -33 * DegToRad}, Sun,
                                       clock, Height);
    for (Real angle : {r.HourAngle, r.TopoHourAngle, r.EquPolar.Lon, r.EclPolar.Lon}) {
      EXPECT_GE(angle, 0);
      EXPECT_LT(angle, TwoPi);
    }
    EXPECT_NEAR(r.HorVector.Len, r.HorPolar.R, 1e-15L);
    EXPECT_NEAR(r.HorVector.Z / r.HorVector.Len, std::sin(r.HorPolar.Lat), 1e-15L);
    EXPECT_NEAR(std::atan2(r.HorVector.Y, r.HorVector.X), r.HorPolar.Lon, 1e-12L);
    EXPECT_NEAR(r.EquVector.Len, r.EquPolar.R, 1e-15L);
    EXPECT_NEAR(r.EquVector.Z / r.EquVector.Len, std::sin(r.EquPolar.Lat), 1e-15L);
    EXPECT_LE(std::fabs(r.HorPolar.R - r.EclPolar.R), 4.3e-5L);  // one Earth radius
  }
}

TEST(TopoEphemeris, OnTheMeridianAtDeclinationZero) {
  // Near the March equinox the Sun's declination crosses 0; at its upper transit the
  // altitude is 90 deg - latitude + declination and the azimuth 0.
  const TopoResult r = TopoEphemeris({20, 3, 2015}, {1, 0, 50 * DegToRad}, Sun, 12.07L, 0);
  const Real topoDec = r.TopoPolar.Lat;
  const Real hourAngle = std::remainder(r.TopoHourAngle, TwoPi);
  EXPECT_LT(std::fabs(hourAngle), 0.01L);
  EXPECT_NEAR(r.HorPolar.Lat, std::asin(std::sin(50 * DegToRad) * std::sin(topoDec) +
                                        std::cos(50 * DegToRad) * std::cos(topoDec) *
                                            std::cos(hourAngle)),
              1e-12L);
}

// The series run on TT = UT + delta T, the sidereal time on UT.
TEST(TopoEphemeris, SeriesOnTerrestrialTimeSiderealTimeOnUniversalTime) {
  const TCalDate date{23, 2, 2015};
  const TopoResult r = TopoEphemeris(date, Wien, Moon, 8.30L, Height);
  const Real jdUT = JulianDate(date, 9.30L);
  EXPECT_NEAR(r.DeltaT, DeltaTSeconds(jdUT), 1e-12L);
  EXPECT_NEAR(r.T, CenturiesSinceJ2000(jdUT + r.DeltaT / SecondsPerDay), 1e-15L);
  const TopoResult viaInstant = TopoEphemeris(InstantFromUT(jdUT), Wien, Moon, Height);
  EXPECT_NEAR(viaInstant.HorPolar.Lon, r.HorPolar.Lon, 1e-12L);
  EXPECT_NEAR(viaInstant.HorPolar.Lat, r.HorPolar.Lat, 1e-12L);
  const Real lstUT = LocalSiderealTime(date, 9.30L, Wien.Lon);
  EXPECT_NEAR(std::remainder(r.HourAngle - (lstUT - r.EquOfDate.Lon), TwoPi), 0, 1e-12L);
}

// Inside a series' span the result says so, and in the years before and after it that it
// is outside.
TEST(TopoEphemeris, ReportsInstantsOutsideTheSeriesSpan) {
  for (int index = 0; index < BodyCount; ++index) {
    const Body body = static_cast<Body>(index);
    const TSeriesSpan& span = SeriesSpanOf(body);
    const struct {
      int year;
      bool within;
    } cases[] = {{span.FirstYear - 1, false}, {span.FirstYear, true},
                 {span.LastYear, true},       {span.LastYear + 1, false}};
    for (const auto& c : cases) {
      const TopoResult r = TopoEphemeris({1, 7, c.year}, Wien, body, 12, Height);
      EXPECT_EQ(r.WithinSeriesSpan, c.within) << BodyNames[body] << " " << c.year;
    }
  }
  // Clock readings of any size end at once (no reduction steps through whole turns).
  for (Body body : {Moon, Neptune})
    for (Real clock : {1e18L, -1e18L})
      EXPECT_FALSE(TopoEphemeris({1, 1, 2000}, Wien, body, clock, Height).WithinSeriesSpan);
}

// NREL's Solar Position Algorithm report (Reda and Andreas, NREL/TP-560-34302, 2004, table
// A4.1): 2003-10-17 12:30:30 local time (UT - 7 h) at 39.742476 deg N, 105.1786 deg W,
// 1830.14 m, 820 hPa, 11 deg C, delta T 67 s: topocentric azimuth 194.34024 deg from north,
// zenith angle 50.11162 deg with refraction, elevation 39.872046 deg without. Within 2".
TEST(TopoEphemeris, ApparentPlaceOfTheSolarPositionAlgorithmExample) {
  const Real jdUT = JulianDate({17, 10, 2003}, 1.00L) + (19 + 30.5L / 60) / 24;
  const TInstant when{jdUT, 67, jdUT + 67 / SecondsPerDay};
  const TPolar golden{1, -105.1786L * DegToRad, 39.742476L * DegToRad};
  TChainOptions apparent{.Apparent = true};
  const TopoResult airless = TopoEphemeris(when, golden, Sun, 1830.14L, apparent);
  TChainOptions refracted{.Apparent = true, .Refraction = true, .PressureHPa = 820,
                          .TemperatureC = 11};
  const TopoResult seen = TopoEphemeris(when, golden, Sun, 1830.14L, refracted);
  const double residuals[] = {
      ArcsecDiff(seen.HorPolar.Lon + Pi, 194.34024 * M_PI / 180),
      ArcsecDiff(airless.HorPolar.Lat, 39.872046 * M_PI / 180),
      ArcsecDiff(seen.HorPolar.Lat, (90 - 50.11162) * M_PI / 180)};
  std::printf("SPA example residuals: azimuth %.2f\", elevation %.2f\", refracted %.2f\"\n",
              residuals[0], residuals[1], residuals[2]);
  for (double r : residuals) EXPECT_LT(std::fabs(r), 2.0);
  // The picture's chain stays geometric: the same instant without the options differs by
  // the aberration and nutation, some 20".
  const TopoResult geometric = TopoEphemeris(when, golden, Sun, 1830.14L);
  EXPECT_GT(std::hypot(ArcsecDiff(geometric.HorPolar.Lon, static_cast<double>(airless.HorPolar.Lon)),
                       ArcsecDiff(geometric.HorPolar.Lat, static_cast<double>(airless.HorPolar.Lat))),
            5);
}

// The horizon position is referred to the equator and equinox of the date, the frame of
// the sidereal time. ERFA's chain, with the series' own error of about 1" and the small
// difference of the two sidereal-time formulas, agrees within 1-3". A position left in the
// J2000 frame misses by the precession since 2000: 0.2 deg in 2015, 1.4 deg in 2100.
TEST(TopoEphemeris, HorizonAgreesWithErfa) {
  struct Case {
    TCalDate date;
    Real clock;
  } cases[] = {{{23, 2, 2015}, 8.30L}, {{23, 2, 2015}, 15.00L}};
  for (const Case& c : cases) {
    const TopoResult r = TopoEphemeris(c.date, Wien, Sun, c.clock, Height);
    const TInstant when = InstantFromUT(JulianDate(c.date, c.clock + 1));
    const auto ref = reference::ErfaSunPosition(
        static_cast<double>(when.JdUT), static_cast<double>(when.JdTT),
        static_cast<double>(Wien.Lon), static_cast<double>(Wien.Lat), Height);
    EXPECT_LT(std::fabs(ArcsecDiff(r.HorPolar.Lon, ref.azimuth)), 4) << c.clock;
    EXPECT_LT(std::fabs(ArcsecDiff(r.HorPolar.Lat, ref.altitude)), 4) << c.clock;
  }

  std::mt19937_64 random(1900);
  std::uniform_real_distribution<double> days(-36525.0, 36525.0), lat(-80, 80), lon(-180, 180);
  double maxSky = 0, maxDist = 0;
  int counted = 0;
  for (int i = 0; i < 3000; ++i) {
    const Real jd = 2451545.0L + static_cast<Real>(days(random));
    const DateAndClock dc = CalendarDate(jd);
    const TPolar place{1, static_cast<Real>(lon(random)) * DegToRad,
                       static_cast<Real>(lat(random)) * DegToRad};
    const TopoResult r = TopoEphemeris(dc.date, place, Sun, dc.hm - 1, Height);
    const TInstant when = InstantFromUT(jd);
    const auto ref = reference::ErfaSunPosition(static_cast<double>(jd),
                                                static_cast<double>(when.JdTT),
                                                static_cast<double>(place.Lon),
                                                static_cast<double>(place.Lat), Height);
    if (ref.altitude > 89.9 * M_PI / 180) continue;  // azimuth undefined near the zenith
    // Separation on the sky, so that azimuth near the zenith is weighed by cos(altitude).
    const double dAz = ArcsecDiff(r.HorPolar.Lon, ref.azimuth) * std::cos(ref.altitude);
    const double dAlt = ArcsecDiff(r.HorPolar.Lat, ref.altitude);
    maxSky = std::max(maxSky, std::hypot(dAz, dAlt));
    maxDist = std::max(maxDist, std::fabs(static_cast<double>(r.HorPolar.R) - ref.topoDist));
    ++counted;
  }
  std::printf("Sun horizon vs ERFA over 1900-2100 (%d): max %.2f\" on the sky, %.2e AU\n",
              counted, maxSky, maxDist);
  EXPECT_LT(maxSky, 4.0);
  EXPECT_LT(maxDist, 3e-6);
}

// The horizon-only chain leaves the J2000 records out and gives the records of the date, the
// topocentric and the horizon ones within 1e-12 rad (and AU) of the whole chain's, for every
// body, mean and apparent places, over 1000-3000.
TEST(TopoEphemeris, HorizonOnlyGivesTheWholeChainsHorizon) {
  std::mt19937_64 random(30);
  std::uniform_real_distribution<double> days(-365250.0, 365250.0), lat(-89, 89), lon(-180, 180);
  Real worst = 0;
  for (int i = 0; i < 2000; ++i) {
    const Body body = static_cast<Body>(i % BodyCount);
    TChainOptions whole{.Apparent = i % 2 == 0};
    TChainOptions horizon = whole;
    horizon.HorizonOnly = true;
    const TInstant when = InstantFromUT(2451545.0L + static_cast<Real>(days(random)));
    const TPolar place{1, static_cast<Real>(lon(random)) * DegToRad,
                       static_cast<Real>(lat(random)) * DegToRad};
    const TopoResult a = TopoEphemeris(when, place, body, Height, whole);
    const TopoResult b = TopoEphemeris(when, place, body, Height, horizon);
    EXPECT_EQ(b.EclPolar.R, 0);
    EXPECT_EQ(b.EquVector.Len, 0);
    for (const auto& [x, y] : {std::pair{a.HorPolar.Lon, b.HorPolar.Lon},
                               {a.HorPolar.Lat, b.HorPolar.Lat},
                               {a.TopoPolar.Lon, b.TopoPolar.Lon},
                               {a.TopoPolar.Lat, b.TopoPolar.Lat},
                               {a.EquOfDate.Lon, b.EquOfDate.Lon},
                               {a.EquOfDate.Lat, b.EquOfDate.Lat},
                               {a.HourAngle, b.HourAngle},
                               {a.TopoHourAngle, b.TopoHourAngle}})
      worst = std::max(worst, std::fabs(std::remainder(x - y, TwoPi)));
    for (const auto& [x, y] : {std::pair{a.HorPolar.R, b.HorPolar.R},
                               {a.EquOfDate.R, b.EquOfDate.R},
                               {a.HorVector.X, b.HorVector.X},
                               {a.HorVector.Y, b.HorVector.Y},
                               {a.HorVector.Z, b.HorVector.Z}})
      worst = std::max(worst, std::fabs(x - y));
  }
  std::printf("horizon-only chain: largest difference %.2g\n", static_cast<double>(worst));
  EXPECT_LT(worst, 1e-12L);
}

}  // namespace
}  // namespace umbro::astro

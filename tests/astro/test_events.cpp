// Events of a day and of a year against published worked examples and the polar cases.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/events.h"

namespace umbro::astro {
namespace {

constexpr Real SecondsPerDayR = 86400;
constexpr Real Minute = 60 / SecondsPerDayR;  // days

Observer At(Real latDeg, Real lonDeg, Real heightM = 0) {
  return Observer{latDeg * math::DegToRad, lonDeg * math::DegToRad, heightM};
}

// Julian date of UT of a date and hours, minutes, seconds of UT.
Real Utc(TCalDate date, int h, int m, Real s) {
  return JulianDateUT(date, 0) + (h * 3600 + m * 60 + s) / SecondsPerDayR;
}

TEST(Events, VenusAtBostonAsMeeusWorkedExample) {
  // Meeus, Astronomical Algorithms (2nd ed.), example 15.a: Venus at Boston (42 deg 20' N,
  // 71 deg 05' W), h0 = -0 deg 34', for the UT day 1988 March 20: rise 12:25:26, transit
  // 19:40:30 and set 02:54:40 (m = 0.12130 of that same UT day, so the evening of 19 March
  // in Boston). The example interpolates positions given at 0 h; within 1 min. The set of the
  // next evening (21 March 02:56:34 UT by astronomy-engine) comes within 1 min as well.
  const Observer boston = At(42 + 20.0L / 60, -(71 + 5.0L / 60));
  const BodyDay day = BodyEvents(Venus, boston, LocalDayOf({20, 3, 1988}, -5));
  const BodyDay dayBefore = BodyEvents(Venus, boston, LocalDayOf({19, 3, 1988}, -5));
  ASSERT_EQ(day.Horizon.Rises.size(), 1u);
  ASSERT_EQ(day.Horizon.Sets.size(), 1u);
  ASSERT_EQ(day.Transits.size(), 1u);
  ASSERT_EQ(dayBefore.Horizon.Sets.size(), 1u);
  EXPECT_NEAR(day.Horizon.Rises[0], Utc({20, 3, 1988}, 12, 25, 26), Minute);
  EXPECT_NEAR(day.Transits[0].JdUT, Utc({20, 3, 1988}, 19, 40, 30), Minute);
  EXPECT_NEAR(dayBefore.Horizon.Sets[0], Utc({20, 3, 1988}, 2, 54, 40), Minute);
  EXPECT_NEAR(day.Horizon.Sets[0], Utc({21, 3, 1988}, 2, 56, 34), Minute);
}

TEST(Events, EquationOfTimeAsMeeusWorkedExample) {
  // Meeus, example 28.a: 1992 October 13, 0 h TD: E = +13 min 42.7 s; within 0.5 s.
  const TInstant when = InstantFromTT(JulianDateUT({13, 10, 1992}, 0));
  EXPECT_NEAR(EquationOfTimeMinutes(when), 13 + 42.7L / 60, 0.5L / 60);
}

TEST(Events, PolarDayAndNightAreSaidAsSuch) {
  struct Case {
    const char* what;
    Observer where;
    TCalDate date;
    NoCrossing sun;  // at -0 deg 50'
  } cases[] = {
      {"Tromso midsummer", At(69.65L, 18.96L), {21, 6, 2024}, NoCrossing::AlwaysAbove},
      {"Tromso midwinter", At(69.65L, 18.96L), {21, 12, 2024}, NoCrossing::AlwaysBelow},
      {"North Pole June", At(90, 0), {1, 6, 2024}, NoCrossing::AlwaysAbove},
      {"North Pole December", At(90, 0), {1, 12, 2024}, NoCrossing::AlwaysBelow},
      {"South Pole June", At(-90, 0), {1, 6, 2024}, NoCrossing::AlwaysBelow},
      {"South Pole December", At(-90, 0), {1, 12, 2024}, NoCrossing::AlwaysAbove},
  };
  for (const Case& c : cases) {
    const SunDay day = SunEvents(c.where, LocalDayOf(c.date, 0));
    EXPECT_TRUE(day.Day.Horizon.Rises.empty() && day.Day.Horizon.Sets.empty()) << c.what;
    EXPECT_EQ(day.Day.Horizon.Otherwise, c.sun) << c.what;
    EXPECT_NEAR(day.Day.Horizon.HoursAbove, c.sun == NoCrossing::AlwaysAbove ? 24 : 0, 1e-9L)
        << c.what;
    EXPECT_FALSE(std::isnan(day.EquationOfTimeMinutes)) << c.what;
  }
}

TEST(Events, TwilightAllNightAt55NorthInJune) {
  // At 55 N on the June solstice the Sun's centre dips to about -11.6 deg: civil dusk and
  // dawn happen, nautical and astronomical twilight last all night.
  const SunDay day = SunEvents(At(55, 10), LocalDayOf({21, 6, 2024}, 2));
  EXPECT_EQ(day.Civil.Rises.size(), 1u);
  EXPECT_EQ(day.Civil.Sets.size(), 1u);
  EXPECT_EQ(day.Nautical.Otherwise, NoCrossing::AlwaysAbove);
  EXPECT_EQ(day.Astronomical.Otherwise, NoCrossing::AlwaysAbove);
  ASSERT_EQ(day.Day.Transits.size(), 1u);
  EXPECT_NEAR(day.Day.Transits[0].Altitude * math::RadToDeg, 90 - 55 + 23.44L, 0.01L);
  EXPECT_NEAR(day.Day.Horizon.HoursAbove, 17.4L, 0.2L);
}

TEST(Events, EventsBelongToTheLocalDayTheyFallIn) {
  // At Auckland (UTC+12) the sunrise of a local date falls on the previous UT date; each
  // event of the local day lies inside it, and consecutive days do not share events.
  const Observer auckland = At(-36.85L, 174.76L);
  const LocalDay d1 = LocalDayOf({10, 1, 2024}, 13), d2 = LocalDayOf({11, 1, 2024}, 13);
  const SunDay a = SunEvents(auckland, d1), b = SunEvents(auckland, d2);
  for (const SunDay* s : {&a, &b}) {
    ASSERT_EQ(s->Day.Horizon.Rises.size(), 1u);
    ASSERT_EQ(s->Day.Horizon.Sets.size(), 1u);
  }
  EXPECT_GE(a.Day.Horizon.Rises[0], d1.StartJdUT);
  EXPECT_LT(a.Day.Horizon.Sets[0], d1.EndJdUT);
  EXPECT_NEAR(b.Day.Horizon.Rises[0] - a.Day.Horizon.Rises[0], 1, 2 * Minute);
}

TEST(Events, MoonWithoutRiseOrWithTwo) {
  // On a mid-latitude day the Moon rises once or not at all (its day is 24 h 50 min): over a
  // month at 48 N, every day has at most one rise and at least one day has none. At 78 N the
  // Moon can rise twice in one day while its declination climbs through the horizon's
  // limit: Longyearbyen on 2 June 2024 (clock UT + 1 h), found so by astronomy-engine.
  const Observer paris = At(48.85L, 2.35L);
  int withoutRise = 0;
  for (int d = 1; d <= 30; ++d) {
    const BodyDay day = BodyEvents(Moon, paris, LocalDayOf({d, 4, 2024}, 2));
    EXPECT_LE(day.Horizon.Rises.size(), 1u) << d;
    if (day.Horizon.Rises.empty()) ++withoutRise;
  }
  EXPECT_GE(withoutRise, 1);
  const BodyDay twice = BodyEvents(Moon, At(78.22L, 15.65L), LocalDayOf({2, 6, 2024}, 1));
  EXPECT_EQ(twice.Horizon.Rises.size(), 2u);
  EXPECT_EQ(twice.Horizon.Sets.size(), 1u);
}

TEST(Events, SeasonsAndPhasesAsMeeusWorkedExamples) {
  // Meeus, example 27.a: the June solstice of 1962 at 1962-06-21 21:24:42 TD (within 1 min,
  // the example's own accuracy being about that); example 49.a: new Moon of 1977 February 18
  // at 3:37:42 TD (within 1 min).
  const std::vector<Season> seasons = SeasonsOf(1962);
  ASSERT_EQ(seasons.size(), 4u);
  EXPECT_EQ(seasons[1].Which, Season::JuneSolstice);
  EXPECT_NEAR(seasons[1].When.JdTT, Utc({21, 6, 1962}, 21, 24, 42), Minute);
  const std::vector<MoonPhase> phases =
      MoonPhasesBetween(JulianDateUT({17, 2, 1977}, 0), JulianDateUT({19, 2, 1977}, 0));
  ASSERT_EQ(phases.size(), 1u);
  EXPECT_EQ(phases[0].Which, MoonPhase::NewMoon);
  EXPECT_NEAR(phases[0].When.JdTT, Utc({18, 2, 1977}, 3, 37, 42), Minute);
}

TEST(Events, SunAtAnAzimuthAndAShadowLength) {
  // At noon the Sun stands due south at 48 N; the shadow is one stick long when the Sun
  // is 45 deg high, twice that altitude's crossings lie symmetric about noon within minutes.
  const Observer place = At(48, 0);
  const LocalDay day = LocalDayOf({21, 6, 2024}, 0);
  const SunDay sun = SunEvents(place, day);
  const std::vector<Real> south = SunAzimuthInstants(place, day, 0);
  ASSERT_EQ(south.size(), 1u);
  EXPECT_NEAR(south[0], sun.Day.Transits[0].JdUT, 1.0L / SecondsPerDayR);
  const Crossings oneStick = ShadowLengthCrossings(place, day, 1);
  ASSERT_EQ(oneStick.Rises.size(), 1u);
  ASSERT_EQ(oneStick.Sets.size(), 1u);
  EXPECT_NEAR((oneStick.Rises[0] + oneStick.Sets[0]) / 2, sun.Day.Transits[0].JdUT, 2 * Minute);
  const TopoResult at = TopoEphemeris(InstantFromUT(oneStick.Rises[0]), place, Sun,
                                      TChainOptions{true, false, 1010, 10});
  EXPECT_NEAR(at.HorPolar.Lat * math::RadToDeg, 45, 1e-5L);
}

}  // namespace
}  // namespace umbro::astro

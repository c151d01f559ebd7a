// Events found from a few positions a day, interpolated and polished on the chain, against
// the search that evaluates the whole chain at every step (kept here as the reference: the
// library's search before it interpolated). Over a grid of places (the tropics, middle and
// high latitudes, polar day and night), years from -2000 to 5000, the Sun, the Moon and the
// planets, and over grazing days built to put a culmination a hair above or below an event's
// altitude, both must find the same events (the same count of each and the same side where
// there is none) within 0.1 s of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "astro/events.h"
#include "astro/transform.h"
#include "math/rounding.h"
#include "math/trig.h"

namespace umbro::astro {
namespace {

using math::Pi;
using math::TwoPi;

namespace reference {

constexpr Real KmPerAU = 149597870.7L;
constexpr Real MoonRadiusInEarthRadii = 0.2725076L;  // IAU: 1737.4 km / 6378.14 km
constexpr Real TimeTolerance = 1e-7L;   // days: 0.009 s
constexpr int MaxIterations = 60;
// Mean lengths of the cycles the searches step by, days.
constexpr Real LunarDay = 1.035050L;   // between two upper transits of the Moon
constexpr Real SolarDay = 1.0L;
// Samples between the culminations: every hour for the Moon, whose declination may turn the
// altitude round between them at high latitudes; every six hours for the others.
constexpr Real MoonSampleDays = 1.0L / 24;
constexpr Real OtherSampleDays = 0.25L;

// The driver's apparent topocentric place of a body at a Julian date of UT.
TopoResult ApparentPlace(Body body, const Observer& observer, Real jdUT) {
  TChainOptions options;
  options.Apparent = true;
  return TopoEphemeris(InstantFromUT(jdUT), observer, body, options);
}

// The altitude of the body's centre at which its rise and set are counted, for the place's
// distance: the Moon's upper limb on the refracted horizon.
Real RiseAltitude(Body body, Real distanceAU) {
  if (body == Sun) return SunRiseAltitude;
  if (body != Moon) return PlanetRiseAltitude;
  const Real semidiameter =
      std::asin(MoonRadiusInEarthRadii * EarthRadiusKm / (distanceAU * KmPerAU));
  return PlanetRiseAltitude - semidiameter;
}

// Root of f between a and b (f(a), f(b) of opposite signs) by the Illinois variant of false
// position, to TimeTolerance.
template <class F>
Real Bracketed(F f, Real a, Real fa, Real b, Real fb) {
  int side = 0;
  for (int i = 0; i < MaxIterations && b - a > TimeTolerance; ++i) {
    const Real c = (a * fb - b * fa) / (fb - fa);
    const Real fc = f(c);
    if (fc == 0) return c;
    if ((fc > 0) == (fb > 0)) {
      b = c;
      fb = fc;
      if (side == -1) fa /= 2;
      side = -1;
    } else {
      a = c;
      fa = fc;
      if (side == 1) fb /= 2;
      side = 1;
    }
  }
  return (a * fb - b * fa) / (fb - fa);
}

// Root of f between a and b (f(a) of the opposite sign to f(b)) by Newton's method from t kept
// inside the bracket: f gives the value and its rate per day; a step that would leave the shrinking
// bracket is replaced by a bisection. Near a root it gains digits quadratically, so that a
// crossing costs three or four positions instead of the eight of false position.
template <class F>
Real NewtonInBracket(F f, Real a, Real fa, Real b, Real t) {
  for (int i = 0; i < MaxIterations; ++i) {
    const auto [value, rate] = f(t);
    if (value == 0) return t;
    if ((value > 0) == (fa > 0)) {
      a = t;
      fa = value;
    } else {
      b = t;
    }
    Real next = t - value / rate;
    if (!(next > a && next < b)) next = (a + b) / 2;
    if (std::fabs(next - t) < TimeTolerance || b - a < TimeTolerance) return next;
    t = next;
  }
  return t;
}

// Zero of an angle-valued function near a guess by the secant method, starting with the
// function's mean rate (radians per day). f must give values in (-pi, pi].
template <class F>
Real AngleZero(F f, Real t, Real rate) {
  Real ft = f(t);
  for (int i = 0; i < MaxIterations; ++i) {
    const Real next = t - ft / rate;
    if (std::fabs(next - t) < TimeTolerance / 10) return next;
    const Real fn = f(next);
    if (fn != ft && std::fabs(fn - ft) < Pi) rate = (fn - ft) / (next - t);
    t = next;
    ft = fn;
  }
  return t;
}

// The instants in [day.Start, day.End) at which the body's topocentric hour angle is
// `target` (0 upper transit, pi lower), in order.
std::vector<Real> HourAngleInstants(Body body, const Observer& observer, const LocalDay& day,
                                    Real target) {
  const Real period = body == Moon ? LunarDay : SolarDay;
  const Real rate = TwoPi / period;
  auto offset = [&](Real t) {
    return std::remainder(ApparentPlace(body, observer, t).TopoHourAngle - target, TwoPi);
  };
  std::vector<Real> found;
  Real from = day.StartJdUT;
  while (from < day.EndJdUT) {
    // Ahead of `from` by the part of a turn still missing.
    Real behind = offset(from);
    if (behind > 0) behind -= TwoPi;
    const Real t = AngleZero(offset, from - behind / rate, rate);
    if (t >= day.EndJdUT) break;
    if (t >= day.StartJdUT && (found.empty() || t - found.back() > period / 2)) found.push_back(t);
    from = std::max(t, from) + period / 2;
  }
  return found;
}

// Samples of the day at which a body's altitude is known: both ends, the culminations and
// a regular grid, so that between two neighbours the altitude runs one way.
struct Sample {
  Real t;
  Real altitude;
  Real distance;
  Real declination;  // topocentric
  Real hourAngle;    // topocentric, [0, 2 pi)
};
std::vector<Sample> DaySamples(Body body, const Observer& observer, const LocalDay& day,
                               const std::vector<Real>& culminations) {
  std::vector<Real> times = culminations;
  // The Sun's declination hardly moves in a day: its culminations alone split the day into
  // runs of one direction.
  if (body != Sun) {
    const Real step = body == Moon ? MoonSampleDays : OtherSampleDays;
    for (Real t = day.StartJdUT; t < day.EndJdUT; t += step) times.push_back(t);
  } else {
    times.push_back(day.StartJdUT);
  }
  times.push_back(day.EndJdUT);
  std::sort(times.begin(), times.end());
  std::vector<Sample> samples;
  for (Real t : times) {
    if (!samples.empty() && t - samples.back().t < TimeTolerance) continue;
    const TopoResult r = ApparentPlace(body, observer, t);
    samples.push_back({t, r.HorPolar.Lat, r.HorPolar.R, r.TopoPolar.Lat, r.TopoHourAngle});
  }
  return samples;
}

// The crossings of an altitude threshold (a function of the distance, for the Moon's limb)
// over the samples of a day, each bracketed between two samples and solved there.
template <class Threshold>
Crossings CrossingsOver(Body body, const Observer& observer, const std::vector<Sample>& samples,
                        Threshold threshold) {
  // The altitude over the threshold and its rate from the turning sky alone:
  // cos h dh/dt = -cos(phi) cos(delta) sin(H) dH/dt (the declination's drift is left out;
  // the bracket keeps the steps honest).
  const math::SinCosPair latitude = math::SinCos(observer.Latitude);
  const Real turnRate = TwoPi / (body == Moon ? LunarDay : SolarDay);
  auto above = [&](Real t) {
    const TopoResult r = ApparentPlace(body, observer, t);
    const Real rate = -latitude.cos * std::cos(r.TopoPolar.Lat) * std::sin(r.TopoHourAngle) *
                      turnRate / std::cos(r.HorPolar.Lat);
    return std::pair<Real, Real>{r.HorPolar.Lat - threshold(r.HorPolar.R), rate};
  };
  // The first step: the hour angle at which a body of the sample's declination stands at the
  // threshold, cos H0 = (sin h0 - sin phi sin delta) / (cos phi cos delta), reached from the
  // sample at the sky's turning rate; false position where that is no help.
  auto firstGuess = [&](const Sample& a, Real fa, const Sample& b, Real fb) {
    const Real linear = (a.t * fb - b.t * fa) / (fb - fa);
    const Real cosH0 = (std::sin(threshold(a.distance)) - latitude.sin * std::sin(a.declination)) /
                       (latitude.cos * std::cos(a.declination));
    if (!(std::fabs(cosH0) < 1)) return linear;
    const Real h0 = std::acos(cosH0);
    const Real target = fb > 0 ? TwoPi - h0 : h0;  // rising east of the meridian
    Real ahead = target - a.hourAngle;
    ahead -= TwoPi * math::Floor(ahead / TwoPi);
    const Real t = a.t + ahead / turnRate;
    return t > a.t && t < b.t ? t : linear;
  };
  Crossings c;
  Real fa = samples.front().altitude - threshold(samples.front().distance);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const Sample& a = samples[i - 1];
    const Sample& b = samples[i];
    const Real fb = b.altitude - threshold(b.distance);
    if ((fa > 0) != (fb > 0)) {
      const Real t = NewtonInBracket(above, a.t, fa, b.t, firstGuess(a, fa, b, fb));
      (fb > 0 ? c.Rises : c.Sets).push_back(t);
      c.HoursAbove += (fb > 0 ? b.t - t : t - a.t) * HoursPerDay;
    } else if (fa > 0) {
      c.HoursAbove += (b.t - a.t) * HoursPerDay;
    }
    fa = fb;
  }
  // An event at the very end of the day belongs to the next one.
  const Real end = samples.back().t;
  auto atEnd = [&](std::vector<Real>& v) {
    if (!v.empty() && v.back() >= end) v.pop_back();
  };
  atEnd(c.Rises);
  atEnd(c.Sets);
  if (c.Rises.empty() && c.Sets.empty()) {
    const Real f0 = samples.front().altitude - threshold(samples.front().distance);
    c.Otherwise = f0 > 0 ? NoCrossing::AlwaysAbove : NoCrossing::AlwaysBelow;
  }
  return c;
}

Crossings FixedCrossings(Body body, const Observer& observer, const std::vector<Sample>& samples,
                         Real altitude) {
  return CrossingsOver(body, observer, samples, [altitude](Real) { return altitude; });
}

// The upper transits and the lower ones of a day. The Sun's lower transits lie half a day
// from its upper one within seconds, which is all the day's splitting needs.
std::vector<Real> Culminations(Body body, const Observer& observer, const LocalDay& day,
                               const std::vector<Real>& upper) {
  std::vector<Real> all = upper;
  if (body == Sun && upper.size() == 1) {
    for (Real t : {upper.front() - SolarDay / 2, upper.front() + SolarDay / 2})
      if (t > day.StartJdUT && t < day.EndJdUT) all.push_back(t);
    return all;
  }
  const std::vector<Real> lower = HourAngleInstants(body, observer, day, Pi);
  all.insert(all.end(), lower.begin(), lower.end());
  return all;
}

// The upper transits with their altitudes, read from the day's samples (the culminations
// are among them).
std::vector<Transit> TransitsAt(const std::vector<Real>& upper, const std::vector<Sample>& samples) {
  std::vector<Transit> transits;
  for (Real t : upper) {
    const auto nearest = std::min_element(samples.begin(), samples.end(), [t](const Sample& a, const Sample& b) {
      return std::fabs(a.t - t) < std::fabs(b.t - t);
    });
    transits.push_back({t, nearest->altitude});
  }
  return transits;
}


Crossings AltitudeCrossings(Body body, const Observer& observer, const LocalDay& day, Real altitude) {
  const std::vector<Real> upper = HourAngleInstants(body, observer, day, 0);
  const std::vector<Sample> samples =
      DaySamples(body, observer, day, Culminations(body, observer, day, upper));
  return FixedCrossings(body, observer, samples, altitude);
}

BodyDay BodyEvents(Body body, const Observer& observer, const LocalDay& day) {
  const std::vector<Real> upper = HourAngleInstants(body, observer, day, 0);
  const std::vector<Sample> samples =
      DaySamples(body, observer, day, Culminations(body, observer, day, upper));
  BodyDay out;
  out.Horizon = CrossingsOver(body, observer, samples, [body](Real d) { return RiseAltitude(body, d); });
  out.Transits = TransitsAt(upper, samples);
  return out;
}

SunDay SunEvents(const Observer& observer, const LocalDay& day) {
  const std::vector<Real> upper = HourAngleInstants(Sun, observer, day, 0);
  const std::vector<Sample> samples =
      DaySamples(Sun, observer, day, Culminations(Sun, observer, day, upper));
  SunDay out;
  out.Day.Horizon = FixedCrossings(Sun, observer, samples, SunRiseAltitude);
  out.Day.Transits = TransitsAt(upper, samples);
  out.Civil = FixedCrossings(Sun, observer, samples, CivilTwilightAltitude);
  out.Nautical = FixedCrossings(Sun, observer, samples, NauticalTwilightAltitude);
  out.Astronomical = FixedCrossings(Sun, observer, samples, AstronomicalTwilightAltitude);
  const Real noon = upper.empty() ? (day.StartJdUT + day.EndJdUT) / 2 : upper.front();
  out.EquationOfTimeMinutes = EquationOfTimeMinutes(InstantFromUT(noon));
  return out;
}

std::vector<Real> SunAzimuthInstants(const Observer& observer, const LocalDay& day, Real azimuth) {
  const std::vector<Real> upper = HourAngleInstants(Sun, observer, day, 0);
  std::vector<Real> times = Culminations(Sun, observer, day, upper);
  for (Real t = day.StartJdUT; t < day.EndJdUT; t += 1.0L / HoursPerDay) times.push_back(t);
  times.push_back(day.EndJdUT);
  std::sort(times.begin(), times.end());
  auto offset = [&](Real t) {
    return std::remainder(ApparentPlace(Sun, observer, t).HorPolar.Lon - azimuth, TwoPi);
  };
  std::vector<Real> found;
  Real fa = offset(times.front());
  for (std::size_t i = 1; i < times.size(); ++i) {
    const Real fb = offset(times[i]);
    if ((fa > 0) != (fb > 0) && std::fabs(fa) < Pi / 2 && std::fabs(fb) < Pi / 2) {
      const Real t = Bracketed(offset, times[i - 1], fa, times[i], fb);
      if (t < day.EndJdUT && (found.empty() || t - found.back() > TimeTolerance)) found.push_back(t);
    }
    fa = fb;
  }
  return found;
}

}  // namespace reference

constexpr Real SecondsPerDayR = 86400;
constexpr Real ToleranceS = 0.1;  // seconds of time between the two searches

Observer At(Real latDeg, Real lonDeg) { return Observer{latDeg * math::DegToRad, lonDeg * math::DegToRad, 0}; }

// The largest difference found between the two searches, seconds, and how many events.
struct Tally {
  Real worstS = 0;
  long events = 0;
};

void CompareInstants(const std::vector<Real>& fast, const std::vector<Real>& slow,
                     const std::string& what, Tally& tally) {
  ASSERT_EQ(fast.size(), slow.size()) << what;
  for (std::size_t i = 0; i < fast.size(); ++i) {
    const Real s = std::fabs(fast[i] - slow[i]) * SecondsPerDayR;
    EXPECT_LE(s, ToleranceS) << what << " #" << i;
    tally.worstS = std::max(tally.worstS, s);
    ++tally.events;
  }
}

void Compare(const Crossings& fast, const Crossings& slow, const std::string& what, Tally& tally) {
  EXPECT_EQ(fast.Otherwise, slow.Otherwise) << what;
  CompareInstants(fast.Rises, slow.Rises, what + " rises", tally);
  CompareInstants(fast.Sets, slow.Sets, what + " sets", tally);
  EXPECT_NEAR(fast.HoursAbove, slow.HoursAbove, 2 * ToleranceS / 3600) << what;
}

void Compare(const BodyDay& fast, const BodyDay& slow, const std::string& what, Tally& tally) {
  Compare(fast.Horizon, slow.Horizon, what + " horizon", tally);
  ASSERT_EQ(fast.Transits.size(), slow.Transits.size()) << what;
  for (std::size_t i = 0; i < fast.Transits.size(); ++i) {
    CompareInstants({fast.Transits[i].JdUT}, {slow.Transits[i].JdUT}, what + " transit", tally);
    EXPECT_NEAR(fast.Transits[i].Altitude, slow.Transits[i].Altitude, 1e-9L) << what;
  }
}

void CompareSun(const Observer& o, const LocalDay& day, const std::string& what, Tally& tally) {
  const SunDay fast = SunEvents(o, day), slow = reference::SunEvents(o, day);
  Compare(fast.Day, slow.Day, what + " sun", tally);
  Compare(fast.Civil, slow.Civil, what + " civil", tally);
  Compare(fast.Nautical, slow.Nautical, what + " nautical", tally);
  Compare(fast.Astronomical, slow.Astronomical, what + " astronomical", tally);
  EXPECT_NEAR(fast.EquationOfTimeMinutes, slow.EquationOfTimeMinutes, 1e-6L) << what;
}

void CompareBody(Body body, const Observer& o, const LocalDay& day, const std::string& what,
                 Tally& tally) {
  Compare(BodyEvents(body, o, day), reference::BodyEvents(body, o, day),
          what + " " + BodyNames[body], tally);
}

struct Place {
  const char* name;
  Real latDeg, lonDeg;
  int zone;
};
// The tropics, middle latitudes, the polar circles (polar day and night, twilight all night)
// and the polar caps.
constexpr Place Places[] = {
    {"equator", 0, 0, 0},          {"Cape Town", -33.92L, 18.42L, 2},
    {"Vienna", 48.2L, 16.4L, 1},   {"Fairbanks", 64.84L, -147.72L, -9},
    {"Murmansk", 68.97L, 33.08L, 3}, {"Tromso", 69.65L, 18.96L, 1},
    {"Longyearbyen", 78.22L, 15.65L, 1}, {"McMurdo", -77.85L, 166.67L, 12},
    {"near the North Pole", 89.5L, 0, 0}, {"nearer the North Pole", 89.9L, 50, 0},
};
constexpr int Years[] = {-2000, 0, 1000, 1700, 2024, 3000, 5000};

std::string Describe(const Place& p, const TCalDate& d) {
  std::ostringstream s;
  s << p.name << " " << d.Year << "-" << d.Month << "-" << d.Day;
  return s.str();
}

// Every `stepDays` days of each year at each place: f(observer, local day, description).
template <class F>
void OverGrid(int stepDays, F f) {
  for (const Place& p : Places) {
    for (int year : Years) {
      const Real first = JulianDateUT({1, 1, year}, 0);
      for (int d = 0; d < 366; d += stepDays) {
        const TCalDate date = CalendarDateUT(first + d + p.latDeg / 10).date;  // days vary by place
        f(At(p.latDeg, p.lonDeg), LocalDayOf(date, p.zone), Describe(p, date));
      }
    }
  }
}

TEST(EventsFromFewPositions, SunAsTheFullSearchOverTheGrid) {
  Tally tally;
  OverGrid(5, [&](const Observer& o, const LocalDay& day, const std::string& what) {
    CompareSun(o, day, what, tally);
  });
  std::printf("Sun: %ld events, largest difference %.2g s\n", tally.events,
              static_cast<double>(tally.worstS));
  EXPECT_GT(tally.events, 10000);
}

TEST(EventsFromFewPositions, MoonAndPlanetsAsTheFullSearchOverTheGrid) {
  Tally moon, planets;
  OverGrid(7, [&](const Observer& o, const LocalDay& day, const std::string& what) {
    CompareBody(Moon, o, day, what, moon);
  });
  OverGrid(37, [&](const Observer& o, const LocalDay& day, const std::string& what) {
    for (Body b : {Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto})
      CompareBody(b, o, day, what, planets);
  });
  std::printf("Moon: %ld events, largest difference %.2g s; planets: %ld, %.2g s\n", moon.events,
              static_cast<double>(moon.worstS), planets.events, static_cast<double>(planets.worstS));
  EXPECT_GT(moon.events, 3000);
  EXPECT_GT(planets.events, 10000);
}

TEST(EventsFromFewPositions, AltitudesAndAzimuthsAsTheFullSearch) {
  // A shadow one stick long (45 deg) and the Sun due south, east, west and north, the last
  // in the tropics where the Sun passes north of the zenith and crosses some azimuths thrice.
  Tally tally;
  for (const Place& p : {Places[0], Places[2], Places[5]}) {
    for (int month = 1; month <= 12; ++month) {
      const TCalDate date{15, month, 2024};
      const Observer o = At(p.latDeg, p.lonDeg);
      const LocalDay day = LocalDayOf(date, p.zone);
      Compare(AltitudeCrossings(Sun, o, day, 45 * math::DegToRad),
              reference::AltitudeCrossings(Sun, o, day, 45 * math::DegToRad), Describe(p, date), tally);
      for (Real az : {Real{0}, Pi / 2, -Pi / 2, Pi, Real{3}})
        CompareInstants(SunAzimuthInstants(o, day, az), reference::SunAzimuthInstants(o, day, az),
                        Describe(p, date) + " azimuth", tally);
    }
  }
  const Observer tropics = At(10, 0);
  const LocalDay june = LocalDayOf({10, 6, 2024}, 0);
  for (Real az = -Pi; az < Pi; az += 0.05L)
    CompareInstants(SunAzimuthInstants(tropics, june, az), reference::SunAzimuthInstants(tropics, june, az),
                    "tropics azimuth", tally);
  EXPECT_GT(tally.events, 100);
}

TEST(EventsFromFewPositions, IntervalsOtherThanADayAsTheFullSearch) {
  // The interpolation is made for a day; two days and half a day are searched all the same.
  Tally tally;
  const Observer vienna = At(48.2L, 16.4L);
  const Real start = JulianDateUT({3, 3, 2024}, 0);
  for (const LocalDay day : {LocalDay{start, start + 2}, LocalDay{start, start + 0.5L}}) {
    CompareSun(vienna, day, "Sun", tally);
    CompareBody(Moon, vienna, day, "Moon", tally);
  }
  EXPECT_GT(tally.events, 8);
}

// A grazing day: the latitude at which the body's upper or lower culmination on a day stands
// `excess` radians above the altitude of an event, found on the full chain by the secant
// method in latitude.
struct Grazing {
  Body body;
  TCalDate date;
  Real lonDeg;
  Real target;    // hour angle of the culmination: 0 upper, pi lower
  Real altitude;  // the event's altitude; NaN for the body's rise altitude
  Real guessDeg;
};

Real ThresholdOf(const Grazing& g, Real distance) {
  return std::isnan(g.altitude) ? reference::RiseAltitude(g.body, distance) : g.altitude;
}

// The culmination's altitude over the event's, as the full search samples it.
Real CulminationExcess(const Grazing& g, Real latitude) {
  const Observer o{latitude, g.lonDeg * math::DegToRad, 0};
  const LocalDay day = LocalDayOf(g.date, 0);
  const std::vector<Real> upper = reference::HourAngleInstants(g.body, o, day, 0);
  std::vector<Real> culminations = upper;
  if (g.target != 0) {
    culminations = reference::Culminations(g.body, o, day, upper);
    culminations.erase(culminations.begin(), culminations.begin() + static_cast<long>(upper.size()));
  }
  if (culminations.empty()) return std::numeric_limits<Real>::quiet_NaN();
  const TopoResult r = reference::ApparentPlace(g.body, o, culminations.front());
  return r.HorPolar.Lat - ThresholdOf(g, r.HorPolar.R);
}

Real GrazingLatitude(const Grazing& g, Real excess) {
  Real a = g.guessDeg * math::DegToRad, b = a + 1e-4L;
  Real fa = CulminationExcess(g, a) - excess, fb = CulminationExcess(g, b) - excess;
  for (int i = 0; i < 20 && fb != 0 && fa != fb; ++i) {
    const Real c = b - fb * (b - a) / (fb - fa);
    a = b;
    fa = fb;
    b = c;
    fb = CulminationExcess(g, b) - excess;
    if (std::fabs(fb) < 1e-13L) break;
  }
  return b;
}

TEST(EventsFromFewPositions, GrazingCulminationsAsTheFullSearch) {
  // Culminations put a hair (1e-9, 1e-7 and 1e-5 rad) above and below the altitude of an
  // event, where interpolated positions could judge the side wrongly: the polar day's first
  // and the polar night's first day at the horizon, the Sun's lower culmination at each
  // twilight's altitude in June, the same in the south in December; the Moon's upper and lower
  // culminations at its rise altitude near its southern and northern standstills.
  constexpr Real none = std::numeric_limits<Real>::quiet_NaN();
  const Grazing cases[] = {
      {Sun, {20, 5, 2024}, 19, Pi, none, 69.2L},
      {Sun, {25, 11, 2024}, 19, 0, none, 69.9L},
      {Sun, {21, 6, 2024}, 10, Pi, CivilTwilightAltitude, 60.5L},
      {Sun, {21, 6, 2024}, 10, Pi, NauticalTwilightAltitude, 54.5L},
      {Sun, {21, 6, 2024}, 10, Pi, AstronomicalTwilightAltitude, 48.5L},
      {Sun, {21, 12, -1500}, 150, Pi, none, -65.5L},
      {Sun, {1, 2, 3500}, -60, 0, CivilTwilightAltitude, 77.6L},
      {Moon, {26, 1, 2025}, 0, 0, none, 61.8L},
      {Moon, {8, 2, 2025}, 0, Pi, none, 61},
      {Venus, {1, 6, 2024}, 0, Pi, none, 67.6L},
  };
  Tally tally;
  int built = 0;
  for (const Grazing& g : cases) {
    for (Real excess : {1e-9L, -1e-9L, 1e-7L, -1e-7L, 1e-5L, -1e-5L}) {
      const Real latitude = GrazingLatitude(g, excess);
      const Real reached = CulminationExcess(g, latitude);
      std::ostringstream what;
      what << BodyNames[g.body] << " " << g.date.Year << "-" << g.date.Month << "-" << g.date.Day
           << " lat " << static_cast<double>(latitude * math::RadToDeg) << " excess "
           << static_cast<double>(excess);
      if (!(std::fabs(reached - excess) < 1e-11L)) {
        ADD_FAILURE() << what.str() << ": no latitude puts the culmination there ("
                      << static_cast<double>(reached) << ")";
        continue;
      }
      ++built;
      const Observer o{latitude, g.lonDeg * math::DegToRad, 0};
      const LocalDay day = LocalDayOf(g.date, 0);
      if (g.body == Sun) {
        CompareSun(o, day, what.str(), tally);
      } else {
        CompareBody(g.body, o, day, what.str(), tally);
      }
    }
  }
  std::printf("grazing days: %d, %ld events, largest difference %.2g s\n", built, tally.events,
              static_cast<double>(tally.worstS));
}

}  // namespace
}  // namespace umbro::astro

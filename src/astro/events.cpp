#include "astro/events.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "astro/time_scales.h"
#include "astro/transform.h"
#include "math/rounding.h"
#include "math/trig.h"

namespace umbro::astro {

namespace {
using math::Pi;
using math::TwoPi;

constexpr Real KmPerAU = 149597870.7L;
constexpr Real MoonRadiusInEarthRadii = 0.2725076L;  // IAU: 1737.4 km / 6378.14 km
constexpr Real TimeTolerance = 1e-7L;   // days: 0.009 s
constexpr int MaxIterations = 60;
// Mean lengths of the cycles the searches step by, days.
constexpr Real TropicalYear = 365.242189L;
constexpr Real SynodicMonth = 29.530589L;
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

// Apparent geocentric ecliptic longitude of the date (true equinox) of a body at an instant.
Real ApparentLongitude(Body body, const TInstant& when) {
  TChainOptions options;
  options.Apparent = true;
  const TopoResult r = TopoEphemeris(when, Observer{}, body, options);
  const Real T = CenturiesSinceJ2000(when.JdTT);
  const math::SinCosPair eps = math::SinCos(Obliquity(T).eps + Nutation(T).dEps);
  const Real ra = r.EquOfDate.Lon, dec = r.EquOfDate.Lat;
  return std::atan2(std::sin(ra) * eps.cos + std::tan(dec) * eps.sin, std::cos(ra));
}

// The instant (TT) near a guess at which an angle of the date, a function of TT, reaches a
// target; `rate` is the angle's mean rate in radians per day.
template <class Angle>
TInstant InstantOfAngle(Angle angle, Real target, Real guessTT, Real rate) {
  auto offset = [&](Real jdTT) { return std::remainder(angle(InstantFromTT(jdTT)) - target, TwoPi); };
  return InstantFromTT(AngleZero(offset, guessTT, rate));
}

}  // namespace

LocalDay LocalDayOf(const TCalDate& date, Real zoneHours) {
  const Real start = JulianDateUT(date, 0) - zoneHours / HoursPerDay;
  return {start, start + 1};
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
    // A change of sign across the far side (a jump by a whole turn) is no crossing.
    if ((fa > 0) != (fb > 0) && std::fabs(fa) < Pi / 2 && std::fabs(fb) < Pi / 2) {
      const Real t = Bracketed(offset, times[i - 1], fa, times[i], fb);
      if (t < day.EndJdUT && (found.empty() || t - found.back() > TimeTolerance)) found.push_back(t);
    }
    fa = fb;
  }
  return found;
}

Crossings ShadowLengthCrossings(const Observer& observer, const LocalDay& day, Real lengths) {
  return AltitudeCrossings(Sun, observer, day, std::atan2(Real{1}, lengths));
}

Real EquationOfTimeMinutes(const TInstant& when) {
  const Real greenwichHourAngle = ApparentPlace(Sun, Observer{}, when.JdUT).HourAngle;
  const Real meanSunHourAngle = TwoPi * (when.JdUT - 0.5L - math::Floor(when.JdUT - 0.5L)) - Pi;
  return std::remainder(greenwichHourAngle - meanSunHourAngle, TwoPi) * MinutesPerDay / TwoPi;
}

std::vector<Season> SeasonsOf(std::int32_t year) {
  // Near 20 March of the year, and a quarter of a tropical year apart; far from the reform of
  // 1582 the calendar's 20 March drifts from the equinox by weeks, and an event of a kind may
  // fall into the year before or after, so the neighbouring years' events are tried as well.
  constexpr Real GuessMarginDays = 60;  // more than the guess's distance from its event
  const Real march = JulianDateUT({20, 3, year}, 12);
  const Real yearStart = JulianDateUT({1, 1, year}, 0), yearEnd = JulianDateUT({1, 1, year + 1}, 0);
  const Real rate = TwoPi / TropicalYear;
  auto sunLongitude = [](const TInstant& when) { return ApparentLongitude(Sun, when); };
  std::vector<Season> seasons;
  for (int shift = -1; shift <= 1; ++shift) {
    for (int k = 0; k < 4; ++k) {
      const Real guess = march + (k * TropicalYear / 4) + shift * TropicalYear;
      if (guess < yearStart - GuessMarginDays || guess >= yearEnd + GuessMarginDays) continue;
      const TInstant when = InstantOfAngle(sunLongitude, k * Pi / 2, guess, rate);
      if (when.JdUT >= yearStart && when.JdUT < yearEnd) seasons.push_back({static_cast<Season::Kind>(k), when});
    }
  }
  std::sort(seasons.begin(), seasons.end(),
            [](const Season& a, const Season& b) { return a.When.JdUT < b.When.JdUT; });
  return seasons;
}

std::vector<MoonPhase> MoonPhasesBetween(Real fromJdUT, Real toJdUT) {
  const Real rate = TwoPi / SynodicMonth;
  auto elongation = [](const TInstant& when) {
    return ApparentLongitude(Moon, when) - ApparentLongitude(Sun, when);
  };
  std::vector<MoonPhase> phases;
  const TInstant from = InstantFromUT(fromJdUT);
  Real e = elongation(from);
  e -= TwoPi * math::Floor(e / TwoPi);
  // The next quarter ahead of `from`, guessed from the mean rate.
  int quarter = static_cast<int>(math::FloorToInt(e / (Pi / 2))) + 1;
  Real guess = from.JdTT + (quarter * Pi / 2 - e) / rate;
  for (;;) {
    const int kind = quarter % 4;
    const TInstant when = InstantOfAngle(elongation, kind * Pi / 2, guess, rate);
    if (when.JdUT > toJdUT) break;
    if (when.JdUT >= fromJdUT) phases.push_back({static_cast<MoonPhase::Kind>(kind), when});
    ++quarter;
    guess = when.JdTT + SynodicMonth / 4;
  }
  return phases;
}

}  // namespace umbro::astro

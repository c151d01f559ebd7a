#include "astro/events.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

// The searches on the interpolated places find their roots to ModelTolerance (days, 0.1 ms);
// one step of polishing on the chain is accepted up to TimeTolerance (the interpolation is
// good to 1e-7 rad, milliseconds of time); an altitude nearer a threshold than
// SignMargin (radians, 0.2") is decided on the chain itself.
constexpr Real ModelTolerance = 1e-9L;
constexpr Real SignMargin = 1e-6L;
// Step of the central difference that gives the interpolated altitude's rate, days (1 s).
constexpr Real RateStep = 1 / SecondsPerDay;

// Sines and cosines for first guesses and rates, in double.
Real Sin(Real x) { return std::sin(static_cast<double>(x)); }
Real Cos(Real x) { return std::cos(static_cast<double>(x)); }

// The chain for the events: apparent places, only the horizon and the records of the date.
TChainOptions HorizonChain() {
  TChainOptions options;
  options.Apparent = true;
  options.HorizonOnly = true;
  return options;
}

// The driver's apparent topocentric place of a body at a Julian date of UT.
TopoResult ApparentPlace(Body body, const Observer& observer, Real jdUT) {
  return TopoEphemeris(InstantFromUT(jdUT), observer, body, HorizonChain());
}

// The apparent geocentric place of the date of a body at a Julian date of UT, kept for the
// last instants asked for: one day's last position is the next day's first.
GeocentricPlace CachedPlace(Body body, Real jdUT) {
  struct Entry {
    Body body = Sun;
    Real jdUT = std::numeric_limits<Real>::quiet_NaN();
    GeocentricPlace place;
  };
  constexpr std::size_t Size = 16;
  thread_local Entry entries[Size];
  thread_local std::size_t next = 0;
  for (const Entry& e : entries)
    if (e.jdUT == jdUT && e.body == body) return e.place;
  const GeocentricPlace place = GeocentricPlaceOfDate(InstantFromUT(jdUT), body, HorizonChain());
  entries[next] = {body, jdUT, place};
  next = (next + 1) % Size;
  return place;
}

// A body as seen from a place at an instant, from its topocentric direction in the
// equatorial frame of the date turned by the sidereal time: u towards the meridian's south
// point of the equator, w towards the west point, z the celestial pole (Earth radii).
class Seen {
 public:
  // The altitude given where the chain's own is known, else computed from the direction.
  Seen(Real u, Real w, Real z, Real sinLat, Real cosLat, Real distanceAU,
       Real altitude = std::numeric_limits<Real>::quiet_NaN())
      : u_(u), w_(w), z_(z), sinLat_(sinLat), cosLat_(cosLat), distance_(distanceAU),
        length_(std::sqrt(u * u + w * w + z * z)),
        altitude_(std::isnan(altitude)
                      ? Real{std::asin(static_cast<double>((sinLat * z + cosLat * u) / length_))}
                      : altitude) {}
  Real Altitude() const { return altitude_; }
  Real Declination() const { return std::asin(static_cast<double>(z_ / length_)); }
  // [0, 2 pi), westwards from the meridian.
  Real HourAngle() const {
    const Real h = std::atan2(static_cast<double>(w_), static_cast<double>(u_));
    return h < 0 ? h + TwoPi : h;
  }
  // From south towards west, (-pi, pi].
  Real Azimuth() const {
    return std::atan2(static_cast<double>(w_), static_cast<double>(sinLat_ * u_ - cosLat_ * z_));
  }
  // From the observer, AU.
  Real Distance() const { return distance_; }
  // The altitude's rate from the sky turning at `turnRate` (radians per day) alone:
  // cos h dh/dt = -cos(phi) cos(delta) sin(H) dH/dt.
  Real SkyRate(Real turnRate) const {
    return -cosLat_ * (w_ / length_) * turnRate / std::cos(static_cast<double>(altitude_));
  }

 private:
  Real u_, w_, z_, sinLat_, cosLat_, distance_, length_, altitude_;
};

Seen SeenOf(const TopoResult& r, Real sinLat, Real cosLat) {
  const TPolar& t = r.TopoPolar;
  const math::SinCosPair d = math::SinCos(t.Lat), h = math::SinCos(r.TopoHourAngle);
  return Seen(d.cos * h.cos, d.cos * h.sin, d.sin, sinLat, cosLat, r.HorPolar.R, r.HorPolar.Lat);
}

// A body seen from a place through a local day, from a few of the chain's positions: its
// apparent geocentric place of the date at equally spaced instants, interpolated in time by
// Lagrange's formula: for the slow Sun at the day's start and end and a day before and after
// (a run of days shares three of the four), for the Moon and the planets (Mercury near the
// Earth included) at five instants from the day's start to its end. The sidereal time runs linearly in
// UT through the day (the Earth's rotation angle does; the precession's polynomial bends by
// less than 1e-15 rad in a day); the parallax and the horizon are the chain's geometry in
// vector form. Within the day the interpolated altitude stays within 1e-7 rad of the
// chain's (measured over -2000 ... 5000: 5e-8 rad for the Moon, 4e-9 for the Sun, 4e-10
// for Mercury, 1e-11 or less for the others), so the searches run on it and only their results
// are polished on the chain.
class DayTrack {
 public:
  DayTrack(Body body, const Observer& observer, const LocalDay& day)
      : body_(body), observer_(observer), start_(day.StartJdUT), count_(body == Sun ? 4 : 5),
        step_(body == Sun ? day.EndJdUT - day.StartJdUT : (day.EndJdUT - day.StartJdUT) / 4),
        first_(body == Sun ? start_ - step_ : start_),
        site_(SiteCoords(observer.Latitude, observer.HeightM)),
        latitude_(math::SinCos(observer.Latitude)) {
    // The interpolation is made for a day: a longer (or empty) interval is followed on the
    // chain alone.
    const Real span = day.EndJdUT - start_;
    exactOnly_ = !(span > 0 && span <= 1 + TimeTolerance);
    if (exactOnly_) return;
    if (body == Sun) {
      const Real nodes[] = {first_, start_, day.EndJdUT, day.EndJdUT + step_};
      for (int i = 0; i < count_; ++i) nodes_[i] = CachedPlace(body, nodes[i]);
    } else {
      for (int i = 0; i < count_; ++i)
        nodes_[i] = CachedPlace(body, i == count_ - 1 ? day.EndJdUT : start_ + i * step_);
    }
    rho_ = std::sqrt(site_.rhoSin * site_.rhoSin + site_.rhoCos * site_.rhoCos);
    lst0_ = LocalSiderealTimeOfJD(start_, observer.Longitude);
    const Real turned = TwoPi * (1 + SiderealExcessPerDay) * span;
    const Real lst1 = LocalSiderealTimeOfJD(day.EndJdUT, observer.Longitude);
    lstRate_ = (turned + std::remainder(lst1 - lst0_ - turned, TwoPi)) / span;
  }

  Body body() const { return body_; }
  const Observer& observer() const { return observer_; }

  // The interpolated place at a Julian date of UT.
  Seen Model(Real jdUT) const {
    if (exactOnly_) return SeenExact(jdUT);
    // Lagrange's weights: the product of (node - j) over the other nodes j, by running
    // products from both ends, times 1 / prod (i - j).
    const Real node = (jdUT - first_) / step_;
    Real before[MaxNodes + 1], after[MaxNodes + 1];
    before[0] = after[count_] = 1;
    for (int j = 0; j < count_; ++j) before[j + 1] = before[j] * (node - j);
    for (int j = count_ - 1; j >= 0; --j) after[j] = after[j + 1] * (node - j);
    const Real* inverse = count_ == 4 ? InverseProducts4 : InverseProducts5;
    GeocentricPlace p;
    for (int i = 0; i < count_; ++i) {
      const Real w = before[i] * after[i + 1] * inverse[i];
      p.X += w * nodes_[i].X;
      p.Y += w * nodes_[i].Y;
      p.Z += w * nodes_[i].Z;
      p.Distance += w * nodes_[i].Distance;
      p.EquationOfEquinoxes += w * nodes_[i].EquationOfEquinoxes;
    }
    const math::SinCosPairD lst = math::SinCosDouble(
        static_cast<double>(lst0_ + lstRate_ * (jdUT - start_) + p.EquationOfEquinoxes));
    // The body in Earth radii at the distance the chain's parallax takes, less the observer.
    const Real length = std::sqrt(p.X * p.X + p.Y * p.Y + p.Z * p.Z);
    const Real scale = p.Distance / (SinSolarParallax * length);
    const Real x = p.X * scale, y = p.Y * scale, z = p.Z * scale - site_.rhoSin;
    const Real u = x * lst.cos + y * lst.sin - site_.rhoCos;
    const Real w = x * lst.sin - y * lst.cos;
    // The distance from the observer as the chain reckons it.
    const Real rhoCosLat = rho_ * latitude_.cos;
    const Real dx = rhoCosLat * lst.cos / EarthRadiiPerAU - p.X;
    const Real dy = rhoCosLat * lst.sin / EarthRadiiPerAU - p.Y;
    const Real dz = rho_ * latitude_.sin / EarthRadiiPerAU - p.Z;
    return Seen(u, w, z, latitude_.sin, latitude_.cos, std::sqrt(dx * dx + dy * dy + dz * dz));
  }

  // The chain's place at a Julian date of UT.
  TopoResult Exact(Real jdUT) const { return ApparentPlace(body_, observer_, jdUT); }
  Seen SeenExact(Real jdUT) const { return SeenOf(Exact(jdUT), latitude_.sin, latitude_.cos); }

 private:
  static constexpr Real SiderealExcessPerDay = 0.00273781191135448L;  // turns beyond one
  // 1 / prod over j != i of (i - j), for four and five nodes.
  static constexpr int MaxNodes = 5;
  static constexpr Real InverseProducts4[] = {-1.0L / 6, 1.0L / 2, -1.0L / 2, 1.0L / 6};
  static constexpr Real InverseProducts5[] = {1.0L / 24, -1.0L / 6, 1.0L / 4, -1.0L / 6, 1.0L / 24};
  static inline const Real SinSolarParallax = std::sin(SolarParallax);
  Body body_;
  Observer observer_;
  Real start_;
  int count_;
  Real step_;
  Real first_;
  SiteValues site_;
  math::SinCosPair latitude_;
  bool exactOnly_ = false;
  Real rho_ = 0, lst0_ = 0, lstRate_ = 0;
  GeocentricPlace nodes_[MaxNodes];
};

// The altitude of the body's centre at which its rise and set are counted, for the place's
// distance: the Moon's upper limb on the refracted horizon.
Real RiseAltitude(Body body, Real distanceAU) {
  if (body == Sun) return SunRiseAltitude;
  if (body != Moon) return PlanetRiseAltitude;
  const Real semidiameter =
      std::asin(static_cast<double>(MoonRadiusInEarthRadii * EarthRadiusKm / (distanceAU * KmPerAU)));
  return PlanetRiseAltitude - semidiameter;
}

// Root of f between a and b (f(a), f(b) of opposite signs) by the Illinois variant of false
// position, to a tolerance in days.
template <class F>
Real Bracketed(F f, Real a, Real fa, Real b, Real fb, Real tolerance) {
  int side = 0;
  for (int i = 0; i < MaxIterations && b - a > tolerance; ++i) {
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
Real NewtonInBracket(F f, Real a, Real fa, Real b, Real t, Real tolerance = TimeTolerance) {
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
    if (std::fabs(next - t) < tolerance || b - a < tolerance) return next;
    t = next;
  }
  return t;
}

// Zero of an angle-valued function near a guess by the secant method, starting with the
// function's mean rate (radians per day), to a tolerance in days. f must give values in
// (-pi, pi].
template <class F>
Real AngleZero(F f, Real t, Real rate, Real tolerance = TimeTolerance / 10) {
  Real ft = f(t);
  for (int i = 0; i < MaxIterations; ++i) {
    const Real next = t - ft / rate;
    if (std::fabs(next - t) < tolerance) return next;
    const Real fn = f(next);
    if (fn != ft && std::fabs(fn - ft) < Pi) rate = (fn - ft) / (next - t);
    t = next;
    ft = fn;
  }
  return t;
}

Real TurnPeriod(Body body) { return body == Moon ? LunarDay : SolarDay; }

// The instants in [day.Start, day.End) at which the body's topocentric hour angle is
// `target` (0 upper transit, pi lower) on the interpolated places, in order.
std::vector<Real> ModelHourAngleInstants(const DayTrack& track, const LocalDay& day, Real target) {
  const Real period = TurnPeriod(track.body());
  const Real rate = TwoPi / period;
  auto offset = [&](Real t) {
    return Real{std::remainder(static_cast<double>(track.Model(t).HourAngle() - target),
                               static_cast<double>(TwoPi))};
  };
  std::vector<Real> found;
  Real from = day.StartJdUT;
  while (from < day.EndJdUT) {
    // Ahead of `from` by the part of a turn still missing.
    Real behind = offset(from);
    if (behind > 0) behind -= TwoPi;
    const Real t = AngleZero(offset, from - behind / rate, rate, ModelTolerance);
    if (t >= day.EndJdUT) break;
    if (t >= day.StartJdUT && (found.empty() || t - found.back() > period / 2)) found.push_back(t);
    from = std::max(t, from) + period / 2;
  }
  return found;
}

// The equation of time, minutes, from the Sun's apparent Greenwich hour angle at an instant
// (Julian date of UT).
Real EquationOfTimeFrom(Real jdUT, Real greenwichHourAngle) {
  const Real meanSunHourAngle = TwoPi * (jdUT - 0.5L - math::Floor(jdUT - 0.5L)) - Pi;
  return std::remainder(greenwichHourAngle - meanSunHourAngle, TwoPi) * MinutesPerDay / TwoPi;
}

// An hour angle's instant found on the interpolated places, polished on the chain (one
// position when the guess is as good as the interpolation), with the altitude there; and,
// when asked for, the equation of time at the last position (within 1e-8 days of it).
Transit PolishedHourAngle(const DayTrack& track, Real target, Real guess,
                          Real* equationOfTime = nullptr) {
  TopoResult last;
  Real lastT = guess;
  auto offset = [&](Real t) {
    last = track.Exact(t);
    lastT = t;
    return std::remainder(last.TopoHourAngle - target, TwoPi);
  };
  const Real t = AngleZero(offset, guess, TwoPi / TurnPeriod(track.body()));
  if (equationOfTime)
    *equationOfTime = EquationOfTimeFrom(lastT, last.HourAngle - track.observer().Longitude);
  // The altitude carried from the last position to the instant at the interpolated rate: near
  // the poles the declination's drift moves it even at the meridian.
  const Real rate =
      (track.Model(t + RateStep).Altitude() - track.Model(t - RateStep).Altitude()) / (2 * RateStep);
  return {t, last.HorPolar.Lat + (t - lastT) * rate};
}

// The upper transits of a day, found on the interpolated places and polished on the chain;
// the equation of time at the first (NaN without one).
std::vector<Transit> UpperTransits(const DayTrack& track, const LocalDay& day,
                                   Real& equationOfTime) {
  std::vector<Transit> transits;
  equationOfTime = std::numeric_limits<Real>::quiet_NaN();
  for (Real guess : ModelHourAngleInstants(track, day, 0)) {
    Real e;
    const Transit t = PolishedHourAngle(track, 0, guess, &e);
    if (t.JdUT < day.StartJdUT || t.JdUT >= day.EndJdUT) continue;
    if (transits.empty()) equationOfTime = e;
    transits.push_back(t);
  }
  return transits;
}

// The lower transits of a day on the interpolated places. The Sun's lie half a day from its
// upper one within seconds, which is all the day's splitting needs.
std::vector<Real> LowerTransits(const DayTrack& track, const LocalDay& day,
                                const std::vector<Transit>& upper) {
  if (track.body() == Sun && upper.size() == 1) {
    std::vector<Real> lower;
    for (Real t : {upper.front().JdUT - SolarDay / 2, upper.front().JdUT + SolarDay / 2})
      if (t > day.StartJdUT && t < day.EndJdUT) lower.push_back(t);
    return lower;
  }
  return ModelHourAngleInstants(track, day, Pi);
}

// Samples of the day at which a body's place is known: both ends, the culminations and a
// regular grid, so that between two neighbours the altitude runs one way. The place is the
// interpolated one until the sample is taken on the chain (`exact`), as one near a threshold
// is; a culmination's instant (`culmination` its hour angle, else NaN) is polished first.
struct Sample {
  Real t;
  Real culmination;
  bool exact = false;
  Seen place{0, 0, 0, 0, 0, 0};
  Real altitude() const { return place.Altitude(); }
  Real distance() const { return place.Distance(); }
};
void MakeExact(const DayTrack& track, Sample& s) {
  if (s.exact) return;
  if (!std::isnan(s.culmination)) s.t = PolishedHourAngle(track, s.culmination, s.t).JdUT;
  s.place = track.SeenExact(s.t);
  s.exact = true;
}

// Sample instants of the day for the culminations given (instant, hour angle), in order: the
// Sun's culminations alone split its day into runs of one direction, its declination hardly
// moving in a day; the others' days are cut on a regular grid as well.
std::vector<Sample> DaySamples(const DayTrack& track, const LocalDay& day,
                               const std::vector<Transit>& upper, const std::vector<Real>& lower) {
  constexpr Real none = std::numeric_limits<Real>::quiet_NaN();
  std::vector<Sample> times;
  for (const Transit& t : upper) times.push_back({t.JdUT, 0});
  // The Sun's lower culminations are taken half a day from the upper one: no instants to polish.
  const Real lowerHourAngle = track.body() == Sun && upper.size() == 1 ? none : Pi;
  for (Real t : lower) times.push_back({t, lowerHourAngle});
  if (track.body() != Sun) {
    const Real step = track.body() == Moon ? MoonSampleDays : OtherSampleDays;
    for (Real t = day.StartJdUT; t < day.EndJdUT; t += step) times.push_back({t, none});
  } else {
    times.push_back({day.StartJdUT, none});
  }
  times.push_back({day.EndJdUT, none});
  std::stable_sort(times.begin(), times.end(),
                   [](const Sample& a, const Sample& b) { return a.t < b.t; });
  std::vector<Sample> samples;
  for (Sample& s : times) {
    if (!samples.empty() && s.t - samples.back().t < TimeTolerance) continue;
    s.place = track.Model(s.t);
    samples.push_back(s);
  }
  return samples;
}

// The crossings of an altitude threshold (a function of the distance, for the Moon's limb)
// over the samples of a day, each bracketed between two samples, solved on the interpolated
// places and polished on the chain. A bracket with an end so near the threshold that the
// interpolation might misjudge its side, or whose polishing step comes out long, is solved on
// the chain alone.
template <class Threshold>
Crossings CrossingsOver(const DayTrack& track, std::vector<Sample>& samples, Threshold threshold) {
  // The altitude over the threshold and its rate from the turning sky alone:
  // cos h dh/dt = -cos(phi) cos(delta) sin(H) dH/dt (the declination's drift is left out;
  // the bracket keeps the steps honest).
  const math::SinCosPair latitude = math::SinCos(track.observer().Latitude);
  const Real turnRate = TwoPi / TurnPeriod(track.body());
  auto exactAbove = [&](Real t) {
    const TopoResult r = track.Exact(t);
    const Real rate = -latitude.cos * std::cos(r.TopoPolar.Lat) * std::sin(r.TopoHourAngle) *
                      turnRate / std::cos(r.HorPolar.Lat);
    return std::pair<Real, Real>{r.HorPolar.Lat - threshold(r.HorPolar.R), rate};
  };
  auto modelAbove = [&](Real t) {
    const Seen r = track.Model(t);
    return std::pair<Real, Real>{r.Altitude() - threshold(r.Distance()), r.SkyRate(turnRate)};
  };
  // The first step: the hour angle at which a body of the sample's declination stands at the
  // threshold, cos H0 = (sin h0 - sin phi sin delta) / (cos phi cos delta), reached from the
  // sample at the sky's turning rate; false position where that is no help.
  auto firstGuess = [&](const Sample& a, Real fa, const Sample& b, Real fb) {
    const Real linear = (a.t * fb - b.t * fa) / (fb - fa);
    const Real declination = a.place.Declination();
    const Real cosH0 = (Sin(threshold(a.distance())) - latitude.sin * Sin(declination)) /
                       (latitude.cos * Cos(declination));
    if (!(std::fabs(cosH0) < 1)) return linear;
    const Real h0 = std::acos(static_cast<double>(cosH0));
    const Real target = fb > 0 ? TwoPi - h0 : h0;  // rising east of the meridian
    Real ahead = target - a.place.HourAngle();
    ahead -= TwoPi * math::Floor(ahead / TwoPi);
    const Real t = a.t + ahead / turnRate;
    return t > a.t && t < b.t ? t : linear;
  };
  auto above = [&](Sample& s) {
    if (!s.exact && std::fabs(s.altitude() - threshold(s.distance())) < SignMargin)
      MakeExact(track, s);
    return s.altitude() - threshold(s.distance());
  };
  // A bracket may hold three crossings where the declination's drift outruns the turning
  // sky (near the poles): the search on the interpolated places takes the chain's search's
  // steps, so that both end at the same one, and goes on to ModelTolerance; the polishing
  // step takes the interpolated altitude's rate there.
  auto solve = [&](const Sample& a, Real fa, const Sample& b, Real fb) {
    const Real guess = firstGuess(a, fa, b, fb);
    if (!a.exact && !b.exact) {
      const Real t0 = NewtonInBracket(modelAbove, a.t, fa, b.t, guess, ModelTolerance);
      const Real rate = (modelAbove(t0 + RateStep).first - modelAbove(t0 - RateStep).first) /
                        (2 * RateStep);
      const TopoResult r = track.Exact(t0);
      const Real step = (r.HorPolar.Lat - threshold(r.HorPolar.R)) / rate;
      const Real t = t0 - step;
      if (std::fabs(step) <= TimeTolerance && t > a.t && t < b.t) return t;
    }
    return NewtonInBracket(exactAbove, a.t, fa, b.t, guess);
  };
  Crossings c;
  Real fa = above(samples.front());
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const Real fb = above(samples[i]);
    const Sample& a = samples[i - 1];
    const Sample& b = samples[i];
    if ((fa > 0) != (fb > 0)) {
      const Real t = solve(a, fa, b, fb);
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
  if (c.Rises.empty() && c.Sets.empty())
    c.Otherwise = above(samples.front()) > 0 ? NoCrossing::AlwaysAbove : NoCrossing::AlwaysBelow;
  return c;
}

Crossings FixedCrossings(const DayTrack& track, std::vector<Sample>& samples, Real altitude) {
  return CrossingsOver(track, samples, [altitude](Real) { return altitude; });
}

// A body's day: its track, its upper transits and the samples that split the day.
struct TrackedDay {
  DayTrack track;
  Real equationOfTime;  // at the first upper transit, minutes (the Sun's); NaN without one
  std::vector<Transit> upper;
  std::vector<Sample> samples;
  TrackedDay(Body body, const Observer& observer, const LocalDay& day)
      : track(body, observer, day), upper(UpperTransits(track, day, equationOfTime)),
        samples(DaySamples(track, day, upper, LowerTransits(track, day, upper))) {}
};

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
  TrackedDay d(body, observer, day);
  return FixedCrossings(d.track, d.samples, altitude);
}

BodyDay BodyEvents(Body body, const Observer& observer, const LocalDay& day) {
  TrackedDay d(body, observer, day);
  BodyDay out;
  out.Horizon = CrossingsOver(d.track, d.samples,
                              [body](Real distance) { return RiseAltitude(body, distance); });
  out.Transits = d.upper;
  return out;
}

SunDay SunEvents(const Observer& observer, const LocalDay& day) {
  TrackedDay d(Sun, observer, day);
  SunDay out;
  out.Day.Horizon = FixedCrossings(d.track, d.samples, SunRiseAltitude);
  out.Day.Transits = d.upper;
  out.Civil = FixedCrossings(d.track, d.samples, CivilTwilightAltitude);
  out.Nautical = FixedCrossings(d.track, d.samples, NauticalTwilightAltitude);
  out.Astronomical = FixedCrossings(d.track, d.samples, AstronomicalTwilightAltitude);
  out.EquationOfTimeMinutes =
      d.upper.empty() ? EquationOfTimeMinutes(InstantFromUT((day.StartJdUT + day.EndJdUT) / 2))
                      : d.equationOfTime;
  return out;
}

std::vector<Real> SunAzimuthInstants(const Observer& observer, const LocalDay& day, Real azimuth) {
  const DayTrack track(Sun, observer, day);
  Real unused;
  const std::vector<Transit> upper = UpperTransits(track, day, unused);
  std::vector<Real> times = LowerTransits(track, day, upper);
  for (const Transit& t : upper) times.push_back(t.JdUT);
  for (Real t = day.StartJdUT; t < day.EndJdUT; t += 1.0L / HoursPerDay) times.push_back(t);
  times.push_back(day.EndJdUT);
  std::sort(times.begin(), times.end());
  auto modelOffset = [&](Real t) { return std::remainder(track.Model(t).Azimuth() - azimuth, TwoPi); };
  auto exactOffset = [&](Real t) {
    return std::remainder(track.Exact(t).HorPolar.Lon - azimuth, TwoPi);
  };
  // A sample's offset on the interpolated places, or on the chain where that is near a side
  // of the tests below.
  auto offset = [&](Real t) {
    const Real f = modelOffset(t);
    const bool near = std::fabs(f) < SignMargin || std::fabs(std::fabs(f) - Pi / 2) < SignMargin;
    return near ? exactOffset(t) : f;
  };
  std::vector<Real> found;
  Real fa = offset(times.front());
  for (std::size_t i = 1; i < times.size(); ++i) {
    const Real fb = offset(times[i]);
    // A change of sign across the far side (a jump by a whole turn) is no crossing.
    if ((fa > 0) != (fb > 0) && std::fabs(fa) < Pi / 2 && std::fabs(fb) < Pi / 2) {
      const Real a = times[i - 1], b = times[i];
      const Real guess = Bracketed(modelOffset, a, fa, b, fb, ModelTolerance);
      Real t = AngleZero(exactOffset, guess, (fb - fa) / (b - a));
      if (!(t > a && t < b)) t = Bracketed(exactOffset, a, fa, b, fb, TimeTolerance);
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
  return EquationOfTimeFrom(when.JdUT, ApparentPlace(Sun, Observer{}, when.JdUT).HourAngle);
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

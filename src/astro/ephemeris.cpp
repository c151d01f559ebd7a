#include "astro/ephemeris.h"

#include <cmath>
#include <limits>
#include <string>

#include "astro/series_spans.h"
#include "astro/transform.h"
#include "math/rounding.h"
#include "math/trig.h"
#include "series/moon.h"
#include "series/planets.h"
#include "series/sun.h"

namespace umbro::astro {

namespace {
using math::Pi;
using math::TwoPi;
using SeriesFn = void (*)(Real T, Real& L, Real& B, Real& R);

// The Moon's geocentric series.
SeriesFn MoonSeries() { return series::MoonPosition; }

// A planet's heliocentric series; nullptr for the Sun and the Moon, which have their own.
SeriesFn PlanetSeries(Body body) {
  switch (body) {
    case Mercury: return series::MercuryPosition;
    case Venus: return series::VenusPosition;
    case Mars: return series::MarsPosition;
    case Jupiter: return series::JupiterPosition;
    case Saturn: return series::SaturnPosition;
    case Uranus: return series::UranusPosition;
    case Neptune: return series::NeptunePosition;
    case Pluto: return series::PlutoPosition;
    default:
      return nullptr;
  }
}

// Sine and cosine of a direction's angle in double (transform.cpp says why that suffices).
math::SinCosPair SinCosOfDouble(Real x) {
  const math::SinCosPairD sc = math::SinCosDouble(static_cast<double>(x));
  return {sc.sin, sc.cos};
}

// What the chain needs of a place and depends on nothing else: its geocentric site, the
// sine and cosine of its latitude and its distance from the Earth's centre (Earth radii).
// Kept for the last place asked for: the picture, the events and the tables ask for one
// place many times over.
struct PlaceValues {
  Real lat = std::numeric_limits<Real>::quiet_NaN(), heightM = 0;
  SiteValues site;
  math::SinCosPair latSinCos;
  Real rho = 0;
};
const PlaceValues& ValuesOfPlace(Real lat, Real heightM) {
  thread_local PlaceValues last;
  if (!(last.lat == lat && last.heightM == heightM)) {
    last.lat = lat;
    last.heightM = heightM;
    last.site = SiteCoords(lat, heightM);
    last.latSinCos = SinCosOfDouble(lat);
    last.rho = std::sqrt(last.site.rhoSin * last.site.rhoSin + last.site.rhoCos * last.site.rhoCos);
  }
  return last;
}

// Mean obliquity of J2000: the ecliptic-to-equator rotation of the J2000 coordinates.
const ObliquityValues& ObliquityJ2000() {
  static const ObliquityValues value = Obliquity(0);
  return value;
}

Real NormalizedHourAngle(Real lst, Real ra) {
  Real h = lst - ra;
  if (h < 0) h += TwoPi;
  return h;
}

struct Cartesian {
  Real x = 0, y = 0, z = 0;
};

// The vector of a polar record from the Cartesian position it was computed from, given the
// ratio of the record's radius to the position's length: the same as turning the angles back
// into a vector, without the sines and cosines. Len is the record's radius.
TVector CartesianVector(Real radius, Real scale, const Cartesian& p) {
  return {radius, p.x * scale, p.y * scale, p.z * scale};
}

// The series' own output, longitude and latitude brought into [0, 2 pi) and [-pi/2, pi/2]
// by a remainder, not step by step.
struct SeriesPolar {
  Real lon = 0, lat = 0, dist = 0;
};
SeriesPolar Reduced(Real L, Real B, Real R) {
  return {L - TwoPi * math::Floor(L / TwoPi), std::remainder(B, Pi), R};
}

void RecordSeries(Real L, Real B, Real R, TopoResult* raw) {
  if (!raw) return;
  raw->SeriesLon = L;
  raw->SeriesLat = B;
  raw->SeriesDist = R;
}

Cartesian ToCartesian(const SeriesPolar& p) {
  Cartesian c;
  PolarToCart(p.dist, p.lon, p.lat, c.x, c.y, c.z);
  return c;
}

// Geocentric ecliptic Cartesian position of the date of the Sun (AU); with raw, the series'
// own output is recorded there.
Cartesian SunOfDate(Real T, TopoResult* raw = nullptr) {
  Real L, B, R;
  series::SunPosition(T, L, B, R);
  RecordSeries(L, B, R, raw);
  Cartesian sun;
  PolarToCart(R, L, B, sun.x, sun.y, sun.z);
  return sun;
}

// The series of the Moon (geocentric) or of a planet (heliocentric).
SeriesPolar MoonOrPlanetSeries(Body body, Real T, TopoResult* raw) {
  SeriesFn series = body == Moon ? MoonSeries() : PlanetSeries(body);
  Real L, B, R;
  series(T, L, B, R);
  RecordSeries(L, B, R, raw);
  return Reduced(L, B, R);
}

Cartesian Sum(const Cartesian& a, const Cartesian& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Real Length(const Cartesian& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

// Geocentric ecliptic Cartesian position of the date of a planet (AU): its heliocentric
// series at tBody plus the Sun's geocentric position sun; with raw, the series' own output is
// recorded there.
Cartesian PlanetOfDate(Body body, Real tBody, const Cartesian& sun, TopoResult* raw) {
  return Sum(ToCartesian(MoonOrPlanetSeries(body, tBody, raw)), sun);
}

// Geocentric ecliptic Cartesian position of the date of the body (AU), filling the series
// output of the result. The Sun's own position is needed for every body but the Moon: the
// planets' series are heliocentric.
Cartesian GeocentricOfDate(Body body, Real T, TopoResult& out) {
  if (body == Sun) return SunOfDate(T, &out);
  if (body == Moon) return ToCartesian(MoonOrPlanetSeries(Moon, T, &out));
  return PlanetOfDate(body, T, SunOfDate(T), &out);
}

constexpr Real LightDaysPerAU = 0.0057755183L;      // light-time for one AU, days
constexpr Real AUPerDayOfLight = 1 / LightDaysPerAU;  // the speed of light, AU per day
constexpr Real VelocityStepDays = 0.05L;           // half the interval of the Earth's velocity

// The Earth's heliocentric velocity in AU per day, ecliptic of the date: the Sun's geocentric
// motion reversed, by a central difference of its series.
Cartesian EarthVelocity(Real T) {
  const Real h = VelocityStepDays / DaysPerCentury;
  const Cartesian ahead = SunOfDate(T + h), behind = SunOfDate(T - h);
  const Real scale = -1 / (2 * VelocityStepDays);
  return {(ahead.x - behind.x) * scale, (ahead.y - behind.y) * scale,
          (ahead.z - behind.z) * scale};
}

// The geocentric position as seen: the body where it was when its light left it, turned by
// the annual aberration of the Earth's motion. For the Moon the Earth's motion during the
// light-time and the aberration cancel, leaving the light-time alone.
// The Sun's series at T serves both the geometric and the retarded position of a planet.
Cartesian ApparentGeocentricOfDate(Body body, Real T, TopoResult& out) {
  auto lightCenturies = [](const Cartesian& p) {
    return Length(p) * LightDaysPerAU / DaysPerCentury;
  };
  if (body == Moon) {
    const Cartesian geometric = GeocentricOfDate(Moon, T, out);
    return ToCartesian(MoonOrPlanetSeries(Moon, T - lightCenturies(geometric), nullptr));
  }
  const Cartesian sun = SunOfDate(T, body == Sun ? &out : nullptr);
  Cartesian p = sun;
  if (body != Sun) {
    const Cartesian geometric = PlanetOfDate(body, T, sun, &out);
    p = PlanetOfDate(body, T - lightCenturies(geometric), sun, nullptr);
  }
  const Cartesian v = EarthVelocity(T);
  const Real scale = Length(p) / AUPerDayOfLight;
  return {p.x + v.x * scale, p.y + v.y * scale, p.z + v.z * scale};
}

// The equator and equinox of the date and the sidereal time measured from that equinox:
// the mean ones, or for apparent places the true ones (nutation in longitude and obliquity,
// apparent sidereal time).
struct DateFrame {
  math::SinCosPair nutationInLongitude{0, 1};
  math::SinCosPair obliquity;
  Real equationOfEquinoxes = 0;  // apparent minus mean sidereal time, radians
};
DateFrame FrameOfDate(Real T, bool apparent) {
  const ObliquityValues mean = Obliquity(T);
  if (!apparent) return {{0, 1}, {mean.sinEps, mean.cosEps}, 0};
  const NutationValues nutation = Nutation(T);
  const math::SinCosPair trueObliquity = SinCosOfDouble(mean.eps + nutation.dEps);
  return {SinCosOfDouble(nutation.dPsi), trueObliquity, nutation.dPsi * trueObliquity.cos};
}

// The direction of the horizon frame's unit vector h (X south, Y west, Z zenith) in the
// equatorial frame of the date, for the latitude's and the sidereal time's sines and cosines:
// the rotation of EquatorialToHorizontal taken back, without the angles' sines and cosines.
Cartesian EquatorialOfHorizon(const TVector& h, const math::SinCosPair& lat,
                              const math::SinCosPair& lst) {
  const Real north = -h.X;
  const Real meridian = h.Z * lat.cos - north * lat.sin;  // cos(dec) cos(hour angle)
  const Real west = h.Y;                                  // cos(dec) sin(hour angle)
  return {lst.cos * meridian + lst.sin * west, lst.sin * meridian - lst.cos * west,
          h.Z * lat.sin + north * lat.cos};
}

// Azimuth and altitude from the topocentric right ascension and declination, with the
// refraction when asked for; the topocentric vector from the same rotation.
void SetHorizon(Real ra, Real dec, Real delta, const math::SinCosPair& placeLat,
                const math::SinCosPair& lstSinCos, Real lst, const TChainOptions& options,
                TopoResult& out) {
  TVector horUnit;
  EquatorialToHorizontal(ra, dec, placeLat.sin, placeLat.cos, lst, horUnit);
  const Cartesian topo = EquatorialOfHorizon(horUnit, placeLat, lstSinCos);
  out.TopoVector = {delta, topo.x * delta, topo.y * delta, topo.z * delta};
  out.HorPolar = {delta, ra, dec};
  if (!options.Refraction) {
    out.HorVector = {delta, horUnit.X * delta, horUnit.Y * delta, horUnit.Z * delta};
    return;
  }
  // The refracted altitude: the vector follows the angles, not the airless rotation.
  out.HorPolar.Lat += astro::Refraction(dec, options.PressureHPa, options.TemperatureC);
  out.HorVector = math::PolarToVector(out.HorPolar);
}

// The geocentric part of the chain: the series' output in `out`, the J2000 records unless
// only the horizon is asked for, and the place of the date.
GeocentricPlace Geocentric(const TInstant& when, Body body, const TChainOptions& options,
                           TopoResult& out) {
  out.WithinSeriesSpan = WithinSeriesSpan(body, when.JdTT);
  const Real T = CenturiesSinceJ2000(when.JdTT);
  out.T = T;
  out.DeltaT = when.DeltaT;

  const Cartesian ofDate =
      options.Apparent ? ApparentGeocentricOfDate(body, T, out) : GeocentricOfDate(body, T, out);
  const Real seriesDist = out.SeriesDist;

  Real R;
  if (options.HorizonOnly) {
    R = body == Moon ? seriesDist : Length(ofDate);
  } else {
    // Geocentric ecliptic and equatorial coordinates referred to J2000. The turn to the
    // equator keeps the length, so one scale serves both vectors.
    Cartesian j2000 = ofDate;
    ApplyMatrix(PrecessionMatrix(T, 0), j2000.x, j2000.y, j2000.z);
    const Real length = Length(j2000);
    R = body == Moon ? seriesDist : length;
    const Real scale = body == Moon ? R / length : 1;
    Real lon, lat;
    CartToAngles(j2000.x, j2000.y, j2000.z, lon, lat);
    out.EclPolar = {R, lon, lat};
    out.EclVector = CartesianVector(R, scale, j2000);
    const ObliquityValues& eps0 = ObliquityJ2000();
    RotatePlane(j2000.y, j2000.z, eps0.sinEps, eps0.cosEps);
    CartToAngles(j2000.x, j2000.y, j2000.z, lon, lat);
    out.EquPolar = {R, lon, lat};
    out.EquVector = CartesianVector(R, scale, j2000);
  }

  // The hour angles, the parallax and the horizon need the position referred to the
  // equator and equinox of the date: the sidereal time is measured from that equinox.
  const DateFrame frame = FrameOfDate(T, options.Apparent);
  Cartesian equ = ofDate;
  RotatePlane(equ.x, equ.y, frame.nutationInLongitude.sin, frame.nutationInLongitude.cos);
  RotatePlane(equ.y, equ.z, frame.obliquity.sin, frame.obliquity.cos);
  return {equ.x, equ.y, equ.z, R, frame.equationOfEquinoxes};
}

}  // namespace

GeocentricPlace GeocentricPlaceOfDate(const TInstant& when, Body body, const TChainOptions& options) {
  TopoResult unused;
  TChainOptions horizonOnly = options;
  horizonOnly.HorizonOnly = true;
  return Geocentric(when, body, horizonOnly, unused);
}

void HorizonOfPlace(const GeocentricPlace& p, Real meanLst, const TPolar& place, Real heightM,
                    const TChainOptions& options, TopoResult& out) {
  const PlaceValues& placeValues = ValuesOfPlace(place.Lat, heightM);
  const SiteValues site = placeValues.site;
  const Real R = p.Distance;
  Real lst = meanLst;
  if (options.Apparent) {
    lst += p.EquationOfEquinoxes;
    lst -= TwoPi * math::Floor(lst / TwoPi);
  }
  Real ra, dec;
  CartToAngles(p.X, p.Y, p.Z, ra, dec);
  out.EquOfDate = {R, ra, dec};
  out.HourAngle = NormalizedHourAngle(lst, ra);

  // Observer in Earth radii, equator and equinox of the date (the sines and cosines of the
  // latitude and the sidereal time serve the horizon too).
  const math::SinCosPair placeLat = placeValues.latSinCos;
  const math::SinCosPair lstSinCos = SinCosOfDouble(lst);
  const Real rho = placeValues.rho;
  const Real rhoCosLat = rho * placeLat.cos;
  const Real dx = rhoCosLat * lstSinCos.cos / EarthRadiiPerAU - p.X;
  const Real dy = rhoCosLat * lstSinCos.sin / EarthRadiiPerAU - p.Y;
  const Real dz = rho * placeLat.sin / EarthRadiiPerAU - p.Z;
  const Real delta = std::sqrt(dx * dx + dy * dy + dz * dz);

  Parallax(ra, dec, R, site.rhoSin, site.rhoCos, lst);
  out.TopoPolar = {delta, ra, dec};
  out.TopoHourAngle = NormalizedHourAngle(lst, ra);

  SetHorizon(ra, dec, delta, placeLat, lstSinCos, lst, options, out);
}

namespace {

TopoResult Topocentric(const TInstant& when, Real meanLst, const TPolar& place, Body body,
                       Real heightM, const TChainOptions& options) {
  TopoResult out;
  const GeocentricPlace p = Geocentric(when, body, options, out);
  HorizonOfPlace(p, meanLst, place, heightM, options, out);
  return out;
}

}  // namespace

TopoResult TopoEphemeris(const TCalDate& date, const TPolar& place, Body body, Real utClock,
                         Real heightM) {
  const TInstant when = InstantFromUT(JulianDateUT(date, utClock));
  return Topocentric(when, LocalSiderealTimeUT(date, utClock, place.Lon), place, body, heightM, {});
}

TopoResult TopoEphemeris(const TInstant& when, const TPolar& place, Body body, Real heightM,
                         const TChainOptions& options) {
  return Topocentric(when, LocalSiderealTimeOfJD(when.JdUT, place.Lon), place, body, heightM,
                     options);
}

std::optional<Body> BodyNamed(const std::string& text) {
  for (int i = 0; i < BodyCount; ++i) {
    if (text == BodyNames[i] || text == std::to_string(i)) return static_cast<Body>(i);
  }
  return std::nullopt;
}

}  // namespace umbro::astro

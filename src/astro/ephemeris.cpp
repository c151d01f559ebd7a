#include "astro/ephemeris.h"

#include <cmath>
#include <string>

#include "astro/transform.h"
#include "math/trig.h"
#include "series/moon.h"
#include "series/planets.h"
#include "series/sun.h"

namespace umbro::astro {

namespace {
using math::Pi;
using math::TwoPi;
using SeriesFn = void (*)(Real T, Real& L, Real& B, Real& R);

constexpr Real ClockZoneHours = 1;  // the calendar's clock runs one hour ahead of UT

// The Moon's geocentric series.
SeriesFn MoonSeries() { return series::MoonPosition; }

// A planet's heliocentric series; nullptr for an index that is not a planet with a series.
SeriesFn PlanetSeries(int body) {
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

// The vector of a polar record from the Cartesian position it was computed from: the same
// as turning the angles back into a vector, without the sines and cosines. Len is the
// record's radius.
TVector CartesianVector(Real radius, const Cartesian& p) {
  const Real scale = radius / std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  return {radius, p.x * scale, p.y * scale, p.z * scale};
}

// Geocentric ecliptic Cartesian position of the date of the body (AU), filling the series
// output of the result. The Sun's own position is always needed: the planets' series are
// heliocentric.
Cartesian GeocentricOfDate(int body, Real T, TopoResult& out) {
  Real L, B, R;
  series::SunPosition(T, L, B, R);
  Cartesian sun;
  PolarToCart(R, L, B, sun.x, sun.y, sun.z);

  SeriesFn planet = nullptr;
  if (body == Moon) {
    SeriesFn moon = MoonSeries();
    if (!moon) throw UnknownBody("no series serves the Moon yet");
    moon(T, L, B, R);
  } else if (body != Sun) {
    planet = PlanetSeries(body);
    if (!planet) throw UnknownBody("no series serves body index " + std::to_string(body));
    planet(T, L, B, R);
  }
  out.SeriesLon = L;
  out.SeriesLat = B;
  out.SeriesDist = R;

  while (L > TwoPi) L -= TwoPi;
  while (L < 0) L += TwoPi;
  while (B > Pi / 2) B -= Pi;
  while (B < -Pi / 2) B += Pi;

  if (body == Sun) return sun;
  Cartesian p;
  PolarToCart(R, L, B, p.x, p.y, p.z);
  if (planet) {
    p.x += sun.x;
    p.y += sun.y;
    p.z += sun.z;
  }
  return p;
}

}  // namespace

TopoResult TopoEphemeris(const TCalDate& date, const TPolar& place, int body, Real utClock,
                         Real heightM) {
  if (body < 0 || body >= BodyCount)
    throw UnknownBody("body index " + std::to_string(body) + " is outside 0..9");

  TopoResult out;
  const SiteValues site = SiteCoords(place.Lat, heightM);
  const Real clock = utClock + ClockZoneHours;
  const Real jd = JulianDate(date, clock);
  const Real T = CenturiesSinceJ2000(jd);
  out.T = T;
  const Real lst = LocalSiderealTime(date, clock, place.Lon);

  // Observer in Earth radii, equator and equinox of the date (sidereal time is of the date).
  const Real rho = std::sqrt(site.rhoSin * site.rhoSin + site.rhoCos * site.rhoCos);
  Real xo, yo, zo;
  PolarToCart(rho, lst, place.Lat, xo, yo, zo);

  const Cartesian ofDate = GeocentricOfDate(body, T, out);
  const Real seriesDist = out.SeriesDist;

  // Geocentric ecliptic and equatorial coordinates referred to J2000.
  Cartesian j2000 = ofDate;
  ApplyMatrix(PrecessionMatrix(T, 0), j2000.x, j2000.y, j2000.z);
  const Real R = body == Moon
                     ? seriesDist
                     : std::sqrt(j2000.x * j2000.x + j2000.y * j2000.y + j2000.z * j2000.z);
  Real unused, lon, lat;
  CartToPolar(j2000.x, j2000.y, j2000.z, unused, lon, lat);
  out.EclPolar = {R, lon, lat};
  out.EclVector = CartesianVector(R, j2000);
  const ObliquityValues& eps0 = ObliquityJ2000();
  RotatePlane(j2000.y, j2000.z, eps0.sinEps, eps0.cosEps);
  CartToPolar(j2000.x, j2000.y, j2000.z, unused, lon, lat);
  out.EquPolar = {R, lon, lat};
  out.EquVector = CartesianVector(R, j2000);

  // The hour angles, the parallax and the horizon need the position referred to the
  // equator and equinox of the date: the sidereal time is measured from that equinox.
  Cartesian equ = ofDate;
  const ObliquityValues epsDate = Obliquity(T);
  RotatePlane(equ.y, equ.z, epsDate.sinEps, epsDate.cosEps);
  Real ra, dec;
  CartToPolar(equ.x, equ.y, equ.z, unused, ra, dec);
  out.HourAngle = NormalizedHourAngle(lst, ra);

  const Real dx = xo / EarthRadiiPerAU - equ.x;
  const Real dy = yo / EarthRadiiPerAU - equ.y;
  const Real dz = zo / EarthRadiiPerAU - equ.z;
  const Real delta = std::sqrt(dx * dx + dy * dy + dz * dz);

  Parallax(ra, dec, R, site.rhoSin, site.rhoCos, lst);
  out.TopoPolar = {delta, ra, dec};
  out.TopoHourAngle = NormalizedHourAngle(lst, ra);

  const math::SinCosPair placeLat = math::SinCos(place.Lat);
  out.TopoVector = math::PolarToVector(out.TopoPolar);

  TVector horUnit;
  EquatorialToHorizontal(ra, dec, placeLat.sin, placeLat.cos, lst, horUnit);
  out.HorPolar = {delta, ra, dec};
  out.HorVector = {delta, horUnit.X * delta, horUnit.Y * delta, horUnit.Z * delta};
  return out;
}

}  // namespace umbro::astro

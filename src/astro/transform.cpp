#include "astro/transform.h"

#include <cmath>

#include "math/trig.h"

namespace umbro::astro {

namespace {
using math::Pi;
using math::TwoPi;
using math::DegToRad;
using math::SinCos;
using math::SinCosPair;

constexpr Real Flattening = 0.0033528131778969143L;     // 1/298.257
constexpr Real TwiceFlattening = 0.0067056263557938285L;
constexpr Real MetresPerKm = 0.001L;

// Mean obliquity of the ecliptic at J2000, degrees.
constexpr Real ObliquityJ2000Deg = 23.43929111L;
}  // namespace

const Real EarthEccentricity = std::sqrt(TwiceFlattening - Flattening * Flattening);

TMatrix3 PrecessionMatrix(Real T1, Real T2) {
  const Real dT = T2 - T1;
  // Longitude of the ascending node of the ecliptic of T2 on that of T1 (Pi), the angle
  // between the two ecliptics (piA) and the general precession in longitude (pA).
  const Real bigPi = (174.876383889L + ((3289.4789L + 0.60622L * T1) * T1 +
                                        (-869.8089L - 0.50491L * T1 + 0.03536L * dT) * dT) /
                                           3600) *
                     DegToRad;
  const Real piA = ((47.0029L - (0.06603L - 0.000598L * T1) * T1) +
                    (-0.03302L + 0.000598L * T1 + 0.00006L * dT) * dT) *
                   dT * ArcSecond;
  const Real pA = ((5029.0966L + (2.22226L - 0.000042L * T1) * T1) +
                   (1.11113L - 0.000042L * T1 - 0.000006L * dT) * dT) *
                  dT * ArcSecond;
  const auto [s1, c1] = SinCos(bigPi + pA);
  const auto [s2, c2] = SinCos(piA);
  const auto [s3, c3] = SinCos(bigPi);
  return TMatrix3{{{c1 * c3 + s1 * c2 * s3, c1 * s3 - s1 * c2 * c3, -s1 * s2},
                   {s1 * c3 - c1 * c2 * s3, s1 * s3 + c1 * c2 * c3, c1 * s2},
                   {s2 * s3, -s2 * c3, c2}}};
}

void ApplyMatrix(const TMatrix3& M, Real& x, Real& y, Real& z) {
  const Real nx = M.m[0][0] * x + M.m[0][1] * y + M.m[0][2] * z;
  const Real ny = M.m[1][0] * x + M.m[1][1] * y + M.m[1][2] * z;
  const Real nz = M.m[2][0] * x + M.m[2][1] * y + M.m[2][2] * z;
  x = nx;
  y = ny;
  z = nz;
}

void RotatePlane(Real& p, Real& q, Real s, Real c) {
  const Real np = c * p - s * q;
  q = s * p + c * q;
  p = np;
}

ObliquityValues Obliquity(Real T) {
  const Real eps =
      (ObliquityJ2000Deg - (46.815L + (0.00059L - 0.001813L * T) * T) * T / 3600) * DegToRad;
  const SinCosPair sc = SinCos(eps);
  return {eps, sc.sin, sc.cos};
}

void PolarToCart(Real R, Real Lon, Real Lat, Real& x, Real& y, Real& z) {
  const SinCosPair lat = SinCos(Lat);
  const SinCosPair lon = SinCos(Lon);
  const Real t = R * lat.cos;
  x = t * lon.cos;
  y = t * lon.sin;
  z = R * lat.sin;
}

void CartToPolar(Real x, Real y, Real z, Real& R, Real& Lon, Real& Lat) {
  const Real rho2 = x * x + y * y;
  R = std::sqrt(rho2 + z * z);
  Lat = math::ArcTangent2(z, std::sqrt(rho2));
  Lon = math::ArcTangent2(y, x);
  if (Lon < 0) Lon += TwoPi;
}

SiteValues SiteCoords(Real lat, Real heightM) {
  const Real e = EarthEccentricity;
  const auto [sl, cl] = SinCos(lat);
  const Real es = e * sl;
  const Real c = std::sqrt(1 - es * es);
  const Real h = heightM * MetresPerKm / EarthRadiusKm;
  return {sl * (1 - e * e) / c + h * sl, cl / c + h * cl};
}

void Parallax(Real& ra, Real& dec, Real dist, Real rhoSin, Real rhoCos, Real lst) {
  static const Real sinSolarParallax = math::Sin(SolarParallax);
  const SinCosPair H = SinCos(lst - ra);
  const SinCosPair d = SinCos(dec);
  const Real sp = sinSolarParallax / dist;
  const Real C = d.cos - rhoCos * sp * H.cos;
  const Real dAlpha = math::Atan(-rhoCos * sp * H.sin / C);
  dec = math::Atan((d.sin - rhoSin * sp) * math::Cos(dAlpha) / C);
  ra += dAlpha;
}

void EquatorialToHorizontal(Real& ra, Real& dec, Real sinLat, Real cosLat, Real lst) {
  math::TVector unit;
  EquatorialToHorizontal(ra, dec, sinLat, cosLat, lst, unit);
}

void EquatorialToHorizontal(Real& ra, Real& dec, Real sinLat, Real cosLat, Real lst,
                            math::TVector& unit) {
  const auto [sH, cH] = SinCos(lst - ra);
  const auto [sd, cd] = SinCos(dec);
  // u = cos(alt) sin(az), v = sin(alt), w = -cos(alt) cos(az).
  const Real u = sH * cd;
  const Real v = sd * sinLat + cd * cosLat * cH;
  const Real w = sd * cosLat - cd * sinLat * cH;
  unit = math::MakeVector(-w, u, v);
  const Real altitude = math::ArcSine(v);
  // cos(alt) - w = cos(alt) (1 + cos az): zero only due north or at the zenith, where the
  // half-angle form has no value; take the limit (north: pi towards the side of u).
  // In the northern half (w > 0) that difference cancels to rounding noise near north, so
  // there the same quotient is formed as (cos(alt) + w) / u, using
  // (cos(alt) - w)(cos(alt) + w) = cos(alt)^2 - w^2 = u^2.
  const Real cosAltitude = (v >= 1 || v <= -1) ? 0 : std::sqrt((1 - v) * (1 + v));  // cos(asin v)
  Real azimuth;
  if (w > 0 && u != 0) {
    azimuth = 2 * math::Atan((cosAltitude + w) / u);
  } else if (w <= 0 && cosAltitude - w != 0) {
    azimuth = 2 * math::Atan(u / (cosAltitude - w));
  } else if (u != 0) {
    azimuth = std::copysign(Pi, u);
  } else {
    azimuth = v >= 1 ? 0 : Pi;
  }
  ra = azimuth;
  dec = altitude;
}

}  // namespace umbro::astro

#include "astro/transform.h"

#include <cmath>

#include "math/trig.h"

namespace umbro::astro {

namespace {
using math::Pi;
using math::TwoPi;
using math::DegToRad;
using math::SinCosPair;

// The chain's angles in double: its sines, cosines and arc tangents feed positions and
// directions whose accuracy (0.1" at best, 5e-7 rad) is four orders of magnitude coarser than
// double's 1e-16; the values stay within 1e-15 rad of those in extended precision. Every
// result is still a long double.
SinCosPair SinCos(Real x) {
  const math::SinCosPairD sc = math::SinCosDouble(static_cast<double>(x));
  return {sc.sin, sc.cos};
}
Real Atan(Real x) { return std::atan(static_cast<double>(x)); }
// The angle of (x, y) in (-pi, pi] by math::ArcTangent2's rule: zero y gives 0 or pi.
Real ArcTangent2(Real y, Real x) {
  if (y == 0) return x < 0 ? Pi : 0;
  return std::atan2(static_cast<double>(y), static_cast<double>(x));
}
// Arc sine with math::ArcSine's clamping at the ends.
Real ArcSine(Real x) {
  if (x >= 1) return Pi / 2;
  if (x <= -1) return -Pi / 2;
  return std::asin(static_cast<double>(x));
}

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
                                        (-869.8089L - 0.50491L * T1 + 0.03536L * dT) * dT) *
                                           (1.0L / 3600)) *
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
      (ObliquityJ2000Deg - (46.815L + (0.00059L - 0.001813L * T) * T) * T * (1.0L / 3600)) *
      DegToRad;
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

void CartToAngles(Real x, Real y, Real z, Real& Lon, Real& Lat) {
  Lat = ArcTangent2(z, std::sqrt(x * x + y * y));
  Lon = ArcTangent2(y, x);
  if (Lon < 0) Lon += TwoPi;
}

void CartToPolar(Real x, Real y, Real z, Real& R, Real& Lon, Real& Lat) {
  R = std::sqrt(x * x + y * y + z * z);
  CartToAngles(x, y, z, Lon, Lat);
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
  const Real inverseC = 1 / C;  // one division for the two quotients
  const Real dAlpha = Atan(-rhoCos * sp * H.sin * inverseC);
  dec = Atan((d.sin - rhoSin * sp) * SinCos(dAlpha).cos * inverseC);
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
  unit = {1, -w, u, v};  // of length 1 by construction, within rounding: no square root
  const Real altitude = ArcSine(v);
  // cos(alt) - w = cos(alt) (1 + cos az): zero only due north or at the zenith, where the
  // half-angle form has no value; take the limit (north: pi towards the side of u).
  // In the northern half (w > 0) that difference cancels to rounding noise near north, so
  // there the same quotient is formed as (cos(alt) + w) / u, using
  // (cos(alt) - w)(cos(alt) + w) = cos(alt)^2 - w^2 = u^2.
  const Real cosAltitude = (v >= 1 || v <= -1) ? 0 : std::sqrt((1 - v) * (1 + v));  // cos(asin v)
  Real azimuth;
  if (w > 0 && u != 0) {
    azimuth = 2 * Atan((cosAltitude + w) / u);
  } else if (w <= 0 && cosAltitude - w != 0) {
    azimuth = 2 * Atan(u / (cosAltitude - w));
  } else if (u != 0) {
    azimuth = std::copysign(Pi, u);
  } else {
    azimuth = v >= 1 ? 0 : Pi;
  }
  ra = azimuth;
  dec = altitude;
}

}  // namespace umbro::astro

namespace umbro::astro {

namespace {

// One nutation term: multipliers of the Delaunay arguments D, M, M', F, Omega, and the
// coefficients of sin (longitude) and cos (obliquity) in 0.0001", each with its rate per
// Julian century.
struct NutationTerm {
  int d, m, mMoon, f, omega;
  Real psi, psiRate, eps, epsRate;
};

constexpr NutationTerm NutationTerms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2L, 92025, 8.9L},
    {-2, 0, 0, 2, 2, -13187, -1.6L, 5736, -3.1L},
    {0, 0, 0, 2, 2, -2274, -0.2L, 977, -0.5L},
    {0, 0, 0, 0, 2, 2062, 0.2L, -895, 0.5L},
    {0, 1, 0, 0, 0, 1426, -3.4L, 54, -0.1L},
    {0, 0, 1, 0, 0, 712, 0.1L, -7, 0},
    {-2, 1, 0, 2, 2, -517, 1.2L, 224, -0.6L},
    {0, 0, 0, 2, 1, -386, -0.4L, 200, 0},
    {0, 0, 1, 2, 2, -301, 0, 129, -0.1L},
    {-2, -1, 0, 2, 2, 217, -0.5L, -95, 0.3L},
    {-2, 0, 1, 0, 0, -158, 0, 0, 0},
    {-2, 0, 0, 2, 1, 129, 0.1L, -70, 0},
    {0, 0, -1, 2, 2, 123, 0, -53, 0},
    {2, 0, 0, 0, 0, 63, 0, 0, 0},
    {0, 0, 1, 0, 1, 63, 0.1L, -33, 0},
};
constexpr Real NutationUnit = 0.0001L * ArcSecond;

// A Delaunay argument in radians from its cubic polynomial in T (degrees).
Real DelaunayArgument(Real c0, Real c1, Real c2, Real inverseC3, Real T) {
  return std::remainder(c0 + (c1 + (c2 + T / inverseC3) * T) * T, 360.0L) * DegToRad;
}

constexpr Real RefractionFloor = -1 * DegToRad;
constexpr Real StandardPressureHPa = 1010;
constexpr Real StandardTemperatureK = 283;
constexpr Real CelsiusZeroK = 273;

}  // namespace

NutationValues Nutation(Real T) {
  const Real d = DelaunayArgument(297.85036L, 445267.111480L, -0.0019142L, 189474, T);
  const Real m = DelaunayArgument(357.52772L, 35999.050340L, -0.0001603L, -300000, T);
  const Real mMoon = DelaunayArgument(134.96298L, 477198.867398L, 0.0086972L, 56250, T);
  const Real f = DelaunayArgument(93.27191L, 483202.017538L, -0.0036825L, 327270, T);
  const Real omega = DelaunayArgument(125.04452L, -1934.136261L, 0.0020708L, 450000, T);
  Real psi = 0, eps = 0;
  for (const NutationTerm& t : NutationTerms) {
    const Real arg = t.d * d + t.m * m + t.mMoon * mMoon + t.f * f + t.omega * omega;
    const SinCosPair sc = SinCos(arg);
    psi += (t.psi + t.psiRate * T) * sc.sin;
    eps += (t.eps + t.epsRate * T) * sc.cos;
  }
  return {psi * NutationUnit, eps * NutationUnit};
}

Real Refraction(Real altitude, Real pressureHPa, Real temperatureC) {
  if (altitude < RefractionFloor) return 0;
  const Real altDeg = altitude / DegToRad;
  const Real arcMinutes = 1.02L / std::tan((altDeg + 10.3L / (altDeg + 5.11L)) * DegToRad);
  return pressureHPa / StandardPressureHPa * StandardTemperatureK /
         (CelsiusZeroK + temperatureC) * arcMinutes / 60 * DegToRad;
}

}  // namespace umbro::astro

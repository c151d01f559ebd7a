// Coordinate transformations: precession, obliquity, polar/Cartesian conversion, the
// observer's geocentric site, parallax and the conversion to the horizon.
// Angles in radians; T in Julian centuries since J2000.
#pragma once

#include "math/vectors.h"

namespace umbro::astro {

using math::Real;
using math::TMatrix3;

// e of the Earth ellipsoid of flattening 1/298.257: e = sqrt(2f - f^2) = 0.0818192214555232.
extern const Real EarthEccentricity;
inline constexpr Real EarthRadiusKm = 6378.14L;
inline constexpr Real EarthRadiiPerAU = 23454.78L;
inline constexpr Real SolarParallax = 4.263451511677259e-05L;  // 8.794" in rad: parallax at 1 AU
inline constexpr Real ArcSecond = 4.84813681109536e-06L;       // one arcsecond in radians

// Matrix that turns ecliptic Cartesian coordinates referred to the mean equinox of T1
// into those referred to the mean equinox of T2.
TMatrix3 PrecessionMatrix(Real T1, Real T2);

// (x, y, z) = M (x, y, z), in place.
void ApplyMatrix(const TMatrix3& M, Real& x, Real& y, Real& z);

// Turns the plane (p, q) by the angle of sine s and cosine c: p' = c p - s q, q' = s p + c q.
// Applied to (y, z) with the obliquity it turns ecliptic coordinates into equatorial ones.
void RotatePlane(Real& p, Real& q, Real s, Real c);

// Mean obliquity of the ecliptic at T, with its sine and cosine.
struct ObliquityValues {
  Real eps, sinEps, cosEps;
};
ObliquityValues Obliquity(Real T);

// Nutation in longitude and in obliquity (radians) at T (Julian centuries of TT since J2000):
// the fifteen largest terms of the IAU 1980 theory, within 0.04" in longitude and 0.02" in
// obliquity of the full series (ERFA's eraNut80) over 1000-3000.
struct NutationValues {
  Real dPsi, dEps;
};
NutationValues Nutation(Real T);

// Atmospheric refraction in radians to add to a geometric (airless) altitude in radians, for
// the pressure in hPa and the temperature in degrees Celsius at the observer: Saemundsson's
// formula (Sky & Telescope 72, 70, 1986) as NREL's Solar Position Algorithm uses it, about
// 0.1' above 15 deg altitude. Zero below -1 deg, where the formula stops holding.
Real Refraction(Real altitude, Real pressureHPa, Real temperatureC);

void PolarToCart(Real R, Real Lon, Real Lat, Real& x, Real& y, Real& z);
// R >= 0, Lon in [0, 2 pi), Lat in [-pi/2, pi/2]; the origin gives all zeros.
void CartToPolar(Real x, Real y, Real z, Real& R, Real& Lon, Real& Lat);
// The same Lon and Lat without the length R (one square root less).
void CartToAngles(Real x, Real y, Real z, Real& Lon, Real& Lat);

// rho sin(phi') and rho cos(phi') in Earth radii for a geographic latitude (rad) and a
// height above sea level (m).
struct SiteValues {
  Real rhoSin, rhoCos;
};
SiteValues SiteCoords(Real lat, Real heightM);

// Corrects right ascension and declination (in place) for the observer's displacement from
// the Earth's centre; dist is the geocentric distance in AU, lst the local sidereal time.
// The right ascension is not reduced to [0, 2 pi).
void Parallax(Real& ra, Real& dec, Real dist, Real rhoSin, Real rhoCos, Real lst);

// Replaces ra by the azimuth (from south towards west, in (-pi, pi]; a body due north gets
// pi, one at the zenith 0) and dec by the altitude.
void EquatorialToHorizontal(Real& ra, Real& dec, Real sinLat, Real cosLat, Real lst);

// The same conversion, also giving the unit vector of the direction in the horizon frame
// (X south, Y west, Z zenith) straight from the rotation, without going through the angles.
void EquatorialToHorizontal(Real& ra, Real& dec, Real sinLat, Real cosLat, Real lst,
                            math::TVector& unit);

}  // namespace umbro::astro

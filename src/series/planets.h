// Heliocentric positions of the planets Mercury to Pluto from trigonometric series.
// Each routine takes T, Julian centuries of 36525 days of TT since J2000 (JD 2451545.0), and
// returns the heliocentric ecliptic longitude L and latitude B in radians and the distance R
// from the Sun in AU, referred to the mean ecliptic and equinox of the date. L is not reduced:
// for T < 0 it can lie in (-2 pi, 0]; the ephemeris driver brings it into [0, 2 pi).
#pragma once

#include "math/vectors.h"

namespace umbro::series {

using math::Real;

// Mercury: mean longitude plus terms in its own anomaly and those of Venus, the Earth,
// Jupiter and Saturn (one perturber at a time). L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years -94..4277;
// 1900-2100 longitude 0.54" rms, 2.89" max, latitude 0.16" rms, 0.90" max.
void MercuryPosition(Real T, Real& L, Real& B, Real& R);

// Venus: terms in its own anomaly and those of Mercury, the Earth, Mars, Jupiter and Saturn,
// plus two long-period terms. L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years -312..4529;
// 1900-2100 longitude 0.29" rms, 0.97" max, latitude 0.32" rms, 0.88" max.
void VenusPosition(Real T, Real& L, Real& B, Real& R);

// Mars: terms in its own anomaly and those of Venus, the Earth, Jupiter and Saturn, plus four
// long-period terms. L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 1169..2993;
// 1900-2100 longitude 0.39" rms, 1.46" max, latitude 0.10" rms, 0.36" max.
void MarsPosition(Real T, Real& L, Real& B, Real& R);

// Jupiter (system barycentre): terms in its own anomaly and those of Saturn and Uranus, plus
// the great-inequality combination 2 M5 - 6 M6 + 3 M7. L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 1474..2538;
// 1900-2100 longitude 0.80" rms, 2.56" max, latitude 0.19" rms, 0.54" max.
void JupiterPosition(Real T, Real& L, Real& B, Real& R);

// Saturn (system barycentre): terms in its own anomaly and those of Jupiter, Uranus and
// Neptune, plus the combination -2 M5 + 5 M6 - 3 M7. L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 1512..2477;
// 1900-2100 longitude 0.36" rms, 0.99" max, latitude 0.18" rms, 0.41" max.
void SaturnPosition(Real T, Real& L, Real& B, Real& R);

// Uranus (system barycentre): terms in its own anomaly and those of Jupiter, Saturn and
// Neptune, plus terms in 2 M5 - k M6 (k = 4..6). L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 1606..2419;
// 1900-2100 longitude 0.19" rms, 0.66" max, latitude 0.14" rms, 0.32" max.
void UranusPosition(Real T, Real& L, Real& B, Real& R);

// Neptune (system barycentre): terms in its own anomaly and those of Jupiter, Saturn and
// Uranus. L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 1141..2612;
// 1900-2100 longitude 0.16" rms, 0.44" max, latitude 0.13" rms, 0.29" max.
void NeptunePosition(Real T, Real& L, Real& B, Real& R);

// Pluto (system barycentre): terms in its own anomaly and those of Jupiter and Saturn,
// summed in the fixed ecliptic and equinox of 1950 (T = -0.5) and then turned to the
// ecliptic and equinox of date by PlutoToDate. L, B in radians, R in AU.
// Against DE431: valid (longitude and latitude within 30") for the years 1896..2102;
// 1900-2100 longitude 0.25" rms, 1.61" max, latitude 0.10" rms, 0.32" max.
void PlutoPosition(Real T, Real& L, Real& B, Real& R);

// Turns longitude L and latitude B (radians, in and out) from the ecliptic and equinox of
// 1950 (T = -0.5) to those of the date T: node 3.044 rad, inclination 0.000228 t rad and
// general precession (0.0243764 + 0.00000539 t) t rad, t = T + 0.5. L comes back in [0, 2 pi).
void PlutoToDate(Real& L, Real& B, Real T);

}  // namespace umbro::series

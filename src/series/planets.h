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
// Against DE431: valid (longitude and latitude within 30") for the years 134..4087;
// 1900-2100 longitude 0.92" rms, 2.61" max, latitude 0.76" rms, 1.71" max.
void MercuryPosition(Real T, Real& L, Real& B, Real& R);

// Venus: terms in its own anomaly and those of Mercury, the Earth, Mars, Jupiter and Saturn,
// plus two long-period terms. L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 349..3794;
// 1900-2100 longitude 0.53" rms, 1.33" max, latitude 0.40" rms, 1.09" max.
void VenusPosition(Real T, Real& L, Real& B, Real& R);

// Mars: terms in its own anomaly and those of Venus, the Earth, Jupiter and Saturn, plus four
// long-period terms. L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 1216..2941;
// 1900-2100 longitude 0.64" rms, 1.67" max, latitude 0.20" rms, 0.57" max.
void MarsPosition(Real T, Real& L, Real& B, Real& R);

// Jupiter (system barycentre): terms in its own anomaly and those of Saturn and Uranus, plus
// the great-inequality combination 2 M5 - 6 M6 + 3 M7. L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 1491..2577;
// 1900-2100 longitude 0.88" rms, 3.01" max, latitude 0.21" rms, 0.55" max.
void JupiterPosition(Real T, Real& L, Real& B, Real& R);

// Saturn (system barycentre): terms in its own anomaly and those of Jupiter, Uranus and
// Neptune, plus the combination -2 M5 + 5 M6 - 3 M7. L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 1414..2466;
// 1900-2100 longitude 0.39" rms, 1.14" max, latitude 0.19" rms, 0.59" max.
void SaturnPosition(Real T, Real& L, Real& B, Real& R);

// Uranus (system barycentre): terms in its own anomaly and those of Jupiter, Saturn and
// Neptune, plus terms in 2 M5 - k M6 (k = 4..6). L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 1591..2398;
// 1900-2100 longitude 0.19" rms, 0.54" max, latitude 0.15" rms, 0.44" max.
void UranusPosition(Real T, Real& L, Real& B, Real& R);

// Neptune (system barycentre): terms in its own anomaly and those of Jupiter, Saturn and
// Uranus. L, B in radians, R in AU, of date.
// Against DE431: valid (longitude and latitude within 30") for the years 1268..2595;
// 1900-2100 longitude 0.18" rms, 0.48" max, latitude 0.10" rms, 0.26" max.
void NeptunePosition(Real T, Real& L, Real& B, Real& R);

// Pluto (system barycentre): terms in its own anomaly and those of Jupiter and Saturn,
// summed in the fixed ecliptic and equinox of 1950 (T = -0.5) and then turned to the
// ecliptic and equinox of date by PlutoToDate. L, B in radians, R in AU.
// Against DE431: valid (longitude and latitude within 30") for the years 1879..2100;
// 1900-2100 longitude 5.37" rms, 14.40" max, latitude 0.79" rms, 1.81" max.
void PlutoPosition(Real T, Real& L, Real& B, Real& R);

// Turns longitude L and latitude B (radians, in and out) from the ecliptic and equinox of
// 1950 (T = -0.5) to those of the date T: node 3.044 rad, inclination 0.000228 t rad and
// general precession (0.0243764 + 0.00000539 t) t rad, t = T + 0.5. L comes back in [0, 2 pi).
void PlutoToDate(Real& L, Real& B, Real T);

}  // namespace umbro::series

// The geocentric position of the Sun (the Earth's heliocentric position, reversed).
#pragma once

#include "math/vectors.h"

namespace umbro::series {

using math::Real;

// Ecliptic longitude L and latitude B (radians) and distance R (AU) of the Sun at T
// (Julian centuries of TT since J2000), mean ecliptic and equinox of the date. L lies in
// [0, 2 pi) for T >= 0 and may lie in (-2 pi, 0] for T < 0 (the same direction).
// Against DE431: valid (longitude and latitude within 30") for the years 112..4876;
// 1900-2100 longitude 1.13" rms, 2.94" max, latitude 0.07" rms, 0.23" max.
void SunPosition(Real T, Real& L, Real& B, Real& R);

}  // namespace umbro::series

// Universal Time and Terrestrial Time. The Earth's rotation (sidereal time) runs on UT; the
// series of the Sun, the Moon and the planets are functions of dynamical time, TT.
#pragma once

#include "math/vectors.h"

namespace umbro::astro {

using math::Real;

// The units of time: a day (of UT, or of TT) of 24 hours of 60 minutes of 60 seconds.
inline constexpr Real HoursPerDay = 24;
inline constexpr Real MinutesPerHour = 60;
inline constexpr Real SecondsPerMinute = 60;
inline constexpr Real MinutesPerDay = HoursPerDay * MinutesPerHour;
inline constexpr Real SecondsPerDay = MinutesPerDay * SecondsPerMinute;

// Delta T = TT - UT in seconds for a Julian date (UT). From 1620 to the last complete year the
// observed yearly values (the Astronomical Almanac's, Stephenson and Morrison; from 1973 the
// IERS's TT - UTC - (UT1 - UTC)), interpolated linearly; before 1620 the polynomials of Espenak
// and Meeus, Five Millennium Canon of Solar Eclipses (NASA/TP-2006-214141), joined to the table
// without a step by an offset fading out linearly over 1600-1620; after it a prediction leaving
// the last observed value at its last rate and joining the Canon's polynomial smoothly at 2050.
Real DeltaTSeconds(Real jdUT);

// One instant on both time scales: the Julian date of UT, Delta T in seconds, and the
// Julian date of TT derived from them.
struct TInstant {
  Real JdUT = 0;
  Real DeltaT = 0;
  Real JdTT = 0;
};

// The instant of a Julian date (UT).
TInstant InstantFromUT(Real jdUT);

// The instant of a Julian date (TT), keeping that TT exactly: its UT is TT - Delta T, with
// Delta T taken at that UT.
TInstant InstantFromTT(Real jdTT);

}  // namespace umbro::astro

// The topocentric ephemeris driver: one entry point for the Sun, the Moon and the planets.
#pragma once

#include <stdexcept>

#include "astro/calendar.h"
#include "math/vectors.h"

namespace umbro::astro {

using math::TPolar;
using math::TVector;

// Body indexes served by TopoEphemeris.
enum Body : int {
  Moon = 0, Mercury = 1, Venus = 2, Sun = 3, Mars = 4,
  Jupiter = 5, Saturn = 6, Uranus = 7, Neptune = 8, Pluto = 9
};
inline constexpr int BodyCount = 10;

// Thrown for a body index that no series serves.
class UnknownBody : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Everything the driver computes for one body and instant. Distances in AU, angles in radians.
struct TopoResult {
  TPolar EclPolar;      // geocentric ecliptic, mean equinox J2000; Lon in [0, 2 pi)
  TPolar EquPolar;      // geocentric equatorial, J2000; Lon = right ascension in [0, 2 pi)
  TPolar TopoPolar;     // topocentric equatorial of the date: R = distance from the observer
  TPolar HorPolar;      // horizon: Lon = azimuth from south towards west, Lat = altitude
  TVector EclVector, EquVector, TopoVector;
  TVector HorVector;    // X south, Y west, Z zenith; length = distance from the observer
  Real HourAngle = 0;      // sidereal time - geocentric right ascension of the date, [0, 2 pi)
  Real TopoHourAngle = 0;  // sidereal time - topocentric right ascension, [0, 2 pi)
  // The series' own output before normalisation (of date; heliocentric for planets).
  Real SeriesLon = 0, SeriesLat = 0, SeriesDist = 0;
  Real T = 0;              // Julian centuries since J2000 of the instant
};

// Position of body (0..9) for a date, a UT clock reading (hh.mm, counted from the start of
// the date; may be below 0 or 24 and above), a place (Lon east, Lat north, radians) and a
// height above sea level in metres. Throws UnknownBody for an index no series serves.
TopoResult TopoEphemeris(const TCalDate& date, const TPolar& place, int body, Real utClock,
                         Real heightM);

}  // namespace umbro::astro

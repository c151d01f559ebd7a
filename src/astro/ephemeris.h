// The topocentric ephemeris driver: one entry point for the Sun, the Moon and the planets.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "astro/bodies.h"
#include "astro/calendar.h"
#include "astro/observer.h"
#include "astro/time_scales.h"
#include "math/vectors.h"

namespace umbro::astro {

using math::TPolar;
using math::TVector;

// The body of a lower-case name ("moon" ... "pluto") or of its index ("0" ... "9"); nothing
// for any other text.
std::optional<Body> BodyNamed(const std::string& text);

// How the driver turns the series' geometric positions into what is seen.
struct TChainOptions {
  // Apparent places: light-time, annual aberration, nutation (the true equator and
  // equinox of the date and the apparent sidereal time). Off: geometric, mean of date.
  bool Apparent = false;
  // Atmospheric refraction added to the altitude, for this pressure and temperature.
  bool Refraction = false;
  Real PressureHPa = 1010;
  Real TemperatureC = 10;
  // Only the records of the date, the topocentric ones and the horizon (EquOfDate onwards):
  // the J2000 records (EclPolar, EquPolar, EclVector, EquVector) stay zero, and the distance
  // of the records of date is the length of the position of date (the same within 1e-18 AU).
  bool HorizonOnly = false;
};

// Everything the driver computes for one body and instant. Distances in AU, angles in radians.
struct TopoResult {
  TPolar EclPolar;      // geocentric ecliptic, mean equinox J2000; Lon in [0, 2 pi)
  TPolar EquPolar;      // geocentric equatorial, J2000; Lon = right ascension in [0, 2 pi)
  TPolar EquOfDate;     // geocentric equatorial of the date (true equator with Apparent)
  TPolar TopoPolar;     // topocentric equatorial of the date: R = distance from the observer
  TPolar HorPolar;      // horizon: Lon = azimuth from south towards west, Lat = altitude
  TVector EclVector, EquVector, TopoVector;
  TVector HorVector;    // X south, Y west, Z zenith; length = distance from the observer
  Real HourAngle = 0;      // sidereal time - geocentric right ascension of the date, [0, 2 pi)
  Real TopoHourAngle = 0;  // sidereal time - topocentric right ascension, [0, 2 pi)
  // The series' own output before normalisation (of date; heliocentric for planets).
  Real SeriesLon = 0, SeriesLat = 0, SeriesDist = 0;
  Real T = 0;              // Julian centuries of TT since J2000 of the instant
  Real DeltaT = 0;         // TT - UT used, seconds
  // False when the instant lies outside the span in which the body's series is valid
  // (SeriesSpans): the numbers are then the series' extrapolation, not to be shown as right.
  bool WithinSeriesSpan = true;
};

// Geometric position of a body for a date, a UT clock reading (hh.mm, counted from the
// start of the date; may be below 0 or 24 and above), a place (Lon east, Lat north, radians)
// and a height above sea level in metres. The series run on TT, the sidereal time on UT.
// Outside the body's series span the result says so in WithinSeriesSpan (the library's
// errors are such flags and returned texts, never exceptions).
TopoResult TopoEphemeris(const TCalDate& date, const TPolar& place, Body body, Real utClock,
                         Real heightM);

// The same for an instant given on both time scales, with the chain's options.
TopoResult TopoEphemeris(const TInstant& when, const TPolar& place, Body body, Real heightM,
                         const TChainOptions& options = {});
// The same for an observer.
inline TopoResult TopoEphemeris(const TInstant& when, const Observer& observer, Body body,
                                const TChainOptions& options = {}) {
  return TopoEphemeris(when, observer.Place(), body, observer.HeightM, options);
}
// For a date, a UT clock reading (hh.mm) and an observer.
inline TopoResult TopoEphemeris(const TCalDate& date, const Observer& observer, Body body, Real utClock) {
  return TopoEphemeris(date, observer.Place(), body, utClock, observer.HeightM);
}

// The part of the chain that depends on the instant alone, as the horizon-only chain computes
// it: the geocentric equatorial Cartesian coordinates of the date (AU; true equator and
// equinox with Apparent, else mean), the distance the parallax is reckoned with (AU; the
// Moon's series distance), and the equation of the equinoxes (apparent minus mean sidereal
// time, radians; 0 without Apparent).
struct GeocentricPlace {
  Real X = 0, Y = 0, Z = 0;
  Real Distance = 0;
  Real EquationOfEquinoxes = 0;
};
GeocentricPlace GeocentricPlaceOfDate(const TInstant& when, Body body, const TChainOptions& options);

// The rest of the chain from such a place: EquOfDate, HourAngle, TopoPolar, TopoHourAngle,
// HorPolar, TopoVector and HorVector of `out` for a local mean sidereal time (radians, of UT)
// and a place. Fed with GeocentricPlaceOfDate of an instant it gives the horizon-only chain's
// records; fed with an interpolated place, the events' cheap positions.
void HorizonOfPlace(const GeocentricPlace& place, Real meanLst, const TPolar& site, Real heightM,
                    const TChainOptions& options, TopoResult& out);

}  // namespace umbro::astro

// An independent reference for the Sun: ERFA's geometric chain (eraEpv00, IAU 1976
// precession, eraGmst82, an observer on the ellipsoid of flattening 1/298.257).
// Used by tests and benchmarks only, never by the program.
#pragma once

namespace umbro::reference {

struct ErfaSun {
  double lon, lat, dist;  // geocentric ecliptic of date (rad, rad, AU)
  double azimuth, altitude;  // topocentric geometric horizon: azimuth from south to west
  double topoDist;          // AU
};

// The Sun for a Julian date of TT (ephemeris, precession, obliquity) and the same instant's
// Julian date of UT (sidereal time); east longitude and latitude in radians, height in metres.
ErfaSun ErfaSunPosition(double jdUT, double jdTT, double lon, double lat, double heightM);

}  // namespace umbro::reference

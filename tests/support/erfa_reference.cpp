#include "erfa_reference.h"

#include <cmath>

#include <erfa.h>

namespace umbro::reference {

namespace {
constexpr double EquatorialRadiusM = 6378140.0;
constexpr double Flattening = 1.0 / 298.257;
constexpr double MetresPerAU = 149597870700.0;
}  // namespace

ErfaSun ErfaSunPosition(double jdUT, double jdTT, double lon, double lat, double heightM) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(jdTT, 0.0, pvh, pvb);
  double sunJ2000[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};

  double precession[3][3];
  eraPmat76(jdTT, 0.0, precession);
  double sunEqu[3];
  eraRxp(precession, sunJ2000, sunEqu);

  // Ecliptic of date: rotate about x by the mean obliquity of the date.
  double ecl[3];
  const double eps = eraObl80(jdTT, 0.0);
  ecl[0] = sunEqu[0];
  ecl[1] = std::cos(eps) * sunEqu[1] + std::sin(eps) * sunEqu[2];
  ecl[2] = -std::sin(eps) * sunEqu[1] + std::cos(eps) * sunEqu[2];
  ErfaSun out{};
  eraC2s(ecl, &out.lon, &out.lat);
  out.lon = eraAnp(out.lon);
  out.dist = eraPm(ecl);

  // Observer in the equatorial frame of the date, turned by the local mean sidereal time.
  const double lst = eraAnp(eraGmst82(jdUT, 0.0) + lon);
  double site[3];
  eraGd2gce(EquatorialRadiusM, Flattening, lon, lat, heightM, site);
  const double gmst = eraGmst82(jdUT, 0.0);
  double obs[3] = {
      (std::cos(gmst) * site[0] - std::sin(gmst) * site[1]) / MetresPerAU,
      (std::sin(gmst) * site[0] + std::cos(gmst) * site[1]) / MetresPerAU,
      site[2] / MetresPerAU};
  double topo[3];
  eraPmp(sunEqu, obs, topo);
  double ra, dec;
  eraC2s(topo, &ra, &dec);
  out.topoDist = eraPm(topo);

  double az, el;
  eraHd2ae(lst - ra, dec, lat, &az, &el);
  out.azimuth = eraAnpm(az - M_PI);  // from north through east -> from south to west
  out.altitude = el;
  return out;
}

}  // namespace umbro::reference

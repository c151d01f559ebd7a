// The program's own series and Sun chain, evaluated for the span measurements.
//
// Usage: series_probe series BODY < T-values     one line per T (Julian centuries of TT):
//                                                 T L B R (the series' own output, L in
//                                                 [0, 2 pi), radians and AU; heliocentric
//                                                 for a planet)
//        series_probe chain < "jdUT lat lon"     the Sun through the whole geometric chain,
//                                                 height 0, latitude and east longitude in
//                                                 degrees: jdTT azimuth altitude (radians,
//                                                 azimuth from south towards west)
//        series_probe tt < jdUT                  the program's TT of an instant: jdUT jdTT
// Both answer also outside the series' spans, which is what they measure.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "astro/ephemeris.h"

namespace {

using umbro::astro::Real;

int BodyIndex(const char* name) {
  for (int i = 0; i < umbro::astro::BodyCount; ++i)
    if (std::strcmp(umbro::astro::BodyNames[i], name) == 0) return i;
  return -1;
}

int Series(int body) {
  double t;
  while (std::scanf("%lf", &t) == 1) {
    // The series' raw output through the driver, for an instant whose TT is exactly T.
    umbro::astro::TInstant when;
    when.JdTT = umbro::astro::J2000 + umbro::astro::DaysPerCentury * static_cast<Real>(t);
    when.JdUT = when.JdTT;
    const umbro::astro::TopoResult r = umbro::astro::TopoEphemeris(when, {1, 0, 0}, static_cast<umbro::astro::Body>(body), 0);
    const Real lon = r.SeriesLon - umbro::math::TwoPi * std::floor(r.SeriesLon / umbro::math::TwoPi);
    std::printf("%.12f %.15Le %.15Le %.15Le\n", t, lon, r.SeriesLat, r.SeriesDist);
  }
  return 0;
}

int Chain() {
  double jd, lat, lon;
  while (std::scanf("%lf %lf %lf", &jd, &lat, &lon) == 3) {
    const umbro::astro::TInstant when = umbro::astro::InstantFromUT(jd);
    const umbro::math::TPolar place{1, lon * umbro::math::DegToRad, lat * umbro::math::DegToRad};
    const umbro::astro::TopoResult r =
        umbro::astro::TopoEphemeris(when, place, umbro::astro::Sun, 0);
    std::printf("%.9Lf %.15Le %.15Le\n", when.JdTT, r.HorPolar.Lon, r.HorPolar.Lat);
  }
  return 0;
}

int TerrestrialTime() {
  double jd;
  while (std::scanf("%lf", &jd) == 1)
    std::printf("%.9f %.12Lf\n", jd, umbro::astro::InstantFromUT(jd).JdTT);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "series") == 0 && BodyIndex(argv[2]) >= 0)
    return Series(BodyIndex(argv[2]));
  if (argc == 2 && std::strcmp(argv[1], "chain") == 0) return Chain();
  if (argc == 2 && std::strcmp(argv[1], "tt") == 0) return TerrestrialTime();
  std::fprintf(stderr, "usage: %s series BODY < T | chain < \"jdUT lat lon\" | tt < jdUT\n", argv[0]);
  return 2;
}

// umbrograf-ephem: a command-line ephemeris on the program's own driver, for teachers'
// tables and for checking the library from outside.
#include <cstdio>
#include <iostream>
#include <string>

#include "ephem/ephem_arguments.h"

namespace {

using umbro::astro::Real;
using umbro::math::RadToDeg;

void PrintHeader(bool csv) {
  if (csv) {
    std::puts(
        "date,ut,body,t_centuries,delta_t_s,series_lon_deg,series_lat_deg,series_dist_au,"
        "ecl_lon_deg,ecl_lat_deg,distance_au,ra_deg,dec_deg,ra_date_deg,dec_date_deg,"
        "azimuth_deg,altitude_deg,topo_distance_au");
  } else {
    std::printf("%-11s %5s  %-7s %6s %11s %10s %13s %11s %10s %11s %10s %13s\n", "date", "UT",
                "body", "ΔT/s", "ecl.lon", "ecl.lat", "distance/AU", "RA", "dec", "azimuth",
                "altitude", "topo.dist/AU");
  }
}

void PrintRow(bool csv, const umbro::astro::UTMinute& t, umbro::astro::Body body,
              const umbro::astro::TopoResult& r) {
  const double d = static_cast<double>(RadToDeg);
  auto deg = [d](Real a) { return static_cast<double>(a) * d; };
  const std::string date = umbro::ephem::DateText(t.Date);
  if (csv) {
    std::printf("%s,%02d:%02d,%s,%.12f,%.3f,%.6f,%.6f,%.9f,%.6f,%.6f,%.9f,%.6f,%.6f,%.6f,%.6f,"
                "%.6f,%.6f,%.9f\n",
                date.c_str(), t.Hours, t.Minutes, umbro::astro::BodyNames[body],
                static_cast<double>(r.T), static_cast<double>(r.DeltaT), deg(r.SeriesLon),
                deg(r.SeriesLat), static_cast<double>(r.SeriesDist), deg(r.EclPolar.Lon),
                deg(r.EclPolar.Lat), static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon),
                deg(r.EquPolar.Lat), deg(r.EquOfDate.Lon), deg(r.EquOfDate.Lat),
                deg(r.HorPolar.Lon), deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R));
  } else {
    std::printf(
        "%-11s %02d:%02d  %-7s %6.1f %10.4f° %9.4f° %13.9f %10.4f° %9.4f° %10.4f° %9.4f° "
        "%13.9f\n",
        date.c_str(), t.Hours, t.Minutes, umbro::astro::BodyNames[body],
        static_cast<double>(r.DeltaT), deg(r.EclPolar.Lon), deg(r.EclPolar.Lat),
        static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon), deg(r.EquPolar.Lat),
        deg(r.HorPolar.Lon), deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const umbro::ephem::EphemArguments arguments = umbro::ephem::ReadEphemArguments(argc, argv);
  if (arguments.outcome == umbro::ephem::EphemArguments::Outcome::Refused)
    std::cerr << "umbrograf-ephem: " << arguments.message << "\n";
  if (arguments.outcome != umbro::ephem::EphemArguments::Outcome::Run) return arguments.status;
  const umbro::ephem::EphemRequest& r = arguments.request;
  PrintHeader(r.csv);
  for (int i = 0; i < r.count; ++i) {
    const Real jd = r.At(i);
    const auto topo = umbro::astro::TopoEphemeris(umbro::astro::InstantFromUT(jd), r.observer, r.body, r.chain);
    PrintRow(r.csv, umbro::astro::RoundToMinuteUT(jd), r.body, topo);
  }
  return 0;
}

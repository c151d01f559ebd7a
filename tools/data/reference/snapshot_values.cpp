// Writes tests/data/unchanged_values.txt: what every series and the ephemeris driver give at
// a table of instants, to 21 significant digits, so that a rework of how they compute is
// held to the values they had (tests/astro/test_unchanged_values.cpp).
//
// Build and run from the repository root:
//   c++ -std=c++20 -O2 -I src -o build-tools/snapshot_values \
//       tools/data/reference/snapshot_values.cpp src/math/*.cpp src/series/*.cpp src/astro/*.cpp
//   build-tools/snapshot_values "$(git rev-parse --short HEAD)" > tests/data/unchanged_values.txt
//
// Lines (angles in radians, distances in AU, T in Julian centuries of TT since J2000):
//   series BODY T  L B R                        the series' own output (of date)
//   topo BODY DAY MONTH YEAR UTCLOCK LON LAT HEIGHT  then the results, as FIELDS below
//   apparent BODY JDUT LON LAT HEIGHT  the same results for apparent places with refraction
#include <cstdio>
#include <initializer_list>

#include "astro/ephemeris.h"
#include "astro/series_spans_table.h"
#include "series/moon.h"
#include "series/planets.h"
#include "series/sun.h"

namespace {

using namespace umbro;
using astro::Body;
using math::Real;
using SeriesFn = void (*)(Real T, Real& L, Real& B, Real& R);

constexpr SeriesFn SeriesOf[astro::BodyCount] = {
    series::MoonPosition,    series::MercuryPosition, series::VenusPosition,
    series::SunPosition,     series::MarsPosition,    series::JupiterPosition,
    series::SaturnPosition,  series::UranusPosition,  series::NeptunePosition,
    series::PlutoPosition};

constexpr int InstantsPerSpan = 9;

void PrintSeries() {
  for (int body = 0; body < astro::BodyCount; ++body) {
    const astro::TSeriesSpan& span = astro::SeriesSpans[body];
    // From the first to the last year of the span, both ends a little inside, and J2000.
    for (int k = 0; k <= InstantsPerSpan; ++k) {
      const Real year = k == InstantsPerSpan
                            ? 2000.0L
                            : span.FirstYear + 0.3L +
                                  (span.LastYear - span.FirstYear - 0.6L) * k / (InstantsPerSpan - 1);
      const Real T = (year - 2000) / 100;
      Real L, B, R;
      SeriesOf[body](T, L, B, R);
      std::printf("series %s %.21Lg %.21Lg %.21Lg %.21Lg\n", astro::BodyNames[body], T, L, B, R);
    }
  }
}

void PrintPolar(const math::TPolar& p) { std::printf(" %.21Lg %.21Lg %.21Lg", p.R, p.Lon, p.Lat); }
void PrintVector(const math::TVector& v) { std::printf(" %.21Lg %.21Lg %.21Lg", v.X, v.Y, v.Z); }

void PrintResult(const astro::TopoResult& r) {
  for (const math::TPolar* p : {&r.EclPolar, &r.EquPolar, &r.EquOfDate, &r.TopoPolar, &r.HorPolar})
    PrintPolar(*p);
  for (const math::TVector* v : {&r.EclVector, &r.EquVector, &r.TopoVector, &r.HorVector})
    PrintVector(*v);
  std::printf(" %.21Lg %.21Lg %.21Lg %.21Lg %.21Lg\n", r.HourAngle, r.TopoHourAngle,
              r.SeriesLon, r.SeriesLat, r.SeriesDist);
}

struct Place {
  Real lonDeg, latDeg, heightM;
};
constexpr Place Places[] = {{16.4L, 48.2L, 100}, {-70.65L, -33.45L, 570}};

void PrintTopo() {
  const astro::TCalDate dates[] = {{21, 6, 1700}, {5, 11, 1913}, {1, 1, 2000}, {20, 3, 2015},
                                   {21, 12, 2024}, {9, 9, 2100}, {14, 2, 2350}};
  const Real clocks[] = {-0.7L, 12.00L, 7.45L, 23.30L, 24.30L, 15.15L, 3.05L};
  for (int body = 0; body < astro::BodyCount; ++body) {
    for (int d = 0; d < 7; ++d) {
      for (const Place& p : Places) {
        const math::TPolar place{1, p.lonDeg * math::DegToRad, p.latDeg * math::DegToRad};
        const auto r = astro::TopoEphemeris(dates[d], place, static_cast<Body>(body), clocks[d],
                                            p.heightM);
        std::printf("topo %s %d %d %d %.21Lg %.21Lg %.21Lg %.21Lg", astro::BodyNames[body],
                    dates[d].Day, dates[d].Month, dates[d].Year, clocks[d], p.lonDeg, p.latDeg,
                    p.heightM);
        PrintResult(r);
      }
    }
  }
}

void PrintApparent() {
  const Real jdUT[] = {2342973.25L, 2451545.0L, 2457101.9L, 2488070.6L};
  const astro::TChainOptions options{.Apparent = true, .Refraction = true};
  for (int body = 0; body < astro::BodyCount; ++body) {
    for (const Real jd : jdUT) {
      const Place& p = Places[0];
      const math::TPolar place{1, p.lonDeg * math::DegToRad, p.latDeg * math::DegToRad};
      const auto r = astro::TopoEphemeris(astro::InstantFromUT(jd), place, static_cast<Body>(body),
                                          p.heightM, options);
      std::printf("apparent %s %.21Lg %.21Lg %.21Lg %.21Lg", astro::BodyNames[body], jd,
                  p.lonDeg, p.latDeg, p.heightM);
      PrintResult(r);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* commit = argc > 1 ? argv[1] : "unknown";
  std::printf(
      "# tools/data/reference/snapshot_values.cpp: the series and TopoEphemeris as computed at "
      "commit %s (x87 extended precision)\n",
      commit);
  std::printf(
      "# FIELDS after the inputs of topo and apparent: EclPolar, EquPolar, EquOfDate, TopoPolar, "
      "HorPolar (R Lon Lat each); EclVector, EquVector, TopoVector, HorVector (X Y Z each); "
      "HourAngle TopoHourAngle SeriesLon SeriesLat SeriesDist\n");
  PrintSeries();
  PrintTopo();
  PrintApparent();
  return 0;
}

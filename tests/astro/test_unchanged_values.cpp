// Every series and the ephemeris driver hold the values they gave before their evaluation was
// reworked for speed: tests/data/unchanged_values.txt, written by
// tools/data/reference/snapshot_values.cpp from the code as it stood (its first line names the
// commit). Within 1e-12 rad and 1e-12 AU: reordering the same extended-precision arithmetic
// moves a result by some 1e-18 of its size, summing the series' rows in double (their
// arguments and assembly still extended) by at most 1e-15 rad and 9e-15 AU (Pluto's
// distance), the chain's sines, cosines and arc tangents in double by at most 2e-13 rad in
// azimuth (near the zenith, where the azimuth is ill-conditioned) and 7e-15 rad in altitude,
// while a dropped term, a wrong multiple or a coefficient read from the wrong
// place moves it by 1e-9 or more.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "series/moon.h"
#include "series/planets.h"
#include "series/sun.h"

namespace umbro::astro {
namespace {

using math::Real;
using SeriesFn = void (*)(Real T, Real& L, Real& B, Real& R);

constexpr Real AngleTolerance = 1e-12L;     // rad
constexpr Real DistanceTolerance = 1e-12L;  // AU

constexpr SeriesFn SeriesOf[BodyCount] = {
    series::MoonPosition,   series::MercuryPosition, series::VenusPosition,
    series::SunPosition,    series::MarsPosition,    series::JupiterPosition,
    series::SaturnPosition, series::UranusPosition,  series::NeptunePosition,
    series::PlutoPosition};

// The committed lines of one kind ("series", "topo", "apparent"): the body, then the numbers.
struct Line {
  Body body;
  std::vector<Real> numbers;
  std::string text;
};

std::vector<Line> LinesOf(const std::string& kind) {
  std::ifstream in(std::string(UMBRO_TEST_DATA) + "/unchanged_values.txt");
  std::vector<Line> lines;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream fields(text);
    std::string k, name;
    fields >> k >> name;
    if (k != kind) continue;
    Line line{*BodyNamed(name), {}, text.substr(0, 60)};
    Real x;
    while (fields >> x) line.numbers.push_back(x);
    lines.push_back(line);
  }
  return lines;
}

// The difference of two angles, across the turn.
Real AngleDifference(Real a, Real b) { return std::remainder(a - b, math::TwoPi); }

// The driver's results in the order of the data file, each marked as angle or distance.
struct Field {
  Real value;
  bool angle;
};
std::vector<Field> Fields(const TopoResult& r) {
  std::vector<Field> f;
  for (const math::TPolar* p : {&r.EclPolar, &r.EquPolar, &r.EquOfDate, &r.TopoPolar, &r.HorPolar})
    f.insert(f.end(), {{p->R, false}, {p->Lon, true}, {p->Lat, true}});
  for (const math::TVector* v : {&r.EclVector, &r.EquVector, &r.TopoVector, &r.HorVector})
    f.insert(f.end(), {{v->X, false}, {v->Y, false}, {v->Z, false}});
  f.insert(f.end(), {{r.HourAngle, true}, {r.TopoHourAngle, true}, {r.SeriesLon, true},
                     {r.SeriesLat, true}, {r.SeriesDist, false}});
  return f;
}

void ExpectFields(const TopoResult& r, const Line& line, std::size_t inputs) {
  const std::vector<Field> fields = Fields(r);
  ASSERT_EQ(line.numbers.size(), inputs + fields.size()) << line.text;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Real committed = line.numbers[inputs + i];
    if (fields[i].angle)
      EXPECT_LE(std::fabs(AngleDifference(fields[i].value, committed)), AngleTolerance)
          << line.text << " field " << i;
    else
      EXPECT_NEAR(fields[i].value, committed, DistanceTolerance) << line.text << " field " << i;
  }
}

math::TPolar PlaceOf(Real lonDeg, Real latDeg) {
  return {1, lonDeg * math::DegToRad, latDeg * math::DegToRad};
}

// Also prints each series' largest differences, to show how far inside the tolerance a
// change of the arithmetic keeps it.
TEST(SeriesUnchanged, EverySeriesAcrossItsSpan) {
  const std::vector<Line> lines = LinesOf("series");
  ASSERT_EQ(lines.size(), 10u * BodyCount);
  std::array<std::array<Real, 3>, BodyCount> largest{};  // L, B (rad), R (AU)
  for (const Line& line : lines) {
    Real L, B, R;
    SeriesOf[line.body](line.numbers[0], L, B, R);
    const Real d[3] = {std::fabs(AngleDifference(L, line.numbers[1])),
                       std::fabs(B - line.numbers[2]), std::fabs(R - line.numbers[3])};
    EXPECT_LE(d[0], AngleTolerance) << line.text;
    EXPECT_LE(d[1], AngleTolerance) << line.text;
    EXPECT_LE(d[2], DistanceTolerance) << line.text;
    for (int k = 0; k < 3; ++k) largest[line.body][k] = std::fmax(largest[line.body][k], d[k]);
  }
  for (int body = 0; body < BodyCount; ++body)
    std::printf("largest difference %-8s L %.1Le rad  B %.1Le rad  R %.1Le AU\n", BodyNames[body],
                largest[body][0], largest[body][1], largest[body][2]);
}

// Every body, dates from 1700 to 2350, clocks below 0 and beyond 24, two hemispheres.
TEST(TopoEphemerisUnchanged, GeometricForEveryBody) {
  const std::vector<Line> lines = LinesOf("topo");
  ASSERT_EQ(lines.size(), 14u * BodyCount);
  for (const Line& line : lines) {
    const auto& n = line.numbers;
    const TCalDate date{static_cast<int>(n[0]), static_cast<int>(n[1]), static_cast<int>(n[2])};
    ExpectFields(TopoEphemeris(date, PlaceOf(n[4], n[5]), line.body, n[3], n[6]), line, 7);
  }
}

TEST(TopoEphemerisUnchanged, ApparentWithRefractionForEveryBody) {
  const std::vector<Line> lines = LinesOf("apparent");
  ASSERT_EQ(lines.size(), 4u * BodyCount);
  const TChainOptions options{.Apparent = true, .Refraction = true};
  for (const Line& line : lines) {
    const auto& n = line.numbers;
    ExpectFields(TopoEphemeris(InstantFromUT(n[0]), PlaceOf(n[1], n[2]), line.body, n[3], options),
                 line, 4);
  }
}

}  // namespace
}  // namespace umbro::astro

// Pluto's heliocentric position (system barycentre): terms in its own mean anomaly and in
// those of Jupiter and Saturn, summed in the fixed ecliptic and equinox of 1950 and then
// turned to the ecliptic and equinox of date.
#include <cmath>

#include "series/planets.h"
#include "series/planets_frame.h"
#include "series/pluto_tables.h"

namespace umbro::series {

using namespace planets;

namespace {

using PlutoFrame = SeriesFrame<0, 6, -2, 1>;

// Mean anomalies of this series: c0 in revolutions, c1 in revolutions per century.
constexpr Real JupiterC0 = 0.0565314L, JupiterC1 = 8.4302963L;
constexpr Real SaturnC0 = 0.8829867L, SaturnC1 = 3.3947688L;
constexpr Real PlutoC0 = 0.0385795L, PlutoC1 = 0.4026667L;

constexpr Real LonC0 = 0.6232469L;   // mean longitude beyond the mean anomaly, revolutions
constexpr Real RadC0 = 40.7247248L;  // AU
constexpr Real LatC0 = -3.909434L;   // degrees
constexpr Real RadiusUnit = 1e-5L;   // AU per unit of SumRad
constexpr int OwnTop = 6, OwnMirrors = 0;

// The ecliptic of date against that of 1950: node on the fixed ecliptic (rad), the rate of
// the inclination (rad per century) and the general precession in longitude (rad per
// century, per century squared); t counts centuries from 1950 (T = -0.5).
constexpr Real FixedEpochT = -0.5L;
constexpr Real EclipticNode = 3.044L;
constexpr Real InclinationRate = 0.000228L;
constexpr Real PrecessionRate = 0.0243764L, PrecessionRate2 = 0.00000539L;

template <std::size_t N>
void SumPlutoTerms(PlutoFrame& f, const PlutoRow (&rows)[N]) {
  for (const PlutoRow& r : rows) PlutoTerm(f, r);
}

// Jupiter's terms also use K2 = +1, so its multiples start from index 1.
void PlutoPertJupiter(PlutoFrame& f) {
  SetPertZero(f);
  FillPertFromOne(f, f.M[5], -2);
  SumPlutoTerms(f, PlutoPertJupiterRows);
}

void PlutoPertSaturn(PlutoFrame& f) {
  FillPertFromOne(f, f.M[6], -2);
  SumPlutoTerms(f, PlutoPertSaturnRows);
}

// Terms in phi = M5 - M6 and phi + M9.
void PlutoPertJupiterSaturn(PlutoFrame& f) {
  const Real phi = f.M[5] - f.M[6];
  const math::SinCosPair angle = math::SinCos(phi);
  Real x = angle.cos, y = angle.sin;
  f.SumLon += -9.11L * x + 0.12L * y;
  f.SumRad += -3.4L * x - 3.3L * y;
  f.SumLat += 0.81L * x + 0.78L * y;
  CosSinSum(x, y, f.COwn(1), f.SOwn(1), x, y);
  f.SumLon += 5.92L * x + 0.25L * y;
  f.SumRad += 2.3L * x - 3.8L * y;
  f.SumLat += -0.67L * x - 0.51L * y;
}

}  // namespace

void PlutoToDate(Real& L, Real& B, Real T) {
  const Real t = T - FixedEpochT;
  const Real i = InclinationRate * t;
  const Real p = (PrecessionRate + PrecessionRate2 * t) * t;
  const math::SinCosPair b = math::SinCos(B), inc = math::SinCos(i);
  const math::SinCosPair fromNode = math::SinCos(EclipticNode - L);
  const Real x = b.cos * fromNode.cos;
  const Real y = inc.cos * b.cos * fromNode.sin - inc.sin * b.sin;
  const Real z = inc.sin * b.cos * fromNode.sin + inc.cos * b.sin;
  B = math::Atan(z / std::sqrt((1 - z) * (1 + z)));
  Real turns = Frac((EclipticNode + p - math::Atan2(y, x)) / SeriesTurn);
  if (turns < 0) turns += 1;
  L = math::TwoPi * turns;
}

void PlutoPosition(Real T, Real& L, Real& B, Real& R) {
  PlutoFrame f(T);
  f.M[5] = MeanArgument(JupiterC0, JupiterC1, T);
  f.M[6] = MeanArgument(SaturnC0, SaturnC1, T);
  f.M[9] = MeanArgument(PlutoC0, PlutoC1, T);
  FillOwn(f, f.M[9], OwnTop, OwnMirrors);
  PlutoPertJupiter(f);
  PlutoPertSaturn(f);
  PlutoPertJupiterSaturn(f);
  L = math::TwoPi * Frac(LonC0 + f.M[9] / SeriesTurn + f.SumLon / ArcsecondsPerTurn);
  R = RadC0 + f.SumRad * RadiusUnit;
  B = (f.SumLat / ArcsecondsPerDegree + LatC0) * math::DegToRad;
  PlutoToDate(L, B, T);
}

}  // namespace umbro::series

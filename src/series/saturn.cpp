// Saturn's heliocentric position (system barycentre): mean longitude plus terms in its own
// mean anomaly and in those of Jupiter, Uranus and Neptune, and the combination
// -2 M5 + 5 M6 - 3 M7.
#include <cmath>

#include "series/planets.h"
#include "series/planets_frame.h"
#include "series/saturn_tables.h"

namespace umbro::series {

using namespace planets;

namespace {

using SaturnFrame = SeriesFrame<0, 11, -6, 1>;

// Mean anomalies of this series: c0 in revolutions, c1 in revolutions per century.
constexpr Real JupiterC0 = 0.0565314L, JupiterC1 = 8.4302963L;
constexpr Real SaturnC0 = 0.8829867L, SaturnC1 = 3.3947688L;
constexpr Real UranusC0 = 0.3969537L, UranusC1 = 1.1902586L;
constexpr Real NeptuneC0 = 0.7208473L, NeptuneC1 = 0.6068623L;

constexpr Real LonC0 = 0.2561136L, LonRate = 5018.6L, LonRate2 = 1.9L;
constexpr Real RadC0 = 9.557584L, RadRate = -0.000186L;  // AU, AU per century
constexpr Real LatC0 = 175.1L, LatRate = -10.2L;  // arcseconds, per century
constexpr Real RadiusUnit = 1e-5L;  // AU per unit of SumRad
constexpr int OwnTop = 11, OwnMirrors = 0;

// Jupiter's terms also use K2 = +1, so its multiples start from index 1.
void SaturnPertJupiter(SaturnFrame& f) {
  SetPertZero(f);
  FillPertFromOne(f, f.M[5], -6);
  SumTerms(f, SaturnPertJupiterRows);
}

void SaturnPertUranus(SaturnFrame& f) {
  FillPertDown(f, f.M[7], -5);
  SumTerms(f, SaturnPertUranusRows);
}

void SaturnPertNeptune(SaturnFrame& f) {
  FillPertDown(f, f.M[8], -2);
  SumTerms(f, SaturnPertNeptuneRows);
}

// Terms in phi = -2 M5 + 5 M6 - 3 M7, phi + M6 and phi + 2 M6.
void SaturnPertJupiterUranus(SaturnFrame& f) {
  const Real T = f.T;
  const Real phi = -2 * f.M[5] + 5 * f.M[6] - 3 * f.M[7];
  const math::SinCosPair angle = math::SinCos(phi);
  Real x = angle.cos, y = angle.sin;
  f.SumLon += -0.8L * x - 0.1L * y;
  f.SumRad += -0.2L * x + 1.8L * y;
  f.SumLat += 0.3L * x + 0.5L * y;
  CosSinSum(x, y, f.COwn(1), f.SOwn(1), x, y);
  f.SumLon += (2.4L - 0.7L * T) * x + (27.8L - 0.4L * T) * y;
  f.SumRad += 2.1L * x - 0.2L * y;
  CosSinSum(x, y, f.COwn(1), f.SOwn(1), x, y);
  f.SumLon += 0.1L * x + 1.6L * y;
  f.SumRad += -3.6L * x + 0.3L * y;
  f.SumLat += -0.2L * x + 0.6L * y;
}

}  // namespace

void SaturnPosition(Real T, Real& L, Real& B, Real& R) {
  SaturnFrame f(T);
  f.M[5] = MeanArgument(JupiterC0, JupiterC1, T);
  f.M[6] = MeanArgument(SaturnC0, SaturnC1, T);
  f.M[7] = MeanArgument(UranusC0, UranusC1, T);
  f.M[8] = MeanArgument(NeptuneC0, NeptuneC1, T);
  FillOwn(f, f.M[6], OwnTop, OwnMirrors);
  SaturnPertJupiter(f);
  SaturnPertUranus(f);
  SaturnPertNeptune(f);
  SaturnPertJupiterUranus(f);
  L = math::TwoPi *
      Frac(LonC0 + f.M[6] / SeriesTurn + ((LonRate + LonRate2 * T) * T + f.SumLon) / ArcsecondsPerTurn);
  R = RadC0 + RadRate * T + f.SumRad * RadiusUnit;
  B = (LatC0 + LatRate * T + f.SumLat) / ArcsecondsPerDegree * math::DegToRad;
}

}  // namespace umbro::series

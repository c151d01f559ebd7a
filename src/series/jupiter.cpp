// Jupiter's heliocentric position (system barycentre): mean longitude plus terms in its own
// mean anomaly and in those of Saturn and Uranus, and the combination 2 M5 - 6 M6 + 3 M7.
#include <cmath>

#include "series/jupiter_tables.h"
#include "series/planets.h"
#include "series/planets_frame.h"

namespace umbro::series {

using namespace planets;

namespace {

using JupiterFrame = SeriesFrame<-1, 5, -10, 0>;

// Mean anomalies of this series: c0 in revolutions, c1 in revolutions per century.
constexpr Real JupiterC0 = 0.0565314L, JupiterC1 = 8.4302963L;
constexpr Real SaturnC0 = 0.8829867L, SaturnC1 = 3.3947688L;
constexpr Real UranusC0 = 0.3969537L, UranusC1 = 1.1902586L;

constexpr Real LonC0 = 0.038891L, LonRate = 5025.2L, LonRate2 = 0.8L;
constexpr Real RadC0 = 5.208873L, RadRate = 0.000041L;  // AU, AU per century
constexpr Real LatC0 = 227.3L, LatRate = -0.3L;  // arcseconds, per century
constexpr Real RadiusUnit = 1e-5L;  // AU per unit of SumRad
constexpr int OwnTop = 5, OwnMirrors = 1;

void JupiterPertSaturn(JupiterFrame& f) {
  SetPertZero(f);
  FillPertDown(f, f.M[6], -10);
  SumTerms(f, JupiterPertSaturnRows);
}

void JupiterPertUranus(JupiterFrame& f) {
  FillPertDown(f, f.M[7], -2);
  SumTerms(f, JupiterPertUranusRows);
}

// Terms in phi = 2 M5 - 6 M6 + 3 M7 and phi + M5.
void JupiterPertSaturnUranus(JupiterFrame& f) {
  const Real phi = 2 * f.M[5] - 6 * f.M[6] + 3 * f.M[7];
  const math::SinCosPair angle = math::SinCos(phi);
  Real x = angle.cos, y = angle.sin;
  f.SumLon += -0.8L * x + 8.5L * y;
  f.SumRad += -0.1L * x;
  CosSinSum(x, y, f.COwn(1), f.SOwn(1), x, y);
  f.SumLon += 0.4L * x + 0.5L * y;
  f.SumRad += -0.7L * x + 0.5L * y;
  f.SumLat += -0.1L * x;
}

}  // namespace

void JupiterPosition(Real T, Real& L, Real& B, Real& R) {
  JupiterFrame f(T);
  f.M[5] = MeanArgument(JupiterC0, JupiterC1, T);
  f.M[6] = MeanArgument(SaturnC0, SaturnC1, T);
  f.M[7] = MeanArgument(UranusC0, UranusC1, T);
  FillOwn(f, f.M[5], OwnTop, OwnMirrors);
  JupiterPertSaturn(f);
  JupiterPertUranus(f);
  JupiterPertSaturnUranus(f);
  L = math::TwoPi *
      Frac(LonC0 + f.M[5] / SeriesTurn + ((LonRate + LonRate2 * T) * T + f.SumLon) / ArcsecondsPerTurn);
  R = RadC0 + RadRate * T + f.SumRad * RadiusUnit;
  B = (LatC0 + LatRate * T + f.SumLat) / ArcsecondsPerDegree * math::DegToRad;
}

}  // namespace umbro::series

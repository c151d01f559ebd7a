// Uranus's heliocentric position (system barycentre): mean longitude plus terms in its own
// mean anomaly and in those of Jupiter, Saturn and Neptune, and in 2 M5 - k M6 (k = 4..6).
#include "series/planets.h"
#include "series/planets_frame.h"
#include "series/uranus_tables.h"

namespace umbro::series {

using namespace planets;

namespace {

using UranusFrame = SeriesFrame<-2, 7, -8, 0>;

// Mean anomalies of this series: c0 in revolutions, c1 in revolutions per century.
constexpr Real JupiterC0 = 0.0564472L, JupiterC1 = 8.4302889L;
constexpr Real SaturnC0 = 0.8829611L, SaturnC1 = 3.3947583L;
constexpr Real UranusC0 = 0.3967117L, UranusC1 = 1.1902849L;
constexpr Real NeptuneC0 = 0.7216833L, NeptuneC1 = 0.6068528L;

constexpr Real LonC0 = 0.4734843L, LonRate = 5082.3L, LonRate2 = 34.2L;
constexpr Real RadC0 = 19.211991L, RadRate = -0.000333L, RadRate2 = -0.000005L;  // AU
constexpr Real LatC0 = -130.61L, LatRate = -0.54L, LatRate2 = 0.04L;  // arcseconds
constexpr Real RadiusUnit = 1e-5L;  // AU per unit of SumRad
constexpr int OwnTop = 7, OwnMirrors = 2;

void UranusPertJupiter(UranusFrame& f) {
  SetPertZero(f);
  FillPertDown(f, f.M[5], -2);
  SumTerms(f, UranusPertJupiterRows);
}

void UranusPertSaturn(UranusFrame& f) {
  FillPertDown(f, f.M[6], -4);
  SumTerms(f, UranusPertSaturnRows);
}

void UranusPertNeptune(UranusFrame& f) {
  FillPertDown(f, f.M[8], -8);
  SumTerms(f, UranusPertNeptuneRows);
}

// K2 = -4, -5, -6 stand for the angles 2 M5 - 4 M6, 2 M5 - 5 M6 and 2 M5 - 6 M6.
void UranusPertJupiterSaturn(UranusFrame& f) {
  const math::SinCosPair saturn = math::SinCos(f.M[6]);
  f.CPert(-1) = saturn.cos;
  f.SPert(-1) = -saturn.sin;
  const math::SinCosPair phi = math::SinCos(2 * f.M[5] - 4 * f.M[6]);
  f.CPert(-4) = phi.cos;
  f.SPert(-4) = phi.sin;
  CosSinSum(f.CPert(-4), f.SPert(-4), f.CPert(-1), f.SPert(-1), f.CPert(-5), f.SPert(-5));
  CosSinSum(f.CPert(-5), f.SPert(-5), f.CPert(-1), f.SPert(-1), f.CPert(-6), f.SPert(-6));
  SumTerms(f, UranusPertJupiterSaturnRows);
}

}  // namespace

void UranusPosition(Real T, Real& L, Real& B, Real& R) {
  UranusFrame f(T);
  f.M[5] = MeanArgument(JupiterC0, JupiterC1, T);
  f.M[6] = MeanArgument(SaturnC0, SaturnC1, T);
  f.M[7] = MeanArgument(UranusC0, UranusC1, T);
  f.M[8] = MeanArgument(NeptuneC0, NeptuneC1, T);
  FillOwn(f, f.M[7], OwnTop, OwnMirrors);
  UranusPertJupiter(f);
  UranusPertSaturn(f);
  UranusPertNeptune(f);
  UranusPertJupiterSaturn(f);
  L = math::TwoPi *
      Frac(LonC0 + f.M[7] / SeriesTurn + ((LonRate + LonRate2 * T) * T + f.SumLon) / ArcsecondsPerTurn);
  R = RadC0 + (RadRate + RadRate2 * T) * T + f.SumRad * RadiusUnit;
  B = (LatC0 + (LatRate + LatRate2 * T) * T + f.SumLat) / ArcsecondsPerDegree * math::DegToRad;
}

}  // namespace umbro::series

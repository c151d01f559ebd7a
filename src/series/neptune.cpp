// Neptune's heliocentric position (system barycentre): mean longitude plus terms in its own
// mean anomaly and in those of Jupiter, Saturn and Uranus.
#include "series/neptune_tables.h"
#include "series/planets.h"
#include "series/planets_frame.h"

namespace umbro::series {

using namespace planets;

namespace {

using NeptuneFrame = SeriesFrame<0, 6, -6, 0>;

// Mean anomalies of this series: c0 in revolutions, c1 in revolutions per century.
constexpr Real JupiterC0 = 0.0563867L, JupiterC1 = 8.4298907L;
constexpr Real SaturnC0 = 0.8825086L, SaturnC1 = 3.3957748L;
constexpr Real UranusC0 = 0.3965358L, UranusC1 = 1.1902851L;
constexpr Real NeptuneC0 = 0.7214906L, NeptuneC1 = 0.6068526L;

constexpr Real LonC0 = 0.1254046L, LonRate = 4982.8L, LonRate2 = -21.3L;
constexpr Real RadC0 = 30.072984L, RadRate = 0.001234L, RadRate2 = 0.000003L;  // AU
constexpr Real LatC0 = 54.77L, LatRate = 0.26L, LatRate2 = 0.06L;  // arcseconds
constexpr Real RadiusUnit = 1e-5L;  // AU per unit of SumRad
constexpr int OwnTop = 6, OwnMirrors = 0;

void NeptunePertJupiter(NeptuneFrame& f) {
  SetPertZero(f);
  FillPertDown(f, f.M[5], -2);
  SumTerms(f, NeptunePertJupiterRows);
}

void NeptunePertSaturn(NeptuneFrame& f) {
  SetPertZero(f);
  FillPertDown(f, f.M[6], -2);
  SumTerms(f, NeptunePertSaturnRows);
}

void NeptunePertUranus(NeptuneFrame& f) {
  SetPertZero(f);
  FillPertDown(f, f.M[7], -6);
  SumTerms(f, NeptunePertUranusRows);
}

}  // namespace

void NeptunePosition(Real T, Real& L, Real& B, Real& R) {
  NeptuneFrame f(T);
  f.M[5] = MeanArgument(JupiterC0, JupiterC1, T);
  f.M[6] = MeanArgument(SaturnC0, SaturnC1, T);
  f.M[7] = MeanArgument(UranusC0, UranusC1, T);
  f.M[8] = MeanArgument(NeptuneC0, NeptuneC1, T);
  FillOwn(f, f.M[8], OwnTop, OwnMirrors);
  NeptunePertJupiter(f);
  NeptunePertSaturn(f);
  NeptunePertUranus(f);
  L = math::TwoPi *
      Frac(LonC0 + f.M[8] / SeriesTurn + ((LonRate + LonRate2 * T) * T + f.SumLon) / ArcsecondsPerTurn);
  R = RadC0 + (RadRate + RadRate2 * T) * T + f.SumRad * RadiusUnit;
  B = (LatC0 + (LatRate + LatRate2 * T) * T + f.SumLat) / ArcsecondsPerDegree * math::DegToRad;
}

}  // namespace umbro::series

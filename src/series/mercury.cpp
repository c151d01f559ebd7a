// Mercury's heliocentric position: mean longitude plus terms in its own mean anomaly and in
// those of Venus, the Earth, Jupiter and Saturn, one perturber at a time.
#include "series/mercury_tables.h"
#include "series/planets.h"
#include "series/planets_frame.h"

namespace umbro::series {

using namespace planets;

namespace {

using MercuryFrame = SeriesFrame<-1, 9, -5, 0>;

// Mean anomalies of this series: c0 in revolutions, c1 in revolutions per century.
constexpr Real MercuryC0 = 0.4855407L, MercuryC1 = 415.2014314L;
constexpr Real VenusC0 = 0.1394222L, VenusC1 = 162.5490444L;
constexpr Real EarthC0 = 0.9937861L, EarthC1 = 99.9978139L;
constexpr Real JupiterC0 = 0.0558417L, JupiterC1 = 8.4298417L;
constexpr Real SaturnC0 = 0.8823333L, SaturnC1 = 3.3943333L;

// Mean longitude at J2000 in revolutions beyond the mean anomaly; its rate beyond the mean
// motion in arcseconds per century (and per century squared).
constexpr Real LonC0 = 0.2151379L, LonRate = 5601.7L, LonRate2 = 1.1L;
constexpr Real LonOffset = 2.8L, LonOffsetRate = 3.2L;  // arcseconds, per century
constexpr Real RadC0 = 0.3952829L, RadRate = 0.0000016L;  // AU, AU per century
constexpr Real LatC0 = -2522.15L, LatRate = -30.18L, LatRate2 = 0.04L;  // arcseconds
constexpr Real RadiusUnit = 1e-6L;  // AU per unit of SumRad
constexpr Real DegreesPerTurn = 360;
constexpr int OwnTop = 9, OwnMirrors = 1;

void MercuryPertVenus(MercuryFrame& f) {
  SetPertZero(f);
  FillPertDown(f, f.M[2], -5);
  SumTerms(f, MercuryPertVenusRows);
}

void MercuryPertEarth(MercuryFrame& f) {
  FillPertDown(f, f.M[3], -4);
  SumTerms(f, MercuryPertEarthRows);
}

void MercuryPertJupiter(MercuryFrame& f) {
  FillPertDown(f, f.M[5], -3);
  SumTerms(f, MercuryPertJupiterRows);
}

// Saturn's single term needs only twice its anomaly.
void MercuryPertSaturn(MercuryFrame& f) {
  const math::SinCosPair twice = math::SinCos(2 * f.M[6]);
  f.CPert(-2) = twice.cos;
  f.SPert(-2) = -twice.sin;
  SumTerms(f, MercuryPertSaturnRows);
}

}  // namespace

void MercuryPosition(Real T, Real& L, Real& B, Real& R) {
  MercuryFrame f(T);
  f.M[1] = MeanArgument(MercuryC0, MercuryC1, T);
  f.M[2] = MeanArgument(VenusC0, VenusC1, T);
  f.M[3] = MeanArgument(EarthC0, EarthC1, T);
  f.M[5] = MeanArgument(JupiterC0, JupiterC1, T);
  f.M[6] = MeanArgument(SaturnC0, SaturnC1, T);
  FillOwn(f, f.M[1], OwnTop, OwnMirrors);
  MercuryPertVenus(f);
  MercuryPertEarth(f);
  MercuryPertJupiter(f);
  MercuryPertSaturn(f);
  f.SumLon += LonOffset + LonOffsetRate * T;
  // Mercury's longitude is formed as a fraction of 360 degrees.
  L = Frac(LonC0 + f.M[1] / SeriesTurn + ((LonRate + LonRate2 * T) * T + f.SumLon) / ArcsecondsPerTurn) *
      DegreesPerTurn * math::DegToRad;
  R = RadC0 + RadRate * T + f.SumRad * RadiusUnit;
  B = (LatC0 + (LatRate + LatRate2 * T) * T + f.SumLat) / ArcsecondsPerDegree * math::DegToRad;
}

}  // namespace umbro::series

// Mars's heliocentric position: mean longitude plus terms in its own mean anomaly and in
// those of Venus, the Earth, Jupiter and Saturn, plus four long-period terms.
#include "series/mars_tables.h"
#include "series/planets.h"
#include "series/planets_frame.h"

namespace umbro::series {

using namespace planets;

namespace {

using MarsFrame = SeriesFrame<-2, 16, -9, 0>;

// Mean anomalies of this series: c0 in revolutions, c1 in revolutions per century.
constexpr Real VenusC0 = 0.1382208L, VenusC1 = 162.5482542L;
constexpr Real EarthC0 = 0.9926208L, EarthC1 = 99.9970236L;
constexpr Real MarsC0 = 0.0538553L, MarsC1 = 53.1662736L;
constexpr Real JupiterC0 = 0.0548944L, JupiterC1 = 8.4290611L;
constexpr Real SaturnC0 = 0.8811167L, SaturnC1 = 3.393525L;

// Long-period terms in longitude: amplitude (arcseconds), phase c0 (revolutions), rate c1.
struct LongPeriod { Real Amp, C0, C1; };
constexpr LongPeriod LongPeriodTerms[] = {{52.49L, 0.1868L, 0.0549L},
                                          {0.61L, 0.9220L, 0.3307L},
                                          {0.32L, 0.4731L, 2.1485L},
                                          {0.28L, 0.9467L, 0.1133L}};

constexpr Real LonC0 = 0.9334591L, LonRate = 6615.5L, LonRate2 = 1.1L;
// Secular correction of the longitude: arcseconds, per century, per century squared.
constexpr Real LonOffset = 0.14L, LonOffsetRate = 0.87L, LonOffsetRate2 = -0.11L;
constexpr Real RadC0 = 1.5303352L, RadRate = 0.0000131L;  // AU, AU per century
constexpr Real LatC0 = 596.32L, LatRate = -2.92L, LatRate2 = -0.10L;  // arcseconds
constexpr Real RadiusUnit = 1e-6L;  // AU per unit of SumRad
constexpr int OwnTop = 16, OwnMirrors = 2;

void MarsPertVenus(MarsFrame& f) {
  SetPertZero(f);
  FillPertDown(f, f.M[2], -2);
  SumTerms(f, MarsPertVenusRows);
}

void MarsPertEarth(MarsFrame& f) {
  FillPertDown(f, f.M[3], -9);
  SumTerms(f, MarsPertEarthRows);
}

void MarsPertJupiter(MarsFrame& f) {
  FillPertDown(f, f.M[5], -5);
  SumTerms(f, MarsPertJupiterRows);
}

void MarsPertSaturn(MarsFrame& f) {
  FillPertDown(f, f.M[6], -4);
  SumTerms(f, MarsPertSaturnRows);
}

}  // namespace

void MarsPosition(Real T, Real& L, Real& B, Real& R) {
  MarsFrame f(T);
  f.M[2] = MeanArgument(VenusC0, VenusC1, T);
  f.M[3] = MeanArgument(EarthC0, EarthC1, T);
  f.M[4] = MeanArgument(MarsC0, MarsC1, T);
  f.M[5] = MeanArgument(JupiterC0, JupiterC1, T);
  f.M[6] = MeanArgument(SaturnC0, SaturnC1, T);
  FillOwn(f, f.M[4], OwnTop, OwnMirrors);
  MarsPertVenus(f);
  MarsPertEarth(f);
  MarsPertJupiter(f);
  MarsPertSaturn(f);
  for (const LongPeriod& p : LongPeriodTerms) f.SumLon += LongPeriodTerm(p.Amp, p.C0, p.C1, T);
  f.SumLon += LonOffset + (LonOffsetRate + LonOffsetRate2 * T) * T;
  L = math::TwoPi *
      Frac(LonC0 + f.M[4] / SeriesTurn + ((LonRate + LonRate2 * T) * T + f.SumLon) / ArcsecondsPerTurn);
  R = RadC0 + RadRate * T + f.SumRad * RadiusUnit;
  B = (LatC0 + (LatRate + LatRate2 * T) * T + f.SumLat) / ArcsecondsPerDegree * math::DegToRad;
}

}  // namespace umbro::series

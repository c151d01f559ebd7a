// Venus's heliocentric position: mean longitude plus terms in its own mean anomaly and in
// those of Mercury, the Earth, Mars, Jupiter and Saturn, plus two long-period terms.
#include "series/planets.h"
#include "series/planets_frame.h"
#include "series/venus_tables.h"

namespace umbro::series {

using namespace planets;

namespace {

using VenusFrame = SeriesFrame<0, 8, -8, 0>;

// Mean anomalies of this series: c0 in revolutions, c1 in revolutions per century.
constexpr Real MercuryC0 = 0.4861431L, MercuryC1 = 415.2018375L;
constexpr Real VenusC0 = 0.1400197L, VenusC1 = 162.5494552L;
constexpr Real EarthC0 = 0.9944153L, EarthC1 = 99.9982208L;
constexpr Real MarsC0 = 0.0556297L, MarsC1 = 53.1674631L;
constexpr Real JupiterC0 = 0.0567028L, JupiterC1 = 8.4305083L;
constexpr Real SaturnC0 = 0.8830539L, SaturnC1 = 3.3947206L;

// Long-period terms in longitude: amplitude (arcseconds), phase c0 (revolutions), rate c1.
struct LongPeriod { Real Amp, C0, C1; };
constexpr LongPeriod LongPeriodTerms[] = {{2.74L, 0.0764L, 0.4174L}, {0.27L, 0.9201L, 0.3307L}};

constexpr Real LonC0 = 0.3654783L, LonRate = 5071.2L, LonRate2 = 1.1L;
constexpr Real LonOffset = 1.9L, LonOffsetRate = 1.8L;  // arcseconds, per century
constexpr Real RadC0 = 0.7233482L, RadRate = -0.0000002L;  // AU, AU per century
constexpr Real LatC0 = -67.7L, LatRate = 0.04L, LatRate2 = 0.01L;  // arcseconds
constexpr Real RadiusUnit = 1e-6L;  // AU per unit of SumRad
constexpr int OwnTop = 8, OwnMirrors = 0;

void VenusPertMercury(VenusFrame& f) {
  SetPertZero(f);
  FillPertDown(f, f.M[1], -2);
  SumTerms(f, VenusPertMercuryRows);
}

void VenusPertEarth(VenusFrame& f) {
  FillPertDown(f, f.M[3], -8);
  SumTerms(f, VenusPertEarthRows);
}

void VenusPertMars(VenusFrame& f) {
  FillPertDown(f, f.M[4], -3);
  SumTerms(f, VenusPertMarsRows);
}

void VenusPertJupiter(VenusFrame& f) {
  FillPertDown(f, f.M[5], -3);
  SumTerms(f, VenusPertJupiterRows);
}

void VenusPertSaturn(VenusFrame& f) {
  FillPertDown(f, f.M[6], -1);
  SumTerms(f, VenusPertSaturnRows);
}

}  // namespace

void VenusPosition(Real T, Real& L, Real& B, Real& R) {
  VenusFrame f(T);
  f.M[1] = MeanArgument(MercuryC0, MercuryC1, T);
  f.M[2] = MeanArgument(VenusC0, VenusC1, T);
  f.M[3] = MeanArgument(EarthC0, EarthC1, T);
  f.M[4] = MeanArgument(MarsC0, MarsC1, T);
  f.M[5] = MeanArgument(JupiterC0, JupiterC1, T);
  f.M[6] = MeanArgument(SaturnC0, SaturnC1, T);
  FillOwn(f, f.M[2], OwnTop, OwnMirrors);
  VenusPertMercury(f);
  VenusPertEarth(f);
  VenusPertMars(f);
  VenusPertJupiter(f);
  VenusPertSaturn(f);
  for (const LongPeriod& p : LongPeriodTerms) f.SumLon += LongPeriodTerm(p.Amp, p.C0, p.C1, T);
  f.SumLon += LonOffset + LonOffsetRate * T;
  L = math::TwoPi *
      Frac(LonC0 + f.M[2] / SeriesTurn + ((LonRate + LonRate2 * T) * T + f.SumLon) / ArcsecondsPerTurn);
  R = RadC0 + RadRate * T + f.SumRad * RadiusUnit;
  B = (LatC0 + (LatRate + LatRate2 * T) * T + f.SumLat) / ArcsecondsPerDegree * math::DegToRad;
}

}  // namespace umbro::series

#include "series/sun.h"

#include "math/trig.h"
#include "series/series_frame.h"
#include "series/sun_tables.h"

namespace umbro::series {

namespace {

using namespace sun_tables;

constexpr Real MicroAU = 0.000001L;

// The frame: multiples -1..7 of the Earth's anomaly, -8..0 of a perturbing planet's.
using SunFrame = SeriesFrame<-1, 7, -8, 0>;
constexpr int OwnTop = 7, OwnMirrors = 1;
static_assert(HighestOwn(Venus) == OwnTop && HighestOwn(Mars) < OwnTop);

Real Argument(const MeanElement& e, Real T) { return MeanArgument(e.c0, e.c1, T); }

// Each perturbing planet fills its multiples down to the lowest its rows read, no further.
static_assert(LowestPert(Venus) == VenusLowest && LowestPert(Mars) == MarsLowest &&
              LowestPert(Jupiter) == JupiterLowest && LowestPert(Saturn) == SaturnLowest);

void SunPertVenus(SunFrame& f) {
  SetPertZero(f);
  FillPertDown(f, f.M[2], VenusLowest);
  SumRows<TableRows<Venus>>(f);
}

void SunPertMars(SunFrame& f) {
  FillPertDown(f, f.M[4], MarsLowest);
  SumRows<TableRows<Mars>>(f);
}

void SunPertJupiter(SunFrame& f) {
  FillPertDown(f, f.M[5], JupiterLowest);
  SumRows<TableRows<Jupiter>>(f);
}

void SunPertSaturn(SunFrame& f) {
  FillPertDown(f, f.M[6], SaturnLowest);
  SumRows<TableRows<Saturn>>(f);
}

// The Moon's pull on the Earth: terms in D, D -+ A and D -+ M3, the sums and differences by
// the addition theorem.
void SunPertMoon(SunFrame& f) {
  const math::SinCosPairD d = math::SinCosDouble(ToRow(Argument(MoonElongation, f.T)));
  const math::SinCosPairD a = math::SinCosDouble(ToRow(Argument(MoonAnomaly, f.T)));
  const Real u = Argument(MoonArgLatitude, f.T);
  RowReal cDmA, sDmA, cDpA, sDpA, cDmM, sDmM, cDpM, sDpM;
  CosSinSum(d.cos, d.sin, a.cos, -a.sin, cDmA, sDmA);
  CosSinSum(d.cos, d.sin, a.cos, a.sin, cDpA, sDpA);
  const RowReal cM = f.COwn(1), sM = f.SOwn(1);
  CosSinSum(d.cos, d.sin, cM, -sM, cDmM, sDmM);
  CosSinSum(d.cos, d.sin, cM, sM, cDpM, sDpM);
  const auto& lon = MoonLongitudeTerms;
  const auto& rad = MoonRadiusTerms;
  f.SumLon += lon[0] * d.sin + lon[1] * sDmA + lon[2] * sDpA + lon[3] * sDmM + lon[4] * sDpM;
  f.SumRad += rad[0] * d.cos + rad[1] * cDmA + rad[2] * cDpA + rad[3] * cDpM + rad[4] * cDmM;
  f.SumLat += MoonLatitudeTerm * Real{math::SinCosDouble(ToRow(u)).sin};
}

}  // namespace

void SunPosition(Real T, Real& L, Real& B, Real& R) {
  SunFrame f(T);
  f.M[2] = Argument(VenusAnomaly, T);
  f.M[3] = Argument(EarthAnomaly, T);
  f.M[4] = Argument(MarsAnomaly, T);
  f.M[5] = Argument(JupiterAnomaly, T);
  f.M[6] = Argument(SaturnAnomaly, T);
  FillOwn(f, f.M[3], OwnTop, OwnMirrors);
  SunPertVenus(f);
  SunPertMars(f);
  SunPertJupiter(f);
  SunPertSaturn(f);
  SunPertMoon(f);
  f.SumLon += LongPeriodSum<LongPeriodTerms.size()>(LongPeriodTerms, T);
  L = math::TwoPi * Frac(MeanLongitudeTurns + f.M[3] / SeriesTurn +
                         ((LongitudeRate + LongitudeAcceleration * T) * T + f.SumLon) /
                             ArcsecondsPerTurn);
  R = MeanDistance + DistanceRate * T + f.SumRad * MicroAU;
  B = f.SumLat / ArcsecondsPerDegree * math::DegToRad;
}

}  // namespace umbro::series

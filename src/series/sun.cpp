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

// The angles whose sines and cosines the series takes, in this order: the mean anomalies of
// Venus, the Earth, Mars, Jupiter and Saturn, the Moon's mean elongation D, mean anomaly A and
// mean argument of latitude u, and the long-period terms' angles.
enum Angle { AVenus, AEarth, AMars, AJupiter, ASaturn, AMoonD, AMoonA, AMoonU, ALongPeriod };
constexpr int AngleCount = ALongPeriod + static_cast<int>(LongPeriodTerms.size());

struct SunAngles {
  RowReal sin[AngleCount], cos[AngleCount];
};

// Each perturbing planet fills its multiples down to the lowest its rows read, no further.
static_assert(LowestPert(Venus) == VenusLowest && LowestPert(Mars) == MarsLowest &&
              LowestPert(Jupiter) == JupiterLowest && LowestPert(Saturn) == SaturnLowest);

// CPert/SPert at -1 = cos, -sin of the planet's anomaly, then downwards to lowest.
void FillPert(SunFrame& f, const SunAngles& a, Angle planet, int lowest) {
  FillPertFromMinusOne(f, a.cos[planet], -a.sin[planet], lowest);
}

void SunPertVenus(SunFrame& f, const SunAngles& a) {
  SetPertZero(f);
  FillPert(f, a, AVenus, VenusLowest);
  SumRows<TableRows<Venus>>(f);
}

void SunPertMars(SunFrame& f, const SunAngles& a) {
  FillPert(f, a, AMars, MarsLowest);
  SumRows<TableRows<Mars>>(f);
}

void SunPertJupiter(SunFrame& f, const SunAngles& a) {
  FillPert(f, a, AJupiter, JupiterLowest);
  SumRows<TableRows<Jupiter>>(f);
}

void SunPertSaturn(SunFrame& f, const SunAngles& a) {
  FillPert(f, a, ASaturn, SaturnLowest);
  SumRows<TableRows<Saturn>>(f);
}

// The Moon's pull on the Earth: terms in D, D -+ A and D -+ M3, the sums and differences by
// the addition theorem.
void SunPertMoon(SunFrame& f, const SunAngles& a) {
  const RowReal cD = a.cos[AMoonD], sD = a.sin[AMoonD];
  const RowReal cA = a.cos[AMoonA], sA = a.sin[AMoonA];
  RowReal cDmA, sDmA, cDpA, sDpA, cDmM, sDmM, cDpM, sDpM;
  CosSinSum(cD, sD, cA, -sA, cDmA, sDmA);
  CosSinSum(cD, sD, cA, sA, cDpA, sDpA);
  const RowReal cM = f.COwn(1), sM = f.SOwn(1);
  CosSinSum(cD, sD, cM, -sM, cDmM, sDmM);
  CosSinSum(cD, sD, cM, sM, cDpM, sDpM);
  // Rows of a few arcseconds (and 1e-6 AU): summed in double as the tables' rows.
  constexpr auto row = [](Real c) { return static_cast<RowReal>(c); };
  constexpr auto& lon = MoonLongitudeTerms;
  constexpr auto& rad = MoonRadiusTerms;
  f.SumLon += row(lon[0]) * sD + row(lon[1]) * sDmA + row(lon[2]) * sDpA + row(lon[3]) * sDmM +
              row(lon[4]) * sDpM;
  f.SumRad += row(rad[0]) * cD + row(rad[1]) * cDmA + row(rad[2]) * cDpA + row(rad[3]) * cDpM +
              row(rad[4]) * cDmM;
  f.SumLat += row(MoonLatitudeTerm) * a.sin[AMoonU];
}

}  // namespace

void SunPosition(Real T, Real& L, Real& B, Real& R) {
  SunFrame f(T);
  f.M[2] = Argument(VenusAnomaly, T);
  f.M[3] = Argument(EarthAnomaly, T);
  f.M[4] = Argument(MarsAnomaly, T);
  f.M[5] = Argument(JupiterAnomaly, T);
  f.M[6] = Argument(SaturnAnomaly, T);
  // The angles in extended precision, their sines and cosines in double, all at once.
  RowReal angle[AngleCount] = {
      ToRow(f.M[2]), ToRow(f.M[3]), ToRow(f.M[4]), ToRow(f.M[5]), ToRow(f.M[6]),
      ToRow(Argument(MoonElongation, T)), ToRow(Argument(MoonAnomaly, T)),
      ToRow(Argument(MoonArgLatitude, T))};
  LongPeriodAngles<LongPeriodTerms.size()>(LongPeriodTerms, T, angle + ALongPeriod);
  SunAngles a;
  math::SinCosDoubleMany(angle, a.sin, a.cos, AngleCount);
  FillOwnFrom(f, a.cos[AEarth], a.sin[AEarth], OwnTop, OwnMirrors);
  SunPertVenus(f, a);
  SunPertMars(f, a);
  SunPertJupiter(f, a);
  SunPertSaturn(f, a);
  SunPertMoon(f, a);
  f.SumLon += LongPeriodSumOf<LongPeriodTerms.size()>(LongPeriodTerms, a.sin + ALongPeriod);
  L = math::TwoPi * Frac(MeanLongitudeTurns + f.M[3] * InverseSeriesTurn +
                         ((LongitudeRate + LongitudeAcceleration * T) * T + f.SumLon) /
                             ArcsecondsPerTurn);
  R = MeanDistance + DistanceRate * T + f.SumRad * MicroAU;
  B = f.SumLat * DegreesPerArcsecond * math::DegToRad;
}

}  // namespace umbro::series

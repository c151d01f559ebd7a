#include "series/sun.h"

#include "math/trig.h"
#include "series/series_frame.h"
#include "series/sun_tables.h"

namespace umbro::series {

namespace {

// Mean arguments 2 pi frac(c0 + c1 T), c1 in revolutions per century.
struct MeanElement {
  Real c0, c1;
};
constexpr MeanElement VenusAnomaly{0.1387306L, 162.5485917L};
constexpr MeanElement EarthAnomaly{0.9931266L, 99.9973604L};
constexpr MeanElement MarsAnomaly{0.054325L, 53.1666028L};
constexpr MeanElement JupiterAnomaly{0.055175L, 8.4293972L};
constexpr MeanElement SaturnAnomaly{0.88165L, 3.3938722L};
constexpr MeanElement MoonElongation{0.8274L, 1236.8531L};
constexpr MeanElement MoonAnomaly{0.3749L, 1325.5524L};
constexpr MeanElement MoonArgLatitude{0.2591L, 1342.2278L};

// Long-period terms of the longitude: amplitude (arcseconds) * sin(2 pi (c0 + c1 T)).
struct LongPeriod {
  Real amplitude, c0, c1;
};
constexpr LongPeriod LongPeriodTerms[] = {
    {6.4L, 0.6983L, 0.0561L},
    {1.87L, 0.5764L, 0.4174L},
    {0.27L, 0.4189L, 0.3306L},
    {0.2L, 0.3581L, 2.4814L},
};

constexpr Real MeanLongitudeTurns = 0.7859453L;  // mean longitude minus mean anomaly, turns
constexpr Real LongitudeRate = 6191.2L;          // arcseconds per century
constexpr Real LongitudeAcceleration = 1.1L;     // arcseconds per century^2
constexpr Real MeanDistance = 1.0001398L;        // AU
constexpr Real DistanceRate = -0.0000007L;       // AU per century
constexpr Real MicroAU = 0.000001L;

// The frame: multiples -1..7 of the Earth's anomaly, -8..0 of a perturbing planet's.
using SunFrame = SeriesFrame<-1, 7, -8, 0>;
constexpr int OwnTop = 7, OwnMirrors = 1;

// Lowest multiple of each perturber's anomaly that its rows use.
constexpr int VenusLowest = -6, MarsLowest = -8, JupiterLowest = -4, SaturnLowest = -2;

Real Argument(const MeanElement& e, Real T) { return MeanArgument(e.c0, e.c1, T); }

void SunPertVenus(SunFrame& f) {
  SetPertZero(f);
  FillPertDown(f, f.M[2], VenusLowest);
  SumTerms(f, sun_tables::Venus);
}

void SunPertMars(SunFrame& f) {
  FillPertDown(f, f.M[4], MarsLowest);
  SumTerms(f, sun_tables::Mars);
}

void SunPertJupiter(SunFrame& f) {
  FillPertDown(f, f.M[5], JupiterLowest);
  SumTerms(f, sun_tables::Jupiter);
}

void SunPertSaturn(SunFrame& f) {
  FillPertDown(f, f.M[6], SaturnLowest);
  SumTerms(f, sun_tables::Saturn);
}

// The Moon's pull on the Earth: terms in D, D -+ A and D -+ M3, the sums and differences by
// the addition theorem.
void SunPertMoon(SunFrame& f) {
  const math::SinCosPair d = math::SinCos(Argument(MoonElongation, f.T));
  const math::SinCosPair a = math::SinCos(Argument(MoonAnomaly, f.T));
  const Real u = Argument(MoonArgLatitude, f.T);
  Real cDmA, sDmA, cDpA, sDpA, cDmM, sDmM, cDpM, sDpM;
  CosSinSum(d.cos, d.sin, a.cos, -a.sin, cDmA, sDmA);
  CosSinSum(d.cos, d.sin, a.cos, a.sin, cDpA, sDpA);
  CosSinSum(d.cos, d.sin, f.COwn(1), -f.SOwn(1), cDmM, sDmM);
  CosSinSum(d.cos, d.sin, f.COwn(1), f.SOwn(1), cDpM, sDpM);
  f.SumLon += 6.45L * d.sin - 0.42L * sDmA + 0.18L * sDpA + 0.17L * sDmM - 0.06L * sDpM;
  f.SumRad += 30.76L * d.cos - 3.06L * cDmA + 0.85L * cDpA - 0.58L * cDpM + 0.57L * cDmM;
  f.SumLat += 0.576L * math::Sin(u);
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
  for (const LongPeriod& p : LongPeriodTerms) f.SumLon += LongPeriodTerm(p.amplitude, p.c0, p.c1, T);
  L = math::TwoPi * Frac(MeanLongitudeTurns + f.M[3] / SeriesTurn +
                         ((LongitudeRate + LongitudeAcceleration * T) * T + f.SumLon) /
                             ArcsecondsPerTurn);
  R = MeanDistance + DistanceRate * T + f.SumRad * MicroAU;
  B = f.SumLat / ArcsecondsPerDegree * math::DegToRad;
}

}  // namespace umbro::series

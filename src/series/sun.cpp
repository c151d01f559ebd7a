#include "series/sun.h"

#include <cmath>
#include <span>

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
struct LongPeriodTerm {
  Real amplitude, c0, c1;
};
constexpr LongPeriodTerm LongPeriodTerms[] = {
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

constexpr int OwnLow = -1, OwnHigh = 7;   // multiples of the Earth's anomaly
constexpr int PertLow = -8, PertHigh = 0; // multiples of a perturbing planet's anomaly

Real Argument(const MeanElement& e, Real T) { return MeanArgument(e.c0, e.c1, T); }

// The working frame of one SunPosition call.
class SunSeries {
 public:
  explicit SunSeries(Real T) : T_(T) {
    m3_ = Argument(EarthAnomaly, T);
    FillOwnMultiples();
    cPert_[0 - PertLow] = 1;
    sPert_[0 - PertLow] = 0;
  }

  void AddPlanet(const MeanElement& anomaly, int lowestMultiple, std::span<const TermRow> rows) {
    FillPerturberMultiples(Argument(anomaly, T_), lowestMultiple);
    for (const TermRow& row : rows) Term(row);
  }

  void AddMoon() {
    // Sums and differences of D with A and M3 by the addition theorem.
    const math::SinCosPair d = math::SinCos(Argument(MoonElongation, T_));
    const math::SinCosPair a = math::SinCos(Argument(MoonAnomaly, T_));
    const Real u = Argument(MoonArgLatitude, T_);
    Real cDmA, sDmA, cDpA, sDpA, cDmM, sDmM, cDpM, sDpM;
    CosSinSum(d.cos, d.sin, a.cos, -a.sin, cDmA, sDmA);
    CosSinSum(d.cos, d.sin, a.cos, a.sin, cDpA, sDpA);
    CosSinSum(d.cos, d.sin, cOwn(1), -sOwn(1), cDmM, sDmM);
    CosSinSum(d.cos, d.sin, cOwn(1), sOwn(1), cDpM, sDpM);
    sumLon_ += 6.45L * d.sin - 0.42L * sDmA + 0.18L * sDpA + 0.17L * sDmM - 0.06L * sDpM;
    sumRad_ += 30.76L * d.cos - 3.06L * cDmA + 0.85L * cDpA - 0.58L * cDpM + 0.57L * cDmM;
    sumLat_ += 0.576L * math::Sin(u);
  }

  void AddLongPeriod() {
    for (const LongPeriodTerm& t : LongPeriodTerms)
      sumLon_ += t.amplitude * math::Sin(SeriesTurn * (t.c0 + t.c1 * T_));
  }

  void Result(Real& L, Real& B, Real& R) const {
    const Real turns = MeanLongitudeTurns + m3_ / SeriesTurn +
                       ((LongitudeRate + LongitudeAcceleration * T_) * T_ + sumLon_) /
                           ArcsecondsPerTurn;
    L = math::TwoPi * Frac(turns);
    R = MeanDistance + DistanceRate * T_ + sumRad_ * MicroAU;
    B = sumLat_ / ArcsecondsPerDegree * math::DegToRad;
  }

 private:
  Real& cOwn(int k) { return cOwn_[k - OwnLow]; }
  Real& sOwn(int k) { return sOwn_[k - OwnLow]; }
  Real& cPert(int k) { return cPert_[k - PertLow]; }
  Real& sPert(int k) { return sPert_[k - PertLow]; }

  void FillOwnMultiples() {
    cOwn(0) = 1;
    sOwn(0) = 0;
    const math::SinCosPair m3 = math::SinCos(m3_);
    cOwn(1) = m3.cos;
    sOwn(1) = m3.sin;
    cOwn(-1) = cOwn(1);
    sOwn(-1) = -sOwn(1);
    for (int k = 1; k < OwnHigh; ++k)
      CosSinSum(cOwn(k), sOwn(k), cOwn(1), sOwn(1), cOwn(k + 1), sOwn(k + 1));
  }

  void FillPerturberMultiples(Real mp, int lowest) {
    const math::SinCosPair p = math::SinCos(mp);
    cPert(-1) = p.cos;
    sPert(-1) = -p.sin;
    for (int k = -1; k > lowest; --k)
      CosSinSum(cPert(k), sPert(k), cPert(-1), sPert(-1), cPert(k - 1), sPert(k - 1));
  }

  void Term(const TermRow& r) {
    if (r.TPow == 0) {
      CosSinSum(cOwn(r.K1), sOwn(r.K1), cPert(r.K2), sPert(r.K2), cosArg_, sinArg_);
    } else {
      cosArg_ *= T_;
      sinArg_ *= T_;
    }
    sumLon_ += r.LonCos * cosArg_ + r.LonSin * sinArg_;
    sumRad_ += r.RadCos * cosArg_ + r.RadSin * sinArg_;
    sumLat_ += r.LatCos * cosArg_ + r.LatSin * sinArg_;
  }

  Real T_;
  Real m3_ = 0;
  Real sumLon_ = 0, sumRad_ = 0, sumLat_ = 0;
  Real cosArg_ = 0, sinArg_ = 0;
  Real cOwn_[OwnHigh - OwnLow + 1] = {};
  Real sOwn_[OwnHigh - OwnLow + 1] = {};
  Real cPert_[PertHigh - PertLow + 1] = {};
  Real sPert_[PertHigh - PertLow + 1] = {};
};

// Lowest multiple of each perturber's anomaly that its rows use.
constexpr int VenusLowest = -6, MarsLowest = -8, JupiterLowest = -4, SaturnLowest = -2;

}  // namespace

void SunPosition(Real T, Real& L, Real& B, Real& R) {
  SunSeries s(T);
  s.AddPlanet(VenusAnomaly, VenusLowest, sun_tables::Venus);
  s.AddPlanet(MarsAnomaly, MarsLowest, sun_tables::Mars);
  s.AddPlanet(JupiterAnomaly, JupiterLowest, sun_tables::Jupiter);
  s.AddPlanet(SaturnAnomaly, SaturnLowest, sun_tables::Saturn);
  s.AddMoon();
  s.AddLongPeriod();
  s.Result(L, B, R);
}

}  // namespace umbro::series

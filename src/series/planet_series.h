// The layout every planet series shares, and its one evaluation. Each planet's description
// (its anomalies, index ranges, blocks of rows, combination block and assembly constants) is
// generated into <planet>_tables.h; PlanetSeriesPosition sums any of them.
#pragma once

#include <algorithm>
#include <span>
#include <utility>

#include "math/trig.h"
#include "math/vectors.h"
#include "series/series_frame.h"

namespace umbro::series::planets {

using math::Real;

// A mean anomaly 2 pi frac(c0 + c1 T) of planet number `planet` (1 = Mercury .. 9 = Pluto):
// c0 in revolutions, c1 in revolutions per century.
struct MeanAnomaly {
  int planet;
  Real c0, c1;
};

// How a block fills CPert/SPert from its perturbing anomaly Mp.
enum class PertFill {
  Down,          // -1 = (cos Mp, -sin Mp), then downwards to the lowest index
  FromOne,       // +1 = (cos Mp, sin Mp), then from 0 downwards (blocks with K2 = +1)
  TwiceOnly,     // only -2 = (cos 2 Mp, -sin 2 Mp)
  JupiterSaturn  // -4 = 2 M5 - 4 M6, then -5 and -6 by one M6 each
};

// One block of rows: the multiples of the own anomaly times those of one perturbing anomaly.
struct SeriesBlock {
  const char* name;
  std::span<const TermRow> rows;
  int pert;          // planet number of the perturbing anomaly
  PertFill fill;
  int lowest;        // lowest CPert index filled
  bool setsZero;     // sets CPert[0] = 1, SPert[0] = 0 before filling (the others rely on it)
};

// One step of a combination block, at the angle phi + k times the own anomaly (k = the step's
// place): longitude and latitude in arcseconds, radius in the series' unit; the longitude's
// coefficients change by LonCosRate and LonSinRate per century.
struct CombinationStep {
  Real LonCos, LonSin, RadCos, RadSin, LatCos, LatSin, LonCosRate, LonSinRate;
};

// A long-period term in longitude: amplitude (arcseconds) sin(6.283185307 (c0 + c1 T)).
struct LongPeriod {
  Real amplitude, c0, c1;
};

// c0 + c1 T + c2 T^2, T in Julian centuries since J2000.
struct Polynomial {
  Real c0, c1, c2;
};

// A whole planet series.
struct PlanetSeries {
  int own;                            // planet number of the own anomaly
  int ownLo, ownHi, pertLo, pertHi;   // index ranges of COwn/SOwn and CPert/SPert
  std::span<const MeanAnomaly> anomalies;
  std::span<const SeriesBlock> blocks;
  int combinationAngle[10];           // phi = sum of these multiples of M1..M9 (index 0 unused)
  std::span<const CombinationStep> combination;
  std::span<const LongPeriod> longPeriod;
  Polynomial lonOffset;               // arcseconds added to SumLon after the terms
  Real lonC0;                         // mean longitude at J2000 beyond the mean anomaly, turns
  Real lonRate, lonRate2;             // its rate beyond the mean motion, arcseconds per century
  Polynomial rad;                     // AU
  Polynomial lat;                     // arcseconds
  Real latDegrees;                    // a constant latitude in degrees (lat is then zero)
  Real radiusUnit;                    // AU per unit of SumRad
  bool lonInDegrees;                  // L as a fraction of 360 degrees times pi/180
};

// p at T; the terms that are zero are left out (for a constant p, at compile time).
constexpr Real Evaluate(const Polynomial& p, Real T) {
  if (p.c2 != 0) return p.c0 + (p.c1 + p.c2 * T) * T;
  if (p.c1 != 0) return p.c0 + p.c1 * T;
  return p.c0;
}

constexpr bool IsZero(const Polynomial& p) { return p.c0 == 0 && p.c1 == 0 && p.c2 == 0; }

// Whether every row of block b reads only multiples of the perturbing anomaly that its
// filling writes (K2 = 0 rows read none), and the filling goes no lower than the rows reach.
constexpr bool ReadsOnlyFilled(const SeriesBlock& b) {
  for (const TermRow& r : b.rows) {
    const int k = r.K2;
    const bool filled = k == 0 ||
        (b.fill == PertFill::Down && k < 0 && k >= b.lowest) ||
        (b.fill == PertFill::FromOne && k <= 1 && k >= b.lowest) ||
        (b.fill == PertFill::TwiceOnly && k == -2) ||
        (b.fill == PertFill::JupiterSaturn && (k == -1 || (k <= -4 && k >= b.lowest)));
    if (!filled) return false;
  }
  return b.fill == PertFill::TwiceOnly || LowestPert(b.rows) == b.lowest;
}

// The rows of block I of the series S, as SumRows takes them.
template <const PlanetSeries& S, std::size_t I>
struct BlockRows {
  static constexpr std::span<const TermRow> Rows() { return S.blocks[I].rows; }
};

// The angles whose sines and cosines a series takes, all computed at once: the own anomaly
// first, then each block's (one; two for PertFill::JupiterSaturn), the combination block's
// phi, and the long-period terms' angles.
constexpr int AnglesOfBlock(const SeriesBlock& b) {
  return b.fill == PertFill::JupiterSaturn ? 2 : 1;
}
template <const PlanetSeries& S>
constexpr int FirstAngleOfBlock(std::size_t block) {
  int n = 1;
  for (std::size_t i = 0; i < block; ++i) n += AnglesOfBlock(S.blocks[i]);
  return n;
}
template <const PlanetSeries& S>
inline constexpr int CombinationAngleIndex = FirstAngleOfBlock<S>(S.blocks.size());
template <const PlanetSeries& S>
inline constexpr int FirstLongPeriodAngle =
    CombinationAngleIndex<S> + (S.combination.empty() ? 0 : 1);
template <const PlanetSeries& S>
inline constexpr int AngleCount = FirstLongPeriodAngle<S> + static_cast<int>(S.longPeriod.size());

// The sines and cosines of a series' angles, in double.
template <int N>
struct AngleSinCos {
  RowReal sin[N], cos[N];
};

// The angles of block I of the series S (extended precision) at angle[0] (and angle[1]).
template <const PlanetSeries& S, std::size_t I, class Frame>
void BlockAngles(const Frame& f, RowReal* angle) {
  constexpr const SeriesBlock& b = S.blocks[I];
  if constexpr (b.fill == PertFill::Down || b.fill == PertFill::FromOne) {
    angle[0] = ToRow(f.M[b.pert]);
  } else if constexpr (b.fill == PertFill::TwiceOnly) {
    angle[0] = ToRow(2 * f.M[b.pert]);
  } else {
    angle[0] = ToRow(f.M[6]);
    angle[1] = ToRow(2 * f.M[5] - 4 * f.M[6]);
  }
}

template <const PlanetSeries& S, class Frame, std::size_t... I>
void AllBlockAngles(const Frame& f, RowReal* angle, std::index_sequence<I...>) {
  (BlockAngles<S, I>(f, angle + FirstAngleOfBlock<S>(I)), ...);
}

// Fills CPert/SPert for block I of the series S from its angles' sines and cosines (the
// filling is chosen at compile time, so each series only holds the fillings its blocks
// use), then adds the block's rows.
template <const PlanetSeries& S, std::size_t I, class Frame, int N>
void SumBlock(Frame& f, const AngleSinCos<N>& a) {
  constexpr const SeriesBlock& b = S.blocks[I];
  constexpr int k = FirstAngleOfBlock<S>(I);
  if constexpr (b.setsZero) SetPertZero(f);
  if constexpr (b.fill == PertFill::Down) {
    FillPertFromMinusOne(f, a.cos[k], -a.sin[k], b.lowest);
  } else if constexpr (b.fill == PertFill::FromOne) {
    // +1 = (cos, sin), -1 = index 0's angle zero turned back by one anomaly.
    f.CPert(1) = a.cos[k];
    f.SPert(1) = a.sin[k];
    FillPertFromMinusOne(f, a.cos[k], -a.sin[k], b.lowest);
  } else if constexpr (b.fill == PertFill::TwiceOnly) {
    f.CPert(-2) = a.cos[k];
    f.SPert(-2) = -a.sin[k];
  } else {
    f.CPert(-1) = a.cos[k];
    f.SPert(-1) = -a.sin[k];
    RowReal c = a.cos[k + 1], s = a.sin[k + 1];
    for (int m = -4;; --m) {
      f.CPert(m) = c;
      f.SPert(m) = s;
      if (m == b.lowest) break;
      CosSinSum(c, s, f.CPert(-1), f.SPert(-1), c, s);
    }
  }
  static_assert(ReadsOnlyFilled(b), "a row reads a multiple its block does not fill");
  SumRows<BlockRows<S, I>>(f);
}

template <const PlanetSeries& S, class Frame, int N, std::size_t... I>
void SumBlocks(Frame& f, const AngleSinCos<N>& a, std::index_sequence<I...>) {
  (SumBlock<S, I>(f, a), ...);
}

// phi of the combination block: the sum of its multiples of the anomalies, in their order.
template <const PlanetSeries& S, class Frame, int... N>
Real CombinationAngle(const Frame& f, std::integer_sequence<int, N...>) {
  Real phi = 0;
  bool first = true;
  auto add = [&](int k, Real m) {
    if (k == 0) return;
    phi = first ? k * m : phi + k * m;
    first = false;
  };
  (add(S.combinationAngle[N], f.M[N]), ...);
  return phi;
}

// The combination block's sums while its steps are added, in double (as the rows').
struct CombinationSums {
  RowReal lon = 0, rad = 0, lat = 0;
};

// Step I of the combination block, at phi + I own anomalies: (x, y) turn on by one own anomaly
// from the step before. In double: coefficients of at most 30" move by 3e-15".
template <const PlanetSeries& S, std::size_t I, class Frame>
void AddCombinationStep(const Frame& f, RowReal T, RowReal& x, RowReal& y, CombinationSums& sum) {
  constexpr const CombinationStep& c = S.combination[I];
  constexpr auto row = [](Real v) { return static_cast<RowReal>(v); };
  if constexpr (I > 0) CosSinSum(x, y, f.cOwn[1 - S.ownLo], f.sOwn[1 - S.ownLo], x, y);
  if constexpr (c.LonCosRate != 0 || c.LonSinRate != 0)
    sum.lon += (row(c.LonCos) + row(c.LonCosRate) * T) * x +
               (row(c.LonSin) + row(c.LonSinRate) * T) * y;
  else
    AddPair(sum.lon, row(c.LonCos), row(c.LonSin), x, y);
  AddPair(sum.rad, row(c.RadCos), row(c.RadSin), x, y);
  AddPair(sum.lat, row(c.LatCos), row(c.LatSin), x, y);
}

// The combination block: phi (its sine and cosine from the series' angles), then one own
// anomaly further per step, by the addition theorem.
template <const PlanetSeries& S, class Frame, int N, std::size_t... I>
void AddCombination(Frame& f, const AngleSinCos<N>& a, std::index_sequence<I...>) {
  if constexpr (sizeof...(I) > 0) {
    constexpr int k = CombinationAngleIndex<S>;
    RowReal x = a.cos[k], y = a.sin[k];
    CombinationSums sum;
    (AddCombinationStep<S, I>(f, ToRow(f.T), x, y, sum), ...);
    f.SumLon += sum.lon;
    f.SumRad += sum.rad;
    f.SumLat += sum.lat;
  }
}

// L, B (radians) and R (AU) of the series S at T (Julian centuries since J2000), in the
// ecliptic and equinox the series is summed in (of date; Pluto's of 1950). L is not reduced.
// Whether the own anomaly's multiples are filled from the lowest to the highest K1 that the
// rows read, and no further (the combination block turns by the first multiple only).
constexpr bool OwnFilledAsFarAsRead(const PlanetSeries& S) {
  int lo = 0, hi = S.combination.empty() ? 0 : 1;
  for (const SeriesBlock& b : S.blocks) {
    for (const TermRow& r : b.rows) {
      lo = r.K1 < lo ? r.K1 : lo;
      hi = r.K1 > hi ? r.K1 : hi;
    }
  }
  return lo == S.ownLo && hi == S.ownHi;
}

template <const PlanetSeries& S>
void PlanetSeriesPosition(Real T, Real& L, Real& B, Real& R) {
  static_assert(S.latDegrees == 0 || IsZero(S.lat));
  static_assert(OwnFilledAsFarAsRead(S));
  static_assert(S.blocks[0].setsZero, "rows with K2 = 0 read CPert[0], set by the first block");
  SeriesFrame<S.ownLo, S.ownHi, S.pertLo, S.pertHi> f(T);
  for (const MeanAnomaly& a : S.anomalies) f.M[a.planet] = MeanArgument(a.c0, a.c1, T);
  // The angles in extended precision, their sines and cosines in double, all at once.
  constexpr int angles = AngleCount<S>;
  RowReal angle[angles];
  angle[0] = ToRow(f.M[S.own]);
  AllBlockAngles<S>(f, angle, std::make_index_sequence<S.blocks.size()>());
  if constexpr (!S.combination.empty())
    angle[CombinationAngleIndex<S>] =
        ToRow(CombinationAngle<S>(f, std::make_integer_sequence<int, 10>()));
  LongPeriodAngles<S.longPeriod.size()>(S.longPeriod, T, angle + FirstLongPeriodAngle<S>);
  AngleSinCos<angles> a;
  math::SinCosDoubleMany(angle, a.sin, a.cos, angles);
  FillOwnFrom(f, a.cos[0], a.sin[0], S.ownHi, -S.ownLo);
  SumBlocks<S>(f, a, std::make_index_sequence<S.blocks.size()>());
  AddCombination<S>(f, a, std::make_index_sequence<S.combination.size()>());
  f.SumLon += LongPeriodSumOf<S.longPeriod.size()>(S.longPeriod, a.sin + FirstLongPeriodAngle<S>);
  if constexpr (!IsZero(S.lonOffset)) f.SumLon += Evaluate(S.lonOffset, T);
  Real lonArcsec = f.SumLon;
  if constexpr (S.lonRate != 0 || S.lonRate2 != 0)
    lonArcsec = (S.lonRate + S.lonRate2 * T) * T + f.SumLon;
  const Real turns =
      Frac(S.lonC0 + f.M[S.own] * InverseSeriesTurn + lonArcsec * TurnsPerArcsecond);
  constexpr Real DegreesPerTurn = 360;
  L = S.lonInDegrees ? turns * DegreesPerTurn * math::DegToRad : math::TwoPi * turns;
  R = Evaluate(S.rad, T) + f.SumRad * S.radiusUnit;
  if constexpr (S.latDegrees == 0)
    B = (Evaluate(S.lat, T) + f.SumLat) * DegreesPerArcsecond * math::DegToRad;
  else
    B = (f.SumLat * DegreesPerArcsecond + S.latDegrees) * math::DegToRad;
}

}  // namespace umbro::series::planets

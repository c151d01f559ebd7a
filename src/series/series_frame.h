// The machinery the trigonometric series share: the ten-digit turn, mean arguments, the
// addition theorem, the layout of one coefficient row, the working frame of one call with its
// tables of multiples, and the term procedures. Every series call owns its frame, sized to
// its own index ranges.
//
// Precision: the mean arguments, their reduction to a turn and the final assembly of L, B
// and R are extended precision (long double), as is every value a series returns or keeps.
// The sines and cosines of the arguments, the tables of multiples (the addition theorem
// from them), the rows' cosines and sines and the rows' sums are double: on the x87 a row in
// extended precision is bound by ten-byte loads and stores, in double it runs from
// registers. An argument rounded to double is off by at most 4e-16 rad, 3e-15 rad at its
// eighth multiple. A row's coefficient is at most a few thousand arcseconds, so double's 1e-16
// relative error moves a sum by some 1e-12 arcseconds (1e-17 rad), against the series' own
// accuracy of 0.1" to 1". The long-period terms and the combination blocks are rows too:
// their angles are formed in extended precision and rounded to double, their sines and sums
// are double. A series' angles get their sines and cosines all at once, two at a time and
// without a branch on the quadrant (math/trig.h), and the rows of a table are summed two at a
// time (even and odd rows in the two lanes, added at the end), which reorders the sums by
// some 1e-16 of their size.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>
#include <utility>

#include "math/rounding.h"
#include "math/trig.h"
#include "math/vectors.h"

namespace umbro::series {

using math::Real;

// 2 pi to ten digits: the turn used inside the mean arguments of the series.
inline constexpr Real SeriesTurn = 6.283185307L;
inline constexpr Real ArcsecondsPerTurn = 1296000.0L;
inline constexpr Real ArcsecondsPerDegree = 3600.0L;
// Their reciprocals: the assembly multiplies by them (an extended division costs some 15
// cycles; the product is within an ulp of the quotient).
inline constexpr Real InverseSeriesTurn = 1 / SeriesTurn;
inline constexpr Real TurnsPerArcsecond = 1 / ArcsecondsPerTurn;
inline constexpr Real DegreesPerArcsecond = 1 / ArcsecondsPerDegree;

// cos(a + b) and sin(a + b) from the cosines and sines of a and b, in extended precision
// and in the rows' double.
inline void CosSinSum(Real c1, Real s1, Real c2, Real s2, Real& c, Real& s) {
  c = c1 * c2 - s1 * s2;
  s = s1 * c2 + c1 * s2;
}
inline void CosSinSum(double c1, double s1, double c2, double s2, double& c, double& s) {
  c = c1 * c2 - s1 * s2;
  s = s1 * c2 + c1 * s2;
}

// A row's working value: double (see the precision note above).
using RowReal = double;
inline RowReal ToRow(Real x) { return static_cast<RowReal>(x); }

// x - trunc(x): negative for negative x, which the trigonometric functions accept.
inline Real Frac(Real x) { return x - math::Trunc(x); }

// A mean argument 2 pi frac(c0 + c1 T) with the ten-digit turn, c1 in revolutions per
// century; negative T gives a negative fraction (the same angle).
inline Real MeanArgument(Real c0, Real c1, Real T) { return SeriesTurn * Frac(c0 + c1 * T); }

// One row of a series: the argument K1 * own anomaly + K2 * perturbing anomaly, times T^TPow
// (TPow 1 and 2 reuse the argument of the row above), with the cosine and sine coefficients
// of longitude and latitude (arcseconds) and radius (the series' distance unit).
struct TermRow {
  int K1, K2, TPow;
  Real LonCos, LonSin, RadCos, RadSin, LatCos, LatSin;
};

// The working frame of one series call. COwn/SOwn hold cos and sin of k times the own
// anomaly (k = OwnLo..OwnHi), CPert/SPert those of k times the perturbing anomaly of the
// running block (k = PertLo..PertHi), in the rows' double. M[n] is the mean anomaly of
// planet n (1 = Mercury); the sums are extended.
template <int OwnLo, int OwnHi, int PertLo, int PertHi>
struct SeriesFrame {
  static constexpr int OwnLow = OwnLo, PertLow = PertLo;
  explicit SeriesFrame(Real t) : T(t) {}

  Real T;
  Real SumLon = 0;  // arcseconds
  Real SumRad = 0;  // radius unit of the planet
  Real SumLat = 0;  // arcseconds
  RowReal CosArg = 0, SinArg = 0;
  Real M[10] = {};

  RowReal& COwn(int k) { return cOwn[k - OwnLo]; }
  RowReal& SOwn(int k) { return sOwn[k - OwnLo]; }
  RowReal& CPert(int k) { return cPert[k - PertLo]; }
  RowReal& SPert(int k) { return sPert[k - PertLo]; }

  RowReal cOwn[OwnHi - OwnLo + 1], sOwn[OwnHi - OwnLo + 1];
  RowReal cPert[PertHi - PertLo + 1], sPert[PertHi - PertLo + 1];
};

// COwn/SOwn from the own anomaly m: index 0 and 1 directly, upwards to top by the addition
// theorem, with the mirrors for the indexes -1..-mirrors on the way. Each step turns the
// multiple in hand (kept in registers, not read back from the table) by one anomaly.
// FillOwnFrom takes the anomaly's cosine c1 and sine s1.
template <class Frame>
void FillOwnFrom(Frame& f, RowReal c1, RowReal s1, int top, int mirrors) {
  f.COwn(0) = 1;
  f.SOwn(0) = 0;
  RowReal c = c1, s = s1;
  for (int k = 1;; ++k) {
    f.COwn(k) = c;
    f.SOwn(k) = s;
    if (k <= mirrors) {
      f.COwn(-k) = c;
      f.SOwn(-k) = -s;
    }
    if (k == top) break;
    CosSinSum(c, s, c1, s1, c, s);
  }
}

template <class Frame>
void FillOwn(Frame& f, Real m, int top, int mirrors) {
  const math::SinCosPairD own = math::SinCosDouble(ToRow(m));
  FillOwnFrom(f, own.cos, own.sin, top, mirrors);
}

// Index 0 of CPert/SPert: the angle zero. Set by the first block of a planet only.
template <class Frame>
void SetPertZero(Frame& f) {
  f.CPert(0) = 1;
  f.SPert(0) = 0;
}

// CPert/SPert from (c1, s1) = cos, sin of minus one perturbing anomaly at index -1 downwards
// to lowest, each step turning the multiple in hand by -1 anomaly.
template <class Frame>
void FillPertFromMinusOne(Frame& f, RowReal c1, RowReal s1, int lowest) {
  RowReal c = c1, s = s1;
  for (int k = -1;; --k) {
    f.CPert(k) = c;
    f.SPert(k) = s;
    if (k == lowest) break;
    CosSinSum(c, s, c1, s1, c, s);
  }
}

// CPert/SPert at -1 = cos, -sin of the perturbing anomaly mp, then downwards to lowest.
template <class Frame>
void FillPertDown(Frame& f, Real mp, int lowest) {
  const math::SinCosPairD pert = math::SinCosDouble(ToRow(mp));
  FillPertFromMinusOne(f, pert.cos, -pert.sin, lowest);
}

// One term: TPow = 0 forms the argument K1 * own + K2 * perturbing anomaly; TPow > 0
// multiplies the previous row's cosine and sine by T once more. Adds to the three sums.
template <class Frame>
void Term(Frame& f, const TermRow& r) {
  if (r.TPow == 0) {
    CosSinSum(f.COwn(r.K1), f.SOwn(r.K1), f.CPert(r.K2), f.SPert(r.K2), f.CosArg, f.SinArg);
  } else {
    f.CosArg *= f.T;
    f.SinArg *= f.T;
  }
  f.SumLon += ToRow(r.LonCos) * f.CosArg + ToRow(r.LonSin) * f.SinArg;
  f.SumRad += ToRow(r.RadCos) * f.CosArg + ToRow(r.RadSin) * f.SinArg;
  f.SumLat += ToRow(r.LatCos) * f.CosArg + ToRow(r.LatSin) * f.SinArg;
}

// sum += c x + s y for a pair (c, s) of the constant tables; zero coefficients are left out.
// Called with compile-time constants, so the optimiser drops the tests and the zero terms;
// adding a zero product would not change the sum, so the result is that of the full row.
template <class F>
inline void AddPair(F& sum, F c, F s, F x, F y) {
  if (c != 0 && s != 0)
    sum += c * x + s * y;
  else if (c != 0)
    sum += c * x;
  else if (s != 0)
    sum += s * y;
}

// c times scale, rounded to the whole number it stands for.
constexpr Real Scaled(Real c, long long scale) {
  const Real x = c * scale;
  return static_cast<Real>(static_cast<long long>(x < 0 ? x - 0.5L : x + 0.5L));
}

// Whether c times scale is a whole number (c given to at most that many decimals).
constexpr bool WholeWhenScaled(Real c, long long scale) {
  const Real d = c * scale - Scaled(c, scale);
  return d < 1e-6L && d > -1e-6L;
}

// The smallest power of ten (up to 10^4) that makes every coefficient of the rows a whole
// number; 0 if there is none.
constexpr long long DecimalScale(std::span<const TermRow> rows) {
  for (long long scale = 1; scale <= 10000; scale *= 10) {
    bool whole = true;
    for (const TermRow& r : rows) {
      for (Real c : {r.LonCos, r.LonSin, r.RadCos, r.RadSin, r.LatCos, r.LatSin})
        whole = whole && WholeWhenScaled(c, scale);
    }
    if (whole) return scale;
  }
  return 0;
}

// One row as the summing loop reads it: the places of its multiples in the frame's tables,
// whether it reuses the argument of the row above (times T once more), and its six
// coefficients as whole multiples of the table's last decimal (exact in double, read without
// a conversion).
struct PackedRow {
  int own, pert;
  bool poisson;
  RowReal lonCos, lonSin, radCos, radSin, latCos, latSin;
};

// The rows of Source packed for a frame whose tables start at ownLo and pertLo.
template <class Source, int ownLo, int pertLo>
constexpr std::array<PackedRow, Source::Rows().size()> Packed() {
  constexpr std::span<const TermRow> Rows = Source::Rows();
  constexpr long long scale = DecimalScale(Rows);
  static_assert(scale > 0, "coefficients with more than four decimals");
  std::array<PackedRow, Source::Rows().size()> packed{};
  auto whole = [](Real c) {
    const Real n = Scaled(c, scale);
    if (n > INT32_MAX || n < INT32_MIN) throw "a coefficient too large for its packed row";
    return static_cast<RowReal>(static_cast<std::int32_t>(n));
  };
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    const TermRow& r = Rows[i];
    packed[i] = {r.K1 - ownLo,      r.K2 - pertLo,     r.TPow != 0,
                 whole(r.LonCos),   whole(r.LonSin),   whole(r.RadCos),
                 whole(r.RadSin),   whole(r.LatCos),   whole(r.LatSin)};
  }
  return packed;
}

// Term for every row of the constant table Source::Rows(), top to bottom: the same products in the
// same order, in double, on the coefficients in whole multiples of the table's last decimal
// (exact in double); the table's sums are scaled back and added to the frame's extended sums
// once. A loop, not unrolled.
template <class Source, class Frame>
void SumRowsOneByOne(Frame& f) {
  static constexpr auto rows = Packed<Source, Frame::OwnLow, Frame::PertLow>();
  constexpr Real unit = 1.0L / DecimalScale(Source::Rows());
  const RowReal T = ToRow(f.T);
  RowReal lon = 0, rad = 0, lat = 0, c = f.CosArg, s = f.SinArg;
#pragma GCC unroll 1
  for (const PackedRow& r : rows) {
    if (r.poisson) {
      c *= T;
      s *= T;
    } else {
      CosSinSum(f.cOwn[r.own], f.sOwn[r.own], f.cPert[r.pert], f.sPert[r.pert], c, s);
    }
    lon += r.lonCos * c + r.lonSin * s;
    rad += r.radCos * c + r.radSin * s;
    lat += r.latCos * c + r.latSin * s;
  }
  f.SumLon += Real{lon} * unit;
  f.SumRad += Real{rad} * unit;
  f.SumLat += Real{lat} * unit;
  f.CosArg = c;
  f.SinArg = s;
}

// Tables of at least this many rows are summed two rows at a time (SumRows); shorter ones
// row by row, where the pairs' set-up and final sums would cost more than they save.
inline constexpr std::size_t PairedRowsFrom = 6;

// Two rows side by side, as the summing loop reads them: for each of the two, the places of
// the multiples of its argument in the frame's tables (a Poisson row: those of the row it
// reuses, whose argument it recomputes), the power of T it carries, and its six coefficients
// as whole multiples of the table's last decimal (exact in double, read without a
// conversion). Coefficient c of the rows is in coefficient[c][0] and [c][1].
struct PackedPair {
  int own[2], pert[2], power[2];
  RowReal coefficient[6][2];  // lonCos, lonSin, radCos, radSin, latCos, latSin
};

// A constant table of rows as a template argument: Source::Rows() gives it. (A block of a
// series names its rows through a source of its own: clang takes no member of a constant
// as a template argument.)
template <const auto& Table>
struct TableRows {
  static constexpr std::span<const TermRow> Rows() { return Table; }
};

// The highest power of T a table's rows carry (a chain of Poisson rows counts up by one a row).
constexpr int HighestPower(std::span<const TermRow> rows) {
  int power = 0, highest = 0;
  for (const TermRow& r : rows) {
    power = r.TPow == 0 ? 0 : power + 1;
    highest = power > highest ? power : highest;
  }
  return highest;
}

// The rows of Source in pairs for a frame whose tables start at ownLo and pertLo, the last
// pair of an odd count filled up by a row of zero coefficients on the argument of the row
// beside it (an entry the frame fills: an unset one may hold a NaN that zero times keeps).
template <class Source, int ownLo, int pertLo>
constexpr std::array<PackedPair, (Source::Rows().size() + 1) / 2> PackedPairs() {
  constexpr std::span<const TermRow> Rows = Source::Rows();
  constexpr long long scale = DecimalScale(Rows);
  static_assert(scale > 0, "coefficients with more than four decimals");
  static_assert(Rows.empty() || Rows[0].TPow == 0, "a table starts with a row of its own");
  std::array<PackedPair, (Rows.size() + 1) / 2> pairs{};
  auto whole = [](Real c) {
    const Real n = Scaled(c, scale);
    if (n > INT32_MAX || n < INT32_MIN) throw "a coefficient too large for its packed row";
    return static_cast<RowReal>(static_cast<std::int32_t>(n));
  };
  int baseOwn = 0, basePert = 0, power = 0;
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    const TermRow& r = Rows[i];
    if (r.TPow == 0) {
      baseOwn = r.K1 - ownLo;
      basePert = r.K2 - pertLo;
      power = 0;
    } else {
      ++power;
    }
    PackedPair& p = pairs[i / 2];
    const std::size_t lane = i % 2;
    p.own[lane] = baseOwn;
    p.pert[lane] = basePert;
    p.power[lane] = power;
    const Real c[6] = {r.LonCos, r.LonSin, r.RadCos, r.RadSin, r.LatCos, r.LatSin};
    for (int k = 0; k < 6; ++k) p.coefficient[k][lane] = whole(c[k]);
  }
  if (Rows.size() % 2 == 1) {  // the missing second row: the first's places, no coefficients
    PackedPair& p = pairs.back();
    p.own[1] = p.own[0];
    p.pert[1] = p.pert[0];
    p.power[1] = p.power[0];
  }
  return pairs;
}

// Term for every row of the constant table Source::Rows(), two rows at a time (the even rows
// in one lane, the odd rows in the other, each lane with sums of its own, added at the end):
// the same products as Term, in double, on the coefficients in whole multiples of the
// table's last decimal (exact in double); a Poisson row recomputes its base row's argument
// (the same value) and multiplies it by its power of T. The table's sums are scaled back
// and added to the frame's extended sums once. A loop, not unrolled.
template <class Source, class Frame>
void SumRows(Frame& f) {
  using math::detail::Double2;
  if constexpr (Source::Rows().size() < PairedRowsFrom) {
    SumRowsOneByOne<Source>(f);
  } else {
    static constexpr auto pairs = PackedPairs<Source, Frame::OwnLow, Frame::PertLow>();
    constexpr std::size_t rowCount = Source::Rows().size();
    constexpr int highestPower = HighestPower(Source::Rows());
    constexpr Real unit = 1.0L / DecimalScale(Source::Rows());
    const RowReal T = ToRow(f.T);
    RowReal powers[highestPower + 1];
    powers[0] = 1;
    for (int k = 1; k <= highestPower; ++k) powers[k] = powers[k - 1] * T;
    auto load = [](const RowReal (&pair)[2]) {
      Double2 v;
      std::memcpy(&v, pair, sizeof v);
      return v;
    };
    Double2 lon = {0, 0}, rad = {0, 0}, lat = {0, 0}, c = {1, 1}, s = {0, 0};
#pragma GCC unroll 1
    for (const PackedPair& p : pairs) {
      const Double2 cOwn = {f.cOwn[p.own[0]], f.cOwn[p.own[1]]};
      const Double2 sOwn = {f.sOwn[p.own[0]], f.sOwn[p.own[1]]};
      const Double2 cPert = {f.cPert[p.pert[0]], f.cPert[p.pert[1]]};
      const Double2 sPert = {f.sPert[p.pert[0]], f.sPert[p.pert[1]]};
      c = cOwn * cPert - sOwn * sPert;
      s = sOwn * cPert + cOwn * sPert;
      if constexpr (highestPower > 0) {
        const Double2 t = {powers[p.power[0]], powers[p.power[1]]};
        c *= t;
        s *= t;
      }
      lon += load(p.coefficient[0]) * c + load(p.coefficient[1]) * s;
      rad += load(p.coefficient[2]) * c + load(p.coefficient[3]) * s;
      lat += load(p.coefficient[4]) * c + load(p.coefficient[5]) * s;
    }
    f.SumLon += Real{lon[0] + lon[1]} * unit;
    f.SumRad += Real{rad[0] + rad[1]} * unit;
    f.SumLat += Real{lat[0] + lat[1]} * unit;
    // The argument of the last row, as Term leaves it.
    constexpr int last = rowCount % 2 == 1 ? 0 : 1;
    f.CosArg = c[last];
    f.SinArg = s[last];
  }
}

// The lowest K2 and highest K1 that the rows of a table read.
constexpr int LowestPert(std::span<const TermRow> rows) {
  int k = 0;
  for (const TermRow& r : rows) k = r.K2 < k ? r.K2 : k;
  return k;
}
constexpr int HighestOwn(std::span<const TermRow> rows) {
  int k = 0;
  for (const TermRow& r : rows) k = r.K1 > k ? r.K1 : k;
  return k;
}

// Long-period terms a sin(6.283185307 (c0 + c1 T)) in arcseconds (terms[i] has amplitude,
// c0, c1); the arguments are not reduced. Each angle in extended precision, then rounded to
// double (an angle of at most a few hundred radians moves by 1e-14 rad), the sines all at
// once and the sum in double, as a row's (amplitudes of a few arcseconds).
// LongPeriodAngles writes the N angles, LongPeriodSumOf sums the terms from their sines.
template <std::size_t N, class Terms>
void LongPeriodAngles(const Terms& terms, Real T, RowReal* angle) {
  for (std::size_t i = 0; i < N; ++i)
    angle[i] = ToRow(SeriesTurn * (terms[i].c0 + terms[i].c1 * T));
}
template <std::size_t N, class Terms>
Real LongPeriodSumOf(const Terms& terms, const RowReal* sine) {
  RowReal sum = 0;
  for (std::size_t i = 0; i < N; ++i) sum += ToRow(terms[i].amplitude) * sine[i];
  return sum;
}
template <std::size_t N, class Terms>
Real LongPeriodSum(const Terms& terms, Real T) {
  if constexpr (N == 0) {
    return 0;
  } else {
    RowReal angle[N], sine[N];
    LongPeriodAngles<N>(terms, T, angle);
    math::SinDoubleMany(angle, sine, N);
    return LongPeriodSumOf<N>(terms, sine);
  }
}

}  // namespace umbro::series

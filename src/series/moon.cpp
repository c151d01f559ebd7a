// The Moon's series: arguments, tables of multiples, term sums and the assembly of L, B, R.
// The arguments and the assembly are extended precision; the long-period corrections and the
// planetary terms are sums in double of sines in double (their turns reduced in extended
// precision), and the position routine sums the solar and latitude rows in double, on tables
// of multiples built in double from the arguments' double sines and cosines (as the other
// series do: series_frame.h). Coefficients of up to 22640" with double's 1e-16 move the sums
// by some 1e-11" (5e-17 rad). The frame's own tables (MoonArguments) stay extended.
#include "series/moon.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "series/moon_fixed_tables.h"
#include "series/moon_tables.h"
#include "math/rounding.h"
#include "math/trig.h"
#include "series/series_frame.h"

namespace umbro::series {
namespace {

constexpr Real FullTurn = math::TwoPi;             // the final turn of the longitude
constexpr Real ArcsecToRadian = math::Pi / 180 / 3600;
// The theory's own radian in arcseconds and turn, as factors: the arguments and the assembly
// multiply by these reciprocals (an extended division costs some 15 cycles; the product is
// within an ulp of the quotient).
constexpr Real RadiansPerMoonArcsec = 1 / MoonArcsecPerRadian;
constexpr Real InverseMoonTurn = 1 / MoonTurn;
constexpr Real ArcsecPerRadianPerEarthRadiiPerAU = MoonArcsecPerRadian / MoonEarthRadiiPerAU;
static_assert(*std::max_element(std::begin(MoonHighestMultiple), std::end(MoonHighestMultiple)) ==
              MoonMaxMultiple);

inline Real Revolutions(const MoonTurnPolynomial& p, Real T, Real T2) {
  return p.c0 + p.c1 * T + p.c2 * T2;
}

inline Real ArgLatFactor(Real DIncl) { return ArgLatFactor0 + ArgLatFactorPerDIncl * DIncl; }

// The tables of multiples CMul, SMul (layout as the frame's, element type F) of the
// frame's arguments l, l', F, D with their factors: cosSin gives cos and sin of an argument
// in F. Multiple k and its mirror -k, turning the multiple in hand (kept in registers, not
// read back from the tables) by one scaled argument per step.
template <class F, class CosSin>
void FillMultiples(const MoonFrame& frame, F (&CMul)[2 * MoonMaxMultiple + 1][4],
                   F (&SMul)[2 * MoonMaxMultiple + 1][4], CosSin cosSin) {
  const Real angle[4] = {frame.MoonAnom, frame.SunAnom, frame.ArgLat, frame.Elong};
  const Real factor[4] = {MoonAnomFactor, SunAnomFactor0 + SunAnomFactorRate * frame.T,
                          ArgLatFactor(frame.DIncl), 1};
  constexpr int zero = MoonMaxMultiple;  // row of k = 0
  for (int j = 0; j < 4; ++j) {
    CMul[zero][j] = 1;
    SMul[zero][j] = 0;
    const auto [c1, s1] = cosSin(angle[j]);
    const F fj = static_cast<F>(factor[j]);
    const F c = fj * c1, s = fj * s1;
    F ck = c, sk = s;
    for (int k = 1;; ++k) {
      CMul[zero + k][j] = CMul[zero - k][j] = ck;
      SMul[zero + k][j] = sk;
      SMul[zero - k][j] = -sk;
      if (k == MoonHighestMultiple[j]) break;
      CosSinSum(ck, sk, c, s, ck, sk);
    }
  }
}

// The tables of multiples of a frame in the rows' double.
struct RowMultiples {
  RowReal CMul[2 * MoonMaxMultiple + 1][4];
  RowReal SMul[2 * MoonMaxMultiple + 1][4];
};

// The filled part of the frame's tables, rounded to double.
RowMultiples RowMultiplesOf(const MoonFrame& frame) {
  RowMultiples m;
  for (int k = -MoonMaxMultiple; k <= MoonMaxMultiple; ++k)
    for (int j = 0; j < 4; ++j) {
      const bool filled = k <= MoonHighestMultiple[j] && -k <= MoonHighestMultiple[j];
      m.CMul[MoonMaxMultiple + k][j] = filled ? ToRow(frame.CMul[MoonMaxMultiple + k][j]) : 0;
      m.SMul[MoonMaxMultiple + k][j] = filled ? ToRow(frame.SMul[MoonMaxMultiple + k][j]) : 0;
    }
  return m;
}

// The tables of multiples in double directly from the frame's arguments (their sines and
// cosines in double), as MoonPosition sums them.
RowMultiples RowMultiplesFromArguments(const MoonFrame& frame) {
  RowMultiples m;
  FillMultiples(frame, m.CMul, m.SMul, [](Real a) {
    const math::SinCosPairD sc = math::SinCosDouble(ToRow(a));
    return std::pair<RowReal, RowReal>{sc.cos, sc.sin};
  });
  return m;
}

// One step of MoonArgTerm for a multiple K of argument J known at compile time: nothing for
// K = 0, else (X, Y) times the table entry.
template <int J, int K>
inline void MultiplyByMultiple(const RowMultiples& m, RowReal& X, RowReal& Y) {
  if constexpr (K != 0)
    CosSinSum(X, Y, m.CMul[MoonMaxMultiple + K][J], m.SMul[MoonMaxMultiple + K][J], X, Y);
}

// Whether every multiple of a row lies within the part of the tables MoonArguments fills.
constexpr bool WithinFilled(const int (&index)[4]) {
  for (int j = 0; j < 4; ++j)
    if (index[j] > MoonHighestMultiple[j] || -index[j] > MoonHighestMultiple[j]) return false;
  return true;
}

// MoonArgTerm for a row whose multiples are known at compile time: the same products, without
// the run-time tests of the indexes (the tables are constant, so every row's steps are fixed).
template <int P, int Q, int R, int S>
inline void FixedArgTerm(const RowMultiples& frame, RowReal& X, RowReal& Y) {
  constexpr int index[4] = {P, Q, R, S};
  static_assert(WithinFilled(index), "a row reads a multiple MoonArguments does not fill");
  constexpr int first = P != 0 ? 0 : Q != 0 ? 1 : R != 0 ? 2 : 3;
  X = frame.CMul[MoonMaxMultiple + index[first]][first];
  Y = frame.SMul[MoonMaxMultiple + index[first]][first];
  if constexpr (first < 1) MultiplyByMultiple<1, Q>(frame, X, Y);
  if constexpr (first < 2) MultiplyByMultiple<2, R>(frame, X, Y);
  if constexpr (first < 3) MultiplyByMultiple<3, S>(frame, X, Y);
}

// The smallest power of ten (up to 10^4) that makes every value of a column of a table a
// whole number; 0 if there is none.
template <class Rows, class Column>
constexpr long long ColumnScale(const Rows& rows, Column column) {
  for (long long scale = 1; scale <= 10000; scale *= 10) {
    bool whole = true;
    for (const auto& row : rows) whole = whole && WholeWhenScaled(column(row), scale);
    if (whole) return scale;
  }
  return 0;
}

// The scales of the four columns of a solar table: its coefficients enter as whole numbers
// (loaded from four or eight bytes instead of ten), and each sum is scaled back once.
struct SolarScales {
  long long lon, argLat, incl, par;
};
template <const auto& Rows>
constexpr SolarScales ScalesOf() {
  return {ColumnScale(Rows, [](const MoonSolarRow& r) { return r.cLon; }),
          ColumnScale(Rows, [](const MoonSolarRow& r) { return r.cArgLat; }),
          ColumnScale(Rows, [](const MoonSolarRow& r) { return r.cIncl; }),
          ColumnScale(Rows, [](const MoonSolarRow& r) { return r.cPar; })};
}

// The four solar sums of one table while its rows are added, in their columns' scaled units
// (kept in registers, not in the frame).
struct SolarSums {
  RowReal lon, argLat, incl, parallax;
};

// AccumulateSolarTerm for row I of a constant table, on the scaled coefficients (whole
// numbers, exact in double).
template <const auto& Rows, std::size_t I, SolarScales Scale>
inline void AddSolarRow(const RowMultiples& m, SolarSums& sums) {
  constexpr MoonSolarRow row = Rows[I];
  constexpr RowReal lon = static_cast<RowReal>(Scaled(row.cLon, Scale.lon));
  constexpr RowReal argLat = static_cast<RowReal>(Scaled(row.cArgLat, Scale.argLat));
  constexpr RowReal incl = static_cast<RowReal>(Scaled(row.cIncl, Scale.incl));
  constexpr RowReal par = static_cast<RowReal>(Scaled(row.cPar, Scale.par));
  RowReal X, Y;
  FixedArgTerm<row.p, row.q, row.r, row.s>(m, X, Y);
  sums.lon += lon * Y;
  sums.argLat += argLat * Y;
  sums.incl += incl * X;
  sums.parallax += par * X;
}

// Adds all rows of a solar table, top to bottom.
template <const auto& Rows, std::size_t... I>
void AddSolarRows(MoonFrame& frame, const RowMultiples& m, std::index_sequence<I...>) {
  constexpr SolarScales scale = ScalesOf<Rows>();
  static_assert(scale.lon && scale.argLat && scale.incl && scale.par,
                "coefficients with more than four decimals");
  SolarSums sums{0, 0, 0, 0};
  (AddSolarRow<Rows, I, scale>(m, sums), ...);
  frame.MoonSumLon += Real{sums.lon} * (1.0L / scale.lon);
  frame.MoonSumArgLat += Real{sums.argLat} * (1.0L / scale.argLat);
  frame.MoonSumIncl += Real{sums.incl} * (1.0L / scale.incl);
  frame.MoonParallax += Real{sums.parallax} * (1.0L / scale.par);
}

template <const auto& Rows>
void AddSolarTable(MoonFrame& frame, const RowMultiples& m) {
  AddSolarRows<Rows>(frame, m, std::make_index_sequence<Rows.size()>());
}

// AddLatitudeTerm for all rows of the constant latitude table.
template <std::size_t... I>
Real LatitudeSum(const RowMultiples& m, std::index_sequence<I...>) {
  RowReal sum = 0;
  auto add = [&]<std::size_t K>() {
    constexpr MoonLatitudeRow row = MoonLatitudeRows[K];
    RowReal X, Y;
    FixedArgTerm<row.p, row.q, row.r, row.s>(m, X, Y);
    sum += static_cast<RowReal>(row.c) * Y;
  };
  (add.template operator()<I>(), ...);
  return sum;
}

Real LatitudeSum(const RowMultiples& m) {
  return LatitudeSum(m, std::make_index_sequence<MoonLatitudeRows.size()>());
}

}  // namespace

Real FracPositive(Real x) {
  const Real f = x - math::Trunc(x);
  return f < 0 ? f + 1 : f;
}

Real SineOfTurns(Real x) { return math::Sin(MoonTurn * FracPositive(x)); }

namespace {

// The theory's turn in double, for the angles of the long-period and planetary terms.
constexpr double MoonTurnD = static_cast<double>(MoonTurn);

// sin(MoonTurn FracPositive(x)) for the N arguments x = c0 + c1 T of a table (argOf gives a
// row's MoonTurnPolynomial): each argument and its reduction to a fraction of a turn in
// extended precision (x less its floor, exact), the fraction rounded to double (within 6e-17
// of a turn), the angle and its sine in double (all N at once, two at a time). For terms of
// at most 90": 1e-15 rad of angle is 5e-19 rad of result.
template <std::size_t N, class Row, class ArgOf>
void SinesOfTurns(const std::array<Row, N>& rows, ArgOf argOf, Real T, RowReal (&sines)[N]) {
  RowReal angle[N];
  for (std::size_t i = 0; i < N; ++i) {
    const MoonTurnPolynomial& p = argOf(rows[i]);
    const Real x = p.c0 + p.c1 * T;
    angle[i] = MoonTurnD * ToRow(x - math::Floor(x));
  }
  math::SinDoubleMany(angle, sines, N);
}

constexpr auto ArgumentItself = [](const MoonTurnPolynomial& p) -> const MoonTurnPolynomial& {
  return p;
};
constexpr auto ArgumentOfTerm = [](const MoonSineTerm& t) -> const MoonTurnPolynomial& {
  return t.arg;
};

// The amplitudes of a table of sine terms, and those of the long-period corrections, in
// double (as the rows' coefficients).
template <std::size_t N>
constexpr std::array<RowReal, N> AmplitudesOf(const std::array<MoonSineTerm, N>& terms) {
  std::array<RowReal, N> a{};
  for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<RowReal>(terms[i].amplitude);
  return a;
}
constexpr auto LongPeriodAmplitudesD = [] {
  std::array<std::array<RowReal, MoonLongPeriodArgs.size()>, 4> a{};
  for (std::size_t c = 0; c < 4; ++c)
    for (std::size_t i = 0; i < MoonLongPeriodArgs.size(); ++i)
      a[c][i] = static_cast<RowReal>(MoonLongPeriodAmplitudes[c][i]);
  return a;
}();
constexpr auto InclinationAmplitudesD = AmplitudesOf(MoonInclinationTerms);
constexpr auto PlanetaryAmplitudesD = AmplitudesOf(MoonPlanetaryRows);

}  // namespace

// The corrections are sums of a few terms of at most 90" (and 3e-6 for DIncl): summed in
// double, as rows, they move by some 1e-14" (5e-20 rad).
void MoonLongPeriod(Real T, Real& DMeanLon, Real& DMoonAnom, Real& DSunAnom, Real& DArgLat,
                    Real& DElong, Real& DIncl) {
  RowReal sines[MoonLongPeriodArgs.size()];
  SinesOfTurns(MoonLongPeriodArgs, ArgumentItself, T, sines);
  Real* const corrections[4] = {&DMeanLon, &DMoonAnom, &DSunAnom, &DArgLat};
  for (int c = 0; c < 4; ++c) {
    RowReal sum = 0;
    for (std::size_t i = 0; i < MoonLongPeriodArgs.size(); ++i)
      sum += LongPeriodAmplitudesD[c][i] * sines[i];
    *corrections[c] = sum;
  }
  DElong = DMeanLon - DSunAnom;
  RowReal inclination[MoonInclinationTerms.size()];
  SinesOfTurns(MoonInclinationTerms, ArgumentOfTerm, T, inclination);
  RowReal incl = 0;
  for (std::size_t i = 0; i < MoonInclinationTerms.size(); ++i)
    incl += InclinationAmplitudesD[i] * inclination[i];
  DIncl = incl;
}

namespace {
// MoonArguments without the frame's tables of multiples.
void MoonArgumentsOnly(MoonFrame& frame) {
  frame.MoonSumLon = frame.MoonSumArgLat = frame.MoonSumIncl = 0;
  frame.MoonParallax = MoonParallaxStart;
  MoonLongPeriod(frame.T, frame.DMeanLon, frame.DMoonAnom, frame.DSunAnom, frame.DArgLat,
                 frame.DElong, frame.DIncl);
  const Real T = frame.T, T2 = T * T;
  const Real corrections[5] = {frame.DMeanLon, frame.DMoonAnom, frame.DSunAnom, frame.DArgLat,
                               frame.DElong};
  Real* const arguments[5] = {&frame.MeanLon, &frame.MoonAnom, &frame.SunAnom, &frame.ArgLat,
                              &frame.Elong};
  for (int i = 0; i < 5; ++i)
    *arguments[i] = MoonTurn * FracPositive(Revolutions(MoonMeanArgumentRows[i], T, T2)) +
                    corrections[i] * RadiansPerMoonArcsec;
}
}  // namespace

void MoonArguments(MoonFrame& frame) {
  MoonArgumentsOnly(frame);

  FillMultiples(frame, frame.CMul, frame.SMul, [](Real a) {
    const math::SinCosPair sc = math::SinCos(a);
    return std::pair<Real, Real>{sc.cos, sc.sin};
  });
}

void MoonArgTerm(const MoonFrame& frame, int p, int q, int r, int s, Real& X, Real& Y) {
  // Starting from (1, 0), the first step only copies the first non-zero multiple's entries.
  const int index[4] = {p, q, r, s};
  int j = 0;
  while (j < 4 && index[j] == 0) ++j;
  if (j == 4) {
    X = 1;
    Y = 0;
    return;
  }
  X = frame.CMul[MoonMaxMultiple + index[j]][j];
  Y = frame.SMul[MoonMaxMultiple + index[j]][j];
  for (++j; j < 4; ++j) {
    if (index[j] == 0) continue;
    const int k = MoonMaxMultiple + index[j];
    CosSinSum(X, Y, frame.CMul[k][j], frame.SMul[k][j], X, Y);
  }
}

void AccumulateSolarTerm(MoonFrame& frame, Real cLon, Real cArgLat, Real cIncl, Real cPar, int p,
                         int q, int r, int s) {
  Real X, Y;
  MoonArgTerm(frame, p, q, r, s, X, Y);
  frame.MoonSumLon += cLon * Y;
  frame.MoonSumArgLat += cArgLat * Y;
  frame.MoonSumIncl += cIncl * X;
  frame.MoonParallax += cPar * X;
}

void AddLatitudeTerm(MoonFrame& frame, Real c, int p, int q, int r, int s) {
  Real X, Y;
  MoonArgTerm(frame, p, q, r, s, X, Y);
  frame.MoonSumLat += c * Y;
}

void MoonSolarTerms1(MoonFrame& frame) {
  AddSolarTable<MoonSolarRows1>(frame, RowMultiplesOf(frame));
}
void MoonSolarTerms2(MoonFrame& frame) {
  AddSolarTable<MoonSolarRows2>(frame, RowMultiplesOf(frame));
}
void MoonSolarTerms3(MoonFrame& frame) {
  AddSolarTable<MoonSolarRows3>(frame, RowMultiplesOf(frame));
}

void MoonLatitudeTerms(MoonFrame& frame) { frame.MoonSumLat = LatitudeSum(RowMultiplesOf(frame)); }

// The eleven planetary terms are rows in longitude: their sines and sum in double.
void MoonPlanetaryTerms(MoonFrame& frame) {
  RowReal sines[MoonPlanetaryRows.size()];
  SinesOfTurns(MoonPlanetaryRows, ArgumentOfTerm, frame.T, sines);
  RowReal sum = 0;
  for (std::size_t i = 0; i < MoonPlanetaryRows.size(); ++i)
    sum += PlanetaryAmplitudesD[i] * sines[i];
  frame.MoonSumLon += sum;
}

void MoonPosition(Real T, Real& L, Real& B, Real& R) {
  MoonFrame frame;
  frame.T = T;
  MoonArgumentsOnly(frame);
  const RowMultiples m = RowMultiplesFromArguments(frame);
  AddSolarTable<MoonSolarRows1>(frame, m);
  AddSolarTable<MoonSolarRows2>(frame, m);
  AddSolarTable<MoonSolarRows3>(frame, m);
  frame.MoonSumLat = LatitudeSum(m);
  MoonPlanetaryTerms(frame);

  L = FullTurn *
      FracPositive((frame.MeanLon + frame.MoonSumLon * RadiansPerMoonArcsec) * InverseMoonTurn);
  const Real S = frame.ArgLat + frame.MoonSumArgLat * RadiansPerMoonArcsec;
  const Real sinS = math::Sin(S);
  const Real sin3S = sinS * (3 - 4 * sinS * sinS);  // the triple angle, within 1e-18
  B = ((MoonLatitudeAmplitude + frame.MoonSumIncl) * ArgLatFactor(frame.DIncl) * sinS +
       MoonLatitudeThirdHarmonic * sin3S + frame.MoonSumLat) *
      ArcsecToRadian;
  frame.MoonParallax *= MoonParallaxFactor;
  R = ArcsecPerRadianPerEarthRadiiPerAU / frame.MoonParallax;
}

}  // namespace umbro::series

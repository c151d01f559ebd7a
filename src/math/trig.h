// Sine, cosine and arc tangent in extended precision for the hot paths of the ephemeris,
// several times faster than the library's portable long double routines. Sine and cosine
// come from one reduction and two short polynomials; the arc tangent is the x87
// instruction where there is one. Absolute error below 1e-18 for the arguments the series
// use (a few hundred radians at most); huge arguments go to the library.
//
// Where long double is the x87 80-bit type (64-bit significand) the quadrant is read from
// the significand's low byte; elsewhere (IEEE binary128 in WebAssembly, or long double =
// double) a portable path rounds and converts instead.
#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstring>

namespace umbro::math {

struct SinCosPair {
  long double sin, cos;
};

namespace detail {

// Cody-Waite reduction by pi/2 in three parts: PiOver2High and PiOver2Mid carry 32 bits
// each, so k * part is exact for |k| < 2^32.
inline constexpr long double PiOver2High = 0xc90fdaa200000000p-63L;
inline constexpr long double PiOver2Mid = 0x85a308d300000000p-97L;
inline constexpr long double PiOver2Low = 0x98cc51701b839a25p-132L;
inline constexpr long double TwoOverPi = 0xa2f9836e4e44152ap-64L;
#if LDBL_MANT_DIG == 64
#define UMBRO_X87_LONG_DOUBLE 1
// Adding 1.5 * 2^63 to a long double (64-bit significand) rounds it to an integer.
inline constexpr long double RoundingShift = 0xc000000000000000p0L;
#endif
// Beyond this the three-part reduction loses digits: the library takes over.
inline constexpr long double ReductionLimit = 1e9L;

// Taylor coefficients (-1)^n / (2n+1)! and (-1)^n / (2n)!; on |r| <= pi/4 the first term
// left out is below 2e-25.
inline constexpr long double Factorial(int n) { return n <= 1 ? 1.0L : n * Factorial(n - 1); }
inline constexpr long double SinCoefficient(int n) {
  return (n % 2 ? -1.0L : 1.0L) / Factorial(2 * n + 1);
}
inline constexpr long double CosCoefficient(int n) {
  return (n % 2 ? -1.0L : 1.0L) / Factorial(2 * n);
}
inline constexpr int SinTerms = 11;  // up to r^21
inline constexpr int CosTerms = 11;  // up to r^20
template <int N, long double (*Coefficient)(int)>
inline constexpr std::array<long double, N> CoefficientTable = [] {
  std::array<long double, N> t{};
  for (int n = 0; n < N; ++n) t[n] = Coefficient(n);
  return t;
}();

inline SinCosPair ReducedSinCos(long double r) {
  constexpr auto& sc = CoefficientTable<SinTerms, SinCoefficient>;
  constexpr auto& cc = CoefficientTable<CosTerms, CosCoefficient>;
  const long double z = r * r;
  long double s = sc[SinTerms - 1];
  long double c = cc[CosTerms - 1];
  for (int n = SinTerms - 2; n >= 0; --n) {
    s = s * z + sc[n];
    c = c * z + cc[n];
  }
  return {s * r, c};
}

}  // namespace detail

// Sine and cosine together: reduction to |r| <= pi/4 by the nearest multiple k of pi/2,
// a polynomial in r, and the quadrant k mod 4.
inline SinCosPair SinCos(long double x) {
  using namespace detail;
  if (!(std::fabs(x) < ReductionLimit)) return {std::sin(x), std::cos(x)};
#ifdef UMBRO_X87_LONG_DOUBLE
  static_assert(sizeof(long double) >= 10, "x87 extended layout: significand in the low 8 bytes");
  const long double shifted = x * TwoOverPi + RoundingShift;
  const long double k = shifted - RoundingShift;
  unsigned char lowByte;  // the integer k sits in the low bits of the shifted significand
  std::memcpy(&lowByte, &shifted, 1);
  const unsigned quadrant = lowByte & 3u;
#else
  const long double k = std::nearbyint(x * TwoOverPi);
  const auto quadrant = static_cast<unsigned>(static_cast<long long>(k) & 3);
#endif
  const long double r = ((x - k * PiOver2High) - k * PiOver2Mid) - k * PiOver2Low;
  const SinCosPair p = ReducedSinCos(r);
  switch (quadrant) {
    case 0: return {p.sin, p.cos};
    case 1: return {p.cos, -p.sin};
    case 2: return {-p.sin, -p.cos};
    default: return {-p.cos, p.sin};
  }
}

inline long double Sin(long double x) { return SinCos(x).sin; }
inline long double Cos(long double x) { return SinCos(x).cos; }

// A sine and a cosine in double.
struct SinCosPairD {
  double sin, cos;
};

namespace detail {
inline constexpr double PiOver2HighD = 1.57079632673412561417e+00;  // 33 bits of pi/2
inline constexpr double PiOver2LowD = 6.07710050650619224932e-11;   // pi/2 - the above
inline constexpr double TwoOverPiD = 6.36619772367581382433e-01;
inline constexpr double RoundingShiftD = 6755399441055744.0;        // 1.5 * 2^52
inline constexpr double ReductionLimitD = 1e5;
inline constexpr int SinTermsD = 9;   // up to r^17
inline constexpr int CosTermsD = 10;  // up to r^18
template <int N, long double (*Coefficient)(int)>
inline constexpr std::array<double, N> DoubleCoefficients = [] {
  std::array<double, N> t{};
  for (int n = 0; n < N; ++n) t[n] = static_cast<double>(Coefficient(n));
  return t;
}();
}  // namespace detail

namespace detail {

// Two doubles and two 64-bit integers in one vector register (SSE2 on x86-64, SIMD128 or
// two scalars in WebAssembly); the operators work lane by lane.
typedef double Double2 __attribute__((vector_size(16)));
typedef std::int64_t Int2 __attribute__((vector_size(16)));

// The bits of x as a To (std::bit_cast, which the C++ library of Debian's emscripten lacks).
template <class To, class From>
inline To BitCast(const From& x) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, x);
}

// Reduction by pi for the branch-free sine: pi in a first part of 33 bits (k times it exact
// for |k| < 2^20) and the rest; on |r| <= pi/2 the Taylor polynomial of the sine to r^21
// leaves out less than 2e-18.
inline constexpr double PiHighD = 3.14159265346825122833e+00;
inline constexpr double PiLowD = 1.21542010130123844986e-10;
inline constexpr double OneOverPiD = 3.18309886183790671538e-01;
inline constexpr int SinTermsHalfTurnD = 11;  // up to r^21

// The sine of x in double without a branch, for V = double (I = int64) or Double2 (I = Int2):
// x less the nearest multiple k of pi, one polynomial on |r| <= pi/2, and the sign of
// (-1)^k set by a bit mask, so no quadrant is mispredicted and two angles share each
// instruction.
template <class V, class I>
inline V SinBranchless(V x) {
  const V shifted = x * OneOverPiD + RoundingShiftD;
  const V k = shifted - RoundingShiftD;
  const I parity = BitCast<I>(shifted) & 1;  // k in the low bits
  const V r = (x - k * PiHighD) - k * PiLowD;
  constexpr auto& sc = DoubleCoefficients<SinTermsHalfTurnD, SinCoefficient>;
  const V z = r * r;
  V s = z * sc[SinTermsHalfTurnD - 1] + sc[SinTermsHalfTurnD - 2];
  for (int n = SinTermsHalfTurnD - 3; n >= 0; --n) s = s * z + sc[n];
  s = s * r;
  return BitCast<V>(BitCast<I>(s) ^ (parity << 63));
}

// Sine and cosine of x in double without a branch (V and I as for SinBranchless):
// reduction by the nearest multiple of pi/2 in two parts (the first of 33 bits, so k times it
// is exact for |k| < 2^20), Taylor polynomials to r^17 and r^18 on |r| <= pi/4 (first term
// left out below 1e-19), and the quadrant's swap and signs by bit masks, so that no quadrant
// is mispredicted. |x| must stay below 1e5.
template <class V, class I>
inline void SinCosBranchless(V x, V& sine, V& cosine) {
  const V shifted = x * TwoOverPiD + RoundingShiftD;
  const V k = shifted - RoundingShiftD;
  const I quadrant = BitCast<I>(shifted);  // k in the low bits
  const V r = (x - k * PiOver2HighD) - k * PiOver2LowD;
  constexpr auto& sc = DoubleCoefficients<SinTermsD, SinCoefficient>;
  constexpr auto& cc = DoubleCoefficients<CosTermsD, CosCoefficient>;
  const V z = r * r;
  V s = z * sc[SinTermsD - 1] + sc[SinTermsD - 2], c = z * cc[CosTermsD - 1] + cc[CosTermsD - 2];
  for (int n = SinTermsD - 3; n >= 0; --n) s = s * z + sc[n];
  for (int n = CosTermsD - 3; n >= 0; --n) c = c * z + cc[n];
  s = s * r;
  // Quadrant 0: (sin r, cos r), 1: (cos r, -sin r), 2: (-sin r, -cos r), 3: (-cos r, sin r).
  const I odd = 0 - (quadrant & 1);  // all ones in the odd quadrants
  const I sBits = BitCast<I>(s), cBits = BitCast<I>(c);
  sine = BitCast<V>(((cBits & odd) | (sBits & ~odd)) ^ ((quadrant & 2) << 62));
  cosine = BitCast<V>(((sBits & odd) | (cBits & ~odd)) ^ (((quadrant + 1) & 2) << 62));
}

}  // namespace detail

// Sine and cosine in double, for the series' rows (which are summed in double) and the
// chain's directions: SinCosBranchless, within 2e-16 of the true values for |x| up to a
// thousand radians; beyond 1e5 the library takes over.
inline SinCosPairD SinCosDouble(double x) {
  if (!(std::fabs(x) < detail::ReductionLimitD)) return {std::sin(x), std::cos(x)};
  SinCosPairD sc;
  detail::SinCosBranchless<double, std::int64_t>(x, sc.sin, sc.cos);
  return sc;
}

// The sines of n angles x[i] (|x[i]| below 1e5, which the callers' reduced angles of a turn
// or less are) into s[i], in double, within 3e-16 of the true values: two angles at a time
// and without branches (the half turns of unrelated angles are not predictable).
inline void SinDoubleMany(const double* x, double* s, std::size_t n) {
  using namespace detail;
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    Double2 v;
    std::memcpy(&v, x + i, sizeof v);
    v = SinBranchless<Double2, Int2>(v);
    std::memcpy(s + i, &v, sizeof v);
  }
  if (i < n) s[i] = SinBranchless<double, std::int64_t>(x[i]);
}

// Sines s[i] and cosines c[i] of n angles x[i] (|x[i]| below 1e5) in double: the values of
// SinCosDouble(x[i]), bit for bit, two angles at a time.
inline void SinCosDoubleMany(const double* x, double* s, double* c, std::size_t n) {
  using namespace detail;
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    Double2 v, sv, cv;
    std::memcpy(&v, x + i, sizeof v);
    SinCosBranchless<Double2, Int2>(v, sv, cv);
    std::memcpy(s + i, &sv, sizeof sv);
    std::memcpy(c + i, &cv, sizeof cv);
  }
  if (i < n) SinCosBranchless<double, std::int64_t>(x[i], s[i], c[i]);
}

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)

// Arc tangent of y / x in (-pi, pi], as atan2 (x87 fpatan).
inline long double Atan2(long double y, long double x) {
  long double r;
  __asm__("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

#else

// Arc tangent of y / x in (-pi, pi]. The C library's long double arc tangent may carry
// only double precision (it does in WebAssembly), so the double angle a is corrected by
// the extended tangent of the rest: tan(t - a) = (y cos a - x sin a) / (x cos a + y sin a),
// whose arc tangent is the quotient itself to 1e-48 since |t - a| < 1e-15.
inline long double Atan2(long double y, long double x) {
  const long double scale = std::fmax(std::fabs(x), std::fabs(y));
  if (!(scale > 0) || !std::isfinite(scale)) return std::atan2(y, x);  // zeros, infinities, NaN
  y /= scale;  // within [-1, 1]: the double angle loses nothing to underflow
  x /= scale;
  const double a = std::atan2(static_cast<double>(y), static_cast<double>(x));
  const SinCosPair sc = SinCos(a);
  return a + (y * sc.cos - x * sc.sin) / (x * sc.cos + y * sc.sin);
}

#endif

// Arc tangent of a single argument, in (-pi/2, pi/2).
inline long double Atan(long double x) { return Atan2(x, 1.0L); }

}  // namespace umbro::math

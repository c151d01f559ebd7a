// Sine, cosine and arc tangent in extended precision for the hot paths of the ephemeris,
// several times faster than the library's portable long double routines. Sine and cosine
// come from one reduction and two short polynomials; the arc tangent is the x87
// instruction where there is one. Absolute error below 1e-18 for the arguments the series
// use (a few hundred radians at most); huge arguments go to the library.
#pragma once

#include <array>
#include <cmath>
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
// Adding 1.5 * 2^63 to a long double (64-bit significand) rounds it to an integer.
inline constexpr long double RoundingShift = 0xc000000000000000p0L;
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
  const long double shifted = x * TwoOverPi + RoundingShift;
  const long double k = shifted - RoundingShift;
  unsigned char lowByte;  // the integer k sits in the low bits of the shifted significand
  std::memcpy(&lowByte, &shifted, 1);
  const long double r = ((x - k * PiOver2High) - k * PiOver2Mid) - k * PiOver2Low;
  const SinCosPair p = ReducedSinCos(r);
  switch (lowByte & 3) {
    case 0: return {p.sin, p.cos};
    case 1: return {p.cos, -p.sin};
    case 2: return {-p.sin, -p.cos};
    default: return {-p.cos, p.sin};
  }
}

inline long double Sin(long double x) { return SinCos(x).sin; }
inline long double Cos(long double x) { return SinCos(x).cos; }

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)

// Arc tangent of y / x in (-pi, pi], as atan2 (x87 fpatan).
inline long double Atan2(long double y, long double x) {
  long double r;
  __asm__("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

#else

inline long double Atan2(long double y, long double x) { return std::atan2(y, x); }

#endif

// Arc tangent of a single argument, in (-pi/2, pi/2).
inline long double Atan(long double x) { return Atan2(x, 1.0L); }

}  // namespace umbro::math

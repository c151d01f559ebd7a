// Sine, cosine and arc tangent in extended precision for the hot paths of the ephemeris.
// On x86 they use the x87 instructions directly (one instruction for sine and cosine
// together), several times faster than the library's portable long double routines; the
// error for the arguments the series use (|x| below a few hundred radians) stays below
// 1e-18 in absolute terms. Elsewhere they fall back to the standard library.
#pragma once

#include <cmath>

namespace umbro::math {

struct SinCosPair {
  long double sin, cos;
};

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)

// Largest argument the x87 instructions reduce themselves (2^63).
inline constexpr long double X87TrigLimit = 9.2233720368547758e18L;

inline SinCosPair SinCos(long double x) {
  if (!(std::fabs(x) < X87TrigLimit)) return {std::sin(x), std::cos(x)};
  long double s, c;
  __asm__("fsincos" : "=t"(c), "=u"(s) : "0"(x));
  return {s, c};
}

inline long double Sin(long double x) {
  if (!(std::fabs(x) < X87TrigLimit)) return std::sin(x);
  long double s;
  __asm__("fsin" : "=t"(s) : "0"(x));
  return s;
}

inline long double Cos(long double x) {
  if (!(std::fabs(x) < X87TrigLimit)) return std::cos(x);
  long double c;
  __asm__("fcos" : "=t"(c) : "0"(x));
  return c;
}

// Arc tangent of y / x in (-pi, pi], as atan2 (x87 fpatan).
inline long double Atan2(long double y, long double x) {
  long double r;
  __asm__("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}

#else

inline SinCosPair SinCos(long double x) { return {std::sin(x), std::cos(x)}; }
inline long double Sin(long double x) { return std::sin(x); }
inline long double Cos(long double x) { return std::cos(x); }
inline long double Atan2(long double y, long double x) { return std::atan2(y, x); }

#endif

// Arc tangent of a single argument, in (-pi/2, pi/2).
inline long double Atan(long double x) { return Atan2(x, 1.0L); }

}  // namespace umbro::math

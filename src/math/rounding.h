// Rounding of extended-precision values to whole numbers without switching the rounding
// mode. On the x87 the library's floor, trunc and integer casts save the control word, set
// the mode, round and restore it (some 36 ns per call on this kind of processor); rounding to
// nearest in the mode already set (frndint, about 0.3 ns) and correcting by one where the
// result lies on the wrong side gives the same value, bit for bit, signed zeros included.
// The integer forms convert the whole value through double (exact below 2^53) instead of
// the truncating x87 store.
#pragma once

#include <cmath>
#include <cstdint>

#include "math/vectors.h"

namespace umbro::math {

// x rounded to the nearest whole number, ties to even (the default rounding mode).
inline Real RoundToEven(Real x) { return std::rint(x); }

// The largest whole number not above x, as std::floor.
inline Real Floor(Real x) {
  const Real r = RoundToEven(x);
  return r > x ? r - 1 : r;
}

// The smallest whole number not below x, as std::ceil (the sign of x kept for a zero result).
inline Real Ceil(Real x) {
  const Real r = RoundToEven(x);
  return std::copysign(r < x ? r + 1 : r, x);
}

// x without its fraction, as std::trunc (the sign of x kept for a zero result).
inline Real Trunc(Real x) {
  const Real r = RoundToEven(x);
  if (x >= 0) return r > x ? r - 1 : r;
  return std::copysign(r < x ? r + 1 : r, x);
}

// x rounded to the nearest whole number, halves away from zero, as std::round.
inline Real RoundHalfAway(Real x) {
  const Real r = RoundToEven(x);
  const Real d = x - r;  // exact: r lies within half a unit of x
  if (d == 0.5L && x > 0) return r + 1;
  if (d == -0.5L && x < 0) return r - 1;
  return r;
}

namespace detail {
// Below this a whole long double converts to double exactly.
inline constexpr Real ExactInDouble = 9007199254740992.0L;  // 2^53
// A whole number as an integer: through double where that is exact (a plain conversion,
// no change of mode), by the library's conversion beyond.
inline std::int64_t WholeToInt(Real whole) {
  if (std::fabs(whole) < ExactInDouble)
    return static_cast<std::int64_t>(static_cast<double>(whole));
  return static_cast<std::int64_t>(whole);
}
}  // namespace detail

// Floor(x), Trunc(x) and RoundHalfAway(x) as integers (std::llround for the last);
// |x| must lie within the range of int64.
inline std::int64_t FloorToInt(Real x) { return detail::WholeToInt(Floor(x)); }
inline std::int64_t TruncToInt(Real x) { return detail::WholeToInt(Trunc(x)); }
inline std::int64_t RoundToInt(Real x) { return detail::WholeToInt(RoundHalfAway(x)); }

}  // namespace umbro::math

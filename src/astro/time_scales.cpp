#include "astro/time_scales.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "astro/delta_t_table.h"
#include "math/rounding.h"

namespace umbro::astro {

namespace {

constexpr Real JdOf2000January1 = 2451544.5L;  // 0 h UT
constexpr Real DaysPerGregorianYear = 365.2425L;
constexpr int LastTableYear = DeltaTTableFirstYear + static_cast<int>(DeltaTTableSeconds.size()) - 1;
// The Canon's polynomials meet the observed table smoothly over these years.
constexpr Real EarlyBlendStartYear = 1600;
constexpr Real LateBlendEndYear = 2050;

// Decimal Gregorian year of a Julian date (UT): 2000.0 is 1 January 2000, 0 h UT.
Real DecimalYear(Real jdUT) { return 2000 + (jdUT - JdOf2000January1) / DaysPerGregorianYear; }

// Horner's scheme with the coefficients from the constant term up.
template <std::size_t N>
Real Polynomial(const std::array<Real, N>& c, Real x) {
  Real sum = 0;
  for (std::size_t i = N; i-- > 0;) sum = sum * x + c[i];
  return sum;
}

// The parabola for the far past and future: -20 + 32 u^2, u in centuries from 1820.
Real LongTermParabola(Real y) {
  const Real u = (y - 1820) / 100;
  return -20 + 32 * u * u;
}

// Delta T in seconds from the Canon's polynomial expressions (Espenak and Meeus 2006).
Real CanonDeltaT(Real y) {
  if (y < -500) return LongTermParabola(y);
  if (y < 500)
    return Polynomial(std::array<Real, 7>{10583.6L, -1014.41L, 33.78311L, -5.952053L,
                                          -0.1798452L, 0.022174192L, 0.0090316521L},
                      y / 100);
  if (y < 1600)
    return Polynomial(std::array<Real, 7>{1574.2L, -556.01L, 71.23472L, 0.319781L,
                                          -0.8503463L, -0.005050998L, 0.0083572073L},
                      (y - 1000) / 100);
  if (y < 1700)
    return Polynomial(std::array<Real, 4>{120, -0.9808L, -0.01532L, 1 / 7129.0L}, y - 1600);
  if (y < 1800)
    return Polynomial(
        std::array<Real, 5>{8.83L, 0.1603L, -0.0059285L, 0.00013336L, -1 / 1174000.0L},
        y - 1700);
  if (y < 1860)
    return Polynomial(std::array<Real, 8>{13.72L, -0.332447L, 0.0068612L, 0.0041116L,
                                          -0.00037436L, 0.0000121272L, -0.0000001699L,
                                          0.000000000875L},
                      y - 1800);
  if (y < 1900)
    return Polynomial(std::array<Real, 6>{7.62L, 0.5737L, -0.251754L, 0.01680668L,
                                          -0.0004473624L, 1 / 233174.0L},
                      y - 1860);
  if (y < 1920)
    return Polynomial(
        std::array<Real, 5>{-2.79L, 1.494119L, -0.0598939L, 0.0061966L, -0.000197L}, y - 1900);
  if (y < 1941)
    return Polynomial(std::array<Real, 4>{21.20L, 0.84493L, -0.076100L, 0.0020936L}, y - 1920);
  if (y < 1961)
    return Polynomial(std::array<Real, 4>{29.07L, 0.407L, -1 / 233.0L, 1 / 2547.0L}, y - 1950);
  if (y < 1986)
    return Polynomial(std::array<Real, 4>{45.45L, 1.067L, -1 / 260.0L, -1 / 718.0L}, y - 1975);
  if (y < 2005)
    return Polynomial(std::array<Real, 6>{63.86L, 0.3345L, -0.060374L, 0.0017275L,
                                          0.000651814L, 0.00002373599L},
                      y - 2000);
  if (y < 2050) return Polynomial(std::array<Real, 3>{62.92L, 0.32217L, 0.005589L}, y - 2000);
  if (y < 2150) return LongTermParabola(y) - 0.5628L * (2150 - y);
  return LongTermParabola(y);
}

// The observed table, interpolated linearly between the values of 1 January.
Real TableDeltaT(Real y) {
  const Real offset = y - DeltaTTableFirstYear;
  const std::size_t i = static_cast<std::size_t>(math::TruncToInt(offset));  // offset >= 0
  if (i + 1 >= DeltaTTableSeconds.size()) return DeltaTTableSeconds.back();
  const Real f = offset - static_cast<Real>(i);
  return DeltaTTableSeconds[i] + f * (DeltaTTableSeconds[i + 1] - DeltaTTableSeconds[i]);
}

// After the last observed year: a cubic that leaves the table with its last year's rate and
// meets the Canon's 2005-2050 polynomial at 2050 with its value and rate, so that Delta T
// neither steps nor kinks on either side. Its first years stay close to the last observed
// value, as the Earth's rotation changes its rate slowly.
Real PredictedDeltaT(Real y) {
  const std::size_t n = DeltaTTableSeconds.size();
  const Real start = DeltaTTableSeconds[n - 1];
  const Real startRate = DeltaTTableSeconds[n - 1] - DeltaTTableSeconds[n - 2];  // s per year
  constexpr Real RateStep = 0.01L;  // years, for the Canon's rate just before 2050
  const Real end = CanonDeltaT(LateBlendEndYear);
  const Real endRate = (end - CanonDeltaT(LateBlendEndYear - RateStep)) / RateStep;
  const Real span = LateBlendEndYear - LastTableYear;
  const Real t = (y - LastTableYear) / span, t2 = t * t, t3 = t2 * t;
  // Cubic Hermite basis on [0, 1].
  return (2 * t3 - 3 * t2 + 1) * start + (t3 - 2 * t2 + t) * span * startRate +
         (3 * t2 - 2 * t3) * end + (t3 - t2) * span * endRate;
}

}  // namespace

Real DeltaTSeconds(Real jdUT) {
  const Real y = DecimalYear(jdUT);
  const Real firstYear = DeltaTTableFirstYear;
  const Real lastYear = LastTableYear;
  if (y >= firstYear && y <= lastYear) return TableDeltaT(y);
  if (y > EarlyBlendStartYear && y < firstYear) {
    const Real step = DeltaTTableSeconds.front() - CanonDeltaT(firstYear);
    return CanonDeltaT(y) + step * (y - EarlyBlendStartYear) / (firstYear - EarlyBlendStartYear);
  }
  if (y > lastYear && y < LateBlendEndYear) return PredictedDeltaT(y);
  return CanonDeltaT(y);
}

TInstant InstantFromUT(Real jdUT) {
  const Real deltaT = DeltaTSeconds(jdUT);
  return {jdUT, deltaT, jdUT + deltaT / SecondsPerDay};
}

TInstant InstantFromTT(Real jdTT) {
  const Real deltaT = DeltaTSeconds(jdTT - DeltaTSeconds(jdTT) / SecondsPerDay);
  return {jdTT - deltaT / SecondsPerDay, deltaT, jdTT};
}

}  // namespace umbro::astro

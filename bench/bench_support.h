// What the ephemeris benchmarks share: the instants they cycle through (one per iteration,
// the same for our code and its peers) and the observer.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "astro/calendar.h"
#include "astro/time_scales.h"
#include "math/vectors.h"

namespace umbro::bench {

using math::Real;

struct Instant {
  astro::TCalDate date;  // the date of the instant (UT)
  Real utClock;          // its Universal Time, hh.mm
  double jd;             // Julian date (UT)
  double deltaT;         // TT - UT, seconds: the peers' time argument is jd + deltaT
  Real T;                // Julian centuries of TT since J2000
};

// count instants stepHours apart, from 0 h UT of the start date on.
inline std::vector<Instant> MakeInstants(const astro::TCalDate& start, int count, Real stepHours) {
  std::vector<Instant> v(static_cast<std::size_t>(count));
  const Real jd0 = astro::JulianDateUT(start, 0);
  for (int k = 0; k < count; ++k) {
    const Real jd = jd0 + k * stepHours / astro::HoursPerDay;
    const astro::DateAndClock dc = astro::CalendarDateUT(jd);
    const astro::TInstant when = astro::InstantFromUT(jd);
    v[static_cast<std::size_t>(k)] = {dc.date, dc.hm, static_cast<double>(jd),
                                      static_cast<double>(when.DeltaT),
                                      astro::CenturiesSinceJ2000(when.JdTT)};
  }
  return v;
}

// 100 000 instants 30 minutes apart from 2015-01-01: a little over five years of steps.
inline const std::vector<Instant>& HalfHourInstants() {
  static const std::vector<Instant> instants = MakeInstants({1, 1, 2015}, 100000, 0.5L);
  return instants;
}

// 10 000 instants 3.65 days apart from 2000-01-01: a century, for the planets.
inline const std::vector<Instant>& CenturyInstants() {
  static const std::vector<Instant> instants = MakeInstants({1, 1, 2000}, 10000, 3.65L * 24);
  return instants;
}

inline const math::TPolar Wien{1, 16.4L * math::DegToRad, 48.2L * math::DegToRad};
inline constexpr Real HeightM = 100;

// Qt's drawing code (the console's benchmarks run in the same binary) can leave the upper
// halves of the AVX registers dirty; SSE code that runs afterwards, ERFA and libm's double
// routines among it, then pays a state-transition penalty (about 8x for eraMoon98 here).
// Every ephemeris benchmark starts from a clean state, so peers are timed as on their own.
inline void ClearUpperVectorState() {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
  if (__builtin_cpu_supports("avx")) __asm__ volatile("vzeroupper");
#endif
}

// Calls f(instant) once per iteration, cycling through the instants.
template <class F>
void ForEachInstant(benchmark::State& state, const std::vector<Instant>& instants, F&& f) {
  ClearUpperVectorState();
  std::size_t k = 0;
  for (auto _ : state) {
    f(instants[k]);
    if (++k == instants.size()) k = 0;
  }
}

// A series (T -> L, B, R) over the instants.
using SeriesFn = void (*)(Real T, Real& L, Real& B, Real& R);
inline void RunSeries(benchmark::State& state, const std::vector<Instant>& instants,
                      SeriesFn series) {
  ForEachInstant(state, instants, [series](const Instant& i) {
    Real L, B, R;
    series(i.T, L, B, R);
    benchmark::DoNotOptimize(L);
    benchmark::DoNotOptimize(B);
    benchmark::DoNotOptimize(R);
  });
}

}  // namespace umbro::bench

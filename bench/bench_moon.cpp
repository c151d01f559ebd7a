// The Moon: our series and the driver against ERFA's eraMoon98 (a comparable analytic lunar
// theory), each over the same 100 000 instants 30 minutes apart from 2015-01-01 0 h UT.
#include <benchmark/benchmark.h>

#include <vector>

#include <erfa.h>

#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "series/moon.h"

namespace {

using umbro::math::Real;

constexpr int MoonInstantCount = 100000;
constexpr Real MoonStepHours = 0.5L;
const umbro::astro::TCalDate MoonStartDate{1, 1, 2015};
constexpr Real MoonLonDeg = 16.4L, MoonLatDeg = 48.2L, MoonHeightM = 100;  // Wien

struct MoonInstant {
  Real utClock;  // hh.mm, counted on from MoonStartDate
  double jd;
  Real T;
};

const std::vector<MoonInstant>& MoonInstants() {
  static const std::vector<MoonInstant> instants = [] {
    std::vector<MoonInstant> v(MoonInstantCount);
    const Real jd0 = umbro::astro::JulianDate(MoonStartDate, 1.0L);  // 0 h UT
    for (int k = 0; k < MoonInstantCount; ++k) {
      const Real hours = k * MoonStepHours;
      const Real jd = jd0 + hours / 24;
      v[k] = {umbro::astro::HoursToHM(hours), static_cast<double>(jd),
              umbro::astro::CenturiesSinceJ2000(jd)};
    }
    return v;
  }();
  return instants;
}

void BM_MoonPosition(benchmark::State& state) {
  const auto& in = MoonInstants();
  std::size_t k = 0;
  for (auto _ : state) {
    Real L, B, R;
    umbro::series::MoonPosition(in[k].T, L, B, R);
    benchmark::DoNotOptimize(L);
    benchmark::DoNotOptimize(B);
    benchmark::DoNotOptimize(R);
    if (++k == in.size()) k = 0;
  }
}
BENCHMARK(BM_MoonPosition);

void BM_TopoEphemerisMoon(benchmark::State& state) {
  const auto& in = MoonInstants();
  const umbro::math::TPolar place{1, MoonLonDeg * umbro::math::DegToRad,
                                  MoonLatDeg * umbro::math::DegToRad};
  std::size_t k = 0;
  for (auto _ : state) {
    auto r = umbro::astro::TopoEphemeris(MoonStartDate, place, umbro::astro::Moon,
                                         in[k].utClock, MoonHeightM);
    benchmark::DoNotOptimize(r);
    if (++k == in.size()) k = 0;
  }
}
BENCHMARK(BM_TopoEphemerisMoon);

// Geocentric position and velocity, GCRS, from ERFA's lunar theory.
void BM_ErfaMoon98(benchmark::State& state) {
  const auto& in = MoonInstants();
  std::size_t k = 0;
  for (auto _ : state) {
    double pv[2][3];
    eraMoon98(in[k].jd, 0, pv);
    benchmark::DoNotOptimize(pv);
    if (++k == in.size()) k = 0;
  }
}
BENCHMARK(BM_ErfaMoon98);

}  // namespace

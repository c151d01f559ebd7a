// The Moon: our series and the driver against ERFA's eraMoon98 (a comparable analytic lunar
// theory), each over the same 100 000 instants 30 minutes apart from 2015-01-01 0 h UT.
#include <benchmark/benchmark.h>

#include <erfa.h>

#include "astro/ephemeris.h"
#include "bench_support.h"
#include "series/moon.h"

namespace {

using namespace umbro::bench;

void BM_MoonPosition(benchmark::State& state) {
  RunSeries(state, HalfHourInstants(), umbro::series::MoonPosition);
}
BENCHMARK(BM_MoonPosition);

void BM_TopoEphemerisMoon(benchmark::State& state) {
  ForEachInstant(state, HalfHourInstants(), [](const Instant& i) {
    auto r = umbro::astro::TopoEphemeris(i.date, Wien, umbro::astro::Moon, i.utClock, HeightM);
    benchmark::DoNotOptimize(r);
  });
}
BENCHMARK(BM_TopoEphemerisMoon);

// Geocentric position and velocity, GCRS, from ERFA's lunar theory.
void BM_ErfaMoon98(benchmark::State& state) {
  ForEachInstant(state, HalfHourInstants(), [](const Instant& i) {
    double pv[2][3];
    eraMoon98(i.jd, 0, pv);
    benchmark::DoNotOptimize(pv);
  });
}
BENCHMARK(BM_ErfaMoon98);

}  // namespace

// The planet series and the driver for each planet, against ERFA's eraPlan94 (an analytic
// theory for Mercury to Neptune, 1"-87" here), each over the same 10 000 instants 3.65 days
// apart from 2000-01-01 0 h UT, one instant per iteration.
#include <benchmark/benchmark.h>

#include <erfa.h>

#include "astro/ephemeris.h"
#include "bench_support.h"
#include "series/planets.h"

namespace {

using namespace umbro::bench;

void RunPlanet(benchmark::State& state, SeriesFn series) {
  RunSeries(state, CenturyInstants(), series);
}

void BM_MercuryPosition(benchmark::State& s) { RunPlanet(s, umbro::series::MercuryPosition); }
void BM_VenusPosition(benchmark::State& s) { RunPlanet(s, umbro::series::VenusPosition); }
void BM_MarsPosition(benchmark::State& s) { RunPlanet(s, umbro::series::MarsPosition); }
void BM_JupiterPosition(benchmark::State& s) { RunPlanet(s, umbro::series::JupiterPosition); }
void BM_SaturnPosition(benchmark::State& s) { RunPlanet(s, umbro::series::SaturnPosition); }
void BM_UranusPosition(benchmark::State& s) { RunPlanet(s, umbro::series::UranusPosition); }
void BM_NeptunePosition(benchmark::State& s) { RunPlanet(s, umbro::series::NeptunePosition); }
void BM_PlutoPosition(benchmark::State& s) { RunPlanet(s, umbro::series::PlutoPosition); }
BENCHMARK(BM_MercuryPosition);
BENCHMARK(BM_VenusPosition);
BENCHMARK(BM_MarsPosition);
BENCHMARK(BM_JupiterPosition);
BENCHMARK(BM_SaturnPosition);
BENCHMARK(BM_UranusPosition);
BENCHMARK(BM_NeptunePosition);
BENCHMARK(BM_PlutoPosition);

// eraPlan94 for one planet (1 = Mercury .. 8 = Neptune): heliocentric position and velocity.
void BM_ErfaPlan94(benchmark::State& state) {
  const int planet = static_cast<int>(state.range(0));
  ForEachInstant(state, CenturyInstants(), [planet](const Instant& i) {
    double pv[2][3];
    benchmark::DoNotOptimize(eraPlan94(i.jd, 0.0, planet, pv));
    benchmark::DoNotOptimize(pv);
  });
}
BENCHMARK(BM_ErfaPlan94)->DenseRange(1, 8);

// The whole driver for one planet (body index 1, 2, 4 .. 9): the Sun's series, the planet's,
// precession, the equator, parallax and the horizon.
void BM_TopoEphemerisPlanet(benchmark::State& state) {
  const auto body = static_cast<umbro::astro::Body>(state.range(0));
  ForEachInstant(state, CenturyInstants(), [body](const Instant& i) {
    const auto r = umbro::astro::TopoEphemeris(i.date, Wien, body, i.utClock, HeightM);
    benchmark::DoNotOptimize(r);
  });
}
BENCHMARK(BM_TopoEphemerisPlanet)->Arg(1)->Arg(2)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Arg(8)->Arg(9);

}  // namespace

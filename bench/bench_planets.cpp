// The planet series and the driver for each planet, against ERFA's eraPlan94 (an analytic
// theory for Mercury to Neptune, 1"-87" here), each over the same 10 000 instants 3.65 days
// apart from 2000-01-01 12 h, one instant per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include <erfa.h>

#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "series/planets.h"

namespace {

using umbro::math::Real;

constexpr int InstantCount = 10000;
constexpr double StepDays = 3.65;
constexpr double JdJ2000 = 2451545.0, DaysPerCentury = 36525.0;
const umbro::math::TPolar Wien{1, 16.4L * umbro::math::DegToRad, 48.2L * umbro::math::DegToRad};
constexpr Real HeightM = 100;

struct Instant {
  double jd;
  Real T;
  umbro::astro::DateAndClock dc;  // the date and clock of zone UT + 1 h
};

const std::vector<Instant>& Instants() {
  static const std::vector<Instant> instants = [] {
    std::vector<Instant> v(InstantCount);
    for (int k = 0; k < InstantCount; ++k) {
      const double jd = JdJ2000 + k * StepDays;
      v[k] = {jd, (jd - JdJ2000) / DaysPerCentury, umbro::astro::CalendarDate(jd)};
    }
    return v;
  }();
  return instants;
}

using SeriesFn = void (*)(Real, Real&, Real&, Real&);

void RunSeries(benchmark::State& state, SeriesFn series) {
  const auto& in = Instants();
  std::size_t k = 0;
  for (auto _ : state) {
    Real L, B, R;
    series(in[k].T, L, B, R);
    benchmark::DoNotOptimize(L);
    benchmark::DoNotOptimize(B);
    benchmark::DoNotOptimize(R);
    if (++k == in.size()) k = 0;
  }
}

void BM_MercuryPosition(benchmark::State& s) { RunSeries(s, umbro::series::MercuryPosition); }
void BM_VenusPosition(benchmark::State& s) { RunSeries(s, umbro::series::VenusPosition); }
void BM_MarsPosition(benchmark::State& s) { RunSeries(s, umbro::series::MarsPosition); }
void BM_JupiterPosition(benchmark::State& s) { RunSeries(s, umbro::series::JupiterPosition); }
void BM_SaturnPosition(benchmark::State& s) { RunSeries(s, umbro::series::SaturnPosition); }
void BM_UranusPosition(benchmark::State& s) { RunSeries(s, umbro::series::UranusPosition); }
void BM_NeptunePosition(benchmark::State& s) { RunSeries(s, umbro::series::NeptunePosition); }
void BM_PlutoPosition(benchmark::State& s) { RunSeries(s, umbro::series::PlutoPosition); }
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
  const auto& in = Instants();
  const int planet = static_cast<int>(state.range(0));
  std::size_t k = 0;
  for (auto _ : state) {
    double pv[2][3];
    benchmark::DoNotOptimize(eraPlan94(in[k].jd, 0.0, planet, pv));
    benchmark::DoNotOptimize(pv);
    if (++k == in.size()) k = 0;
  }
}
BENCHMARK(BM_ErfaPlan94)->DenseRange(1, 8);

// The whole driver for one planet (body index 1, 2, 4 .. 9): the Sun's series, the planet's,
// precession, the equator, parallax and the horizon.
void BM_TopoEphemerisPlanet(benchmark::State& state) {
  const auto& in = Instants();
  const int body = static_cast<int>(state.range(0));
  std::size_t k = 0;
  for (auto _ : state) {
    const auto r = umbro::astro::TopoEphemeris(in[k].dc.date, Wien, body, in[k].dc.hm - 1, HeightM);
    benchmark::DoNotOptimize(r);
    if (++k == in.size()) k = 0;
  }
}
BENCHMARK(BM_TopoEphemerisPlanet)->Arg(1)->Arg(2)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Arg(8)->Arg(9);

}  // namespace

// The Sun: our series and driver against ERFA's geometric chain and libnova, each over the
// same 100 000 instants 30 minutes apart from 2015-01-01 0 h UT, one instant per iteration.
#include <benchmark/benchmark.h>

#include <erfa.h>
#include <erfam.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include "astro/ephemeris.h"
#include "bench_support.h"
#include "erfa_reference.h"
#include "series/sun.h"

namespace {

using namespace umbro::bench;

// The series is handed over as a function pointer and called with the instant's TT centuries T;
// its three results are kept alive, so the compiler cannot drop the call.
void BM_SunPosition(benchmark::State& state) {
  RunSeries(state, HalfHourInstants(), umbro::series::SunPosition);
}
BENCHMARK(BM_SunPosition);

void BM_TopoEphemerisSun(benchmark::State& state) {
  ForEachInstant(state, HalfHourInstants(), [](const Instant& i) {
    auto r = umbro::astro::TopoEphemeris(i.date, Wien, umbro::astro::Sun, i.utClock, HeightM);
    benchmark::DoNotOptimize(r);
  });
}
BENCHMARK(BM_TopoEphemerisSun);

void BM_ErfaSun(benchmark::State& state) {
  // Read once before the loop, so the conversion from Real to double is not timed.
  const double lon = static_cast<double>(Wien.Lon), lat = static_cast<double>(Wien.Lat);
  ForEachInstant(state, HalfHourInstants(), [lon, lat](const Instant& i) {
    // The second argument is the TT Julian date: deltaT is in seconds, so 86.4 s would add 0.001
    // day.
    auto r = umbro::reference::ErfaSunPosition(i.jd, i.jd + i.deltaT / 86400, lon, lat,
                                               static_cast<double>(HeightM));
    benchmark::DoNotOptimize(r);
  });
}
BENCHMARK(BM_ErfaSun);

void BM_LibnovaSun(benchmark::State& state) {
  // libnova takes degrees, longitude first, while Wien holds radians.
  ln_lnlat_posn observer{static_cast<double>(Wien.Lon) * ERFA_DR2D,
                         static_cast<double>(Wien.Lat) * ERFA_DR2D};
  ForEachInstant(state, HalfHourInstants(), [&observer](const Instant& i) {
    ln_equ_posn equ;
    ln_hrz_posn hrz;
    ln_get_solar_equ_coords(i.jd, &equ);
    // Needs equ from the call before; keeping hrz alive therefore keeps both calls.
    ln_get_hrz_from_equ(&equ, &observer, i.jd, &hrz);
    benchmark::DoNotOptimize(hrz);
  });
}
BENCHMARK(BM_LibnovaSun);

}  // namespace

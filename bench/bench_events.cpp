// A year of the Sun's daily events for one place: rise, transit and set and the civil,
// nautical and astronomical dawn and dusk of every day of 2024 at Vienna (local days of
// UT + 1 h). Its peer is bench/astronomy_engine_sun_year.js under node, run beside it.
#include <benchmark/benchmark.h>

#include "astro/events.h"

namespace {

void BM_SunEventsYear(benchmark::State& state) {
  using namespace umbro::astro;
  const Observer vienna{48.2L * umbro::math::DegToRad, 16.4L * umbro::math::DegToRad, 0};
  const Real first = JulianDateUT({1, 1, 2024}, 0);
  for (auto _ : state) {
    for (int day = 0; day < 366; ++day) {
      const TCalDate date = CalendarDateUT(first + day).date;
      benchmark::DoNotOptimize(SunEvents(vienna, LocalDayOf(date, 1)));
    }
  }
}
BENCHMARK(BM_SunEventsYear)->Unit(benchmark::kMillisecond);

}  // namespace

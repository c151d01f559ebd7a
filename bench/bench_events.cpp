// A year of daily events for one place, Vienna, every day of 2024 (local days of UT + 1 h):
// the Sun's rise, transit and set and the civil, nautical and astronomical dawn and dusk
// (its peer is bench/astronomy_engine_sun_year.js under node, run beside it), and the
// Moon's rise, transit and set. The counter events counts the instants found.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "astro/events.h"

namespace {

using namespace umbro::astro;

const Observer Vienna{48.2L * umbro::math::DegToRad, 16.4L * umbro::math::DegToRad, 0};

std::size_t Count(const Crossings& c) { return c.Rises.size() + c.Sets.size(); }
std::size_t Count(const BodyDay& d) { return Count(d.Horizon) + d.Transits.size(); }

// f(local day) for every day of 2024; the events it returns are counted.
template <class F>
void RunYear(benchmark::State& state, F&& eventsOfDay) {
  const Real first = JulianDateUT({1, 1, 2024}, 0);
  std::size_t events = 0;
  for (auto _ : state) {
    events = 0;
    for (int day = 0; day < 366; ++day)
      events += eventsOfDay(LocalDayOf(CalendarDateUT(first + day).date, 1));
  }
  state.counters["events"] = static_cast<double>(events);
}

void BM_SunEventsYear(benchmark::State& state) {
  RunYear(state, [](const LocalDay& day) {
    const SunDay d = SunEvents(Vienna, day);
    return Count(d.Day) + Count(d.Civil) + Count(d.Nautical) + Count(d.Astronomical);
  });
}
BENCHMARK(BM_SunEventsYear)->Unit(benchmark::kMillisecond);

void BM_MoonEventsYear(benchmark::State& state) {
  RunYear(state, [](const LocalDay& day) { return Count(BodyEvents(Moon, Vienna, day)); });
}
BENCHMARK(BM_MoonEventsYear)->Unit(benchmark::kMillisecond);

}  // namespace

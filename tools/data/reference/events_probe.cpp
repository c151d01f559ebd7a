// The program's equinoxes, solstices and Moon's phases, for the measurement of their error
// against DE431 (measure_seasons_phases.py).
//
// Usage: events_probe seasons < years            one line per season: year kind jdTT jdUT
//                                                 (kind 0..3: March equinox, June solstice,
//                                                 September equinox, December solstice)
//        events_probe phases < "fromJdUT toJdUT"  one line per phase: kind jdTT jdUT
//                                                 (kind 0..3: new, first quarter, full, last)
// Both answer over the program's whole span, also outside the series' spans.
#include <cstdio>
#include <cstring>

#include "astro/events.h"

namespace {

int Seasons() {
  int year;
  while (std::scanf("%d", &year) == 1)
    for (const umbro::astro::Season& s : umbro::astro::SeasonsOf(year))
      std::printf("%d %d %.9Lf %.9Lf\n", year, static_cast<int>(s.Which), s.When.JdTT,
                  s.When.JdUT);
  return 0;
}

int Phases() {
  double from, to;
  while (std::scanf("%lf %lf", &from, &to) == 2)
    for (const umbro::astro::MoonPhase& p : umbro::astro::MoonPhasesBetween(from, to))
      std::printf("%d %.9Lf %.9Lf\n", static_cast<int>(p.Which), p.When.JdTT, p.When.JdUT);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "seasons") == 0) return Seasons();
  if (argc == 2 && std::strcmp(argv[1], "phases") == 0) return Phases();
  std::fprintf(stderr, "usage: %s seasons < years | phases < \"fromJdUT toJdUT\"\n", argv[0]);
  return 2;
}

// The Sun: our series and driver against ERFA's geometric chain and libnova, each over the
// same 100 000 instants 30 minutes apart from 2015-01-01 0 h UT, one instant per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <erfa.h>
#include <erfam.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "erfa_reference.h"
#include "series/sun.h"

namespace {

using umbro::math::Real;

constexpr int InstantCount = 100000;
constexpr Real StepHours = 0.5L;
const umbro::astro::TCalDate StartDate{1, 1, 2015};
constexpr double LonDeg = 16.4, LatDeg = 48.2, HeightM = 100;  // Wien

struct Instant {
  Real utClock;  // hh.mm, counted on from StartDate
  double jd;
  Real T;
};

const std::vector<Instant>& Instants() {
  static const std::vector<Instant> instants = [] {
    std::vector<Instant> v(InstantCount);
    const Real jd0 = umbro::astro::JulianDate(StartDate, 1.0L);  // 0 h UT
    for (int k = 0; k < InstantCount; ++k) {
      const Real hours = k * StepHours;
      const Real jd = jd0 + hours / 24;
      v[k] = {umbro::astro::HoursToHM(hours), static_cast<double>(jd),
              umbro::astro::CenturiesSinceJ2000(jd)};
    }
    return v;
  }();
  return instants;
}

void BM_SunPosition(benchmark::State& state) {
  const auto& in = Instants();
  std::size_t k = 0;
  for (auto _ : state) {
    Real L, B, R;
    umbro::series::SunPosition(in[k].T, L, B, R);
    benchmark::DoNotOptimize(L);
    benchmark::DoNotOptimize(B);
    benchmark::DoNotOptimize(R);
    if (++k == in.size()) k = 0;
  }
}
BENCHMARK(BM_SunPosition);

void BM_TopoEphemerisSun(benchmark::State& state) {
  const auto& in = Instants();
  const umbro::math::TPolar place{1, LonDeg * umbro::math::DegToRad,
                                  LatDeg * umbro::math::DegToRad};
  std::size_t k = 0;
  for (auto _ : state) {
    auto r = umbro::astro::TopoEphemeris(StartDate, place, umbro::astro::Sun, in[k].utClock,
                                         HeightM);
    benchmark::DoNotOptimize(r);
    if (++k == in.size()) k = 0;
  }
}
BENCHMARK(BM_TopoEphemerisSun);

void BM_ErfaSun(benchmark::State& state) {
  const auto& in = Instants();
  const double lon = LonDeg * ERFA_DD2R, lat = LatDeg * ERFA_DD2R;
  std::size_t k = 0;
  for (auto _ : state) {
    auto r = umbro::reference::ErfaSunPosition(in[k].jd, lon, lat, HeightM);
    benchmark::DoNotOptimize(r);
    if (++k == in.size()) k = 0;
  }
}
BENCHMARK(BM_ErfaSun);

void BM_LibnovaSun(benchmark::State& state) {
  const auto& in = Instants();
  ln_lnlat_posn observer{LonDeg, LatDeg};
  std::size_t k = 0;
  for (auto _ : state) {
    ln_equ_posn equ;
    ln_hrz_posn hrz;
    ln_get_solar_equ_coords(in[k].jd, &equ);
    ln_get_hrz_from_equ(&equ, &observer, in[k].jd, &hrz);
    benchmark::DoNotOptimize(hrz);
    if (++k == in.size()) k = 0;
  }
}
BENCHMARK(BM_LibnovaSun);

}  // namespace

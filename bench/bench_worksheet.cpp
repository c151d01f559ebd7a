// Speed of the schoolyard worksheet: four dates at 10-minute steps in Wien, laid out (the
// ephemeris chain at every curve point, hour and step mark) and painted into a PDF. Read
// BM_WorksheetLayout against BM_SunOnLocalClock times the counter ephemeris_calls (the
// floor of the layout), and BM_WorksheetPdf against the 300 ms that a teacher waits at most.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/finished_file.h"
#include "shadow/shadow_day.h"
#include "worksheet/worksheet.h"
#include "worksheet/worksheet_pdf.h"
#include "shadow/places.h"

namespace {

using namespace umbro::shadow;
using namespace umbro::worksheet;

ShadowSetting FourDates() {
  ShadowSetting s;
  s.PlaceName = "Wien";
  s.Site = umbro::astro::ObserverAt(FindCity("Wien")->Place, ObserverHeightM);
  s.Dates = {{23, 2, 2015}, {21, 3, 2015}, {21, 6, 2015}, {21, 12, 2015}};
  s.ZoneHours = 1;
  s.StepMinutes = 10;
  return s;
}

void BM_SunOnLocalClock(benchmark::State& state) {
  const ShadowSetting s = FourDates();
  Real hours = 6;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SunOnLocalClock(s, s.Dates[0], hours));
    hours = hours < 18 ? hours + 0.1L : 6;
  }
}
BENCHMARK(BM_SunOnLocalClock)->Unit(benchmark::kMicrosecond);

void BM_WorksheetLayout(benchmark::State& state) {
  const ShadowSetting s = FourDates();
  std::size_t points = 0;
  for (auto _ : state) {
    const Worksheet w = LayOutWorksheet(s, Paper::A4);
    points = 0;
    for (const DayCurve& c : w.Curves) {
      for (const auto& run : c.Runs) points += run.size();
    }
    benchmark::DoNotOptimize(points);
  }
  // Per date: the curve every 5 minutes (289), two 2.5 deg crossings of 20 halvings, the
  // 25 full hours and the 120 further 10-minute steps.
  state.counters["ephemeris_calls"] = static_cast<double>(s.Dates.size() * (289 + 2 * 20 + 25 + 120));
  state.counters["curve_points"] = static_cast<double>(points);
}
BENCHMARK(BM_WorksheetLayout)->Unit(benchmark::kMillisecond);

void BM_WorksheetPdf(benchmark::State& state) {
  const ShadowSetting s = FourDates();
  const char* file = "bench-worksheet.pdf";
  for (auto _ : state) {
    const auto outcome = umbro::console::WriteFinishedFile(
        file, true, [&s](std::FILE* f) { return PaintWorksheetPdf(LayOutWorksheet(s, Paper::A4), f); });
    if (!outcome.Written()) state.SkipWithError("cannot write the PDF");
  }
  if (FILE* f = std::fopen(file, "rb")) {
    std::fseek(f, 0, SEEK_END);
    state.counters["file_kB"] = static_cast<double>(std::ftell(f)) / 1000;
    std::fclose(f);
  }
  std::remove(file);
}
BENCHMARK(BM_WorksheetPdf)->Unit(benchmark::kMillisecond);

}  // namespace

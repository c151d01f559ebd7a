// Speed of the animation at full HD: one time step (chart put back, status lines, Sun
// marker, light ray, stick and a whole day of traces), to be read against BM_PictureCopy
// of the same run (the floor of a step), also for the small picture on that screen; and
// the first drawing of the horizon chart; the step also in German.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "simulation/chart.h"
#include "simulation/dialogue.h"
#include "simulation/program.h"
#include "simulation/simulation.h"
#include "console/console.h"
#include "hosts/headless/headless_host.h"
#include "texts/texts.h"

namespace {

using namespace umbro::shadow;
using namespace umbro::simulation;

constexpr int FullWidth = 1920, FullHeight = 1080;

// A set-up run at full HD in polar day (80 deg N on 21 June, zone 0): the Sun never sets,
// so every step draws the marker, the ray, the stick and a growing day-long trace.
struct FullHDRun {
  explicit FullHDRun(char smallAnswer = 'n') : console(std::make_unique<umbro::hosts::headless::HeadlessHost>(), FullHDOptions()), program(console, PolarDay(smallAnswer)) {
    console.InitConsole(false, false, "Courier", 10, 0);
    RunDialogue(program);
  }
  static umbro::console::ConsoleOptions FullHDOptions() {
    umbro::console::ConsoleOptions o;
    o.Headless = true;
    o.CanvasWidth = FullWidth;
    o.CanvasHeight = FullHeight;
    return o;
  }
  static Presets PolarDay(char smallAnswer) {
    return Presets{.CityName = "Polar", .LatitudeText = "80", .LongitudeText = "15",
                   .MonthText = "6", .DayText = "21", .ZoneText = "0", .SmallAnswer = smallAnswer};
  }
  umbro::console::Console console;
  Program program;
};

// One drawn step per iteration. A step at the end of the local day draws nothing and halts
// the run: the day is then set up afresh (not timed) and the iteration takes the first step
// of the new day. steps_drawn counts the steps that drew (one per iteration).
void RunSteps(benchmark::State& state, char smallAnswer) {
  auto run = std::make_unique<FullHDRun>(smallAnswer);
  std::int64_t drawn = 0;
  for (auto _ : state) {
    SimulationStep(run->program);
    if (run->program.run.Halt != StepsHalt::None) {
      state.PauseTiming();
      run.reset();
      run = std::make_unique<FullHDRun>(smallAnswer);
      state.ResumeTiming();
      SimulationStep(run->program);
    }
    if (run->program.run.Halt == StepsHalt::None) ++drawn;
  }
  state.counters["steps_drawn"] = static_cast<double>(drawn);
  state.counters["steps_drawn_per_iteration"] =
      benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
  state.counters["trace_points"] = static_cast<double>(run->program.traces.Count());
}

void BM_SimulationStep(benchmark::State& state) { RunSteps(state, 'n'); }
BENCHMARK(BM_SimulationStep)->Unit(benchmark::kMillisecond);

// The same step with every text of the picture in German (catalog lookups and decimal commas).
void BM_SimulationStepGerman(benchmark::State& state) {
  umbro::texts::ScopedLanguage german("de");
  RunSteps(state, 'n');
}
BENCHMARK(BM_SimulationStepGerman)->Unit(benchmark::kMillisecond);

// The small picture (640 x 480) on the full-HD screen: a smaller chart to put back, and the
// rest of the window painted white after each step.
void BM_SimulationStepSmallPicture(benchmark::State& state) { RunSteps(state, 'y'); }
BENCHMARK(BM_SimulationStepSmallPicture)->Unit(benchmark::kMillisecond);

void BM_FirstChart(benchmark::State& state) {
  FullHDRun run;
  for (auto _ : state) {
    run.program.view.ChartCached = false;
    DrawHorizonChart(run.program.console, run.program.view, run.program.answers);
  }
}
BENCHMARK(BM_FirstChart)->Unit(benchmark::kMillisecond);

}  // namespace

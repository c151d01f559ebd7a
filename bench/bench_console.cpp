// Speed of the console's canvas: a full-screen fill up to a border colour against the
// floor of an animation step (the whole picture copied out and back), a status line of
// text, and installing the 16-colour palette.
#include "console/console.h"
#include "console/picture.h"
#include "hosts/headless/headless_host.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using umbro::console::Console;
using umbro::console::Picture;

constexpr int FullWidth = 1920, FullHeight = 1080;

umbro::console::ConsoleOptions FullScreenCanvas() {
  umbro::console::ConsoleOptions options;
  options.Headless = true;
  options.CanvasWidth = FullWidth;
  options.CanvasHeight = FullHeight;
  return options;
}

// One headless console of full-HD size for all console benchmarks.
Console& FullScreenConsole() {
  static Console console(std::make_unique<umbro::hosts::headless::HeadlessHost>(), FullScreenCanvas());
  static const bool ready = [] {
    console.InitConsole(false, false, "Courier", 12, 0);
    console.SetVgaPalette();
    return true;
  }();
  (void)ready;
  return console;
}

void BM_FillAreaFullScreen(benchmark::State& state) {
  Console& console = FullScreenConsole();
  console.ClearScreen();
  bool gray = false;
  for (auto _ : state) {
    // Alternate the fill colour so every pass repaints all 1920 x 1080 pixels.
    gray = !gray;
    const int fill = gray ? console.Colors.LightGray : console.Colors.Yellow;
    console.Canvas().SetFillColor(255, fill, fill);
    console.Canvas().FillArea(FullWidth / 2, FullHeight / 2, console.Colors.Blue);
  }
  state.SetItemsProcessed(state.iterations() * FullWidth * FullHeight);
}
BENCHMARK(BM_FillAreaFullScreen)->Unit(benchmark::kMillisecond);

void BM_PictureCopy(benchmark::State& state) {
  Console& console = FullScreenConsole();
  Picture chart;
  CreatePicture(chart, FullWidth, FullHeight, !console.ColorMode);
  for (auto _ : state) {
    SavePicture(console.Canvas(), chart, 0, 0, FullWidth - 1, FullHeight - 1);
    RestorePicture(console.Canvas(), chart, 0, 0, FullWidth - 1, FullHeight - 1);
  }
  state.SetItemsProcessed(state.iterations() * FullWidth * FullHeight);
}
BENCHMARK(BM_PictureCopy)->Unit(benchmark::kMillisecond);

void BM_OutTextXY(benchmark::State& state) {
  Console& console = FullScreenConsole();
  console.Canvas().SetTextJustify(2, 0);
  console.Canvas().SetTextBackground(console.Colors.White);
  const std::string degree(1, static_cast<char>(176));
  const std::string line = "AZ: 123.4" + degree + ", ALT: 45.6" + degree + " ";
  for (auto _ : state) console.Canvas().OutTextXY(FullWidth - 1, 60, line, console.Colors.Black);
}
BENCHMARK(BM_OutTextXY)->Unit(benchmark::kMicrosecond);

void BM_SetVgaPalette(benchmark::State& state) {
  Console& console = FullScreenConsole();
  for (auto _ : state) console.SetVgaPalette();
}
BENCHMARK(BM_SetVgaPalette)->Unit(benchmark::kMicrosecond);

}  // namespace

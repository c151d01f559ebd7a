// A small program on the console for the smoke test under a real X server: it asks for a
// name in the input dialog, draws a sky-blue bar, a bar as long as the name and, on the
// key "x", a red bar; it reports each stage in a file of the folder given as argument.
// With "--render FILE" it draws the same picture, as if "Xvfb" and "x" had been typed, on
// a canvas without window and saves it: the window must show exactly those pixels.
#include "console/console.h"
#include "hosts/headless/headless_host.h"
#include "hosts/qt/qt_host.h"

#include <fstream>
#include <memory>
#include <string>

namespace {

using umbro::console::Console;

constexpr int SkyIndex = 50;         // index of the spectral palette: (0, 134, 255)
constexpr int PixelsPerLetter = 20;  // width of the name bar per character
constexpr int BarTop = 50, BarHeight = 100;

void WriteStage(const std::string& folder, const std::string& stage, const std::string& content) {
  std::ofstream(folder + "/" + stage) << content << '\n';
}

void DrawScene(Console& console) {
  console.SetSpectralPalette();
  console.Canvas().SetFillColor(255, SkyIndex, SkyIndex);
  console.Canvas().FillBar(50, BarTop, 200, BarHeight);
  console.SetVgaPalette();
  console.Canvas().SetFillColor(255, console.Colors.Yellow, console.Colors.Red);
  console.Canvas().DrawEllipse(150, 300, 80, 40);
  console.Canvas().SetTextJustify(0, 2);
  console.Canvas().SetTextBackground(console.Colors.White);
  console.Canvas().OutTextXY(50, 360, std::string("Umbrograf console ") + static_cast<char>(176), console.Colors.Black);
}

void DrawNameBar(Console& console, const std::string& name) {
  console.Canvas().SetFillColor(255, console.Colors.Green, console.Colors.Green);
  console.Canvas().FillBar(50, 200, PixelsPerLetter * static_cast<int>(name.size()), 20);
}

void DrawKeyBar(Console& console) {
  console.Canvas().SetFillColor(255, console.Colors.Red, console.Colors.Red);
  console.Canvas().FillBar(300, BarTop, 100, BarHeight);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : ".";
  if (first == "--render" && argc > 2) {
    umbro::console::ConsoleOptions canvasOnly;
    canvasOnly.Headless = true;
    canvasOnly.CanvasWidth = 800;
    canvasOnly.CanvasHeight = 600;
    Console console(std::make_unique<umbro::hosts::headless::HeadlessHost>(), canvasOnly);
    console.InitConsole(false, false, "Courier", 10, 0);
    DrawScene(console);
    DrawNameBar(console, "Xvfb");
    DrawKeyBar(console);
    return console.SaveCanvas(argv[2]) ? 0 : 1;
  }
  const std::string folder = first;
  Console console(std::make_unique<umbro::hosts::qt::QtHost>());
  console.InitConsole(false, false, "Courier", 10, 0);
  DrawScene(console);
  std::string name = "nobody";
  console.DialogueCallback = [&] {
    if (!console.IsWindowActive()) return;
    console.PromptString("Your name, please", name);
    DrawNameBar(console, name);
    console.DialogueDone = true;
    WriteStage(folder, "answered", name);
  };
  console.TickCallback = [&] {
    if (!console.DialogueDone) {
      console.DialogueCallback();
      return;
    }
    if (console.ReadKey() == 'x') {
      DrawKeyBar(console);
      WriteStage(folder, "keyed", "x");
    }
  };
  return console.Exec();
}

// The console's state (no window system here): the canvas, the key queue, the mouse, the
// wait state of a text page and the program's file names. The host (console/host.h) makes
// the canvas and feeds its key and pointer events in here.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "raster/canvas.h"
#include "console/console_options.h"
#include "console/host.h"
#include "console/intro_page.h"

namespace umbro::console {

class Console;

struct ConsoleState {
  ConsoleState(Console& owner, Host& host, const ConsoleOptions& options);

  // The executable's path and the names derived from it.
  void SetExecutablePath(const std::string& path);
  // A character key: Enter (13) becomes 23; it is queued, and it ends a text page.
  void OnKeyPressed(std::int32_t character);
  // Mouse position and buttons (0 none, 1 left, 2 right, 3 both); a click ends a text page.
  void OnMouseMove(int x, int y, int buttons);
  void OnMouseDown(int x, int y, int buttons);
  // Appends a code to the key queue; false when the queue is full.
  bool AppendKey(std::int32_t code);
  // ProgramName, or ProgramName + ": " + StatusText.
  std::string Caption() const;
  bool Headless() const { return options.Headless; }

  Console& owner;
  Host& host;
  const ConsoleOptions options;
  std::string executablePath, programName, textFileName, bitmapFileName;
  std::unique_ptr<raster::Canvas> canvas;

  std::string keyQueue;  // codes 0 ... 255, oldest first
  std::deque<std::string> scriptedAnswers;
  std::string lastPrompt;  // the line the last question showed
  // While a prompt is asked: what its check expects where the answer it offers is refused
  // (a preset of the page's address, or the answer just typed), UTF-8; empty otherwise.
  std::string promptRefusal;
  int mouseX = 0, mouseY = 0, mouseButtons = 0;
  bool pageWaiting = false;
  std::unique_ptr<ScrollingIntro> intro;  // the introduction on the screen, until it is cleared
  bool exitRequested = false;
  double tickMs = ClassicTickMs;
};

}  // namespace umbro::console

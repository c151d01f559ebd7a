// The console's state that every host shares (no window system here): the canvas, the
// key queue, the mouse, the wait state of a text page, the program's file names, and the
// few services a host supplies (the modal prompt, the bell, handing a written file to the
// user). A host's Console::Impl derives from it and adds its window, timer and dialog.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "raster/canvas.h"
#include "console/console.h"

namespace umbro::console {

struct Picture::Impl {
  PixelBuffer Image;
  bool Monochrome = false;  // copies into it keep only black and white
};

struct ConsoleState {
  ConsoleState(Console& owner, const ConsoleOptions& options);
  virtual ~ConsoleState() = default;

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
  const ConsoleOptions options;
  std::string executablePath, programName, textFileName, bitmapFileName;
  std::unique_ptr<ConsoleCanvas> canvas;

  std::string keyQueue;  // codes 0 ... 255, oldest first
  std::deque<std::string> scriptedAnswers;
  int mouseX = 0, mouseY = 0, mouseButtons = 0;
  bool pageWaiting = false;
  bool exitRequested = false;
  double tickMs = ClassicTickMs;

  // Host services. Ask shows the modal prompt and returns the edit box's text, or nothing
  // when the user ended the program there; Beep rings the bell; FileWritten hands a file
  // the console has written to the user (the browser downloads it; the desktop leaves it).
  std::function<std::optional<std::string>(const std::string& prompt, const std::string& text,
                                           std::uint8_t language)>
      Ask;
  std::function<void()> Beep = [] {};
  std::function<void(const std::string& fileName)> FileWritten = [](const std::string&) {};
};

}  // namespace umbro::console

// What a platform gives the console, and nothing else: a surface that shows the canvas, a
// periodic tick, key and pointer events, the modal prompt, a bell and file output. The
// console owns its host; the desktop (hosts/qt), the browser (hosts/web) and the headless
// host for pictures, tests and benchmarks (hosts/headless) implement it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "raster/pixel_buffer.h"

namespace umbro::console {

struct ConsoleState;

class Host {
 public:
  virtual ~Host() = default;

  // Called once by the console's constructor: the host sets the executable's path and
  // makes the canvas in `state` (the screen's size, or the options' when headless), and
  // from then on feeds its key and pointer events into `state`.
  virtual void Attach(ConsoleState& state) = 0;

  // Shows the canvas (the window over the screen, the page's canvas); no-op when headless.
  virtual void Show() = 0;
  // Show, then the platform's loop: calls the console's tick about every tick interval
  // until the program ends; returns the loop's exit status.
  virtual int Run() = 0;
  // Least time between two ticks in ms; <= 1 delivers every timer event.
  virtual void SetTickInterval(double milliseconds) = 0;
  // The window holds the keyboard focus (true where there is no window).
  virtual bool IsWindowActive() const = 0;

  // The modal prompt over the canvas: the edit box's text, or nothing when the user ended
  // the program there. `language` 1 gives the caption "Eingabe", else "Input".
  virtual std::optional<std::string> Ask(const std::string& prompt, const std::string& text,
                                         std::uint8_t language) = 0;
  // Whether Ask shows a refused answer's reason (ConsoleState::promptRefusal) beside the
  // question itself; otherwise the console puts it into the question's line.
  virtual bool ShowsPromptRefusal() const { return false; }
  // Rings the bell.
  virtual void Beep() = 0;
  // Shows a message to the user (a file that could not be written).
  virtual void ReportError(const std::string& message) = 0;
  // The program's end with its exit status, where no test has put a recorder.
  virtual void End(int status) = 0;

  // The canvas encoded for a file whose suffix (lower case, no dot) names a format other
  // than the raster's own .bmp; empty when the host has no encoder for it.
  virtual std::vector<unsigned char> EncodePicture(const raster::PixelBuffer& pixels, const std::string& suffix) = 0;
  // Hands a file the console has written to the user (the browser downloads it).
  virtual void FileWritten(const std::string& fileName) = 0;
};

}  // namespace umbro::console

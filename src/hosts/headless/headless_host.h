// The headless host: a canvas without any window, window system or event loop, for
// pictures written from the command line (--render), the tests and the benchmarks.
// Prompts take the queued answers, the bell is silent, errors go to standard error, and
// pictures are written as .bmp (the raster's own) or .png (libpng).
#pragma once

#include "console/host.h"

namespace umbro::hosts::headless {

class HeadlessHost : public console::Host {
 public:
  void Attach(console::ConsoleState& state) override;
  void Show() override {}
  // No loop: returns 0 at once (a headless program is driven tick by tick by its caller).
  int Run() override { return 0; }
  void SetTickInterval(double milliseconds) override;
  bool IsWindowActive() const override { return true; }
  // Never asked (a headless console takes the queued answers): the offered text.
  std::optional<std::string> Ask(const std::string& prompt, const std::string& text,
                                 std::uint8_t language) override;
  void Beep() override {}
  void ReportError(const std::string& message) override;
  void End(int status) override;
  std::vector<unsigned char> EncodePicture(const raster::PixelBuffer& pixels, const std::string& suffix) override;
  void FileWritten(const std::string&) override {}

 private:
  console::ConsoleState* state_ = nullptr;
};

}  // namespace umbro::hosts::headless

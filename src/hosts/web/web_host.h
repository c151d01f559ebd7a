// The browser host of the console (emscripten): the HTML canvas shows the raster, the
// page's keyboard and pointer events fill the key queue, a modal HTML <dialog> asks the
// prompts (the C++ waits for it under ASYNCIFY), Web Audio rings the bell, written files
// are downloaded, and the program's loop paces the ticks with emscripten_sleep.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_state.h"
#include "console/host.h"

namespace umbro::hosts::web {

class WebHost : public console::Host {
 public:
  WebHost() = default;
  ~WebHost() override;

  void Attach(console::ConsoleState& state) override;
  void Show() override;
  int Run() override;
  void SetTickInterval(double milliseconds) override;
  bool IsWindowActive() const override { return true; }
  bool ShowsPromptRefusal() const override { return true; }  // the page shows it beside the question
  std::optional<std::string> Ask(const std::string& prompt, const std::string& text,
                                 std::uint8_t language) override;
  void Beep() override;
  void ReportError(const std::string& message) override;
  void End(int status) override;
  // No encoder besides the raster's .bmp in the page.
  std::vector<unsigned char> EncodePicture(const raster::PixelBuffer&, const std::string&) override { return {}; }
  void FileWritten(const std::string& fileName) override;

  // The page's events (the entry points of web_host.cpp hand them over).
  void OnKey(int code, bool isCharacter);
  void OnMouse(int x, int y, int buttons, bool click);
  void OnControlC();
  // A swipe, the wheel or Page Up/Down while a question is open: the introduction scrolls.
  void OnScroll(int amount, console::ScrollUnit unit);

 private:
  // Shows the canvas on the page (as an HTML ImageData).
  void Present();

  console::ConsoleState* state_ = nullptr;
  std::vector<unsigned char> rgba_;  // the canvas in the byte order of an HTML ImageData
  std::string shownCaption_;
  double nextTickMs_ = 0;
  double ticks_ = 0;         // ticks run so far, told to the page (its measure of the pace)
  double shownAtMs_ = -1e9;  // when the canvas was last shown
};

}  // namespace umbro::hosts::web

/*
 * Serves a console that has no window: errors go to standard error and pictures become byte
 * vectors in memory. Attach() has to come first, since it creates the canvas in the size the
 * options give and stores the state pointer that SetTickInterval() dereferences. The other methods
 * here do not touch that state.
 */
#include "hosts/headless/headless_host.h"

#include "console/console.h"
#include "console/console_state.h"
#include "hosts/headless/png_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace umbro::hosts::headless {
namespace {

// The running executable's full path, as the kernel knows it (empty where it does not).
std::string RunningExecutable() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

}  // namespace

void HeadlessHost::Attach(console::ConsoleState& state) {
  state_ = &state;
  const console::ConsoleOptions& options = state.options;
  state.SetExecutablePath(options.ExecutablePath.empty() ? RunningExecutable() : options.ExecutablePath);
  state.canvas = std::make_unique<raster::Canvas>(options.CanvasWidth, options.CanvasHeight);
}

void HeadlessHost::SetTickInterval(double milliseconds) { state_->tickMs = milliseconds; }

std::optional<std::string> HeadlessHost::Ask(const std::string&, const std::string& text, std::uint8_t) { return text; }

void HeadlessHost::ReportError(const std::string& message) { std::cerr << message << '\n'; }

void HeadlessHost::End(int status) {
  // _Exit() runs no destructors and no atexit handlers, so buffered C output would be lost without
  // this flush.
  std::fflush(nullptr);
  std::_Exit(status);
}

std::vector<unsigned char> HeadlessHost::EncodePicture(const raster::PixelBuffer& pixels, const std::string& suffix) {
  // The match is exact: "PNG" in capitals gives the empty vector, as an unknown suffix does.
  if (suffix == "png") return EncodePng(pixels);
  return {};
}

}  // namespace umbro::hosts::headless

/*
 * Wires the dialogue and the tick routine into a console and drives a run by scripted key presses,
 * which is how a picture is rendered without a window. RenderPicture builds its own Program on the
 * caller's console, starts it, lets one tick go by for the dialogue, then feeds the keys through
 * PressKeys and saves the canvas. Every press is queued and followed at once by its own tick, so
 * keys take effect in order. StartRun has to come before the first tick, since it sets up the
 * console.
 */
#include "simulation/run.h"

#include <algorithm>
#include <chrono>
#include <ostream>

#include "simulation/dialogue.h"
#include "simulation/tick.h"

namespace umbro::simulation {

using shadow::Presets;

namespace {
constexpr std::int32_t SmallScreenWidth = 640;
constexpr std::int32_t SmallScreenHeight = 480;
constexpr int UnwritablePictureStatus = 2;

void PressKey(Program& p, std::int32_t code) {
  p.console.QueueKey(code);
  HandleTick(p);
}

// The progress of a long render on standard error: quiet for its first seconds, then a bar
// redrawn in place (on a terminal) or a line every few seconds.
class RenderProgress {
 public:
  RenderProgress(std::ostream& out, ProgressStyle style) : out_(out), style_(style), start_(Clock::now()) {}

  void Show(std::size_t done, std::size_t total) {
    const double seconds = Since(start_);
    // The check for a zero total also protects the percentage's division below.
    if (seconds < RenderQuietSeconds || total == 0) return;
    const double pause = style_ == ProgressStyle::Bar ? BarRedrawSeconds : RenderLineSeconds;
    // The first report passes because nothing has been shown yet, and the last press passes
    // regardless of the pause, so a visible bar ends at 100%.
    if (shown_ && Since(lastShown_) < pause && done != total) return;
    lastShown_ = Clock::now();
    shown_ = true;
    const int percent = static_cast<int>(done * 100 / total);
    if (style_ == ProgressStyle::Bar) {
      // Integer division rounds down: 50% fills 15 of 30 cells, 99% fills 29, and only 100% fills
      // the bar.
      const int filled = percent * BarWidth / 100;
      out_ << "\rumbrograf: [" << std::string(static_cast<std::size_t>(filled), '#')
           << std::string(static_cast<std::size_t>(BarWidth - filled), ' ') << "] " << percent << "% ("
           << done << _(" of ") << total << _(" key presses") << ")" << std::flush;
    } else {
      out_ << "umbrograf: " << percent << "% " << _("rendered") << " (" << done << _(" of ") << total << _(" key presses") << ", "
           << static_cast<long>(seconds) << " s)" << std::endl;
    }
  }
  // Ends the bar's line, so that what follows starts on a line of its own.
  void End() {
    if (shown_ && style_ == ProgressStyle::Bar) out_ << "\n" << std::flush;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr int BarWidth = 30;
  static constexpr double BarRedrawSeconds = 0.2;
  static double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

  std::ostream& out_;
  ProgressStyle style_;
  Clock::time_point start_, lastShown_;
  bool shown_ = false;
};
}  // namespace

void StartRun(Program& p) {
  if (p.presets.Named.count("touch")) p.console.Touch = p.presets.TouchAnswer == 'y';
  p.console.InitConsole(false, false, "Courier", 10, 0);
  // Both callbacks hold a reference to p, so p must outlive any use the console makes of them.
  p.console.DialogueCallback = [&p] { RunDialogue(p); };
  p.console.TickCallback = [&p] { HandleTick(p); };
}

void PressKeys(Program& p, const std::string& keys, std::int32_t steps, const KeyProgress& pressed) {
  // A negative step count counts as zero; two keys and 3 steps give a total of 5.
  const std::size_t total = keys.size() + static_cast<std::size_t>(std::max(steps, 0));
  std::size_t done = 0;
  const auto press = [&](std::int32_t code) {
    PressKey(p, code);
    // The default callback is empty, and calling an empty std::function throws.
    if (pressed) pressed(++done, total);
  };
  // Where char is signed, byte 0xE9 would otherwise become -23 instead of key code 233.
  for (char c : keys) press(static_cast<unsigned char>(c));
  for (std::int32_t i = 0; i < steps; ++i) press(PlainStepKey);
}

console::ConsoleOptions RenderOptions(const Presets& presets, const RenderRequest& request) {
  console::ConsoleOptions options;
  options.Headless = true;
  // The small picture overrides whatever size the request names.
  const bool small = presets.SmallAnswer == 'y';
  options.CanvasWidth = small ? SmallScreenWidth : request.Width;
  options.CanvasHeight = small ? SmallScreenHeight : request.Height;
  return options;
}

int RenderPicture(console::Console& con, const Presets& presets, const RenderRequest& request, std::ostream& errors,
                  ProgressStyle style) {
  con.ReportError = [&errors](const std::string& message) { errors << "umbrograf: " << message << "\n"; };
  Program p(con, presets);
  p.run.OwnOutputName = request.FileName;
  StartRun(p);
  HandleTick(p);  // the first tick runs the dialogue, which keeps every default
  RenderProgress progress(errors, style);
  PressKeys(p, request.Keys, request.Steps, [&progress](std::size_t done, std::size_t total) { progress.Show(done, total); });
  // Closes the bar's line before saving, so an error message from SaveCanvas does not land on it.
  progress.End();
  return con.SaveCanvas(request.FileName) ? 0 : UnwritablePictureStatus;
}

}  // namespace umbro::simulation

// The start of a run of the shadow simulation, the same for the desktop's window, the
// browser's page and a picture written without a window; and that picture: the default
// answers (as the presets set them), the set-up, the given key presses, the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "shadow/presets.h"
#include "simulation/program.h"

namespace umbro::simulation {

using shadow::Presets;

// --render FILE [--size WxH] [--keys KEYS] [--steps N]: the picture of a run with the
// default answers, written without a window.
struct RenderRequest {
  std::string FileName;        // .bmp or .png
  std::int32_t Width = 1280;   // the screen the picture stands for (640 x 480 when small)
  std::int32_t Height = 720;
  std::string Keys;            // one key press per character
  std::int32_t Steps = 0;      // further presses of a key without a command
};

// Sets up the console for the program (its font, "Courier" 10, on a cleared screen; touch
// words where the presets name them, else as the host found the screen) and
// installs RunDialogue and HandleTick in its two callback slots: from then on the console's
// ticks run the dialogue and the steps.
void StartRun(Program& p);

// The key pressed for each of the request's further steps: a space, which is no command.
inline constexpr std::int32_t PlainStepKey = ' ';

// How a long render reports its progress on `errors`: a bar redrawn in place on a terminal,
// otherwise a line every few seconds; nothing for runs shorter than RenderQuietSeconds.
enum class ProgressStyle { Bar, Lines };
inline constexpr double RenderQuietSeconds = 2;
inline constexpr double RenderLineSeconds = 5;

// The console a request is rendered on: no window, the request's screen size (640 x 480
// when the small picture is offered).
console::ConsoleOptions RenderOptions(const Presets& presets, const RenderRequest& request);

// Runs the request on `con`, a fresh console made with RenderOptions; returns 0 when the
// picture is written (replacing a file of that name only once it is finished), else 2
// after one line on `errors` that says why. No screenshot of the run takes the picture's
// name.
int RenderPicture(console::Console& con, const Presets& presets, const RenderRequest& request, std::ostream& errors,
                  ProgressStyle style = ProgressStyle::Lines);

// The ticks of a scripted run on a set-up program: each character of keys is one key press
// taking one tick, then `steps` presses of PlainStepKey. `pressed(done, total)` after each.
using KeyProgress = std::function<void(std::size_t done, std::size_t total)>;
void PressKeys(Program& p, const std::string& keys, std::int32_t steps, const KeyProgress& pressed = {});

}  // namespace umbro::simulation

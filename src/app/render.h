// The picture of a run without a window: the default answers (as the presets set them),
// the set-up, the given key presses, and the picture written to a file.
#pragma once

#include <ostream>

#include "app/command_line.h"

namespace umbro::app {

// The key pressed for each of the request's further steps: a space, which is no command.
inline constexpr std::int32_t PlainStepKey = ' ';

// Runs the request on a console without a window; returns 0 when the picture is written,
// else 2 after one line on `errors` that says why.
int RenderPicture(const Presets& presets, const RenderRequest& request, std::ostream& errors);

// The ticks of a scripted run on a set-up program: each character of keys is one key press
// taking one tick, then `steps` presses of PlainStepKey.
void PressKeys(Program& p, const std::string& keys, std::int32_t steps);

}  // namespace umbro::app

// --render FILE: the picture of a run written by the headless host, with no window system
// loaded.
#pragma once

#include <ostream>

#include "simulation/run.h"

namespace umbro::hosts::headless {

// The request run on a headless console (see simulation::RenderPicture): 0 when the picture is
// written, else 2 after one line on `errors` that says why.
int RenderPicture(const shadow::Presets& presets, const simulation::RenderRequest& request, std::ostream& errors,
                  simulation::ProgressStyle style = simulation::ProgressStyle::Lines);

}  // namespace umbro::hosts::headless

/*
 * Builds a console on a headless host with options derived from the request, lets
 * simulation::RenderPicture() run on it and hands its status back.
 */
#include "hosts/headless/render.h"

#include <memory>

#include "hosts/headless/headless_host.h"

namespace umbro::hosts::headless {

int RenderPicture(const shadow::Presets& presets, const simulation::RenderRequest& request, std::ostream& errors,
                  simulation::ProgressStyle style) {
  console::Console con(std::make_unique<HeadlessHost>(), simulation::RenderOptions(presets, request));
  return simulation::RenderPicture(con, presets, request, errors, style);
}

}  // namespace umbro::hosts::headless

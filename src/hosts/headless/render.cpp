#include "hosts/headless/render.h"

#include <memory>

#include "hosts/headless/headless_host.h"

namespace umbro::hosts::headless {

int RenderPicture(const app::Presets& presets, const app::RenderRequest& request, std::ostream& errors,
                  app::ProgressStyle style) {
  console::Console con(std::make_unique<HeadlessHost>(), app::RenderOptions(presets, request));
  return app::RenderPicture(con, presets, request, errors, style);
}

}  // namespace umbro::hosts::headless

/*
 * Settles the drawing scale by precedence: a preset in range, then 1 for headless or small
 * pictures, then the canvas width.
 */
#include "simulation/zoom.h"

namespace umbro::simulation {

std::int32_t AutomaticZoom(std::int32_t screenWidth) {
  if (screenWidth >= 2 * ZoomScreenWidth) return 3;
  return screenWidth >= ZoomScreenWidth ? 2 : 1;
}

std::int32_t PictureZoom(const console::Console& con, const Presets& presets, const Answers& answers) {
  // A preset outside 1 to 3, such as 0, counts as no choice.
  if (presets.Zoom >= 1 && presets.Zoom <= MostZoom) return presets.Zoom;
  if (con.Headless() || answers.SmallPicture) return 1;
  return AutomaticZoom(con.Canvas().Width());
}

}  // namespace umbro::simulation

/*
 * Chains the central projection to the world window; x and y are computed even when visible is
 * false, so test it first.
 */
#include "simulation/view.h"

namespace umbro::simulation {

PixelPoint ProjectToPixel(const View& view, const TVector& point) {
  plot::PicturePoint r;
  view.projection.ProjectPoint(plot::EyePoint, point, r);
  return PixelPoint{view.window.WorldToPixelX(r.x), view.window.WorldToPixelY(r.y), r.visible};
}

}  // namespace umbro::simulation

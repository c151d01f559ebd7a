#include "plot/world_window.h"

#include <cfenv>
#include <cmath>

namespace umbro::plot {

std::int32_t RoundToPixel(Real v) {
  // The comparison is false for a NaN too, so such a point also lands far off the picture.
  if (!(std::fabs(v) < static_cast<Real>(FarPixel))) return FarPixel;
  // Ties to even; independent of the rounding mode that happens to be set.
  Real whole = std::floor(v);
  const Real rest = v - whole;
  if (rest > 0.5L || (rest == 0.5L && std::fmod(whole, 2.0L) != 0)) whole += 1;
  return static_cast<std::int32_t>(whole);
}

void WorldWindow::SetViewport(std::int32_t left, std::int32_t right, std::int32_t top,
                              std::int32_t bottom) {
  left_ = left;
  right_ = right;
  top_ = top;
  bottom_ = bottom;
}

void WorldWindow::SetWorldWindow(Real xMin, Real xMax, Real yMin, Real yMax) {
  xMin_ = xMin;
  xMax_ = xMax;
  yMin_ = yMin;
  yMax_ = yMax;
  scaleX_ = static_cast<Real>(right_ - left_) / (xMax_ - xMin_);
  scaleY_ = static_cast<Real>(bottom_ - top_) / (yMax_ - yMin_);
}

std::int32_t WorldWindow::WorldToPixelX(Real x) const {
  return RoundToPixel((x - xMin_) * scaleX_ + left_);
}

std::int32_t WorldWindow::WorldToPixelY(Real y) const {
  return RoundToPixel((yMax_ - y) * scaleY_ + top_);
}

}  // namespace umbro::plot

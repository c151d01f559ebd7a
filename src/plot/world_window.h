// World-to-pixel mapping: a rectangle of world coordinates (y upwards) onto a rectangle of
// pixels (y downwards), the same for every point of one picture.
#pragma once

#include <cstdint>

#include "math/vectors.h"

namespace umbro::plot {

using math::Real;

// The pixel value that stands for every point too far away to be drawn.
inline constexpr std::int32_t FarPixel = 2147483647;

class WorldWindow {
 public:
  // Pixel edges of the viewport: x of the left and right edge, y of the top and bottom edge.
  // Stored as given; the scales change only with the next SetWorldWindow.
  void SetViewport(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);

  // World x at the left/right edge and world y at the bottom/top edge; computes the scales
  // (pixels per world unit) from these and the viewport set at this moment.
  void SetWorldWindow(Real xMin, Real xMax, Real yMin, Real yMax);

  // Pixel column of world x: rounded to nearest, a half to the even neighbour; FarPixel when
  // the unrounded value is 2147483647 or more in size (either sign), or not a number.
  std::int32_t WorldToPixelX(Real x) const;
  // Pixel row of world y (yMax on the top edge, yMin on the bottom edge); rounded as above.
  std::int32_t WorldToPixelY(Real y) const;

  Real ScaleX() const { return scaleX_; }
  Real ScaleY() const { return scaleY_; }

 private:
  std::int32_t left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  Real xMin_ = 0, xMax_ = 1, yMin_ = 0, yMax_ = 1;
  Real scaleX_ = 0, scaleY_ = 0;
};

// Rounds a pixel value to the nearest integer (half to even), FarPixel where it is out of range.
std::int32_t RoundToPixel(Real v);

}  // namespace umbro::plot

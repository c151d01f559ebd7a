// Fill up to a border colour, iterative (span by span with an explicit work list), so a
// fill of the whole screen never deepens the call stack.
#pragma once

#include "raster/pixel_buffer.h"

namespace umbro::raster {

// Paints with `fill` every pixel reachable from (x, y) through left, right, upper and
// lower neighbours without crossing a pixel whose colour is `border` (alpha ignored).
// Pixels of other colours inside the border are painted over. A start outside the picture
// or on the border paints nothing.
void FillToBorder(PixelBuffer& image, int x, int y, Pixel border, Pixel fill);

}  // namespace umbro::raster

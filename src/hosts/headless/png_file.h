// The PNG file of a picture, encoded with libpng (Debian's libpng-dev): 8-bit RGB, no
// interlace, libpng's default compression and filters, and the 96 dpi of a screen
// (3780 pixels per metre) in its pHYs chunk.
#pragma once

#include <vector>

#include "raster/pixel_buffer.h"

namespace umbro::hosts::headless {

// The whole picture as the bytes of a PNG file; empty when libpng fails.
std::vector<unsigned char> EncodePng(const raster::PixelBuffer& pixels);

}  // namespace umbro::hosts::headless

// The device-independent bitmap format (.bmp) of the console's captures and pictures:
// written uncompressed in 24 bits or 1 bit (black and white), read uncompressed in 1, 4,
// 8, 24 or 32 bits.
#pragma once

#include <cstdio>
#include <string>

#include "raster/pixel_buffer.h"

namespace umbro::raster {

// Grey level of a pixel (0 ... 255) and the level from which a black-and-white picture
// shows it white.
int GreyLevel(Pixel p);
inline constexpr int MonochromeThreshold = 128;

// Whether the rectangle x1..x2, y1..y2 fits a .bmp file of that many bits per pixel (the
// format counts its bytes in 32 bits).
bool FitsBmp(int x1, int y1, int x2, int y2, int bitsPerPixel);
inline constexpr int Bmp24Bits = 24, MonoBmpBits = 1;

// Writes the rectangle x1..x2, y1..y2 (both corners included) of the picture as a 24-bit
// .bmp into an open file, row by row (no second picture is held in memory); pixels outside
// the picture are black. False with errno set when a write fails (EFBIG for a rectangle
// that does not fit, see FitsBmp): the caller makes the file's outcome of it.
bool WriteBmp24(std::FILE* file, const PixelBuffer& picture, int x1, int y1, int x2, int y2);
// The same as a 1-bit black-and-white .bmp, each pixel by its grey level.
bool WriteMonoBmp(std::FILE* file, const PixelBuffer& picture, int x1, int y1, int x2, int y2);
// Reads a .bmp file; false (and `picture` untouched) when it is missing or not one of the
// uncompressed forms above.
bool ReadBmp(const std::string& fileName, PixelBuffer& picture);

}  // namespace umbro::raster

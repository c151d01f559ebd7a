/*
 * Turns a pixel buffer into a PNG held in memory. EncodePng() gives libpng AppendBytes() as its
 * output, writes the header, then converts and writes the rows one by one through a single reused
 * buffer. A libpng error jumps back to the setjmp() branch, which frees libpng's structures and
 * drops the partial bytes.
 */
#include "hosts/headless/png_file.h"

#include <png.h>

#include <csetjmp>

namespace umbro::hosts::headless {
namespace {

// 96 / 0.0254 = 3779.5, rounded up.
constexpr png_uint_32 ScreenPixelsPerMetre = 3780;  // 96 dpi
constexpr int BytesPerRgb = 3;

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Appended bytes are already in the vector, so there is nothing to flush.
void FlushNothing(png_structp) {}

}  // namespace

std::vector<unsigned char> EncodePng(const raster::PixelBuffer& pixels) {
  std::vector<unsigned char> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  std::vector<unsigned char> row(static_cast<std::size_t>(pixels.Width()) * BytesPerRgb);
  // libpng's default error handler ends in a longjmp() to this point. `out` and `row` are
  // constructed before it, so the jump skips no destructor of theirs.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.Width()), static_cast<png_uint_32>(pixels.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, ScreenPixelsPerMetre, ScreenPixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int y = 0; y < pixels.Height(); ++y) {
    const raster::Pixel* from = pixels.Row(y);
    for (int x = 0; x < pixels.Width(); ++x) {
      unsigned char* to = row.data() + static_cast<std::size_t>(x) * BytesPerRgb;
      to[0] = static_cast<unsigned char>(raster::RedOf(from[x]));
      to[1] = static_cast<unsigned char>(raster::GreenOf(from[x]));
      to[2] = static_cast<unsigned char>(raster::BlueOf(from[x]));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace umbro::hosts::headless

// Off-screen pictures (for example the cached chart): bitmaps that canvas rectangles are
// copied into and back. Plain copies of pixels; no console state is needed.
#pragma once

#include <cstdint>
#include <memory>

#include "raster/canvas.h"

namespace umbro::console {

// An off-screen picture. Move-only; holds no reference to a canvas.
class Picture {
 public:
  Picture();
  ~Picture();
  Picture(Picture&&) noexcept;
  Picture& operator=(Picture&&) noexcept;
  // Width and height in pixels (0 before the first allocation).
  int Width() const;
  int Height() const;
  // 0xRRGGBB colour of a pixel of the picture (0 outside it).
  std::uint32_t PixelAt(int x, int y) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Makes picture width x height pixels, white; a monochrome picture keeps only black and
// white of what is copied into it (the console's ColorMode false).
void CreatePicture(Picture& picture, std::int32_t width, std::int32_t height, bool monochrome);
// Copies the canvas rectangle x1..x2, y1..y2 (inclusive) into the picture at the same
// position, and back. Parts outside canvas or picture are skipped.
void SavePicture(const raster::Canvas& canvas, Picture& picture, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                 std::int32_t y2);
void RestorePicture(raster::Canvas& canvas, const Picture& picture, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                    std::int32_t y2);

}  // namespace umbro::console

// A picture in memory: width x height pixels of 32 bits, 0xFFRRGGBB, rows top to bottom.
// The layout is that of a 32-bit RGB screen image, so a window or an HTML canvas can show
// it without converting each pixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace umbro::raster {

using Pixel = std::uint32_t;

inline constexpr Pixel OpaqueBits = 0xFF000000u;  // alpha of every finished pixel
inline constexpr Pixel ColourBits = 0x00FFFFFFu;  // red, green, blue
inline constexpr Pixel WhitePixelValue = 0xFFFFFFFFu;

// 0xFFRRGGBB from three 8-bit channels, and the channels back.
constexpr Pixel MakePixel(int red, int green, int blue) {
  return OpaqueBits | static_cast<Pixel>((red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF));
}
constexpr int RedOf(Pixel p) { return static_cast<int>(p >> 16 & 0xFF); }
constexpr int GreenOf(Pixel p) { return static_cast<int>(p >> 8 & 0xFF); }
constexpr int BlueOf(Pixel p) { return static_cast<int>(p & 0xFF); }

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // At least 1 x 1 pixels, all white.
  PixelBuffer(int width, int height)
      : width_(std::max(1, width)),
        height_(std::max(1, height)),
        pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), WhitePixelValue) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  bool Valid(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
  const Pixel* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  Pixel* Data() { return pixels_.data(); }
  const Pixel* Data() const { return pixels_.data(); }
  Pixel At(int x, int y) const { return Row(y)[x]; }
  void Set(int x, int y, Pixel p) { Row(y)[x] = p; }
  // Sets the pixel only when it lies inside.
  void Plot(int x, int y, Pixel p) {
    if (Valid(x, y)) Set(x, y, p);
  }
  void Fill(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p); }
  bool operator==(const PixelBuffer&) const = default;
  // Paints the pixels left <= x < right of row y, clipped to the picture.
  void FillSpan(int y, int left, int right, Pixel p) {
    if (y < 0 || y >= height_) return;
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (left < right) std::fill(Row(y) + left, Row(y) + right, p);
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace umbro::raster

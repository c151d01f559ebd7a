// Off-screen pictures: copies of canvas rectangles, in colour or black and white.
#include "console/picture.h"

#include "raster/bmp_file.h"

#include <algorithm>
#include <cstring>

namespace umbro::console {

struct Picture::Impl {
  raster::PixelBuffer Image;
  bool Monochrome = false;  // copies into it keep only black and white
};

Picture::Picture() : impl_(std::make_unique<Impl>()) {}
Picture::~Picture() = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;
int Picture::Width() const { return impl_ ? impl_->Image.Width() : 0; }
int Picture::Height() const { return impl_ ? impl_->Image.Height() : 0; }
std::uint32_t Picture::PixelAt(int x, int y) const {
  if (!impl_ || !impl_->Image.Valid(x, y)) return 0;
  return impl_->Image.At(x, y) & raster::ColourBits;
}

void CreatePicture(Picture& picture, std::int32_t width, std::int32_t height, bool monochrome) {
  if (!picture.impl_) picture.impl_ = std::make_unique<Picture::Impl>();
  picture.impl_->Image = raster::PixelBuffer(width, height);
  picture.impl_->Monochrome = monochrome;
}

namespace {

// The rectangle x1..x2, y1..y2 (inclusive), clipped to both pictures.
struct Box {
  int Left, Top, Right, Bottom;  // inclusive
  bool Empty() const { return Left > Right || Top > Bottom; }
};

Box CommonBox(const raster::PixelBuffer& from, const raster::PixelBuffer& to, int x1, int y1, int x2, int y2) {
  return Box{std::max(x1, 0), std::max(y1, 0), std::min({x2, from.Width() - 1, to.Width() - 1}),
             std::min({y2, from.Height() - 1, to.Height() - 1})};
}

// Copies a rectangle between two pictures at the same position, row by row.
void CopyRect(const raster::PixelBuffer& from, raster::PixelBuffer& to, const Box& box) {
  if (box.Empty()) return;
  const std::size_t rowBytes = static_cast<std::size_t>(box.Right - box.Left + 1) * sizeof(raster::Pixel);
  for (int y = box.Top; y <= box.Bottom; ++y) std::memcpy(to.Row(y) + box.Left, from.Row(y) + box.Left, rowBytes);
}

// Turns every pixel of the rectangle black or white by its grey level.
void ToBlackAndWhite(raster::PixelBuffer& image, const Box& box) {
  for (int y = box.Top; y <= box.Bottom; ++y) {
    raster::Pixel* row = image.Row(y);
    for (int x = box.Left; x <= box.Right; ++x) {
      row[x] = raster::GreyLevel(row[x]) < raster::MonochromeThreshold ? raster::MakePixel(0, 0, 0) : raster::WhitePixelValue;
    }
  }
}

}  // namespace

void SavePicture(const raster::Canvas& canvas, Picture& picture, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                 std::int32_t y2) {
  if (!picture.impl_) return;
  raster::PixelBuffer& to = picture.impl_->Image;
  const Box box = CommonBox(canvas.Pixels(), to, x1, y1, x2, y2);
  CopyRect(canvas.Pixels(), to, box);
  if (picture.impl_->Monochrome) ToBlackAndWhite(to, box);
}

void RestorePicture(raster::Canvas& canvas, const Picture& picture, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                    std::int32_t y2) {
  if (!picture.impl_) return;
  raster::PixelBuffer& to = canvas.Pixels();
  CopyRect(picture.impl_->Image, to, CommonBox(picture.impl_->Image, to, x1, y1, x2, y2));
}

}  // namespace umbro::console

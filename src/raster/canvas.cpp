#include "raster/canvas.h"

#include "raster/flood_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace umbro::raster {
namespace {

constexpr long double IntensityGain = 1.15L;  // SetFillColor: intensity 222 already gives full colour
constexpr long double FullChannel = 255.0L;
constexpr std::int32_t PaletteSize = 256;
// Justification codes: horizontal 0 left, 1 centre, 2 right; vertical 0 bottom, 1 centre, 2 top.
constexpr std::uint8_t JustifyCentre = 1;
constexpr std::uint8_t JustifyRight = 2;
constexpr std::uint8_t JustifyBottom = 0;
constexpr std::uint8_t JustifyMiddle = 1;
constexpr std::int32_t TransparentText = -1;  // text background index: no box

std::int32_t PaletteSlot(std::int32_t index) { return index & (PaletteSize - 1); }

// Rounds half to the even neighbour (the default rounding mode of the FPU).
long double RoundHalfEven(long double value) { return std::nearbyintl(value); }

int ChannelInRange(long double value) {
  return static_cast<int>(std::clamp(value, 0.0L, FullChannel));
}

// Lines are clipped to the canvas widened by this margin before they are walked, so a
// segment with far-away ends costs no more than one across the screen; inside the margin
// the pixels are those of the whole segment.
constexpr long double ClipMargin = 64;

// Cuts the segment (x1, y1)-(x2, y2) to the box [left, right] x [top, bottom]
// (Liang-Barsky); false when nothing of it lies inside.
bool ClipSegment(long double& x1, long double& y1, long double& x2, long double& y2, long double left,
                 long double top, long double right, long double bottom) {
  long double t0 = 0, t1 = 1;
  const long double dx = x2 - x1, dy = y2 - y1;
  const long double p[4] = {-dx, dx, -dy, dy};
  const long double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const long double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 += t0 * dx;
  y1 += t0 * dy;
  return true;
}

// Half-width in whole pixels of the row dy of an ellipse with half axes a, b: the pixel
// centres |dx| <= a sqrt(1 - (dy / b)^2); -1 when the row misses the ellipse.
int EllipseHalfWidth(long double a, long double b, int dy) {
  if (a < 0 || b <= 0) return -1;
  const long double q = 1 - (dy / b) * (dy / b);
  if (q < 0) return -1;
  return static_cast<int>(std::floor(a * std::sqrt(q) + 1e-9L));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : image_(width, height) {
  palette_.fill(OpaqueBits);
  MeasureCharacter();
  cursorX_ = charWidth_;
  cursorY_ = charHeight_;
}

void Canvas::Clear() {
  changed_ = true; image_.Fill(WhitePixelValue); }

Pixel Canvas::PaletteColor(std::int32_t index) const { return palette_[PaletteSlot(index)]; }

void Canvas::SetPaletteEntry(std::int32_t index, std::int32_t red, std::int32_t green, std::int32_t blue) {
  changed_ = true;
  image_.Set(0, 0, MakePixel(red, green, blue));
  palette_[PaletteSlot(index)] = image_.At(0, 0);
}

void Canvas::PenDot(int x, int y, Pixel colour) {
  if (lineWidth_ == 1) {
    image_.Plot(x, y, colour);
    return;
  }
  // The dot: the pixels of a width x width square around (x, y) whose centres lie within
  // half the width of the square's centre (for widths 2 and 3 the whole square).
  const int first = -((lineWidth_ - 1) / 2);
  const long double centre = (lineWidth_ - 1) / 2.0L, radius2 = lineWidth_ * lineWidth_ / 4.0L;
  for (int j = 0; j < lineWidth_; ++j) {
    for (int i = 0; i < lineWidth_; ++i) {
      if ((i - centre) * (i - centre) + (j - centre) * (j - centre) <= radius2) {
        image_.Plot(x + first + i, y + first + j, colour);
      }
    }
  }
}

void Canvas::DrawLine(int x1, int y1, int x2, int y2, std::int32_t color) {
  changed_ = true;
  const Pixel colour = PaletteColor(color);
  const long double margin = ClipMargin + lineWidth_;
  const bool inside = [&] {
    for (const int x : {x1, x2}) {
      if (x < -margin || x > Width() + margin) return false;
    }
    for (const int y : {y1, y2}) {
      if (y < -margin || y > Height() + margin) return false;
    }
    return true;
  }();
  if (!inside) {
    long double ax = x1, ay = y1, bx = x2, by = y2;
    if (!ClipSegment(ax, ay, bx, by, -margin, -margin, Width() + margin, Height() + margin)) return;
    x1 = static_cast<int>(std::lround(ax));
    y1 = static_cast<int>(std::lround(ay));
    x2 = static_cast<int>(std::lround(bx));
    y2 = static_cast<int>(std::lround(by));
  }
  // Bresenham: every step moves one pixel along the longer axis; both ends are drawn.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    PenDot(x, y, colour);
    if (x == x2 && y == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void Canvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(int x, int y, std::int32_t color) {
  DrawLine(penX_, penY_, x, y, color);
  MoveTo(x, y);
}

void Canvas::SetLineWidth(int width) { lineWidth_ = std::max(1, width); }

void Canvas::SetTextJustify(std::uint8_t horizontal, std::uint8_t vertical) {
  justifyHorizontal_ = horizontal;
  justifyVertical_ = vertical;
}

const FontRaster& Canvas::CurrentFont() const {
  return FontFor(FaceForName(fontName_, fontBold_), PointsToPixels(fontSize_));
}

int Canvas::TextWidth(const std::string& text) const { return CurrentFont().TextWidth(text); }

void Canvas::MeasureCharacter() {
  const FontRaster& font = CurrentFont();
  charWidth_ = font.TextWidth("T");
  charHeight_ = font.Height();
}

void Canvas::OutTextXY(int x, int y, const std::string& text, std::int32_t color) {
  changed_ = true;
  const FontRaster& font = CurrentFont();
  const int w = font.TextWidth(text);
  const int h = font.Height();
  const int left = justifyHorizontal_ == JustifyCentre ? x - w / 2 : justifyHorizontal_ == JustifyRight ? x - w : x;
  const int top = justifyVertical_ == JustifyBottom ? y - h : justifyVertical_ == JustifyMiddle ? y - h / 2 : y;
  if (textBackground_ != TransparentText) {
    const Pixel box = PaletteColor(textBackground_);
    for (int row = top; row < top + h; ++row) image_.FillSpan(row, left, left + w, box);
  }
  font.Draw(image_, left, top, text, PaletteColor(color));
}

void Canvas::SetTextFont(const std::string& name, std::int32_t size, std::int32_t bold) {
  fontName_ = name;
  fontSize_ = size;
  fontBold_ = bold == 1;
  MeasureCharacter();
}

void Canvas::SetTextSize(std::int32_t size) {
  fontSize_ = size;
  MeasureCharacter();
}

void Canvas::SetTextCursor(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
}

void Canvas::WriteText(const std::string& text, std::int32_t black) {
  const int w = TextWidth(text);
  if (Width() - 1 < cursorX_ + w) {
    cursorX_ = charWidth_;
    cursorY_ += charHeight_;
  }
  OutTextXY(cursorX_, cursorY_ + charHeight_, text, black);
  cursorX_ += w;
}

void Canvas::WriteLine(const std::string& text, std::int32_t black) {
  OutTextXY(cursorX_, cursorY_, text, black);
  cursorX_ = charWidth_;
  if (cursorY_ < Height()) cursorY_ += charHeight_;
}

void Canvas::SetFillColor(std::int32_t intensity, std::int32_t fillIndex, std::int32_t borderIndex) {
  const long double k = std::min(RoundHalfEven(intensity * IntensityGain), FullChannel);
  const Pixel base = PaletteColor(fillIndex);
  const auto scaled = [k](int channel) { return ChannelInRange(RoundHalfEven(channel * k / FullChannel)); };
  fillColor_ = MakePixel(scaled(RedOf(base)), scaled(GreenOf(base)), scaled(BlueOf(base)));
  barOutline_ = borderIndex != fillIndex;
  currentColor_ = borderIndex;
}

void Canvas::FillBar(int x, int y, int width, int height) {
  changed_ = true;
  for (int row = y; width > 0 && row < y + height; ++row) image_.FillSpan(row, x, x + width, fillColor_);
  if (!barOutline_) return;
  DrawLine(x, y, x + width, y, currentColor_);
  DrawLine(x + width, y, x + width, y + height, currentColor_);
  DrawLine(x + width, y + height, x, y + height, currentColor_);
  DrawLine(x, y + height, x, y, currentColor_);
}

void Canvas::DrawEllipse(int x, int y, int rx, int ry) {
  changed_ = true;
  // Row by row: the outline is the ring between the ellipses half a pen width outside and
  // inside the one with half axes rx, ry; what lies within the inner one is filled.
  const Pixel outline = PaletteColor(currentColor_);
  const long double half = lineWidth_ / 2.0L;
  const long double outerA = rx + half, outerB = ry + half, innerA = rx - half, innerB = ry - half;
  const int rows = static_cast<int>(std::floor(outerB));
  for (int dy = -rows; dy <= rows; ++dy) {
    const int outer = EllipseHalfWidth(outerA, outerB, dy);
    if (outer < 0) continue;
    const int inner = EllipseHalfWidth(innerA, innerB, dy);
    if (inner < 0) {
      image_.FillSpan(y + dy, x - outer, x + outer + 1, outline);
      continue;
    }
    image_.FillSpan(y + dy, x - outer, x - inner, outline);
    image_.FillSpan(y + dy, x - inner, x + inner + 1, fillColor_);
    image_.FillSpan(y + dy, x + inner + 1, x + outer + 1, outline);
  }
}

void Canvas::FillArea(int x, int y, std::int32_t borderIndex) {
  changed_ = true;
  FillToBorder(image_, x, y, PaletteColor(borderIndex), fillColor_);
}

std::vector<std::string> LinesWithin(const Canvas& canvas, const std::string& text, std::int32_t width) {
  std::vector<std::string> lines{""};
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start + 1);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);  // with the blank before it
    const std::size_t letters = word.find_first_not_of(' ');
    if (!lines.back().empty() && canvas.TextWidth(lines.back() + word) > width) {
      if (letters != std::string::npos) lines.push_back(word.substr(letters));  // blanks at a break go
    } else {
      lines.back() += word;
    }
    start = end;
  }
  return lines;
}

}  // namespace umbro::raster

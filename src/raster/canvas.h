// The console's drawing surface: a 32-bit RGB picture with the palette, the pen, the fill,
// the font and the text settings. Every drawing operation lands in this picture; a host
// (the desktop window, the browser's canvas) only shows it, so a repaint shows the picture
// again and every host, and a canvas without a window, draws exactly the same pixels.
// No window system is used here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "raster/font_raster.h"
#include "raster/pixel_buffer.h"

namespace umbro::raster {

// Where OutTextXY's point sits on the text's box: its left edge, centre or right edge, and
// its bottom, centre or top (the codes 0, 1, 2 of SetTextJustify's two arguments).
enum class Horizontal : std::uint8_t { Left = 0, Centre = 1, Right = 2 };
enum class Vertical : std::uint8_t { Bottom = 0, Centre = 1, Top = 2 };

class Canvas {
 public:
  Canvas(int width, int height);

  PixelBuffer& Pixels() { return image_; }
  const PixelBuffer& Pixels() const { return image_; }
  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }
  // The last column and the last row (width - 1, height - 1).
  int MaxX() const { return image_.Width() - 1; }
  int MaxY() const { return image_.Height() - 1; }
  // 0xRRGGBB of a pixel (0 outside the canvas).
  std::uint32_t RgbAt(int x, int y) const { return image_.Valid(x, y) ? image_.At(x, y) & ColourBits : 0; }

  // Anything was drawn since the last TakeChanged: the host shows the canvas again.
  bool Changed() const { return changed_; }
  bool TakeChanged() {
    const bool was = changed_;
    changed_ = false;
    return was;
  }
  // Marks the canvas as drawn on (for pixels written through Pixels()).
  void MarkChanged() { changed_ = true; }

  // The whole canvas white (the window's background colour).
  void Clear();
  Pixel PaletteColor(std::int32_t index) const;
  // 0xRRGGBB of a palette entry.
  std::uint32_t PaletteRgb(std::int32_t index) const { return PaletteColor(index) & ColourBits; }
  // Stores (red, green, blue) through pixel (0, 0), as the canvas renders it.
  void SetPaletteEntry(std::int32_t index, std::int32_t red, std::int32_t green, std::int32_t blue);

  void DrawLine(int x1, int y1, int x2, int y2, std::int32_t color);
  void MoveTo(int x, int y);
  void LineTo(int x, int y, std::int32_t color);
  void SetLineWidth(int width);

  void SetTextJustify(std::uint8_t horizontal, std::uint8_t vertical);
  void SetTextJustify(Horizontal horizontal, Vertical vertical) {
    SetTextJustify(static_cast<std::uint8_t>(horizontal), static_cast<std::uint8_t>(vertical));
  }
  void SetTextBackground(std::int32_t index) { textBackground_ = index; }
  void OutTextXY(int x, int y, const std::string& text, std::int32_t color);
  void SetTextFont(const std::string& name, std::int32_t size, std::int32_t bold);
  void SetTextSize(std::int32_t size);
  // Font name and size without measuring CharWidth/CharHeight again.
  void SetFontNameQuietly(const std::string& name) { fontName_ = name; }
  void SetFontSizeQuietly(std::int32_t size) { fontSize_ = size; }
  const std::string& FontName() const { return fontName_; }
  std::int32_t FontSize() const { return fontSize_; }
  int TextWidth(const std::string& text) const;
  int CharWidth() const { return charWidth_; }
  int CharHeight() const { return charHeight_; }

  void SetTextCursor(int x, int y);
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  // WriteText / WriteLine in Palette[black] (the index of the slot Black).
  void WriteText(const std::string& text, std::int32_t black);
  void WriteLine(const std::string& text, std::int32_t black);

  void SetFillColor(std::int32_t intensity, std::int32_t fillIndex, std::int32_t borderIndex);
  Pixel FillColor() const { return fillColor_; }
  void FillBar(int x, int y, int width, int height);
  void DrawEllipse(int x, int y, int rx, int ry);
  void FillArea(int x, int y, std::int32_t borderIndex);

 private:
  const FontRaster& CurrentFont() const;
  void MeasureCharacter();
  // A round dot of the pen width centred on (x, y) (a single pixel for width 1).
  void PenDot(int x, int y, Pixel colour);

  PixelBuffer image_;
  bool changed_ = false;
  std::array<Pixel, 256> palette_{};
  int penX_ = 0, penY_ = 0, lineWidth_ = 1;
  std::uint8_t justifyHorizontal_ = 0, justifyVertical_ = 0;
  std::int32_t textBackground_ = 0;
  Pixel fillColor_ = WhitePixelValue;
  bool barOutline_ = true;
  std::int32_t currentColor_ = 0;
  std::string fontName_ = "Courier";
  std::int32_t fontSize_ = 10;
  bool fontBold_ = false;
  int charWidth_ = 0, charHeight_ = 0;
  int cursorX_ = 0, cursorY_ = 0;
};

// The text broken at blanks into lines no wider than `width` pixels in the canvas's font (a
// word wider than that stands alone); one line when it fits.
std::vector<std::string> LinesWithin(const Canvas& canvas, const std::string& text, std::int32_t width);

}  // namespace umbro::raster

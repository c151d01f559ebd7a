// The console's drawing surface: a 32-bit RGB image with the palette, the pen, the fill,
// the font and the text settings. Every drawing operation lands in this image; the
// window only paints it, so a repaint shows the picture again and a canvas without a
// window draws exactly the same pixels.
#pragma once

#include <QFont>
#include <QImage>

#include <array>
#include <cstdint>
#include <string>

namespace umbro::console {

// Settings of the canvas at start-up.
inline constexpr QRgb WhiteRgb = 0xFFFFFFFFu;

class ConsoleCanvas {
 public:
  ConsoleCanvas(int width, int height);

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }

  // The whole canvas white (the window's background colour).
  void Clear();
  QRgb PaletteColor(std::int32_t index) const;
  // Stores (red, green, blue) through pixel (0, 0), as the canvas renders it.
  void SetPaletteEntry(std::int32_t index, std::int32_t red, std::int32_t green, std::int32_t blue);

  void DrawLine(int x1, int y1, int x2, int y2, std::int32_t color);
  void MoveTo(int x, int y);
  void LineTo(int x, int y, std::int32_t color);
  void SetLineWidth(int width);

  void SetTextJustify(std::uint8_t horizontal, std::uint8_t vertical);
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
  QRgb FillColor() const { return fillColor_; }
  void FillBar(int x, int y, int width, int height);
  void DrawEllipse(int x, int y, int rx, int ry);
  void FillArea(int x, int y, std::int32_t borderIndex);

 private:
  QFont CurrentFont() const;
  void MeasureCharacter();

  QImage image_;
  std::array<QRgb, 256> palette_{};
  int penX_ = 0, penY_ = 0, lineWidth_ = 1;
  std::uint8_t justifyHorizontal_ = 0, justifyVertical_ = 0;
  std::int32_t textBackground_ = 0;
  QRgb fillColor_ = WhiteRgb;
  bool barOutline_ = true;
  std::int32_t currentColor_ = 0;
  std::string fontName_ = "Courier";
  std::int32_t fontSize_ = 10;
  bool fontBold_ = false;
  int charWidth_ = 0, charHeight_ = 0;
  int cursorX_ = 0, cursorY_ = 0;
};

// The font the console uses for a classic font name: "Courier" is Liberation Mono,
// "MS Sans Serif" is DejaVu Sans, others as named; size in points at 96 dpi as pixels;
// no antialiasing, so text pixels are exact.
QFont ConsoleFont(const std::string& name, int points, bool bold);
// The same with a size in pixels.
QFont ConsoleFontPixels(const std::string& name, int pixels, bool bold);

// Latin-1 bytes to a QString and back (characters beyond Latin-1 become '?').
QString FromLatin1(const std::string& text);
std::string ToLatin1(const QString& text);

}  // namespace umbro::console

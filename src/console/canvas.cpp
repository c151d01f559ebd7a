/*
 * Draws lines, text, bars, ellipses and flood fills into an in-memory RGB image, with colours
 * given as palette indexes. An index becomes a colour when something is drawn, so a later palette
 * change leaves existing pixels alone; the fill is the exception, fixed in SetFillColor for the
 * shapes that follow. Painters are short-lived, each released before the next starts, because Qt
 * allows one active painter per image. Text passes through OutTextXY, to which WriteText and
 * WriteLine add a cursor and line breaks.
 */
#include "console/canvas.h"

#include "console/flood_fill.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace umbro::console {
namespace {

constexpr int ScreenDpi = 96;       // sizes in points are taken at this resolution
constexpr int PointsPerInch = 72;
constexpr long double IntensityGain = 1.15L;  // SetFillColor: intensity 222 already gives full colour
constexpr long double FullChannel = 255.0L;
constexpr std::int32_t PaletteSize = 256;
// Justification codes: horizontal 0 left, 1 centre, 2 right; vertical 0 bottom, 1 centre, 2 top.
constexpr std::uint8_t JustifyCentre = 1;
constexpr std::uint8_t JustifyRight = 2;
constexpr std::uint8_t JustifyBottom = 0;
constexpr std::uint8_t JustifyMiddle = 1;
constexpr std::int32_t TransparentText = -1;  // text background index: no box

// Wraps an index into the table instead of rejecting it: 256 gives 0, -1 gives 255. The mask works
// only while PaletteSize is a power of two.
std::int32_t PaletteSlot(std::int32_t index) { return index & (PaletteSize - 1); }

// Rounds half to the even neighbour (the default rounding mode of the FPU).
long double RoundHalfEven(long double value) { return std::nearbyintl(value); }

int ChannelInRange(long double value) {
  return static_cast<int>(std::clamp(value, 0.0L, FullChannel));
}

std::string FontFamily(const std::string& name) {
  if (name == "Courier" || name == "Courier New") return "Liberation Mono";
  if (name == "MS Sans Serif") return "DejaVu Sans";
  return name;
}

}  // namespace

QFont ConsoleFontPixels(const std::string& name, int pixels, bool bold) {
  QFont font(QString::fromStdString(FontFamily(name)));
  font.setPixelSize(std::max(1, pixels));
  font.setBold(bold);
  font.setStyleStrategy(QFont::NoAntialias);
  // Full hinting puts every glyph on whole pixels: a monospace line is n x CharWidth wide.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QFont ConsoleFont(const std::string& name, int points, bool bold) {
  // Adding half the divisor rounds to the nearest pixel: 11 points give (1056 + 36) / 72 = 15,
  // where plain division would give 14.
  return ConsoleFontPixels(name, (points * ScreenDpi + PointsPerInch / 2) / PointsPerInch, bold);
}

QString FromLatin1(const std::string& text) {
  // The explicit length keeps zero bytes inside the text.
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToLatin1(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

ConsoleCanvas::ConsoleCanvas(int width, int height)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {
  image_.fill(WhiteRgb);
  palette_.fill(0xFF000000u);
  // Must come before the cursor is placed, which starts one character cell in from the left and
  // the top.
  MeasureCharacter();
  cursorX_ = charWidth_;
  cursorY_ = charHeight_;
}

void ConsoleCanvas::Clear() { image_.fill(WhiteRgb); }

QRgb ConsoleCanvas::PaletteColor(std::int32_t index) const { return palette_[PaletteSlot(index)]; }

void ConsoleCanvas::SetPaletteEntry(std::int32_t index, std::int32_t red, std::int32_t green, std::int32_t blue) {
  // qRgb keeps the low eight bits of each component, so 256 becomes 0. The corner pixel of the
  // picture keeps this colour until something is drawn over it.
  image_.setPixel(0, 0, qRgb(red, green, blue));
  palette_[PaletteSlot(index)] = image_.pixel(0, 0);
}

void ConsoleCanvas::DrawLine(int x1, int y1, int x2, int y2, std::int32_t color) {
  QPainter painter(&image_);
  QPen pen(QColor::fromRgb(PaletteColor(color)));
  pen.setWidth(lineWidth_);
  painter.setPen(pen);
  if (x1 == x2 && y1 == y2) {
    painter.drawPoint(x1, y1);
  } else {
    painter.drawLine(x1, y1, x2, y2);
  }
}

void ConsoleCanvas::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void ConsoleCanvas::LineTo(int x, int y, std::int32_t color) {
  // Ends by moving the pen, so successive calls draw a connected line; DrawLine itself leaves the
  // pen where it was.
  DrawLine(penX_, penY_, x, y, color);
  MoveTo(x, y);
}

void ConsoleCanvas::SetLineWidth(int width) { lineWidth_ = std::max(1, width); }

void ConsoleCanvas::SetTextJustify(std::uint8_t horizontal, std::uint8_t vertical) {
  justifyHorizontal_ = horizontal;
  justifyVertical_ = vertical;
}

QFont ConsoleCanvas::CurrentFont() const { return ConsoleFont(fontName_, fontSize_, fontBold_); }

int ConsoleCanvas::TextWidth(const std::string& text) const {
  return QFontMetrics(CurrentFont()).horizontalAdvance(FromLatin1(text));
}

// The quiet font setters skip this step: TextWidth and OutTextXY then follow the new font, while
// the cursor methods keep the old cell size for their line spacing.
void ConsoleCanvas::MeasureCharacter() {
  const QFontMetrics metrics(CurrentFont());
  charWidth_ = metrics.horizontalAdvance(QStringLiteral("T"));
  charHeight_ = metrics.height();
}

void ConsoleCanvas::OutTextXY(int x, int y, const std::string& text, std::int32_t color) {
  const QFont font = CurrentFont();
  const QFontMetrics metrics(font);
  const QString line = FromLatin1(text);
  const int w = metrics.horizontalAdvance(line);
  const int h = metrics.height();
  const int left = justifyHorizontal_ == JustifyCentre ? x - w / 2 : justifyHorizontal_ == JustifyRight ? x - w : x;
  const int top = justifyVertical_ == JustifyBottom ? y - h : justifyVertical_ == JustifyMiddle ? y - h / 2 : y;
  QPainter painter(&image_);
  if (textBackground_ != TransparentText) painter.fillRect(left, top, w, h, QColor::fromRgb(PaletteColor(textBackground_)));
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(PaletteColor(color)));
  // drawText expects the baseline, hence the ascent below the top of the box.
  painter.drawText(left, top + metrics.ascent(), line);
}

void ConsoleCanvas::SetTextFont(const std::string& name, std::int32_t size, std::int32_t bold) {
  fontName_ = name;
  fontSize_ = size;
  // Only 1 selects bold; other non-zero values give the regular weight.
  fontBold_ = bold == 1;
  MeasureCharacter();
}

void ConsoleCanvas::SetTextSize(std::int32_t size) {
  fontSize_ = size;
  MeasureCharacter();
}

void ConsoleCanvas::SetTextCursor(int x, int y) {
  cursorX_ = x;
  cursorY_ = y;
}

void ConsoleCanvas::WriteText(const std::string& text, std::int32_t black) {
  const int w = TextWidth(text);
  // The text must end by the last pixel column: on a canvas 640 wide, 40 pixels starting at 600
  // wrap, since 639 < 640. Text wider than the canvas still gets a single line and is cut off at
  // the edge.
  if (Width() - 1 < cursorX_ + w) {
    cursorX_ = charWidth_;
    cursorY_ += charHeight_;
  }
  OutTextXY(cursorX_, cursorY_ + charHeight_, text, black);
  cursorX_ += w;
}

void ConsoleCanvas::WriteLine(const std::string& text, std::int32_t black) {
  OutTextXY(cursorX_, cursorY_, text, black);
  cursorX_ = charWidth_;
  // There is no scrolling: once the cursor reaches the bottom it stays, and further lines are
  // drawn over each other.
  if (cursorY_ < Height()) cursorY_ += charHeight_;
}

void ConsoleCanvas::SetFillColor(std::int32_t intensity, std::int32_t fillIndex, std::int32_t borderIndex) {
  // Intensity 100 gives k = 115, which turns a channel of 200 into 200 * 115 / 255 = 90 after
  // rounding. A negative intensity ends as black through the clamp in ChannelInRange.
  const long double k = std::min(RoundHalfEven(intensity * IntensityGain), FullChannel);
  const QRgb base = PaletteColor(fillIndex);
  const auto scaled = [k](int channel) { return ChannelInRange(RoundHalfEven(channel * k / FullChannel)); };
  fillColor_ = qRgb(scaled(qRed(base)), scaled(qGreen(base)), scaled(qBlue(base)));
  // Compares the indexes, not the colours: two slots holding the same colour still give an
  // outline.
  barOutline_ = borderIndex != fillIndex;
  currentColor_ = borderIndex;
}

void ConsoleCanvas::FillBar(int x, int y, int width, int height) {
  if (width > 0 && height > 0) {
    QPainter(&image_).fillRect(x, y, width, height, QColor::fromRgb(fillColor_));
  }
  if (!barOutline_) return;
  // The outline runs at x + width and y + height, one pixel beyond the fill: x = 10 and width = 5
  // fill columns 10 to 14 and put the right edge at 15. A bar of zero width or height still gets
  // its outline.
  DrawLine(x, y, x + width, y, currentColor_);
  DrawLine(x + width, y, x + width, y + height, currentColor_);
  DrawLine(x + width, y + height, x, y + height, currentColor_);
  DrawLine(x, y + height, x, y, currentColor_);
}

void ConsoleCanvas::DrawEllipse(int x, int y, int rx, int ry) {
  QPainter painter(&image_);
  QPen pen(QColor::fromRgb(PaletteColor(currentColor_)));
  pen.setWidth(lineWidth_);
  painter.setPen(pen);
  painter.setBrush(QColor::fromRgb(fillColor_));
  // The outline is drawn here whatever barOutline_ says. A one-pixel pen adds a pixel to the size,
  // so the shape spans x - rx to x + rx.
  painter.drawEllipse(QRect(x - rx, y - ry, 2 * rx, 2 * ry));
}

void ConsoleCanvas::FillArea(int x, int y, std::int32_t borderIndex) {
  FillToBorder(image_, x, y, PaletteColor(borderIndex), fillColor_);
}

}  // namespace umbro::console

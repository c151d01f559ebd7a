// Text pages, pictures from files and screen capture of the console.
#include "console/console.h"

#include "console/console_impl.h"

#include <QImageWriter>
#include <QPainter>

#include <fstream>
#include <vector>

namespace umbro::console {
namespace {

constexpr std::int32_t TitlePoints = 16;
constexpr std::int32_t BodyPoints = 12;
constexpr std::int32_t Bold = 1;
constexpr std::int32_t Regular = 0;
constexpr std::int32_t FullIntensity = 255;
constexpr const char* PageFontName = "Courier";
constexpr char16_t ReplacementCharacter = 0xFFFD;

// A line of a text file as Latin-1 bytes: UTF-8 text is recoded, any other bytes are
// taken as Latin-1 already.
std::string LineAsLatin1(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const QString decoded = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  if (decoded.contains(QChar(ReplacementCharacter))) return line;
  return ToLatin1(decoded);
}

std::vector<std::string> ReadLines(const std::string& fileName) {
  std::vector<std::string> lines;
  std::ifstream file(fileName, std::ios::binary);
  for (std::string line; std::getline(file, line);) lines.push_back(LineAsLatin1(line));
  return lines;
}

}  // namespace

void Console::InitConsole(bool showTextPage, bool showBitmap, const std::string& fontName, std::int32_t fontSize,
                          std::int32_t bold) {
  SetTextFont(fontName, fontSize, bold);
  ClearScreen();
  if (showTextPage) ShowTextPage(TextFileName(), 10);
  if (showBitmap) ShowBitmapFile(BitmapFileName(), 0, 0);
}

bool Console::FileExists(const std::string& name) {
  if (name.empty()) return false;
  std::ifstream file(name, std::ios::binary);
  return file.is_open();
}

void Console::ShowIntroPage(const std::string& fileName, const std::string& fontName, const std::string& versionText,
                            std::int32_t color) {
  if (!FileExists(fileName)) return;
  SetTextCursor(0, 2 * CharHeight());
  const std::vector<std::string> lines = ReadLines(fileName);
  std::int32_t y = 0;
  for (std::size_t number = 1; number <= lines.size(); ++number) {
    const std::string& line = lines[number - 1];
    if (number == 1) {
      SetTextFont(fontName, TitlePoints, Bold);
      SetTextJustify(1, 0);
      y = 2 * CharHeight();
      OutTextXY(GetMaxX() / 2, y, line, color);
    } else if (number == 2) {
      y += CharHeight();
      OutTextXY(GetMaxX() / 2, y, line, color);
      SetTextFont(fontName, BodyPoints, Regular);
      y += CharHeight();
      OutTextXY(GetMaxX() / 2, y, "(Version: " + versionText + ")", color);
      SetTextCursor(0, y + CharHeight());
      SetTextJustify(0, 0);
    } else {
      y += CharHeight();
      OutTextXY(0, y, line, color);
      SetTextCursor(0, y + CharHeight());
    }
  }
}

void Console::ShowTextPage(const std::string& fileName, std::int32_t fontSize) {
  if (!FileExists(fileName)) return;
  ConsoleCanvas& canvas = *impl_->canvas;
  const std::int32_t rememberedSize = canvas.FontSize();
  const std::vector<std::string> lines = ReadLines(fileName);
  SetFillColor(FullIntensity, White, White);
  FillBar(0, 0, GetMaxX(), GetMaxY());
  const std::string rememberedName = canvas.FontName();
  canvas.SetFontNameQuietly(PageFontName);
  SetTextJustify(0, 0);
  SetTextSize(fontSize);
  WriteLine("");
  for (const std::string& line : lines) WriteLine(line);
  canvas.SetFontNameQuietly(rememberedName);
  canvas.SetFontSizeQuietly(rememberedSize);
  impl_->pageWaiting = true;
}

void Console::ShowBitmapFile(const std::string& fileName, std::int32_t x, std::int32_t y) {
  if (!FileExists(fileName)) return;
  const QImage picture(QString::fromStdString(fileName));
  if (picture.isNull()) return;
  if (fileName == BitmapFileName()) {
    x = (GetMaxX() - picture.width()) / 2;
    y = (GetMaxY() - picture.height()) / 2;
  }
  QPainter(&impl_->canvas->Image()).drawImage(x, y, picture);
  impl_->Touch();
}

bool Console::SaveRegion(const std::string& fileName, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2) {
  const QImage region = impl_->canvas->Image()
                            .copy(x1, y1, x2 - x1 + 1, y2 - y1 + 1)
                            .convertToFormat(ColorMode ? QImage::Format_RGB888 : QImage::Format_Mono,
                                             Qt::MonoOnly | Qt::ThresholdDither);
  QImageWriter writer(QString::fromStdString(fileName), "bmp");
  if (region.isNull()) {
    ReportError("Cannot write the picture file " + fileName + ": the region is empty.");
    return false;
  }
  if (!writer.write(region)) {
    ReportError("Cannot write the picture file " + fileName + ": " + writer.errorString().toStdString());
    return false;
  }
  return true;
}

bool Console::SaveCanvas(const std::string& fileName) {
  QImageWriter writer(QString::fromStdString(fileName));
  if (!writer.write(impl_->canvas->Image())) {
    ReportError("Cannot write the picture file " + fileName + ": " + writer.errorString().toStdString());
    return false;
  }
  return true;
}

}  // namespace umbro::console

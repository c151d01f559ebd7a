// Text pages, pictures from files and screen capture of the console.
#include "console/console.h"

#include "console/console_impl.h"

#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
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

// A 24-bit .bmp of the rectangle (x1, y1)-(x2, y2) of the canvas, both corners included,
// written row by row (bottom row first, as the format wants) so that no second picture is
// held in memory. Pixels outside the canvas are black.
bool WriteBmp24(const std::string& fileName, const QImage& canvas, std::int32_t x1, std::int32_t y1,
                std::int32_t x2, std::int32_t y2, std::string& error) {
  constexpr std::uint32_t FileHeaderBytes = 14, InfoHeaderBytes = 40;
  constexpr std::uint16_t BitsPerPixel = 24;
  constexpr std::int32_t PixelsPerMetre = 3780;  // 96 dpi
  const std::int64_t width = std::int64_t{x2} - x1 + 1, height = std::int64_t{y2} - y1 + 1;
  const std::int64_t rowBytes = (width * 3 + 3) / 4 * 4;
  const std::int64_t imageBytes = rowBytes * height;
  if (imageBytes + FileHeaderBytes + InfoHeaderBytes > std::numeric_limits<std::uint32_t>::max()) {
    error = "the region is too large for a bitmap file";
    return false;
  }

  std::vector<unsigned char> bytes;
  auto put16 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 2; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto put32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  bytes.push_back('B');
  bytes.push_back('M');
  put32(static_cast<std::uint32_t>(FileHeaderBytes + InfoHeaderBytes + imageBytes));
  put32(0);
  put32(FileHeaderBytes + InfoHeaderBytes);
  put32(InfoHeaderBytes);
  put32(static_cast<std::uint32_t>(width));
  put32(static_cast<std::uint32_t>(height));
  put16(1);  // colour planes
  put16(BitsPerPixel);
  put32(0);  // no compression
  put32(static_cast<std::uint32_t>(imageBytes));
  put32(PixelsPerMetre);
  put32(PixelsPerMetre);
  put32(0);
  put32(0);

  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::vector<unsigned char> row(static_cast<std::size_t>(rowBytes), 0);
  for (std::int64_t y = y2; ok && y >= y1; --y) {
    std::fill(row.begin(), row.end(), 0);
    if (y >= 0 && y < canvas.height()) {
      const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(static_cast<int>(y)));
      for (std::int64_t x = std::max<std::int64_t>(x1, 0); x <= std::min<std::int64_t>(x2, canvas.width() - 1); ++x) {
        unsigned char* out = row.data() + (x - x1) * 3;
        out[0] = static_cast<unsigned char>(qBlue(line[x]));
        out[1] = static_cast<unsigned char>(qGreen(line[x]));
        out[2] = static_cast<unsigned char>(qRed(line[x]));
      }
    }
    ok = std::fwrite(row.data(), 1, row.size(), file) == row.size();
  }
  if (!ok) error = std::strerror(errno);
  if (std::fclose(file) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  return ok;
}

// A black-and-white .bmp of the rectangle, by a grey threshold without dithering.
bool WriteMonoBmp(const std::string& fileName, const QImage& canvas, std::int32_t x1, std::int32_t y1,
                  std::int32_t x2, std::int32_t y2, std::string& error) {
  const QImage region = canvas.copy(x1, y1, x2 - x1 + 1, y2 - y1 + 1)
                            .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
  QImageWriter writer(QString::fromStdString(fileName), "bmp");
  if (!writer.write(region)) {
    error = writer.errorString().toStdString();
    return false;
  }
  return true;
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
  if (x2 < x1 || y2 < y1) {
    ReportError("Cannot write the picture file " + fileName + ": the region is empty.");
    return false;
  }
  std::string error;
  const bool written = ColorMode ? WriteBmp24(fileName, impl_->canvas->Image(), x1, y1, x2, y2, error)
                                 : WriteMonoBmp(fileName, impl_->canvas->Image(), x1, y1, x2, y2, error);
  if (!written) ReportError("Cannot write the picture file " + fileName + ": " + error);
  return written;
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

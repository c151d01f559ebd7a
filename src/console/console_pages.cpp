// Text pages, pictures from files and screen capture of the console.
#include "console/console.h"

#include "console/console_impl.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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
bool WriteBmp24(std::FILE* file, const QImage& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                std::int32_t y2, std::string& error) {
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
  return ok;
}

// The bytes of an image file in the given format ("png", "bmp"), encoded in memory.
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(image);
  return bytes;
}

// Writes encoded picture bytes; an empty encoding is an error of its own.
bool WriteBytes(std::FILE* file, const QByteArray& bytes, std::string& error) {
  if (bytes.isEmpty()) {
    error = "the picture could not be encoded in this format";
    return false;
  }
  const auto size = static_cast<std::size_t>(bytes.size());
  if (std::fwrite(bytes.constData(), 1, size, file) == size) return true;
  error = std::strerror(errno);
  return false;
}

// A black-and-white .bmp of the rectangle, by a grey threshold without dithering.
bool WriteMonoBmp(std::FILE* file, const QImage& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                  std::int32_t y2, std::string& error) {
  const QImage region = canvas.copy(x1, y1, x2 - x1 + 1, y2 - y1 + 1)
                            .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
  return WriteBytes(file, Encoded(region, "bmp"), error);
}

// Opens a file for writing ("wb"), or only when no file of that name exists ("wbx":
// created atomically, so two programs never share one). The outcome of the whole write:
// the writer's own result, then the close, which flushes and may fail on a full disk.
using Outcome = Console::NewFileResult;
template <typename Writer>
Outcome WriteFile(const std::string& fileName, bool exclusive, std::string& error, Writer write) {
  std::FILE* file = std::fopen(fileName.c_str(), exclusive ? "wbx" : "wb");
  if (!file) {
    if (exclusive && errno == EEXIST) return Outcome::NameTaken;
    error = std::strerror(errno);
    return Outcome::Failed;
  }
  bool ok = write(file, error);
  if (std::fclose(file) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  return ok ? Outcome::Written : Outcome::Failed;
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
  std::error_code error;
  if (name.empty() || std::filesystem::is_directory(name, error)) return false;  // a folder opens, but is no file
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

namespace {

// Writes the rectangle x1..x2, y1..y2 (inclusive) of the canvas as a .bmp, 24-bit or
// black and white; a failure is reported with its cause.
Outcome SaveRegionFile(Console& console, const QImage& canvas, const std::string& fileName, bool exclusive,
                       std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  std::string error = "the region is empty";
  Outcome outcome = Outcome::Failed;
  if (x2 >= x1 && y2 >= y1) {
    outcome = WriteFile(fileName, exclusive, error, [&](std::FILE* file, std::string& why) {
      return console.ColorMode ? WriteBmp24(file, canvas, x1, y1, x2, y2, why)
                               : WriteMonoBmp(file, canvas, x1, y1, x2, y2, why);
    });
  }
  if (outcome == Outcome::Failed) console.ReportError("Cannot write the picture file " + fileName + ": " + error + ".");
  return outcome;
}

}  // namespace

bool Console::SaveRegion(const std::string& fileName, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2) {
  return SaveRegionFile(*this, impl_->canvas->Image(), fileName, false, x1, y1, x2, y2) == Outcome::Written;
}

Console::NewFileResult Console::SaveRegionAsNewFile(const std::string& fileName, std::int32_t x1, std::int32_t y1,
                                                    std::int32_t x2, std::int32_t y2) {
  return SaveRegionFile(*this, impl_->canvas->Image(), fileName, true, x1, y1, x2, y2);
}

bool Console::SaveCanvas(const std::string& fileName) {
  const QByteArray format = QFileInfo(QString::fromStdString(fileName)).suffix().toLower().toLatin1();
  if (format == "bmp") return SaveRegion(fileName, 0, 0, GetMaxX(), GetMaxY());
  // Encoded in memory first, so that the file's own write error is the one reported.
  const QByteArray bytes = Encoded(impl_->canvas->Image(), format.constData());
  std::string error = "the picture could not be encoded in this format";
  const Outcome outcome = bytes.isEmpty() ? Outcome::Failed
                                          : WriteFile(fileName, false, error, [&bytes](std::FILE* file, std::string& why) {
                                              return WriteBytes(file, bytes, why);
                                            });
  if (outcome != Outcome::Written) ReportError("Cannot write the picture file " + fileName + ": " + error + ".");
  return outcome == Outcome::Written;
}

}  // namespace umbro::console

// Text pages, pictures from files and screen capture of the console.
#include "console/console.h"

#include "console/console_state.h"
#include "console/finished_file.h"
#include "console/pages.h"
#include "console/option_values.h"

#include "raster/bmp_file.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <vector>
#include "texts/texts.h"

namespace umbro::console {
namespace {

// Loads text files as Latin-1 lines and draws them as pages, copies bitmap files onto the canvas,
// and writes the canvas or a rectangle of it to picture files. A file is shown only after
// FileExists accepts its name; otherwise nothing is drawn. The console's introduction stays in the
// state's intro object, which ScrollPage moves, while a text page is drawn once and leaves
// pageWaiting set. Both region captures run through SaveRegionFile; SaveCanvas joins them for bmp
// and has the host encode other formats.
constexpr std::int32_t TitlePoints = 16;
constexpr std::int32_t BodyPoints = 12;
constexpr std::int32_t Bold = 1;
constexpr std::int32_t Regular = 0;
constexpr std::int32_t FullIntensity = 255;
constexpr const char* PageFontName = "Courier";

// A line of a text file as Latin-1 bytes: valid UTF-8 text is recoded (characters beyond
// Latin-1 become '?'), any other bytes are taken as Latin-1 already.
std::string LineAsLatin1(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string latin1;
  for (std::size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    // The top bits of the lead byte give the sequence length, 0 for a byte that cannot start one.
    // The bytes 0xC2 0xB0 give length 2, the mask leaves 2, and 2 << 6 | 0x30 is 176, the degree
    // sign.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // One bad sequence returns the whole line as it came, so a line is never half recoded. A bare
    // byte 176 from a Latin-1 file has length 0 and ends here.
    if (length == 0 || i + static_cast<std::size_t>(length) > line.size()) return line;
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(line[i + static_cast<std::size_t>(k)]);
      if ((next >> 6) != 0x2) return line;
      code = code << 6 | (next & 0x3Fu);
    }
    // A character coded in more bytes than it needs is not valid UTF-8: 0xC1 0x81 would decode to
    // 65, below 0x80, so the line counts as Latin-1.
    const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF) return line;
    latin1.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
    i += static_cast<std::size_t>(length);
  }
  return latin1;
}

std::vector<std::string> ReadLines(const std::string& fileName) {
  std::vector<std::string> lines;
  std::ifstream file(fileName, std::ios::binary);
  // At most MostPageFileBytes, whatever the file has become since it was looked at.
  std::string text(MostPageFileBytes, '\0');
  // A shorter file ends the read early, which is the normal case; gcount then trims the buffer to
  // what arrived. A file that did not open yields no lines.
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(LineAsLatin1(line));
  return lines;
}

}  // namespace

// The text page and the bitmap must follow ClearScreen, which paints over everything; the bitmap
// comes last and so lies on top of the text.
void Console::InitConsole(bool showTextPage, bool showBitmap, const std::string& fontName, std::int32_t fontSize,
                          std::int32_t bold) {
  Canvas().SetTextFont(fontName, fontSize, bold);
  ClearScreen();
  if (showTextPage) ShowTextPage(TextFileName(), 10);
  if (showBitmap) ShowBitmapFile(BitmapFileName(), 0, 0);
}

bool FileExists(const std::string& name) {
  // With an error code passed in, a failed query gives false instead of throwing.
  std::error_code error;
  // A regular file only (a link is followed): a folder opens but is no file, opening a FIFO
  // waits for a writer, and a device such as /dev/zero never ends.
  if (name.empty() || !std::filesystem::is_regular_file(name, error)) return false;
  // Opening the file also finds out whether it may be read.
  std::ifstream file(name, std::ios::binary);
  return file.is_open();
}

std::vector<std::string> ReadPageLines(const std::string& fileName) { return ReadLines(fileName); }

// Keeps y in page coordinates and subtracts shift only when drawing or placing the cursor: a line
// at y 40 with shift 30 appears at 10. The result is the unshifted top of the last line drawn, or
// 0 without lines.
std::int32_t DrawIntroLines(raster::Canvas& canvas, const std::vector<std::string>& lines, const std::string& fontName,
                            const std::string& versionText, std::int32_t color, std::int32_t shift) {
  canvas.SetTextCursor(0, 2 * canvas.CharHeight() - shift);
  std::int32_t y = 0;
  // A centred line wider than the screen (a phone held upright) wraps at its blanks, the
  // first part where the line stands.
  const auto centred = [&](const std::string& line) {
    // y is captured by reference, so wrapped parts push all later lines down.
    bool first = true;
    for (const std::string& part : raster::LinesWithin(canvas, line, canvas.Width())) {
      if (!first) y += canvas.CharHeight();
      first = false;
      canvas.OutTextXY(canvas.MaxX() / 2, y - shift, part, color);
    }
  };
  for (std::size_t number = 1; number <= lines.size(); ++number) {
    const std::string& line = lines[number - 1];
    if (number == 1) {
      canvas.SetTextFont(fontName, TitlePoints, Bold);
      canvas.SetTextJustify(1, 0);
      y = 2 * canvas.CharHeight();
      centred(line);
    } else if (number == 2) {
      // This step still uses the title font's height, the next one the body font's. With heights
      // 20 and 15 an unwrapped title stands at 40, this line at 60, the version at 75 and the
      // third line at 90.
      y += canvas.CharHeight();
      centred(line);
      canvas.SetTextFont(fontName, BodyPoints, Regular);
      y += canvas.CharHeight();
      centred("(Version: " + versionText + ")");
      canvas.SetTextCursor(0, y + canvas.CharHeight() - shift);
      canvas.SetTextJustify(0, 0);
    } else {
      // A line wider than the screen (a phone held upright) wraps at its blanks.
      for (const std::string& part : raster::LinesWithin(canvas, line, canvas.Width())) {
        y += canvas.CharHeight();
        canvas.OutTextXY(0, y - shift, part, color);
      }
      canvas.SetTextCursor(0, y + canvas.CharHeight() - shift);
    }
  }
  return y;
}

void ShowIntroPage(raster::Canvas& canvas, const std::string& fileName, const std::string& fontName,
                   const std::string& versionText, std::int32_t color) {
  if (!FileExists(fileName)) return;
  DrawIntroLines(canvas, ReadLines(fileName), fontName, versionText, color, 0);
}

void Console::ShowIntroPage(const std::string& fileName, const std::string& fontName, const std::string& versionText,
                            std::int32_t color) {
  // Dropped before the file check, so that after a missing file ScrollPage finds no earlier
  // introduction to move.
  State().intro.reset();
  if (!FileExists(fileName)) return;
  State().intro = std::make_unique<ScrollingIntro>(*State().canvas, ReadLines(fileName), fontName, versionText, color, Touch);
}

bool Console::ScrollPage(std::int32_t amount, ScrollUnit unit) {
  return State().intro && State().intro->ScrollBy(amount, unit);
}

void Console::ShowTextPage(const std::string& fileName, std::int32_t fontSize) {
  if (!FileExists(fileName)) return;
  raster::Canvas& canvas = *State().canvas;
  // Size and name are kept here and put back after the last line, so the page's font does not
  // carry over into later drawing.
  const std::int32_t rememberedSize = canvas.FontSize();
  const std::vector<std::string> lines = ReadLines(fileName);
  canvas.SetFillColor(FullIntensity, Colors.White, Colors.White);
  canvas.FillBar(0, 0, canvas.MaxX(), canvas.MaxY());
  const std::string rememberedName = canvas.FontName();
  canvas.SetFontNameQuietly(PageFontName);
  canvas.SetTextJustify(0, 0);
  canvas.SetTextSize(fontSize);
  canvas.WriteLine("", Colors.Black);
  for (const std::string& line : lines) canvas.WriteLine(line, Colors.Black);
  canvas.SetFontNameQuietly(rememberedName);
  canvas.SetFontSizeQuietly(rememberedSize);
  // Nothing waits here: the call returns at once and the flag marks the page as still standing.
  State().pageWaiting = true;
}

void Console::ShowBitmapFile(const std::string& fileName, std::int32_t x, std::int32_t y) {
  if (!FileExists(fileName)) return;
  raster::PixelBuffer picture;
  if (!raster::ReadBmp(fileName, picture)) return;
  // The program's own bitmap ignores the given position. On a canvas with MaxX 1919, a picture 640
  // wide starts at (1919 - 640) / 2 = 639; a picture larger than the canvas gets a negative start.
  if (fileName == BitmapFileName()) {
    x = (Canvas().MaxX() - picture.Width()) / 2;
    y = (Canvas().MaxY() - picture.Height()) / 2;
  }
  raster::PixelBuffer& canvas = State().canvas->Pixels();
  for (int row = 0; row < picture.Height(); ++row) {
    for (int col = 0; col < picture.Width(); ++col) canvas.Plot(x + col, y + row, picture.At(col, row));
  }
}

namespace {

// Writes the rectangle x1..x2, y1..y2 (inclusive) of the canvas as a .bmp, 24-bit or
// black and white; a failure is reported with its cause.
FileOutcome SaveRegionFile(Console& console, ConsoleState& state, const std::string& fileName, bool exclusive,
                           std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const raster::PixelBuffer& canvas = state.canvas->Pixels();
  const int bits = console.ColorMode ? raster::Bmp24Bits : raster::MonoBmpBits;
  // Stands unless the rectangle holds at least one pixel, so an empty region never touches the
  // file. Equal corners are one pixel, as the bounds are inclusive.
  FileOutcome outcome = FileOutcome::Failure(_("the region is empty"));
  if (x2 >= x1 && y2 >= y1) {
    outcome = WriteFinishedFile(fileName, !exclusive, [&](std::FILE* file) {
      if (!raster::FitsBmp(x1, y1, x2, y2, bits)) return FileOutcome::Failure("the region is too large for a bitmap file");
      const bool written = console.ColorMode ? raster::WriteBmp24(file, canvas, x1, y1, x2, y2)
                                             : raster::WriteMonoBmp(file, canvas, x1, y1, x2, y2);
      // errno is read straight after the failed write, before another call can change it.
      return written ? FileOutcome{} : FileOutcome::Failure(std::strerror(errno));
    });
  }
  // A taken name is neither Failed nor Written: it passes without a report, and the caller learns
  // of it from the outcome.
  if (outcome.Failed()) console.ReportError(_("Cannot write the picture file ") + QuotedValue(fileName) + ": " + outcome.cause + ".");
  if (outcome.Written()) state.host.FileWritten(fileName);
  return outcome;
}

}  // namespace

bool Console::SaveRegion(const std::string& fileName, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2) {
  return SaveRegionFile(*this, State(), fileName, false, x1, y1, x2, y2).Written();
}

bool Console::SaveCanvas(const std::string& fileName) {
  std::string suffix = std::filesystem::path(fileName).extension().string();
  if (!suffix.empty()) suffix.erase(0, 1);
  // tolower is undefined for negative values, hence the cast to unsigned char. "Shot.PNG" ends up
  // as "png".
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The bmp path follows ColorMode and reports its own failures, so nothing is reported twice.
  if (suffix == "bmp") return SaveRegion(fileName, 0, 0, Canvas().MaxX(), Canvas().MaxY());
  // Encoded in memory first, so that the file's own write error is the one reported.
  const std::vector<unsigned char> bytes = State().host.EncodePicture(State().canvas->Pixels(), suffix);
  const FileOutcome outcome =
      bytes.empty() ? FileOutcome::Failure(_("the picture could not be encoded in this format"))
                    : WriteFinishedFile(fileName, true, [&bytes](std::FILE* file) {
                        if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return FileOutcome{};
                        return FileOutcome::Failure(std::strerror(errno));
                      });
  if (!outcome.Written()) ReportError(_("Cannot write the picture file ") + QuotedValue(fileName) + ": " + outcome.cause + ".");
  return outcome.Written();
}

FileOutcome Console::SaveRegionAsNewFile(const std::string& fileName, std::int32_t x1, std::int32_t y1,
                                         std::int32_t x2, std::int32_t y2) {
  return SaveRegionFile(*this, State(), fileName, true, x1, y1, x2, y2);
}

}  // namespace umbro::console

// The picture on a classroom board (the zoom) and on a phone held upright (no empty band,
// messages on whole lines, the introduction wrapped), run through the program itself.
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/pages.h"
#include "raster/canvas.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t Black = 0x000000, KeyPromptRed = 0xFC2828;

// Renders the program's picture with `options` (the texts as written) on the date these
// pictures were first drawn for, 23 February 2015; true when it exits 0.
bool Render(const std::string& file, const std::string& options) {
  const std::string command = "timeout 300 " + std::string(UMBRO_PROGRAM) + " --render " + file +
                              " --lang C --year 2015 --month 2 --day 23 " + options;
  return std::system(command.c_str()) == 0;
}

// The heights of the runs of rows from..to-1 that hold the colour (text lines), the last
// column (the picture's blue border) left out.
std::vector<int> RowRuns(const QImage& picture, int from, int to, std::uint32_t colour) {
  std::vector<int> runs;
  bool before = false;
  for (int y = from; y < to; ++y) {
    bool has = false;
    for (int x = 0; x < picture.width() - 1 && !has; ++x) has = (picture.pixel(x, y) & 0xFFFFFFu) == colour;
    if (has && !before) runs.push_back(0);
    if (has) ++runs.back();
    before = has;
  }
  return runs;
}

// The white band's bottom: the first row whose middle is sky or the meridian's blue.
int BandBottom(const QImage& picture) {
  constexpr std::uint32_t Sky = 0x0086FF, Meridian = 0x0000A0;
  int y = 0;
  for (std::uint32_t p = 0; y < picture.height(); ++y) {
    p = picture.pixel(picture.width() / 2, y) & 0xFFFFFFu;
    if (p == Sky || p == Meridian) break;
  }
  return y;
}

// FNV-1a (64 bits) of a file's bytes.
std::uint64_t FileHash(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (auto c = std::istreambuf_iterator<char>(in); c != std::istreambuf_iterator<char>(); ++c) {
    hash = (hash ^ static_cast<unsigned char>(*c)) * 0x100000001B3ULL;
  }
  return hash;
}

// At 1920 x 1080 the status text stands about 13 px high (from its ascenders to its
// descenders), too small for the back of a classroom; zoom 2 makes it at least 24 px high,
// zoom 3 taller still, and the picture's first steps show at every zoom.
TEST(Board, ZoomMakesTheStatusTextsReadableFromTheBackOfTheRoom) {
  struct Case { const char* zoom; int least, most; };
  for (const Case& c : {Case{"1", 10, 23}, Case{"2", 24, 40}, Case{"3", 36, 60}}) {
    ASSERT_TRUE(Render("board.png", std::string("--size 1920x1080 --steps 8 --zoom ") + c.zoom)) << c.zoom;
    const QImage picture("board.png");
    const std::vector<int> lines = RowRuns(picture, 0, BandBottom(picture), Black);
    ASSERT_EQ(lines.size(), 2u) << "zoom " << c.zoom;
    const int text = std::max(lines[0], lines[1]);
    EXPECT_GE(text, c.least) << "zoom " << c.zoom;
    EXPECT_LE(text, c.most) << "zoom " << c.zoom;
  }
  fs::remove("board.png");
}

// Zoom 1, chosen or automatic (a picture without a window), draws the classic picture byte
// for byte: the hashes are those of the same runs rendered by the program before it had a
// zoom (FNV-1a of the .bmp files).
TEST(Board, ZoomOneIsTheClassicPictureByteForByte) {
  struct Case { const char* options; std::uint64_t hash; };
  const Case cases[] = {
      {"--size 1920x1080 --steps 8", 0x7D85D2089E901CC7ULL},
      {"--size 1920x1080 --steps 8 --zoom 1", 0x7D85D2089E901CC7ULL},
      {"--size 640x480 --small y --keys e --steps 5", 0xD36E0727CF51C1C0ULL},
      // These two were drawn again when the Sun's path took a colour of its own and the day's
      // traces came to stay after sunset (and 12.00 is the old 11:00 UT on the standard clock):
      // the classic picture of today's program, at every zoom.
      {"--size 1920x1080 --interval 1440 --clock 12.00 --keys a --steps 365", 0x525E973696AC4A74ULL},
      {"--size 2560x1080 --strobe y --steps 30", 0xB0F4CB6DA7600ACDULL},
      {"--size 1366x768 --rotation 30 --steps 40", 0xB972234139684189ULL}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Render("classic.bmp", c.options)) << c.options;
    EXPECT_EQ(FileHash("classic.bmp"), c.hash) << c.options;
  }
  fs::remove("classic.bmp");
}

// --zoom takes 1, 2 or 3; anything else is one line naming the option and the rule, status 2.
TEST(Board, BadZoomsAreRefusedInOneLine) {
  for (const char* value : {"0", "4", "2.5", "-1", "x", "\"\""}) {
    const std::string command = std::string(UMBRO_PROGRAM) + " --render z.png --lang C --zoom " + value + " 2>zoom.err";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2) << value;
    std::ifstream err("zoom.err");
    const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("--zoom"), std::string::npos) << value << ": " << text;
    EXPECT_NE(text.find("1, 2 or 3"), std::string::npos) << value << ": " << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << value << ": " << text;
    EXPECT_FALSE(fs::exists("z.png")) << value;
  }
  fs::remove("zoom.err");
}

// A phone held upright: the band holds the status lines and no more (no empty white band
// above them), and at the end of the day its message stands on whole lines in place of the
// key prompt's two lines, none of the prompt left above it.
TEST(Phone, NoEmptyBandAndTheEndOfTheDayOnWholeLines) {
  for (const auto& [width, height] : {std::pair{390, 661}, std::pair{360, 560}, std::pair{430, 760}}) {
    const std::string size = " --size " + std::to_string(width) + "x" + std::to_string(height);
    ASSERT_TRUE(Render("phone.png", size + " --steps 60")) << size;
    const QImage picture("phone.png");
    const int band = BandBottom(picture);
    const std::vector<int> lines = RowRuns(picture, 0, band, Black);
    EXPECT_TRUE(lines.size() == 2 || lines.size() == 3) << size << ": " << lines.size() << " status lines";
    EXPECT_LE(band, 3 * 19 + 12) << size << ": three lines of text and their gaps";
    // The message's rows: the red runs at the bottom (three lines' room, below the day's red
    // shadow curve, which stays after sunset), one line of text each.
    const std::vector<int> red = RowRuns(picture, height - (3 * 19 + 12), height, KeyPromptRed);
    ASSERT_EQ(red.size(), 1u) << size << ": the message alone, on one whole line";
  }
  fs::remove("phone.png");
}

// The introduction wraps at the screen's width of a phone: nothing is cut at the right edge,
// and its last line stands on the screen.
TEST(Phone, IntroductionWrapsAtTheScreensWidth) {
  const std::string file = std::string(UMBRO_SOURCE_DIR) + "/Umbrograf.en.txt";
  for (int width : {360, 390, 430}) {
    umbro::raster::Canvas canvas(width, 844);
    canvas.Clear();
    canvas.SetPaletteEntry(0, 0, 0, 0);
    canvas.SetTextBackground(-1);  // the text alone, without its boxes
    umbro::console::ShowIntroPage(canvas, file, "Courier", "1", 0);
    int rightmost = -1, lowest = -1;
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < width; ++x) {
        if (canvas.RgbAt(x, y) != Black) continue;
        rightmost = std::max(rightmost, x);
        lowest = std::max(lowest, y);
      }
    }
    EXPECT_LT(rightmost, width - 1) << width << ": a line runs off the right edge";
    EXPECT_GT(lowest, 0) << width;
    EXPECT_LT(lowest, canvas.Height() - 1) << width << ": the last line is below the screen";
    EXPECT_LE(canvas.CursorY(), canvas.Height()) << width;
  }
}

}  // namespace

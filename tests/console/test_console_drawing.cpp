// Drawing and colours on the console's canvas, checked pixel by pixel: palettes, fill
// colour rounding, bars with their outline, ellipses, the fill up to a border colour,
// justified text boxes, the text cursor, pictures and captures.
#include "console_test_support.h"

#include "console/option_values.h"
#include "raster/canvas.h"
#include "raster/font_raster.h"
#include "hosts/qt/qt_text.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace umbro::console {
namespace {

using hosts::qt::ConsoleFontPixels;
using testing::BoxOfPixelsOtherThan;
using testing::CountPixels;
using testing::TestConsole;
using testing::WhitePixel;

// Draws on the canvas of a headless console and reads the result back as 0xRRGGBB values, the form
// that Rgb packs. Each test builds its own TestConsole, so palettes, fill colours and fonts do not
// carry over from one test to the next. Shapes are measured with BoxOfPixelsOtherThan and
// CountPixels against a white background, so the shape tests install the palette and clear the
// screen before they draw. The later tests copy the canvas into pictures or write it to files,
// which are read back through QImage and compared with the canvas.
constexpr std::uint32_t Rgb(int r, int g, int b) { return static_cast<std::uint32_t>(r << 16 | g << 8 | b); }

// Slot numbers wrap at sixteen, so slot 17 (16 + 1) must give the blue of slot 1. The brightening
// of white is not repeated with them: slot 31 (16 + 15) stays at 252.
TEST(Palettes, VgaPaletteRepeatsSixteenColoursWithPureWhite) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  EXPECT_EQ(c.Canvas().PaletteRgb(1), Rgb(0, 0, 160));
  EXPECT_EQ(c.Canvas().PaletteRgb(17), c.Canvas().PaletteRgb(1));
  EXPECT_EQ(c.Canvas().PaletteRgb(4), Rgb(160, 28, 28));
  EXPECT_EQ(c.Canvas().PaletteRgb(14), Rgb(252, 252, 72));
  EXPECT_EQ(c.Canvas().PaletteRgb(15), Rgb(255, 255, 255));
  EXPECT_EQ(c.Canvas().PaletteRgb(31), Rgb(252, 252, 252));  // only entry 15 becomes pure white
  // The names stand in slot order, Black at 0 up to White at 15, because the loop below compares
  // each one with its place in the array.
  const std::int32_t namedSlots[] = {c.Colors.Black,     c.Colors.Blue,      c.Colors.Green,     c.Colors.Cyan,     c.Colors.Red,      c.Colors.Magenta,
                                c.Colors.Brown,     c.Colors.LightGray, c.Colors.DarkGray,  c.Colors.LightBlue, c.Colors.LightGreen, c.Colors.LightCyan,
                                c.Colors.LightRed,  c.Colors.LightMagenta, c.Colors.Yellow, c.Colors.White};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(namedSlots[i], i);
  // The palette goes through pixel (0, 0), which keeps the last colour installed.
  EXPECT_EQ(c.Canvas().RgbAt(0, 0), Rgb(255, 255, 255));
}

// The spectral palette goes on top of the VGA palette. It moves the neutral colours to the upper
// end and leaves names such as Blue and Yellow at their old numbers.
TEST(Palettes, SpectralPaletteKeepsTheOtherSlots) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.SetSpectralPalette();
  // Four samples along the spectrum, from blue through green and orange to a dark red.
  EXPECT_EQ(c.Canvas().PaletteRgb(50), Rgb(0, 134, 255));
  EXPECT_EQ(c.Canvas().PaletteRgb(100), Rgb(97, 255, 0));
  EXPECT_EQ(c.Canvas().PaletteRgb(150), Rgb(255, 149, 0));
  EXPECT_EQ(c.Canvas().PaletteRgb(200), Rgb(191, 0, 0));
  EXPECT_EQ(c.Canvas().PaletteRgb(0), Rgb(0, 0, 0));
  EXPECT_EQ(c.Canvas().PaletteRgb(253), Rgb(120, 120, 120));
  EXPECT_EQ(c.Canvas().PaletteRgb(254), Rgb(180, 180, 180));
  EXPECT_EQ(c.Canvas().PaletteRgb(255), Rgb(255, 255, 255));
  // Three names change slots here: DarkGray from 8 to 253, LightGray from 7 to 254 and White from
  // 15 to 255. A slot number remembered from before the switch therefore no longer means the same
  // name.
  EXPECT_EQ(c.Colors.Black, 0);
  EXPECT_EQ(c.Colors.DarkGray, 253);
  EXPECT_EQ(c.Colors.LightGray, 254);
  EXPECT_EQ(c.Colors.White, 255);
  EXPECT_EQ(c.Colors.Blue, 1);
  EXPECT_EQ(c.Colors.Yellow, 14);
}

// The intensity is multiplied by 1.15 and capped at 255, and each channel of the palette colour is
// then scaled by that value over 255 and rounded.
TEST(FillColor, ScalesByIntensityTimesOnePointOneFive) {
  // Slot 7 has 196 in each channel. Intensity 222 gives 255.3, which is capped, so 196 stays; 221
  // gives about 254, and 196 x 254 / 255 = 195.2 becomes 195. Intensity 100 gives 115: for slot 4,
  // 160 x 115 / 255 = 72.2 becomes 72 and 28 x 115 / 255 = 12.6 becomes 13, which cutting off the
  // decimals would miss.
  const struct {
    std::int32_t intensity;
    std::int32_t index;
    std::uint32_t pixel;
  } cases[] = {
      {255, 7, Rgb(196, 196, 196)}, {222, 7, Rgb(196, 196, 196)}, {221, 7, Rgb(195, 195, 195)},
      {100, 7, Rgb(88, 88, 88)},    {100, 15, Rgb(115, 115, 115)}, {100, 4, Rgb(72, 13, 13)},
      {0, 15, Rgb(0, 0, 0)},
  };
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  for (const auto& k : cases) {
    c.Canvas().SetFillColor(k.intensity, k.index, k.index);
    // The bar covers 10 to 14 in both directions, so the pixel read at (12, 12) is its centre.
    // Each case paints over the one before, and no clearing is needed in between.
    c.Canvas().FillBar(10, 10, 5, 5);
    EXPECT_EQ(c.Canvas().RgbAt(12, 12), k.pixel) << "intensity " << k.intensity << " index " << k.index;
  }
}

// Width and height count the filled pixels, but the outline runs from x to x + width and from y to
// y + height, both included.
TEST(FillBar, OutlineLiesOnePixelOutsideRightAndBelow) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.ClearScreen();
  const std::uint32_t yellow = c.Canvas().PaletteRgb(c.Colors.Yellow), blue = c.Canvas().PaletteRgb(c.Colors.Blue);
  c.Canvas().SetFillColor(255, c.Colors.Yellow, c.Colors.Blue);
  c.Canvas().FillBar(10, 20, 30, 15);
  EXPECT_EQ(c.Canvas().RgbAt(11, 21), yellow);
  EXPECT_EQ(c.Canvas().RgbAt(39, 34), yellow);  // last filled pixel: x + width - 1, y + height - 1
  EXPECT_EQ(c.Canvas().RgbAt(40, 25), blue);    // outline on x + width
  EXPECT_EQ(c.Canvas().RgbAt(25, 35), blue);    // outline on y + height
  EXPECT_EQ(c.Canvas().RgbAt(40, 35), blue);
  // On the left and at the top the outline lies on x and y themselves, so it covers the first
  // filled column and row.
  EXPECT_EQ(c.Canvas().RgbAt(10, 25), blue);
  EXPECT_EQ(c.Canvas().RgbAt(25, 20), blue);
  // A QRect made from two points includes both, so this box is 31 by 16 pixels for a bar of 30 by
  // 15.
  EXPECT_EQ(BoxOfPixelsOtherThan(c, WhitePixel), QRect(QPoint(10, 20), QPoint(40, 35)));

  // The outlined bar is one pixel larger each way; left on the screen, it would spoil the box
  // measured next.
  c.ClearScreen();
  c.Canvas().SetFillColor(255, c.Colors.Yellow, c.Colors.Yellow);  // border = fill: no outline
  c.Canvas().FillBar(10, 20, 30, 15);
  EXPECT_EQ(BoxOfPixelsOtherThan(c, WhitePixel), QRect(10, 20, 30, 15));
  EXPECT_EQ(CountPixels(c, yellow), 30 * 15);
}

// The arguments are the centre and the two radii. The box therefore reaches from 100 - 20 to 100 +
// 20 across and from 100 - 10 to 100 + 10 down, 41 by 21 pixels.
TEST(DrawEllipse, FillsInsideAndOutlinesTheBox) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.ClearScreen();
  c.Canvas().SetFillColor(255, c.Colors.Yellow, c.Colors.Red);
  c.Canvas().DrawEllipse(100, 100, 20, 10);
  const std::uint32_t red = c.Canvas().PaletteRgb(c.Colors.Red);
  EXPECT_EQ(c.Canvas().RgbAt(100, 100), c.Canvas().PaletteRgb(c.Colors.Yellow));
  EXPECT_EQ(BoxOfPixelsOtherThan(c, WhitePixel), QRect(QPoint(80, 90), QPoint(120, 110)));
  // The four outermost points on the axes must carry the border colour, which shows that the
  // outline lies within the radii and not around them.
  EXPECT_EQ(c.Canvas().RgbAt(80, 100), red);
  EXPECT_EQ(c.Canvas().RgbAt(120, 100), red);
  EXPECT_EQ(c.Canvas().RgbAt(100, 90), red);
  EXPECT_EQ(c.Canvas().RgbAt(100, 110), red);
}

TEST(DrawLine, IncludesBothEndsAndFollowsTheLineWidth) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.ClearScreen();
  c.Canvas().DrawLine(10, 20, 30, 20, c.Colors.Blue);
  EXPECT_EQ(BoxOfPixelsOtherThan(c, WhitePixel), QRect(QPoint(10, 20), QPoint(30, 20)));
  c.ClearScreen();
  // A width of 3 spreads evenly about the line, so columns 9 to 11 are painted and the centre
  // stays at 10.
  c.Canvas().SetLineWidth(3);
  c.Canvas().DrawLine(10, 20, 10, 60, c.Colors.Black);
  const QRect thick = BoxOfPixelsOtherThan(c, WhitePixel);
  EXPECT_EQ(thick.width(), 3);
  EXPECT_EQ(thick.center().x(), 10);
  // Back to single pixels, which the count of 21 below depends on.
  c.Canvas().SetLineWidth(1);
  c.ClearScreen();
  c.Canvas().MoveTo(5, 5);
  c.Canvas().LineTo(5, 15, c.Colors.Red);
  // Starts where the previous LineTo ended, at (5, 15), without another MoveTo.
  c.Canvas().LineTo(15, 15, c.Colors.Red);
  EXPECT_EQ(BoxOfPixelsOtherThan(c, WhitePixel), QRect(QPoint(5, 5), QPoint(15, 15)));
  // Both legs have 11 pixels, 5 to 15, and share the corner: 11 + 11 - 1 = 21.
  EXPECT_EQ(CountPixels(c, c.Canvas().PaletteRgb(c.Colors.Red)), 21);
  // Ends far outside the canvas: the visible part is drawn (and nothing is walked pixel by
  // pixel out there).
  c.ClearScreen();
  // The ends lie 4,000,000,000 apart, more than a signed 32-bit integer holds, so clipping must
  // not take their difference in that type.
  c.Canvas().DrawLine(-2000000000, 240, 2000000000, 240, c.Colors.Blue);
  c.Canvas().DrawLine(320, -2000000000, 320, 2000000000, c.Colors.Blue);
  // One full row and one full column, with their crossing at (320, 240) counted once.
  EXPECT_EQ(CountPixels(c, c.Canvas().PaletteRgb(c.Colors.Blue)), 640L + 480L - 1);
}

// A closed square outline of `border` from (10, 10) to (50, 50).
void DrawSquare(Console& c, std::int32_t border) {
  // Each side has 41 pixels and shares its corners, so the outline holds 4 x 41 - 4 = 160 pixels,
  // written as 4 x 40 in the tests. The inside runs from 11 to 49, which is 39 x 39.
  c.Canvas().DrawLine(10, 10, 50, 10, border);
  c.Canvas().DrawLine(50, 10, 50, 50, border);
  c.Canvas().DrawLine(50, 50, 10, 50, border);
  c.Canvas().DrawLine(10, 50, 10, 10, border);
}

// Only the border colour stops the fill. A pixel that already has the fill colour must not be
// taken for one already visited, or the gray wall at x = 30 would cut off the right half.
TEST(FillArea, FillsExactlyTheInsideOfAClosedOutlineOverOtherColours) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.ClearScreen();
  DrawSquare(c, c.Colors.Blue);
  c.Canvas().DrawLine(30, 11, 30, 49, c.Colors.LightGray);  // a wall of the fill colour inside: no barrier
  c.Canvas().DrawLine(20, 30, 25, 30, c.Colors.Red);        // another colour inside: painted over
  c.Canvas().DrawLine(60, 60, 70, 60, c.Colors.Red);        // outside: untouched
  c.Canvas().SetFillColor(255, c.Colors.LightGray, c.Colors.LightGray);
  c.Canvas().FillArea(20, 20, c.Colors.Blue);
  const std::uint32_t gray = c.Canvas().PaletteRgb(c.Colors.LightGray);
  // The count covers the whole canvas, so it would also show any gray that leaked outside the
  // square.
  EXPECT_EQ(CountPixels(c, gray), 39L * 39L);
  EXPECT_EQ(c.Canvas().RgbAt(45, 45), gray);
  EXPECT_EQ(c.Canvas().RgbAt(5, 5), WhitePixel);
  EXPECT_EQ(c.Canvas().RgbAt(65, 60), c.Canvas().PaletteRgb(c.Colors.Red));
  EXPECT_EQ(CountPixels(c, c.Canvas().PaletteRgb(c.Colors.Blue)), 4L * 40L);
}

TEST(FillArea, RunsOutThroughAGapAndStopsAtTheEdges) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.ClearScreen();
  DrawSquare(c, c.Colors.Blue);
  // A line whose ends coincide still paints one pixel, here the white one that opens the outline
  // at (30, 10).
  c.Canvas().DrawLine(30, 10, 30, 10, c.Colors.White);  // one pixel gap in the top side
  c.Canvas().SetFillColor(255, c.Colors.LightGray, c.Colors.LightGray);
  c.Canvas().FillArea(20, 20, c.Colors.Blue);
  const long canvas = 640L * 480L;
  // All of the canvas turns gray except the 159 blue pixels left in the outline: 307200 - 159 =
  // 307041.
  EXPECT_EQ(CountPixels(c, c.Canvas().PaletteRgb(c.Colors.LightGray)), canvas - (4L * 40L - 1));
}

TEST(FillArea, StartOnTheBorderPaintsNothing) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.ClearScreen();
  DrawSquare(c, c.Colors.Blue);
  c.Canvas().SetFillColor(255, c.Colors.Blue, c.Colors.Blue);  // fill colour = border colour: must still end
  // (10, 30) lies on the left side of the square, so the fill ends at its first pixel and the
  // count stays at 160.
  c.Canvas().FillArea(10, 30, c.Colors.Blue);
  EXPECT_EQ(CountPixels(c, c.Canvas().PaletteRgb(c.Colors.Blue)), 4L * 40L);
  c.Canvas().FillArea(30, 30, c.Colors.Blue);
  // Now the start lies inside. The 1521 inner pixels join the 160 of the outline, which makes 41 x
  // 41 = 1681.
  EXPECT_EQ(CountPixels(c, c.Canvas().PaletteRgb(c.Colors.Blue)), 41L * 41L);
}

// A fill that called itself for each pixel could nest about a million levels deep on this path and
// run out of stack.
TEST(FillArea, FillsAFullScreenSerpentineWithoutRecursion) {
  TestConsole t(true, 1920, 1080);
  Console& c = t.console;
  c.SetVgaPalette();
  c.ClearScreen();
  // Vertical walls every other column, open alternately at the top and the bottom: one
  // path of about a million pixels that turns 960 times.
  long wall = 0;
  for (int x = 1; x < 1920; x += 2) {
    // At x = 1 the half is 0 and the gap is at the top; at x = 3 it is 1 and the gap is at the
    // bottom. Either way the wall is 1079 pixels long and leaves one pixel open.
    const bool openAtTop = (x / 2) % 2 == 0;
    c.Canvas().DrawLine(x, openAtTop ? 1 : 0, x, openAtTop ? 1079 : 1078, c.Colors.Blue);
    wall += 1079;
  }
  c.Canvas().SetFillColor(255, c.Colors.Yellow, c.Colors.Yellow);
  c.Canvas().FillArea(0, 0, c.Colors.Blue);
  // The 960 walls take 960 x 1079 pixels. What remains is 960 corridors of 1080 pixels and one gap
  // per wall, 1037760 in all, and the fill must reach every one of them.
  EXPECT_EQ(CountPixels(c, c.Canvas().PaletteRgb(c.Colors.Yellow)), 1920L * 1080L - wall);
}

// Width of the opaque box of a text drawn at the top left.
int TextBoxWidth(Console& c, const std::string& text) {
  // A coloured background makes the whole text box differ from white, including the blank space
  // around narrow letters.
  c.Canvas().SetTextBackground(c.Colors.Yellow);
  // Left and top justification put the box's upper left corner at the given point, so at (0, 0)
  // nothing of it is cut off.
  c.Canvas().SetTextJustify(0, 2);
  c.ClearScreen();
  c.Canvas().OutTextXY(0, 0, text, c.Colors.Black);
  return BoxOfPixelsOtherThan(c, WhitePixel).width();
}

// The classic names give the pinned faces, sized in points at 96 dpi. Reference: Qt's own
// reading (FreeType, hinted) of the same Debian font files; hinting may round a metric
// the other way, so widths and heights agree to one pixel.
TEST(Fonts, ClassicNamesGiveThePinnedFacesAtNinetySixDpi) {
  // 12 points are 12 x 96 / 72 = 16 pixels; 10 points are 13.33, rounded to 13.
  EXPECT_EQ(raster::PointsToPixels(12), 16);
  EXPECT_EQ(raster::PointsToPixels(10), 13);
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  for (const bool bold : {false, true}) {
    for (const int points : {10, 12, 16}) {
      c.Canvas().SetTextFont("Courier", points, bold ? 1 : 0);
      const QFontMetrics reference(ConsoleFontPixels("Courier", raster::PointsToPixels(points), bold));
      EXPECT_NEAR(c.Canvas().CharWidth(), reference.horizontalAdvance('T'), 1) << points;
      EXPECT_NEAR(c.Canvas().CharHeight(), reference.height(), 1) << points;
    }
  }
  // QFontInfo names the face really in use, not the one asked for, so a substitute font fails
  // here.
  EXPECT_EQ(QFontInfo(ConsoleFontPixels("Courier", 13, false)).family(), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(QFontInfo(ConsoleFontPixels("MS Sans Serif", 13, false)).family(), QStringLiteral("DejaVu Sans"));
  c.Canvas().SetTextFont("MS Sans Serif", 12, 0);  // proportional
  EXPECT_LT(TextBoxWidth(c, "iiiiiiiiii"), TextBoxWidth(c, "WWWWWWWWWW"));
}

TEST(OutTextXY, JustificationPlacesTheOpaqueBox) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.Canvas().SetTextFont("Courier", 12, 0);
  const std::string text = "AZ: 123.4";
  // Both halves below use integer division, as the canvas must too: a width of 117 would start 58
  // pixels left of x.
  const int w = 9 * c.Canvas().CharWidth();  // monospace: nine characters
  const int h = c.Canvas().CharHeight();
  const int x = 300, y = 200;
  // Horizontal 0, 1 and 2 put the left edge, the middle and the right edge of the box on x.
  // Vertical 0, 1 and 2 put the bottom, the middle and the top on y.
  const struct {
    std::uint8_t horizontal, vertical;
    QRect box;
  } cases[] = {
      {0, 0, QRect(x, y - h, w, h)},         {1, 0, QRect(x - w / 2, y - h, w, h)},
      {2, 0, QRect(x - w, y - h, w, h)},     {0, 2, QRect(x, y, w, h)},
      {1, 1, QRect(x - w / 2, y - h / 2, w, h)},
  };
  for (const auto& k : cases) {
    c.ClearScreen();
    c.Canvas().SetTextBackground(c.Colors.Yellow);
    c.Canvas().SetTextJustify(k.horizontal, k.vertical);
    c.Canvas().OutTextXY(x, y, text, c.Colors.Black);
    EXPECT_EQ(BoxOfPixelsOtherThan(c, WhitePixel), k.box) << int(k.horizontal) << "," << int(k.vertical);
    // The box check alone would pass for an empty yellow box, so some black letter pixels are
    // asked for as well.
    EXPECT_GT(CountPixels(c, c.Canvas().PaletteRgb(c.Colors.Black)), 0);
  }
}

TEST(OutTextXY, TransparentTextKeepsThePixelsBetweenLetters) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.Canvas().SetFillColor(255, c.Colors.Red, c.Colors.Red);
  c.Canvas().FillBar(0, 0, 640, 480);
  // A background of -1 draws the letters without their box.
  c.Canvas().SetTextBackground(-1);
  c.Canvas().SetTextJustify(0, 2);
  c.Canvas().OutTextXY(10, 10, "Transparent", c.Colors.Black);
  const long black = CountPixels(c, c.Canvas().PaletteRgb(c.Colors.Black));
  EXPECT_GT(black, 0);
  EXPECT_EQ(black + CountPixels(c, c.Canvas().PaletteRgb(c.Colors.Red)), 640L * 480L);  // no antialiasing, no box
}

TEST(OutTextXY, CourierIsMonospaceAndTheDegreeSignIsOneCharacter) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.Canvas().SetTextFont("Courier", 10, 0);
  EXPECT_EQ(TextBoxWidth(c, "iiiiiiiiii"), 10 * c.Canvas().CharWidth());
  EXPECT_EQ(TextBoxWidth(c, "WWWWWWWWWW"), 10 * c.Canvas().CharWidth());
  // The degree sign is the single byte 176, so the text counts five characters, one per byte.
  EXPECT_EQ(TextBoxWidth(c, std::string("48.2") + static_cast<char>(176)), 5 * c.Canvas().CharWidth());
}

TEST(TextCursor, WriteTextWrapsAndWriteLineMovesDown) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.Canvas().SetTextFont("Courier", 10, 0);
  const int cw = c.Canvas().CharWidth(), ch = c.Canvas().CharHeight();
  // Only six pixels remain to the right of this position, too few for one character.
  c.Canvas().SetTextCursor(c.Canvas().MaxX() - 5, 100);
  c.Canvas().WriteText("ABC", c.Colors.Black);
  // The text moves to the next line before its first letter. The left margin is one character
  // wide, not 0, so the cursor ends at 1 + 3 character widths.
  EXPECT_EQ(c.Canvas().CursorX(), cw + 3 * cw);
  EXPECT_EQ(c.Canvas().CursorY(), 100 + ch);
  c.Canvas().WriteText("D", c.Colors.Black);
  EXPECT_EQ(c.Canvas().CursorX(), 5 * cw);
  c.Canvas().WriteLine("line", c.Colors.Black);
  EXPECT_EQ(c.Canvas().CursorX(), cw);
  EXPECT_EQ(c.Canvas().CursorY(), 100 + 2 * ch);
  // Height() is one row below the last, and a line written there must not push the cursor any
  // further down.
  c.Canvas().SetTextCursor(0, c.Canvas().Height());
  c.Canvas().WriteLine("last", c.Colors.Black);
  EXPECT_EQ(c.Canvas().CursorY(), c.Canvas().Height());
}

TEST(ClearScreen, EmptiesStatusTextAndKeepsTheSettings) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.StatusText = "Pause";
  c.Canvas().SetTextCursor(33, 44);
  c.Canvas().SetFillColor(255, c.Colors.Red, c.Colors.Red);
  c.Canvas().FillBar(0, 0, 100, 100);
  c.ClearScreen();
  EXPECT_TRUE(c.StatusText.empty());
  EXPECT_EQ(c.Canvas().CursorX(), 33);
  EXPECT_EQ(c.Canvas().CursorY(), 44);
  EXPECT_EQ(CountPixels(c, WhitePixel), 640L * 480L);
  // The bar is drawn without setting a colour again, which shows that the red fill outlived the
  // clearing.
  c.Canvas().FillBar(0, 0, 1, 1);
  EXPECT_EQ(c.Canvas().RgbAt(0, 0), c.Canvas().PaletteRgb(c.Colors.Red));
}

TEST(Pictures, CopyOutAndBackRestoresThePicture) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.Canvas().SetFillColor(255, c.Colors.Cyan, c.Colors.Magenta);
  c.Canvas().DrawEllipse(300, 200, 150, 90);
  Picture chart;
  // The last argument asks for a black and white picture; it is false here because the console is
  // in colour mode.
  CreatePicture(chart, 640, 480, !c.ColorMode);
  SavePicture(c.Canvas(), chart, 0, 0, 639, 479);
  const raster::PixelBuffer before = c.Canvas().Pixels();
  c.Canvas().SetFillColor(255, c.Colors.Red, c.Colors.Red);
  // The bar hides the ellipse completely, which spans 150 to 450 and 110 to 290, so the restored
  // picture cannot owe anything to pixels left on the canvas.
  c.Canvas().FillBar(100, 100, 400, 300);
  RestorePicture(c.Canvas(), chart, 0, 0, 639, 479);
  EXPECT_TRUE(c.Canvas().Pixels() == before);
  EXPECT_EQ(chart.PixelAt(300, 200), c.Canvas().PaletteRgb(c.Colors.Cyan));
}

TEST(Pictures, MonochromeModeKeepsOnlyBlackAndWhite) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  // Set before the picture is created and before SaveRegion, since both the stored picture and the
  // bitmap's depth are expected to follow it.
  c.ColorMode = false;
  c.Canvas().SetFillColor(255, c.Colors.Black, c.Colors.Black);
  c.Canvas().FillBar(10, 10, 20, 20);
  c.Canvas().SetFillColor(255, c.Colors.Yellow, c.Colors.Yellow);
  c.Canvas().FillBar(40, 10, 20, 20);
  Picture chart;
  CreatePicture(chart, 640, 480, !c.ColorMode);
  SavePicture(c.Canvas(), chart, 0, 0, 639, 479);
  c.ClearScreen();
  RestorePicture(c.Canvas(), chart, 0, 0, 639, 479);
  EXPECT_EQ(c.Canvas().RgbAt(15, 15), 0u);
  EXPECT_EQ(c.Canvas().RgbAt(45, 15), WhitePixel);  // a light colour turns white
  EXPECT_EQ(CountPixels(c, 0) + CountPixels(c, WhitePixel), 640L * 480L);

  QTemporaryDir dir;
  const std::string name = dir.filePath("mono.bmp").toStdString();
  ASSERT_TRUE(c.SaveRegion(name, 0, 0, 63, 39));
  const QImage saved(QString::fromStdString(name));
  EXPECT_EQ(saved.depth(), 1);
  EXPECT_EQ(saved.pixel(15, 15) & 0xFFFFFFu, 0u);
}

TEST(SaveRegion, WritesBothCornersAsA24BitBitmap) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  // Slanted lines in sixteen colours make neighbouring rows and columns differ, so a shifted,
  // mirrored or channel-swapped file shows up.
  for (int i = 0; i < 16; ++i) c.Canvas().DrawLine(i, 0, i + 30, 40, i);
  QTemporaryDir dir;
  const std::string name = dir.filePath("shot01.bmp").toStdString();
  ASSERT_TRUE(c.SaveRegion(name, 5, 6, 20, 30));
  const QImage saved(QString::fromStdString(name));
  // Both corners belong to the region: 20 - 5 + 1 = 16 wide and 30 - 6 + 1 = 25 high.
  ASSERT_EQ(saved.size(), QSize(16, 25));
  for (int y = 0; y < 25; ++y) {
    // QImage keeps the alpha value in the top byte, which the mask removes before the comparison.
    for (int x = 0; x < 16; ++x) ASSERT_EQ(saved.pixel(x, y) & 0xFFFFFFu, c.Canvas().RgbAt(5 + x, 6 + y)) << x << "," << y;
  }
  QFile file(QString::fromStdString(name));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray header = file.read(30);
  EXPECT_EQ(header.left(2), QByteArray("BM"));
  EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(header[28])), 24);  // bits per pixel

  // The smallest region is one pixel; its three bytes need one byte of padding, because bitmap
  // rows end on a multiple of four.
  ASSERT_TRUE(c.SaveRegion(name, 7, 7, 7, 7));
  EXPECT_EQ(QImage(QString::fromStdString(name)).size(), QSize(1, 1));
  EXPECT_TRUE(t.messages.empty());
}

// A file that cannot be written is reported once, with the system's own cause; a full disk
// also for a .png, which is encoded before it is written.
TEST(SaveRegion, ReportsAFileThatCannotBeWrittenWithItsCause) {
  TestConsole t(true);
  QTemporaryDir dir;
  const std::string fullPng = dir.filePath("full.png").toStdString();
  // Opening /dev/full succeeds and writing to it fails for lack of space. The link gives that
  // device a name ending in .png.
  ASSERT_TRUE(QFile::link("/dev/full", QString::fromStdString(fullPng)));
  struct Case { std::string name; bool png; const char* cause; };
  const Case cases[] = {{"/nonexistent-folder/shot01.bmp", false, "No such file or directory"},
                        {"/dev/full", false, "No space left on device"},
                        {fullPng, true, "No space left on device"}};
  for (const Case& c : cases) {
    // Emptied for each case, so that the count of one below belongs to this file alone.
    t.messages.clear();
    EXPECT_FALSE(c.png ? t.console.SaveCanvas(c.name) : t.console.SaveRegion(c.name, 0, 0, 99, 99)) << c.name;
    ASSERT_EQ(t.messages.size(), 1u) << c.name;
    EXPECT_NE(t.messages[0].find(umbro::console::QuotedValue(c.name)), std::string::npos) << t.messages[0];
    EXPECT_NE(t.messages[0].find(c.cause), std::string::npos) << t.messages[0];
  }
  EXPECT_TRUE(t.exitStatuses.empty());
}

TEST(SaveRegion, AsANewFileNeverReplacesOne) {
  TestConsole t(true);
  QTemporaryDir dir;
  const std::string name = dir.filePath("shot01.bmp").toStdString();
  using Kind = FileOutcome::Kind;
  EXPECT_EQ(t.console.SaveRegionAsNewFile(name, 0, 0, 9, 9).kind, Kind::Written);
  // The second region is larger on purpose: had it replaced the file, the size below would be 20
  // by 20.
  EXPECT_EQ(t.console.SaveRegionAsNewFile(name, 0, 0, 19, 19).kind, Kind::NameTaken);
  EXPECT_EQ(QImage(QString::fromStdString(name)).size(), QSize(10, 10));  // the first picture stays
  const FileOutcome failed = t.console.SaveRegionAsNewFile("/nonexistent-folder/x.bmp", 0, 0, 9, 9);
  EXPECT_EQ(failed.kind, Kind::Failed);
  EXPECT_EQ(failed.cause, std::strerror(ENOENT));
  EXPECT_EQ(t.messages.size(), 1u);  // only the failure is reported
}

}  // namespace
}  // namespace umbro::console

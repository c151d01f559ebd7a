// The introduction longer than the screen: it scrolls through every row of the text to its
// last line and back to a first page that is the classic page above the hint line, while a
// text that fits stays the classic page pixel for pixel. The reference is the classic page
// drawn on a canvas tall enough for the whole text. Also the desktop dialog's keys and wheel.
#include "console_test_support.h"

#include "console/pages.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace umbro::console {
namespace {

using testing::TestConsole;

constexpr int Width = 320, Height = 240;

std::string WriteIntro(const QTemporaryDir& dir, int bodyLines) {
  QByteArray text = "Umbrograf\nSonne und Schatten\n";
  for (int i = 1; i <= bodyLines; ++i) text += "Zeile " + QByteArray::number(i) + " der Einleitung\n";
  const QString name = dir.filePath("Umbrograf.txt");
  QFile file(name);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  return name.toStdString();
}

// One row of pixels as 0xRRGGBB values.
using Row = std::vector<std::uint32_t>;
std::vector<Row> Rows(const raster::Canvas& canvas, int from, int to) {
  std::vector<Row> rows;
  for (int y = from; y < to; ++y) {
    Row row;
    for (int x = 0; x < canvas.Width(); ++x) row.push_back(canvas.RgbAt(x, y));
    rows.push_back(std::move(row));
  }
  return rows;
}

// The classic page of the file on a canvas `height` rows high, in the console's palette
// and starting font.
std::vector<Row> ClassicPage(const Console& c, const std::string& file, int height) {
  raster::Canvas tall(c.Canvas().Width(), height);
  tall.SetPaletteEntry(c.Colors.Black, 0, 0, 0);
  tall.SetPaletteEntry(c.Colors.White, 255, 255, 255);
  tall.SetTextBackground(c.Colors.White);
  tall.Clear();  // the entry is set through pixel (0, 0)
  tall.SetTextFont("Courier", 10, 0);
  ShowIntroPage(tall, file, "Courier", "v", c.Colors.Black);
  return Rows(tall, 0, height);
}

// The hint's band begins at the rule across the whole width: the lowest such row.
int HintTop(const raster::Canvas& canvas) {
  for (int y = canvas.MaxY(); y >= 0; --y) {
    bool rule = true;
    for (int x = 0; x < canvas.Width() && rule; ++x) rule = canvas.RgbAt(x, y) == 0;
    if (rule) return y;
  }
  return -1;
}

// The row of the classic page at which the screen's text rows begin, -1 if none matches.
int ShiftOf(const std::vector<Row>& shown, const std::vector<Row>& classic) {
  for (std::size_t s = 0; s + shown.size() <= classic.size(); ++s) {
    if (std::equal(shown.begin(), shown.end(), classic.begin() + static_cast<long>(s))) return static_cast<int>(s);
  }
  return -1;
}

// The introduction page of `file` on the console, in the VGA palette and the page's starting
// font, as the program shows it (with the touch screen's hint if `touch`).
void ShowIntro(Console& c, const std::string& file, bool touch = false) {
  c.SetVgaPalette();
  c.InitConsole(false, false, "Courier", 10, 0);
  c.Touch = touch;
  c.ShowIntroPage(file, "Courier", "v", c.Colors.Black);
}

// From a few lines to a few more than the screen holds: a page whose last text row is on
// the screen is the classic page and does not move; one more line and it scrolls.
TEST(IntroScroll, ATextThatFitsIsTheClassicPageAndOneLineMoreScrolls) {
  int fitted = 0, scrolled = 0;
  for (int bodyLines = 3; bodyLines <= 16; ++bodyLines) {
    QTemporaryDir dir;
    const std::string file = WriteIntro(dir, bodyLines);
    TestConsole t(true, Width, Height);
    Console& c = t.console;
    ShowIntro(c, file);
    const std::vector<Row> classic = ClassicPage(c, file, 2 * Height);
    int lastText = 0;
    for (int y = 0; y < 2 * Height; ++y) {
      if (classic[static_cast<std::size_t>(y)] != Row(Width, 0xFFFFFFu)) lastText = y;
    }
    if (lastText < Height) {
      ++fitted;
      const int cursorY = c.Canvas().CursorY();
      EXPECT_TRUE(Rows(c.Canvas(), 0, Height) == std::vector<Row>(classic.begin(), classic.begin() + Height)) << bodyLines;
      for (const ScrollUnit unit : {ScrollUnit::Pixels, ScrollUnit::Lines, ScrollUnit::Pages}) {
        EXPECT_FALSE(c.ScrollPage(1, unit)) << bodyLines;
      }
      EXPECT_EQ(c.Canvas().CursorY(), cursorY) << bodyLines;
    } else {
      ++scrolled;
      EXPECT_TRUE(c.ScrollPage(1, ScrollUnit::Pages)) << bodyLines << " lines: cut at the bottom unless it scrolls";
    }
  }
  EXPECT_GE(fitted, 3);
  EXPECT_GE(scrolled, 3);
}

TEST(IntroScroll, ALongTextScrollsToItsLastLineAndBackLosingNoRow) {
  QTemporaryDir dir;
  const std::string file = WriteIntro(dir, 40);
  TestConsole t(true, Width, Height);
  Console& c = t.console;
  ShowIntro(c, file);
  const std::vector<Row> classic = ClassicPage(c, file, 40 * Height);
  const int band = HintTop(c.Canvas());
  ASSERT_GT(band, Height / 2) << "a hint line at the bottom";
  const std::vector<Row> first = Rows(c.Canvas(), 0, Height);
  // The first page: the classic page's rows above the hint, the text's start.
  EXPECT_EQ(ShiftOf(Rows(c.Canvas(), 0, band), classic), 0);

  // Page by page to the end: every page is a slice of the classic page, the slices leave no
  // row out, and the last holds the text's last line with white below it.
  int lastText = 0;
  for (int y = static_cast<int>(classic.size()) - 1; y >= 0 && lastText == 0; --y) {
    if (classic[static_cast<std::size_t>(y)] != Row(Width, 0xFFFFFFu)) lastText = y;
  }
  int seenTo = band, pages = 0;
  while (c.ScrollPage(1, ScrollUnit::Pages)) {
    ASSERT_LT(++pages, 100);
    const int shift = ShiftOf(Rows(c.Canvas(), 0, band), classic);
    ASSERT_GE(shift, 0) << "page " << pages << " is a slice of the text";
    EXPECT_LE(shift, seenTo) << "no row skipped before page " << pages;
    seenTo = shift + band;
  }
  EXPECT_GT(seenTo, lastText) << "the last line reached (its last row " << lastText << ")";
  EXPECT_GE(pages, 3);
  const std::vector<Row> last = Rows(c.Canvas(), 0, Height);
  EXPECT_FALSE(Rows(c.Canvas(), band, Height) == std::vector<Row>(first.begin() + band, first.end()))
      << "the hint says the end is shown";

  // Lines and pixels move it by as much; past the beginning it stops at the first page.
  EXPECT_FALSE(c.ScrollPage(1, ScrollUnit::Lines));
  ASSERT_TRUE(c.ScrollPage(-7, ScrollUnit::Pixels));
  EXPECT_EQ(ShiftOf(Rows(c.Canvas(), 0, band), classic), seenTo - band - 7);
  ASSERT_TRUE(c.ScrollPage(-2, ScrollUnit::Lines));
  EXPECT_EQ(ShiftOf(Rows(c.Canvas(), 0, band), classic), seenTo - band - 7 - 2 * c.Canvas().CharHeight());
  EXPECT_TRUE(c.ScrollPage(-1000, ScrollUnit::Pages));
  EXPECT_TRUE(Rows(c.Canvas(), 0, Height) == first) << "back at the first page, as it was shown";
  EXPECT_FALSE(last == first);

  // On a touch screen the hint names the swipe instead of the keys.
  TestConsole touch(true, Width, Height);
  ShowIntro(touch.console, file, true);
  EXPECT_TRUE(Rows(touch.console.Canvas(), 0, band) == std::vector<Row>(first.begin(), first.begin() + band));
  EXPECT_FALSE(Rows(touch.console.Canvas(), band, Height) == std::vector<Row>(first.begin() + band, first.end()));

  // A cleared screen ends the page: nothing scrolls over what is drawn next.
  c.ClearScreen();
  EXPECT_FALSE(c.ScrollPage(1, ScrollUnit::Pages));
}

// The desktop's dialog passes Page Down, the arrow keys and the wheel on to the page behind it.
TEST(IntroScroll, TheDesktopDialogsKeysAndWheelScrollThePage) {
  QTemporaryDir dir;
  const std::string file = WriteIntro(dir, 150);
  TestConsole t(false);
  Console& c = t.console;
  c.SetVgaPalette();
  c.InitConsole(false, false, "Courier", 10, 0);
  c.ShowWindow();
  const int height = c.Canvas().Height();
  c.ShowIntroPage(file, "Courier", "v", c.Colors.Black);
  const std::vector<Row> classic = ClassicPage(c, file, 10 * height);
  ASSERT_EQ(classic.size(), static_cast<std::size_t>(10 * height));
  const auto shift = [&] { return ShiftOf(Rows(c.Canvas(), 0, HintTop(c.Canvas())), classic); };
  std::vector<int> shifts;
  QTimer::singleShot(0, [&] {
    QWidget* edit = t.Qt().Dialog()->Edit;
    shifts.push_back(shift());
    QTest::keyClick(edit, Qt::Key_PageDown);
    shifts.push_back(shift());
    QTest::keyClick(edit, Qt::Key_Down);
    shifts.push_back(shift());
    QWheelEvent away(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(t.Qt().Dialog(), &away);
    shifts.push_back(shift());
    t.Qt().Dialog()->accept();
  });
  std::string answer = "Essen";
  c.PromptString("Ort", answer);
  const int line = c.Canvas().CharHeight();
  ASSERT_EQ(shifts.size(), 4u);
  EXPECT_EQ(shifts[0], 0);
  EXPECT_GT(shifts[1], height / 2) << "Page Down: nearly a screen further";
  EXPECT_EQ(shifts[2], shifts[1] + line) << "arrow down: one line";
  EXPECT_EQ(shifts[3], shifts[2] - 3 * line) << "one notch of the wheel away: three lines back";
}

}  // namespace
}  // namespace umbro::console

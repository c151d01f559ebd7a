// Console set-up, the introduction page, pictures from files and the file test.
#include "console_test_support.h"

#include "raster/font_raster.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace umbro::console {
namespace {

using testing::BoxOfPixelsOtherThan;
using testing::CountPixels;
using testing::TestConsole;
using testing::WhitePixel;

// The ASSERT only leaves this helper, so a caller goes on after a failed open, though its test is
// then marked as failed. The file is opened without text translation, which keeps "\r\n" as
// written. The content is complete on return because the QFile closes as it goes out of scope.
void WriteFile(const QString& name, const QByteArray& content) {
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// Expected sizes are taken from the font itself, converted from points to pixels, so the tests
// hold no fixed pixel heights.
const raster::FontRaster& CourierFont(int points, bool bold) {
  return FontFor(raster::FaceForName("Courier", bold), raster::PointsToPixels(points));
}

int LineHeight(int points, bool bold) { return CourierFont(points, bold).Height(); }

TEST(InitConsole, SetsTheFontAndClearsTheScreen) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  // The canvas and the status text are dirtied first; otherwise the checks after InitConsole could
  // pass without it clearing anything.
  c.Canvas().SetFillColor(255, c.Colors.Red, c.Colors.Red);
  c.Canvas().FillBar(0, 0, 50, 50);
  c.StatusText.assign("Pause");
  c.InitConsole(false, false, "Courier", 10, 0);
  EXPECT_EQ(c.Canvas().CharHeight(), LineHeight(10, false));
  EXPECT_EQ(c.Canvas().CharWidth(), CourierFont(10, false).TextWidth("T"));
  EXPECT_EQ(CountPixels(c, WhitePixel), 640L * 480L);
  EXPECT_TRUE(c.StatusText.empty());
}

TEST(IntroPage, TitleSubtitleVersionAndBody) {
  QTemporaryDir dir;
  const QString name = dir.filePath("Umbrograf.txt");
  WriteFile(name, "Umbrograf\r\nSonne und Schatten\r\nbody one\r\nbody two\r\n");
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.InitConsole(false, false, "Courier", 10, 0);
  ShowIntroPage(c.Canvas(), name.toStdString(), "Courier", "15. Februar 2015", c.Colors.Black);
  const int title = LineHeight(16, true), body = LineHeight(12, false);
  // Title bottom at 2 x title height, subtitle one title line lower, then the version
  // line and two body lines in 12 points; the cursor one line below the last.
  const int lastBottom = 2 * title + title + 3 * body;
  EXPECT_EQ(c.Canvas().CursorX(), 0);
  EXPECT_EQ(c.Canvas().CursorY(), lastBottom + body);
  EXPECT_EQ(c.Canvas().CharHeight(), body);
  const QRect drawn = BoxOfPixelsOtherThan(c, WhitePixel);
  // Text hangs above its y: with the title's bottom at 2 x title, its cell starts at row title,
  // and nothing may be drawn higher.
  EXPECT_GE(drawn.top(), title);
  EXPECT_LE(drawn.bottom(), lastBottom);
  EXPECT_LE(drawn.left(), 2);  // body lines start at x = 0
}

TEST(IntroPage, OneLineLeavesTheTitleFontAndCentredJustification) {
  QTemporaryDir dir;
  const QString name = dir.filePath("one.txt");
  WriteFile(name, "Umbrograf\n");
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.InitConsole(false, false, "Courier", 10, 0);
  ShowIntroPage(c.Canvas(), name.toStdString(), "Courier", "15. Februar 2015", c.Colors.Black);
  // With no second line the page never changes to the 12-point body font, so the title's 16-point
  // bold stays set.
  EXPECT_EQ(c.Canvas().CharHeight(), LineHeight(16, true));
  c.ClearScreen();
  // A background colour makes the whole character cell differ from white. Without it the box would
  // measure only the strokes of the "X", whose foot lies above the cell's last row.
  c.Canvas().SetTextBackground(c.Colors.Yellow);
  c.Canvas().OutTextXY(320, 100, "X", c.Colors.Black);  // still centred, bottom at y
  const QRect box = BoxOfPixelsOtherThan(c, WhitePixel);
  // The y passed is the row just below the cell, so y = 100 ends the text at row 99.
  EXPECT_EQ(box.bottom(), 99);
  EXPECT_LE(std::abs(box.center().x() - 320), 1);
}

TEST(IntroPage, EmptyFileMovesOnlyTheCursorAndAMissingFileNothing) {
  QTemporaryDir dir;
  const QString empty = dir.filePath("empty.txt");
  WriteFile(empty, "");
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.InitConsole(false, false, "Courier", 10, 0);
  // A position other than the origin shows the difference between a cursor left alone and one
  // reset to 0. The missing file has to be tried first, since the empty one moves the cursor.
  c.Canvas().SetTextCursor(5, 5);
  ShowIntroPage(c.Canvas(), dir.filePath("missing.txt").toStdString(), "Courier", "v", c.Colors.Black);
  EXPECT_EQ(c.Canvas().CursorY(), 5);
  ShowIntroPage(c.Canvas(), empty.toStdString(), "Courier", "v", c.Colors.Black);
  EXPECT_EQ(c.Canvas().CursorX(), 0);
  // The line height is still that of the 10-point font from InitConsole: an empty file does not
  // get as far as choosing the title font.
  EXPECT_EQ(c.Canvas().CursorY(), 2 * LineHeight(10, false));
  EXPECT_EQ(CountPixels(c, WhitePixel), 640L * 480L);
}

TEST(BitmapFile, DrawsAtThePointOrCentresTheProgramsOwnBitmap) {
  QTemporaryDir dir;
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(qRgb(10, 200, 30));
  const QString other = dir.filePath("other.bmp");
  const QString own = dir.filePath("umbrograf.bmp");
  ASSERT_TRUE(picture.save(other, "BMP"));
  // Both files hold the same picture, so only the name can make the difference in where it is
  // drawn.
  ASSERT_TRUE(picture.save(own, "BMP"));

  TestConsole t(true, 640, 480, dir.filePath("umbrograf").toStdString());
  Console& c = t.console;
  EXPECT_EQ(c.BitmapFileName(), own.toStdString());
  EXPECT_EQ(c.TextFileName(), dir.filePath("umbrograf.txt").toStdString());
  EXPECT_EQ(c.ProgramName(), "umbrograf");
  c.ShowBitmapFile(other.toStdString(), 7, 9);
  EXPECT_EQ(BoxOfPixelsOtherThan(c, WhitePixel), QRect(7, 9, 20, 10));
  c.ClearScreen();
  c.ShowBitmapFile(own.toStdString(), 7, 9);
  // The point (7, 9) is ignored for the program's own bitmap. Centring starts from the largest
  // coordinates, not the size: (639 - 20) / 2 = 309 and (479 - 10) / 2 = 234, where 640 and 480
  // would give 310 and 235.
  EXPECT_EQ(BoxOfPixelsOtherThan(c, WhitePixel), QRect((639 - 20) / 2, (479 - 10) / 2, 20, 10));
  c.ClearScreen();
  c.ShowBitmapFile(dir.filePath("missing.bmp").toStdString(), 0, 0);
  EXPECT_EQ(CountPixels(c, WhitePixel), 640L * 480L);
}

TEST(FileExists, OpensForReadingOnly) {
  QTemporaryDir dir;
  const QString name = dir.filePath("read-only.txt");
  WriteFile(name, "x");
  // With write permission gone, a FileExists that opened the file for writing would fail for an
  // ordinary user.
  QFile::setPermissions(name, QFileDevice::ReadOwner);
  EXPECT_TRUE(FileExists(name.toStdString()));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(dir.filePath("missing").toStdString()));
  EXPECT_FALSE(QFile::exists(dir.filePath("missing")));  // not created by the test
  EXPECT_FALSE(FileExists(dir.path().toStdString()));  // a folder opens, but is no file
}

}  // namespace
}  // namespace umbro::console

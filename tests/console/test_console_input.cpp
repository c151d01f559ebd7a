// The console window and its input, driven through real Qt events: the key table, the
// queue limit, Ctrl+C, mouse state, text pages, the caption, the tick pace, and the
// input dialog with its sizes, prompts, rejections and the program's end.
#include "console_test_support.h"

#include "raster/canvas.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>

namespace umbro::console {
namespace {

using testing::CountPixels;
using testing::ScriptedUser;
using testing::TestConsole;
using testing::WhitePixel;

// Sends real Qt events to the console window and checks what the console makes of them; the last
// three tests answer prompts on a headless console instead. Key events end up as codes in the
// console's queue, which DrainQueue empties in order, asking KeyPressed first because ReadKey
// gives 0 when nothing is queued. For the input dialog, a ScriptedUser must hold its answers
// before the prompt is called, since the prompt returns only when the dialog is done. A request to
// end the program is merely recorded in exitStatuses, so each test can go on and look at the state
// afterwards.
std::vector<std::int32_t> DrainQueue(Console& c) {
  std::vector<std::int32_t> codes;
  while (c.KeyPressed()) codes.push_back(c.ReadKey());
  return codes;
}

// One key press and the codes it must queue; an empty list means that the press queues nothing.
struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::vector<std::int32_t> codes;
};

// Codes are not unique: 1 stands for F1 and for Ctrl+A, 32 for Shift+F5 and for the space bar. A
// reader of the queue cannot tell such keys apart.
TEST(KeyQueue, KeyTableGivesTheClassicCodes) {
  TestConsole t(false);
  Console& c = t.console;
  c.ShowWindow();
  QWidget* window = t.Qt().Window();
  // Function key n gives n, and with Shift alone 27 + n, so Shift+F5 gives 32; Ctrl, Alt or Shift
  // with Ctrl silence it. The cursor and editing keys tried with a modifier keep their code.
  // Ctrl+Shift+C queues 3, unlike plain Ctrl+C, which ends the program.
  const KeyCase cases[] = {
      {Qt::Key_F1, Qt::NoModifier, {1}},           {Qt::Key_F12, Qt::NoModifier, {12}},
      {Qt::Key_F1, Qt::ShiftModifier, {28}},       {Qt::Key_F12, Qt::ShiftModifier, {39}},
      {Qt::Key_F5, Qt::ShiftModifier, {32}},       {Qt::Key_F1, Qt::ControlModifier, {}},
      {Qt::Key_F1, Qt::AltModifier, {}},           {Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier, {}},
      {Qt::Key_Left, Qt::NoModifier, {13}},        {Qt::Key_Right, Qt::NoModifier, {14}},
      {Qt::Key_Up, Qt::NoModifier, {15}},          {Qt::Key_Down, Qt::NoModifier, {16}},
      {Qt::Key_Home, Qt::NoModifier, {17}},        {Qt::Key_End, Qt::NoModifier, {18}},
      {Qt::Key_PageUp, Qt::NoModifier, {19}},      {Qt::Key_PageDown, Qt::NoModifier, {20}},
      {Qt::Key_Insert, Qt::NoModifier, {21}},      {Qt::Key_Delete, Qt::NoModifier, {22}},
      {Qt::Key_Left, Qt::ShiftModifier, {13}},     {Qt::Key_Delete, Qt::ControlModifier, {22}},
      {Qt::Key_Return, Qt::NoModifier, {23}},      {Qt::Key_Enter, Qt::KeypadModifier, {23}},
      {Qt::Key_Escape, Qt::NoModifier, {27}},      {Qt::Key_Backspace, Qt::NoModifier, {8}},
      {Qt::Key_Tab, Qt::NoModifier, {9}},
      {Qt::Key_A, Qt::NoModifier, {'a'}},          {Qt::Key_Z, Qt::NoModifier, {'z'}},
      {Qt::Key_A, Qt::ControlModifier, {1}},       {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, {3}},
      {Qt::Key_Space, Qt::NoModifier, {32}},       {Qt::Key_7, Qt::NoModifier, {'7'}},
      {Qt::Key_Shift, Qt::ShiftModifier, {}},      {Qt::Key_Control, Qt::ControlModifier, {}},
      {Qt::Key_Alt, Qt::AltModifier, {}},          {Qt::Key_A, Qt::AltModifier, {}},
  };
  for (const KeyCase& k : cases) {
    // The queue is emptied after each press, so a surplus code is charged to the key that caused
    // it.
    QTest::keyClick(window, k.key, k.modifiers);
    EXPECT_EQ(DrainQueue(c), k.codes) << "key " << std::hex << k.key << " modifiers " << k.modifiers;
  }
  QTest::keyClick(window, 'A', Qt::ShiftModifier);  // the character as typed
  EXPECT_EQ(DrainQueue(c), std::vector<std::int32_t>{'A'});
  // Neither Escape nor Ctrl+Shift+C may end the program from the main window.
  EXPECT_TRUE(t.exitStatuses.empty());
}

TEST(KeyQueue, ControlCEndsTheProgramAndQueuesNothing) {
  TestConsole t(false);
  t.console.ShowWindow();
  QTest::keyClick(t.Qt().Window(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(t.exitStatuses, std::vector<int>{0});
  EXPECT_FALSE(t.console.KeyPressed());
}

TEST(KeyQueue, HoldsAtMost255CodesAndReadKeyNeverWaits) {
  TestConsole t(false);
  Console& c = t.console;
  c.ShowWindow();
  // On an empty queue ReadKey returns 0 at once.
  EXPECT_EQ(c.ReadKey(), 0);
  // 45 more presses than the queue holds; the surplus is dropped without blocking or ending
  // anything.
  for (int i = 0; i < 300; ++i) QTest::keyClick(t.Qt().Window(), Qt::Key_X);
  const auto codes = DrainQueue(c);
  EXPECT_EQ(codes.size(), 255u);
  EXPECT_EQ(c.ReadKey(), 0);
}

// Delivers one mouse event before returning. `button` is the one that caused the event and `held`
// are those down after it, so a release lists its own button only in `button`. The event may live
// on the stack because sendEvent, unlike postEvent, does not take ownership.
void SendMouse(QWidget* window, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(window, &event);
}

TEST(Mouse, ReportsPositionAndLeftRightButtons) {
  TestConsole t(false);
  Console& c = t.console;
  c.ShowWindow();
  QWidget* w = t.Qt().Window();
  // The code is a sum, 1 for left and 2 for right, and the middle button adds nothing: left with
  // middle stays 1.
  const struct {
    Qt::MouseButtons held;
    std::int32_t code;
  } cases[] = {{Qt::NoButton, 0},
               {Qt::LeftButton, 1},
               {Qt::RightButton, 2},
               {Qt::LeftButton | Qt::RightButton, 3},
               {Qt::MiddleButton, 0},
               {Qt::LeftButton | Qt::MiddleButton, 1}};
  for (const auto& k : cases) {
    SendMouse(w, QEvent::MouseMove, QPoint(17, 23), Qt::NoButton, k.held);
    EXPECT_EQ(c.MouseButtons(), k.code);
    EXPECT_EQ(c.MouseX(), 17);
    EXPECT_EQ(c.MouseY(), 23);
  }
  SendMouse(w, QEvent::MouseButtonRelease, QPoint(5, 6), Qt::LeftButton, Qt::RightButton);
  EXPECT_EQ(c.MouseButtons(), 2);  // the buttons still held after the release
  EXPECT_EQ(c.MouseX(), 5);
}

// A text page on the screen of a fresh console, from a file of three lines.
struct PageFixture {
  PageFixture() : t(false) {
    QFile file(dir.filePath("page.txt"));
    file.open(QIODevice::WriteOnly);
    file.write("first line\nsecond line\nthird line\n");
    // Closed before the page is shown, so that the buffered text is in the file when the console
    // reads it.
    file.close();
    t.console.ShowWindow();
    t.console.SetVgaPalette();
    t.console.ShowTextPage(dir.filePath("page.txt").toStdString(), 10);
  }
  // Declared before the console, so the folder is made first and removed last.
  QTemporaryDir dir;
  TestConsole t;
};

TEST(TextPage, CharacterKeyClearsThePageAndStaysQueued) {
  PageFixture f;
  Console& c = f.t.console;
  // Without a page on the screen, the checks for an emptied screen below would prove nothing.
  ASSERT_TRUE(c.PageWaiting());
  ASSERT_GT(CountPixels(c, c.Canvas().PaletteRgb(c.Colors.Black)), 0);
  QTest::keyClick(f.t.Qt().Window(), Qt::Key_Right);  // no character: the page stays
  EXPECT_TRUE(c.PageWaiting());
  QTest::keyClick(f.t.Qt().Window(), Qt::Key_Q);
  EXPECT_FALSE(c.PageWaiting());
  EXPECT_EQ(CountPixels(c, WhitePixel), long(c.Canvas().Width()) * c.Canvas().Height());
  // The arrow key left the page standing but was queued all the same, so both codes come out in
  // the order of the presses.
  EXPECT_EQ(DrainQueue(c), (std::vector<std::int32_t>{KeyRight, 'q'}));
}

TEST(TextPage, MouseClickClearsThePageAndQueuesNothing) {
  PageFixture f;
  Console& c = f.t.console;
  // The release of the button is enough to clear the page; no press is sent before it.
  SendMouse(f.t.Qt().Window(), QEvent::MouseButtonRelease, QPoint(40, 40), Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(c.PageWaiting());
  EXPECT_EQ(CountPixels(c, WhitePixel), long(c.Canvas().Width()) * c.Canvas().Height());
  EXPECT_FALSE(c.KeyPressed());
}

TEST(Window, CaptionFollowsStatusTextAndClosingEndsTheProgram) {
  TestConsole t(false);
  Console& c = t.console;
  c.ShowWindow();
  QWidget* w = t.Qt().Window();
  // The caption is brought up to date by the timer handler, which the test calls itself instead of
  // waiting.
  t.Qt().OnTimer();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("umbrograf"));
  c.StatusText = "Pausenanfang";
  t.Qt().OnTimer();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("umbrograf: Pausenanfang"));
  // Clearing the screen also empties StatusText, so the next timer call takes the suffix off the
  // caption.
  c.ClearScreen();
  t.Qt().OnTimer();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("umbrograf"));
  EXPECT_EQ(w->geometry(), QRect(QPoint(0, 0), w->screen()->geometry().size()));
  // The canvas is as wide as the window, which covers the whole screen.
  EXPECT_EQ(c.Canvas().MaxX(), w->width() - 1);
  EXPECT_EQ(w->cursor().shape(), Qt::CrossCursor);
  w->close();
  EXPECT_EQ(t.exitStatuses, std::vector<int>{0});
}

TEST(Window, RepaintShowsThePictureAgain) {
  TestConsole t(false);
  Console& c = t.console;
  c.ShowWindow();
  c.SetVgaPalette();
  c.Canvas().SetFillColor(255, c.Colors.Red, c.Colors.Red);
  c.Canvas().FillBar(100, 100, 50, 40);
  // Grabbing makes the window paint itself into an image, so this checks the painting and not just
  // the canvas.
  const QImage shown = t.Qt().Window()->grab().toImage();
  EXPECT_EQ(shown.pixel(120, 120) & 0xFFFFFFu, c.Canvas().PaletteRgb(c.Colors.Red));
  // One pixel to the left of the bar, which starts at x = 100; a picture painted with an offset
  // would fail here.
  EXPECT_EQ(shown.pixel(99, 120) & 0xFFFFFFu, WhitePixel);
  EXPECT_EQ(shown.size(), QSize(c.Canvas().Width(), c.Canvas().Height()));
}

// The Qt timer keeps running at 1 ms whatever the pace, and the console decides which of its
// events become ticks.
TEST(Window, TimerDeliversTicksAtTheChosenPace) {
  TestConsole t(false);
  Console& c = t.console;
  int ticks = 0;
  c.TickCallback = [&] { ++ticks; };
  c.SetTickInterval(1.0);  // every timer event
  for (int i = 0; i < 10; ++i) t.Qt().OnTimer();
  EXPECT_EQ(ticks, 10);
  ticks = 0;
  c.SetTickInterval(60'000.0);  // a minute: only the first of a quick burst
  for (int i = 0; i < 10; ++i) t.Qt().OnTimer();
  // The first event ticks at once although the previous tick was only moments ago, so setting an
  // interval starts the pace afresh.
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(t.Qt().Window()->Timer().interval(), 1);
}

TEST(Dialog, SizesForALongPromptAndATwentyCharacterDefault) {
  TestConsole t(false);
  Console& c = t.console;
  c.ShowWindow();
  // Declared after the console, hence destroyed first, while the dialog whose event filter it
  // removes still exists.
  ScriptedUser user(c);
  // One answer for each of the three prompts; an opening without one would be answered with Escape
  // and end the program.
  user.PressEnter();
  user.PressEnter();
  user.PressEnter();
  const std::string longPrompt = "Should motion be visualized stroboscopically (y/n) ?";
  std::string text = "y";
  c.PromptString(longPrompt, text);
  std::string twenty = "abcdefghijklmnopqrst";
  c.PromptString("Month", twenty);
  // Changed between two prompts, so the first two dialogs are captioned in German and the third in
  // English.
  c.Language = 2;
  std::string empty;
  c.PromptString("Day", empty);
  ASSERT_EQ(user.Seen().size(), 3u);

  const auto& d = t.Qt().Dialog();
  const int p = QFontMetrics(d->Label1->font()).horizontalAdvance(QString::fromStdString(longPrompt));
  ASSERT_GT(p, 274);
  const auto& first = user.Seen()[0];
  // The label starts at 35 and is p wide, which leaves the same 35 pixels on its right.
  EXPECT_EQ(first.dialog.width(), p + 70);
  EXPECT_EQ(first.label.width(), p);
  EXPECT_EQ(first.label.left(), 35);
  EXPECT_EQ(first.edit.width(), 150);
  EXPECT_EQ(first.caption, "Eingabe");
  EXPECT_EQ(first.selectedText, "y");  // the default fully selected

  const auto& second = user.Seen()[1];
  // The edit field grows with the default, from 150 pixels for one character to 300 for twenty,
  // and the dialog with it: 70 + 300 + 70 = 440.
  EXPECT_EQ(second.edit.width(), 300);
  EXPECT_EQ(second.dialog.width(), 440);
  EXPECT_EQ(second.edit.left(), 70);
  // The space left over by the buttons is split into three equal gaps: 261 + 89 = 350, and 440 -
  // 350 is 90 again.
  EXPECT_EQ(second.okButton.left(), 90);    // (440 - 81 - 89) / 3
  EXPECT_EQ(second.escButton.left(), 261);  // 2 x 90 + 81
  EXPECT_EQ(second.selectedText, twenty);
  // Centred over the console window.
  const QRect client = t.Qt().ClientOnScreen();
  // The frame is what gets centred, so its height, title bar included, enters the vertical
  // position.
  EXPECT_EQ(second.frame.left(), client.left() + (client.width() - 440) / 2);
  EXPECT_EQ(second.frame.top(), client.top() + (client.height() - second.frame.height()) / 2);

  EXPECT_EQ(user.Seen()[2].caption, "Input");
  // A 1000-character answer: the next dialog stays within the screen, its buttons on it.
  user.PressEnter();
  user.PressEnter();
  std::string thousand(1000, 'x');
  c.PromptString("Month", thousand);
  c.PromptString("Day", thousand);
  ASSERT_EQ(user.Seen().size(), 5u);
  for (std::size_t i = 3; i < 5; ++i) {
    const auto& wide = user.Seen()[i];
    EXPECT_LE(wide.dialog.width(), client.width()) << i;
    EXPECT_GE(wide.frame.left(), client.left()) << i;
    EXPECT_LE(wide.escButton.right(), wide.dialog.width()) << i;
    EXPECT_LE(wide.edit.right(), wide.dialog.width()) << i;
  }
  EXPECT_EQ(d->EscBtn->text(), QStringLiteral("Abbruch"));
  EXPECT_EQ(d->EscBtn->toolTip(), QStringLiteral("Abbruch des Programmes"));
  // Enter on an untouched default hands back the same text.
  EXPECT_EQ(text, "y");
  EXPECT_EQ(twenty, "abcdefghijklmnopqrst");
  EXPECT_TRUE(t.exitStatuses.empty());
}

TEST(Prompts, RealIntAndCharAnswersRejectionsAndDefaults) {
  TestConsole t(false);
  Console& c = t.console;
  c.ShowWindow();
  c.SetVgaPalette();
  ScriptedUser user(c);

  // A decimal comma is accepted for real numbers, and the text keeps it as typed.
  user.Type("51,6");
  std::string latitude = "48.2";
  long double real = 0;
  c.PromptReal("Geogr. latitude in degrees", latitude, real);
  // Doubles near 51.6 lie about 7e-15 apart, so this tolerance admits only the very same double.
  EXPECT_NEAR(static_cast<double>(real), 51.6, 1e-15);
  EXPECT_EQ(latitude, "51,6");

  // The first two answers are refused for an integer and open the dialog again. The third is taken
  // with its leading blank, which also stays in the text.
  user.Type("1,5");
  user.Type("");
  user.Type(" 12");
  std::string month = "2";
  std::int32_t integer = 0;
  const int cursorBefore = c.Canvas().CursorX();
  c.PromptInt("Month", month, integer);
  EXPECT_EQ(integer, 12);
  EXPECT_EQ(month, " 12");
  ASSERT_EQ(user.Seen().size(), 4u);
  // Opening 0 was the latitude and opening 1 showed the default "2", so the answer refused there
  // appears in opening 2.
  EXPECT_EQ(user.Seen()[2].defaultText, "1,5");  // the rejected answer is the next default
  EXPECT_EQ(user.Seen()[3].defaultText, "");
  EXPECT_EQ(c.Canvas().CursorX(), cursorBefore);  // nothing written at the text cursor
  EXPECT_EQ(user.Seen()[2].prompt, "Month (\"1,5\" refused: expected a number)");

  // A dollar sign introduces hexadecimal: 1 x 16 + 15 = 31.
  user.Type("$1F");
  c.PromptInt("Day", month, integer);
  EXPECT_EQ(integer, 31);

  // One more than the largest 32-bit integer must be refused, not wrapped round, while the
  // smallest one, two answers later, must be taken.
  user.Type("2147483648");
  user.Type("1e5000");
  user.Type("-2147483648");
  c.PromptInt("Day", month, integer);
  // Written as a difference because 2147483648 does not fit an int before the minus sign is
  // applied.
  EXPECT_EQ(integer, -2147483647 - 1);

  // Too large even for a long double, so it is refused instead of becoming infinity.
  user.Type("1e5000");
  user.Type("2.5");
  c.PromptReal("Rotation angle in degrees", latitude, real);
  EXPECT_EQ(real, 2.5L);

  char answer = 'y';
  user.PressEnter();
  c.PromptChar("small picture (y/n)?", answer);
  EXPECT_EQ(answer, 'y');
  user.Type("yes");
  c.PromptChar("small picture (y/n)?", answer);
  // Of a longer answer the last character counts, here the s of "yes".
  EXPECT_EQ(answer, 's');
  user.Type("");
  c.PromptChar("small picture (y/n)?", answer);
  EXPECT_EQ(answer, 's');  // an empty answer keeps the previous character

  EXPECT_TRUE(t.exitStatuses.empty());
  // Lets Qt handle the events left over from closing the dialog before the active window is asked
  // for.
  QCoreApplication::processEvents();
  EXPECT_TRUE(c.IsWindowActive());  // the console window has the keyboard again
}

TEST(Prompts, EscapeAndAbbruchEndTheProgram) {
  for (const bool byButton : {false, true}) {
    TestConsole t(false);
    Console& c = t.console;
    c.ShowWindow();
    ScriptedUser user(c);
    if (byButton) {
      user.ClickAbbruch();
    } else {
      user.PressEscape();
    }
    std::string text = "30";
    // A value the prompt could not produce from the default 30, so an unwanted assignment shows.
    long double value = -1;
    c.PromptReal("time interval in minutes (<=60; otherwise 24h)", text, value);
    EXPECT_EQ(t.exitStatuses, std::vector<int>{0}) << byButton;
    EXPECT_TRUE(c.ExitRequested());
    EXPECT_EQ(text, "30");
    EXPECT_EQ(value, -1);
    EXPECT_EQ(user.Seen().size(), 1u);
    // Since the exit is only recorded, the console lives on here; a prompt after that request must
    // not open another dialog.
    c.PromptString("asked after the end", text);  // returns at once
    EXPECT_EQ(user.Seen().size(), 1u);
  }
}

TEST(Prompts, HeadlessPromptsTakeScriptedAnswersOrKeepTheDefault) {
  TestConsole t(true);
  Console& c = t.console;
  std::string city = "Wien";
  c.PromptString("Name of the city of observation (Essen, Belgrad, Istanbul, Wien)", city);
  EXPECT_EQ(city, "Wien");
  // "abc" is refused and uses up its place in the queue, so the second asking takes "7".
  c.QueueAnswer("abc");
  c.QueueAnswer("7");
  std::string day = "23";
  std::int32_t value = 0;
  c.PromptInt("Day", day, value);
  EXPECT_EQ(value, 7);
  std::string bad = "x";
  // The default "x" is no number either, and no answers are left. The console reports this once
  // and ends with status 2.
  c.PromptInt("Day", bad, value);  // cannot be answered: ends instead of hanging
  EXPECT_EQ(t.exitStatuses, std::vector<int>{2});
  EXPECT_EQ(t.messages.size(), 1u);
}

// A refused answer is asked again with the reason in the prompt's own line, and nothing is
// drawn on the picture for it (no stray glyph at the text cursor).
TEST(Prompts, ARefusalIsSaidInThePromptsLine) {
  TestConsole t(true);
  Console& c = t.console;
  c.SetVgaPalette();
  c.ClearScreen();
  // A check returns an empty string to accept, or a phrase for what is expected. Here 10.3 x 4 =
  // 41.2 is not whole and is refused, while 10.5 x 4 = 42 passes.
  const Console::RealCheck zone = [](long double v) {
    return v * 4 == static_cast<long double>(static_cast<long>(v * 4)) ? std::string() : std::string("quarter hours");
  };
  // "ten" fails in the conversion, before the check has a value to judge, so its reason is the
  // general one.
  struct Case { std::string refused, line; } cases[] = {
      {"10.3", "time difference (t-UT) in hours (\"10.3\" refused: expected quarter hours)"},
      {"ten", "time difference (t-UT) in hours (\"ten\" refused: expected a number)"},
  };
  for (const Case& k : cases) {
    c.QueueAnswer(k.refused);
    c.QueueAnswer("10.5");
    std::string text = "1";
    long double value = 0;
    c.PromptReal("time difference (t-UT) in hours", text, value, zone);
    EXPECT_EQ(value, 10.5L) << k.refused;
    // The last line shown belongs to the second asking, the one that 10.5 answered, and still
    // carries the reason of the first.
    EXPECT_EQ(c.LastPrompt(), k.line) << k.refused;
  }
  c.QueueAnswer("2");
  std::string text = "1";
  long double value = 0;
  c.PromptReal("time difference (t-UT) in hours", text, value, zone);
  EXPECT_EQ(c.LastPrompt(), "time difference (t-UT) in hours");  // a new question starts plain
  EXPECT_EQ(CountPixels(c, WhitePixel), 640L * 480);  // nothing drawn for the refusals
  EXPECT_TRUE(t.exitStatuses.empty());
}

// A check refuses a converted value as a non-number is refused: asked again, and without a
// further answer a headless console ends with one message naming what is expected.
TEST(Prompts, ACheckAsksAgainUntilItTakesTheValue) {
  TestConsole t(true);
  Console& c = t.console;
  // Both limits are allowed, which the answer -90 below puts to the test.
  const Console::RealCheck latitude = [](long double v) {
    return v >= -90 && v <= 90 ? std::string() : std::string("a latitude from -90 to 90");
  };
  c.QueueAnswer("91");
  c.QueueAnswer("-90");
  std::string text = "51.6";
  long double value = 0;
  c.PromptReal("Geogr. latitude in degrees", text, value, latitude);
  EXPECT_EQ(value, -90);
  EXPECT_EQ(text, "-90");
  EXPECT_TRUE(t.exitStatuses.empty());
  // A valid number outside the range, with nothing queued after it. The console does not fall back
  // on the earlier "-90" but ends, and the value keeps its last accepted state.
  c.QueueAnswer("1e6");
  c.PromptReal("Geogr. latitude in degrees", text, value, latitude);
  EXPECT_EQ(value, -90);
  EXPECT_EQ(t.exitStatuses, std::vector<int>{2});
  ASSERT_EQ(t.messages.size(), 1u);
  EXPECT_EQ(t.messages[0], "The answer \"1e6\" to \"Geogr. latitude in degrees\" is refused: expected a latitude from -90 to 90.");
}

}  // namespace
}  // namespace umbro::console

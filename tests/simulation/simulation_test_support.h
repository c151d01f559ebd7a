// Helpers of the app tests: a program on a console without a window (answers scripted
// through the console), a program on a real console window whose input dialog is answered
// by a scripted user through Qt's test events, and the colours the chart uses.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "simulation/dialogue.h"
#include "shadow/places.h"
#include "places/gazetteer.h"
#include "simulation/program.h"
#include "simulation/run.h"
#include "simulation/simulation.h"
#include "simulation/tick.h"
#include "console/console.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/render.h"
#include "hosts/qt/qt_host.h"

namespace umbro::simulation::testing {
using namespace umbro::shadow;

// Canvas colours (0xRRGGBB) the chart is made of: the spectral palette's index 50 for the
// sky, and the 16-colour palette's LightGray, Blue, Yellow and Brown.
inline constexpr std::uint32_t SkyColour = 0x0086FF;
inline constexpr std::uint32_t GroundColour = 0xC4C4C4;
inline constexpr std::uint32_t HorizonBlue = 0x0000A0;
inline constexpr std::uint32_t SunYellow = 0xFCFC48;
inline constexpr std::uint32_t HiddenSunBrown = 0xA07800;

inline constexpr const char* TestExecutable = "/opt/umbro/umbrograf";

// The answers of a whole dialogue, every default spelled out (a console without a window
// takes an empty answer as typed). List() puts them in the order the dialogue asks,
// with the coordinates for a name that no town answers to and the clock time for the 24-hour mode.
struct Script {
  bool first = true;  // the first dialogue of a run asks for the picture size
  std::string small = "y", city = "Wien", lat = "51.6", lon = "7.2", month = "2", day = "23",
              zone = "1", interval = "30", clock = "8.30", trace = "y", strobe = "n", rotation = "0";
  std::vector<std::string> List() const {
    std::vector<std::string> a;
    if (first) a.push_back(small);
    a.push_back(city);
    if (!places::FindPlace(city)) {
      a.push_back(lat);
      a.push_back(lon);
    }
    for (const std::string* s : {&month, &day, &zone, &interval}) a.push_back(*s);
    std::string minutes = interval;
    for (char& c : minutes) c = c == ',' ? '.' : c;
    if (StepHoursFromMinutes(console::ParseReal(minutes).Value) == 24.0L) a.push_back(clock);
    for (const std::string* s : {&trace, &strobe, &rotation}) a.push_back(*s);
    return a;
  }
};

// Sets up a test's console as main does, recording exits and error messages instead of
// acting on them.
inline void WireTestProgram(console::Console& console, Program& program,
                            std::vector<int>& exitStatuses, std::vector<std::string>& messages) {
  console.ExitFunction = [&exitStatuses](int status) { exitStatuses.push_back(status); };
  console.ReportError = [&messages](const std::string& m) { messages.push_back(m); };
  console.InitConsole(false, false, "Courier", 10, 0);
  console.DialogueCallback = [&program] { RunDialogue(program); };
  console.TickCallback = [&program] { HandleTick(program); };
}

// A program whose console has no window: prompts take the queued answers in order and
// keep their defaults when none is left.
struct HeadlessRun {
  explicit HeadlessRun(Presets presets = {}, int width = 640, int height = 480)
      : console(std::make_unique<hosts::headless::HeadlessHost>(), console::ConsoleOptions{true, width, height, 1.0, TestExecutable}),
        program(console, std::move(presets)) {
    WireTestProgram(console, program, exitStatuses, messages);
  }
  // Queues the answers and runs the first tick, which runs the dialogue.
  void Start(const std::vector<std::string>& answers) {
    for (const std::string& a : answers) console.QueueAnswer(a);
    HandleTick(program);
  }
  void Press(const std::string& keys, int steps = 0) { PressKeys(program, keys, steps); }

  console::Console console;
  Program program;
  std::vector<int> exitStatuses;
  std::vector<std::string> messages;
};

// Answers each opening of the modal input dialog with the next scripted answer ("" keeps
// the default) and records the prompt and the default it showed.
class ScriptedUser : public QObject {
 public:
  struct Seen {
    std::string prompt, defaultText;
  };
  ScriptedUser() {
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, [this] { AnswerOpenDialog(); });
    timer_.start();
  }
  void Answer(const std::vector<std::string>& answers) { answers_.insert(answers_.end(), answers.begin(), answers.end()); }
  const std::vector<Seen>& SeenPrompts() const { return seen_; }
  bool Done() const { return answers_.empty(); }

 private:
  void AnswerOpenDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    auto* edit = dialog->findChild<QLineEdit*>();
    if (!edit) return;
    std::string prompt;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) prompt = label->text().toStdString();
    }
    seen_.push_back({prompt, edit->text().toLatin1().toStdString()});
    if (answers_.empty()) {
      QTest::keyClick(edit, Qt::Key_Escape);  // nothing left to say: end the program
      return;
    }
    const std::string answer = answers_.front();
    answers_.pop_front();
    if (!answer.empty()) {
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromLatin1(answer.c_str()));
    }
    QTest::keyClick(edit, Qt::Key_Return);
  }

  QTimer timer_;
  std::deque<std::string> answers_;
  std::vector<Seen> seen_;
};

// A program on a real console window (offscreen platform), driven by its own timer.
struct WindowRun {
  explicit WindowRun(Presets presets = {})
      : console(std::make_unique<hosts::qt::QtHost>(), console::ConsoleOptions{false, 0, 0, 1.0, TestExecutable}),
        program(console, std::move(presets)) {
    WireTestProgram(console, program, exitStatuses, messages);
    console.TickCallback = [this] {
      ++ticks;
      HandleTick(program);
    };
  }
  // Answers the first dialogue; true when it completed (bounded wait).
  bool Start(const std::vector<std::string>& answers) {
    user.Answer(answers);
    console.ShowWindow();
    return WaitForDialogue();
  }
  // Lets the dialogue run until it has completed; false when the program ended instead or
  // the bound (only there to end a hang) has passed.
  bool WaitForDialogue() {
    QTest::qWaitFor([&] { return (console.DialogueDone && !program.run.Aborted) || !exitStatuses.empty(); }, 60000);
    return console.DialogueDone && !program.run.Aborted;
  }
  QWidget* Window() const {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!qobject_cast<QDialog*>(w) && w->isVisible()) return w;
    }
    return nullptr;
  }
  // Types keys into the console window, each once the timer's tick has read the one before
  // (a key the program never reads fails the test).
  void Type(const QString& keys) {
    for (QChar c : keys) {
      QTest::keyClicks(Window(), QString(c));
      if (!QTest::qWaitFor([&] { return !console.KeyPressed(); }, 60000)) {
        ADD_FAILURE() << "the key '" << QString(c).toStdString() << "' was not read within 60 s";
      }
    }
  }
  // Single steps without going through the window: one tick per plain key.
  void Steps(int n) { PressKeys(program, "", n); }
  // Lets the window's timer run until it has ticked n more times. The bound only ends a
  // hang; what a test checks is counted in ticks, never in wall-clock time.
  bool WaitForTicks(int n) {
    const long until = ticks + n;
    return QTest::qWaitFor([&] { return ticks >= until; }, 60000);
  }

  ScriptedUser user;
  console::Console console;
  Program program;
  std::vector<int> exitStatuses;
  std::vector<std::string> messages;
  long ticks = 0;  // timer events of the window handled so far
};

// Canvas colour at the pixel where a world point projects.
inline std::uint32_t ColourAt(const Program& p, const TVector& point) {
  const PixelPoint q = ProjectToPixel(p.view, point);
  return p.console.Canvas().RgbAt(q.x, q.y);
}

inline TVector Direction(Real azimuthDeg, Real altitudeDeg) {
  return math::PolarToVector(TPolar{1, azimuthDeg * math::DegToRad, altitudeDeg * math::DegToRad});
}

// The unit vector towards the Sun of the current step.
inline TVector TowardsSun(const Program& p) {
  TVector v = p.sun.SunVector;
  math::ScaleVector(v, 1 / v.Len);
  return v;
}

}  // namespace umbro::simulation::testing

// Helpers of the console tests: a console whose program end is recorded instead of
// carried out, pixel statistics of the canvas, and a scripted user for the input dialog.
#pragma once

#include "console/console.h"
#include "console/pages.h"
#include "console/picture.h"
#include "hosts/headless/headless_host.h"
#include "hosts/qt/qt_host.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace umbro::console::testing {
using hosts::qt::TEingabeDialog;

inline constexpr std::uint32_t WhitePixel = 0xFFFFFF;

// A console with a recorder in its exit slot and its messages collected: on the headless
// host, or on the Qt host's window (offscreen platform).
struct TestConsole {
  explicit TestConsole(bool headless, int width = 640, int height = 480,
                       const std::string& executable = "/opt/umbro/umbrograf")
      : console(headless ? std::unique_ptr<Host>(std::make_unique<hosts::headless::HeadlessHost>())
                         : std::unique_ptr<Host>(std::make_unique<hosts::qt::QtHost>()),
                ConsoleOptions{headless, width, height, 1.0, executable}) {
    console.ExitFunction = [this](int status) { exitStatuses.push_back(status); };
    console.ReportError = [this](const std::string& message) { messages.push_back(message); };
  }
  // The Qt host of a console made with headless false.
  hosts::qt::QtHost& Qt() { return static_cast<hosts::qt::QtHost&>(console.GetHost()); }
  Console console;
  std::vector<int> exitStatuses;
  std::vector<std::string> messages;
};

// Bounding box of the canvas pixels that differ from `background`; empty when none do.
inline QRect BoxOfPixelsOtherThan(const Console& console, std::uint32_t background) {
  QRect box;
  for (int y = 0; y <= console.Canvas().MaxY(); ++y) {
    for (int x = 0; x <= console.Canvas().MaxX(); ++x) {
      if (console.Canvas().RgbAt(x, y) != background) box = box.united(QRect(x, y, 1, 1));
    }
  }
  return box;
}

inline long CountPixels(const Console& console, std::uint32_t colour) {
  long count = 0;
  for (int y = 0; y <= console.Canvas().MaxY(); ++y) {
    for (int x = 0; x <= console.Canvas().MaxX(); ++x) count += console.Canvas().RgbAt(x, y) == colour;
  }
  return count;
}

// What the scripted user saw when a dialog opened.
struct DialogSeen {
  std::string defaultText, selectedText, caption;
  QRect dialog, frame, edit, label, okButton, escButton;
  std::string prompt;  // the label's line as shown (UTF-8)
};

// Answers the input dialog, one action per opening; records what each opening showed.
class ScriptedUser : public QObject {
 public:
  using Action = std::function<void(TEingabeDialog&)>;

  explicit ScriptedUser(Console& console) : dialog_(*static_cast<hosts::qt::QtHost&>(console.GetHost()).Dialog()) {
    dialog_.installEventFilter(this);
  }
  ~ScriptedUser() override { dialog_.removeEventFilter(this); }

  // Types `answer` over the selected default and presses Enter.
  void Type(const std::string& answer) {
    actions_.push_back([answer](TEingabeDialog& d) {
      QTest::keyClick(d.Edit, Qt::Key_Backspace);
      QTest::keyClicks(d.Edit, QString::fromLatin1(answer.c_str()));
      QTest::keyClick(d.Edit, Qt::Key_Return);
    });
  }
  void PressEnter() {
    actions_.push_back([](TEingabeDialog& d) { QTest::keyClick(d.Edit, Qt::Key_Return); });
  }
  void PressEscape() {
    actions_.push_back([](TEingabeDialog& d) { QTest::keyClick(d.Edit, Qt::Key_Escape); });
  }
  void ClickAbbruch() {
    actions_.push_back([](TEingabeDialog& d) { QTest::mouseClick(d.EscBtn, Qt::LeftButton); });
  }
  const std::vector<DialogSeen>& Seen() const { return seen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ && event->type() == QEvent::Show) {
      QTimer::singleShot(0, this, [this] { Answer(); });
    }
    return false;
  }

 private:
  void Answer() {
    seen_.push_back({dialog_.Edit->text().toStdString(), dialog_.Edit->selectedText().toStdString(),
                     dialog_.windowTitle().toStdString(), dialog_.geometry(), dialog_.frameGeometry(), dialog_.Edit->geometry(),
                     dialog_.Label1->geometry(), dialog_.OKBtn->geometry(), dialog_.EscBtn->geometry(),
                     dialog_.Label1->text().toStdString()});
    if (actions_.empty()) {
      QTest::keyClick(dialog_.Edit, Qt::Key_Escape);  // no answer left: abandon the prompt
      return;
    }
    const Action action = actions_.front();
    actions_.erase(actions_.begin());
    action(dialog_);
  }

  TEingabeDialog& dialog_;
  std::vector<Action> actions_;
  std::vector<DialogSeen> seen_;
};

}  // namespace umbro::console::testing

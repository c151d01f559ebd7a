// The desktop host of the console on Qt 6 Widgets: the Qt application, the window over
// the screen, the 1 ms timer and its tick pace, the key and mouse events, the modal input
// dialog, the bell and message boxes. Tests reach the window and the dialog here.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <memory>
#include <string>

#include "console/console.h"
#include "console/console_state.h"
#include "console/host.h"
#include "hosts/qt/console_window.h"
#include "hosts/qt/input_dialog.h"

namespace umbro::hosts::qt {

// Call before the program creates its Qt application object: one canvas pixel stays one
// screen pixel whatever scaling the desktop asks for (the host does it itself when it
// creates the application object).
void PinPixelScale();

// The canvas as a Qt image sharing its pixels (no copy); valid while the canvas lives.
QImage CanvasImage(const raster::Canvas& canvas);

class QtHost : public console::Host, public WindowEvents {
 public:
  QtHost() = default;
  ~QtHost() override;

  void Attach(console::ConsoleState& state) override;
  void Show() override;
  int Run() override;
  void SetTickInterval(double milliseconds) override;
  bool IsWindowActive() const override;
  std::optional<std::string> Ask(const std::string& prompt, const std::string& text,
                                 std::uint8_t language) override;
  void Beep() override;
  void ReportError(const std::string& message) override;
  void End(int status) override;
  std::vector<unsigned char> EncodePicture(const raster::PixelBuffer& pixels, const std::string& suffix) override;
  void FileWritten(const std::string&) override {}

  // Key-down events: Ctrl+C ends the program, table keys are queued, the rest arrive as
  // the character they produce.
  void OnKeyDown(const QKeyEvent& event) override;
  void OnMouseMove(int x, int y, Qt::MouseButtons held) override;
  // A click: position and the buttons still held after it; ends a text page.
  void OnMouseDown(int x, int y, Qt::MouseButtons held) override;
  // Ctrl+C or closing the window: the program's end.
  void OnClose() override;
  // Every timer event: the caption, a repaint of what was drawn, and the tick when due.
  void OnTimer() override;
  QImage Picture() const override { return CanvasImage(Canvas()); }
  // The window's client area in screen coordinates (the canvas when headless).
  QRect ClientOnScreen() const;
  const raster::Canvas& Canvas() const { return *state_->canvas; }

  TGrundfenster* Window() { return window_.get(); }
  TEingabeDialog* Dialog() { return dialog_.get(); }

 private:
  console::ConsoleState* state_ = nullptr;
  int appArgc_ = 1;
  std::string appName_ = "umbrograf";
  char* appArgv_[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> ownApplication_;  // only when main made none

  std::unique_ptr<TGrundfenster> window_;
  std::unique_ptr<TEingabeDialog> dialog_;
  QElapsedTimer pace_;      // runs from the first timer event
  qint64 nextTickNs_ = 0;   // when the next tick falls due, on the pace clock
};

}  // namespace umbro::hosts::qt

// The desktop host behind console.h: the shared state plus the Qt application, the
// window, the dialog and the timer pace. Tests reach the window and the dialog here.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>


#include <memory>
#include <string>

#include "console/console_state.h"
#include "hosts/qt/console_window.h"
#include "hosts/qt/input_dialog.h"

namespace umbro::console {

// The canvas as a Qt image sharing its pixels (no copy); valid while the canvas lives.
QImage CanvasImage(const ConsoleCanvas& canvas);

struct Console::Impl : ConsoleState {
  Impl(Console& owner, const ConsoleOptions& options);
  ~Impl() override;

  // Key-down events: Ctrl+C ends the program, table keys are queued, the rest arrive as
  // the character they produce.
  void OnKeyDown(const QKeyEvent& event);
  using ConsoleState::OnMouseDown;
  using ConsoleState::OnMouseMove;
  void OnMouseMove(int x, int y, Qt::MouseButtons held);
  // A click: position and the buttons still held after it; ends a text page.
  void OnMouseDown(int x, int y, Qt::MouseButtons held);
  // Every timer event: the caption, a repaint of what was drawn, and the tick when due.
  void OnTimer();
  // The window's client area in screen coordinates (the canvas when headless).
  QRect ClientOnScreen() const;

  int appArgc = 1;
  std::string appName = "umbrograf";
  char* appArgv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> ownApplication;  // only when main made none

  std::unique_ptr<TGrundfenster> window;
  std::unique_ptr<TEingabeDialog> dialog;
  QElapsedTimer pace;      // runs from the first timer event
  qint64 nextTickNs = 0;   // when the next tick falls due, on the pace clock
};

}  // namespace umbro::console

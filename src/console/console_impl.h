// The console's state behind console.h (Qt side): the canvas, the window, the dialog, the
// key queue, the mouse and the timer pace. Tests reach the window and the dialog here.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include "console/pixel_buffer.h"

#include <deque>
#include <memory>
#include <string>

#include "console/canvas.h"
#include "console/console.h"
#include "console/console_window.h"
#include "console/input_dialog.h"

namespace umbro::console {

struct Picture::Impl {
  PixelBuffer Image;
  bool Monochrome = false;  // copies into it keep only black and white
};

// The canvas as a Qt image sharing its pixels (no copy); valid while the canvas lives.
QImage CanvasImage(const ConsoleCanvas& canvas);

struct Console::Impl {
  Impl(Console& owner, const ConsoleOptions& options);
  ~Impl();

  // Key handlers: a key-down event with its table code, or the character it produced.
  void OnKeyDown(const QKeyEvent& event);
  void OnKeyPressed(std::int32_t character);
  void OnMouseMove(int x, int y, Qt::MouseButtons held);
  // A click: position and the buttons still held after it; ends a text page.
  void OnMouseDown(int x, int y, Qt::MouseButtons held);
  // Every timer event: the caption, a repaint of what was drawn, and the tick when due.
  void OnTimer();
  // Appends a code to the key queue; false when the queue is full.
  bool AppendKey(std::int32_t code);
  // The canvas changed: the window repaints it with the next timer event.
  void Touch() { canvasChanged = true; }
  std::string Caption() const;
  // The window's client area in screen coordinates (the canvas when headless).
  QRect ClientOnScreen() const;
  bool Headless() const { return !window; }

  Console& owner;
  const ConsoleOptions options;
  int appArgc = 1;
  std::string appName = "umbrograf";
  char* appArgv[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> ownApplication;  // only when main made none

  std::string executablePath, programName, textFileName, bitmapFileName;
  std::unique_ptr<ConsoleCanvas> canvas;
  std::unique_ptr<TGrundfenster> window;
  std::unique_ptr<TEingabeDialog> dialog;

  std::string keyQueue;  // codes 0 ... 255, oldest first
  std::deque<std::string> scriptedAnswers;
  int mouseX = 0, mouseY = 0, mouseButtons = 0;
  bool pageWaiting = false;
  bool exitRequested = false;
  bool canvasChanged = false;
  double tickMs = ClassicTickMs;
  QElapsedTimer pace;      // runs from the first timer event
  qint64 nextTickNs = 0;   // when the next tick falls due, on the pace clock
};

}  // namespace umbro::console

// The console window: frameless over the whole screen, white, cross-hair cursor. It
// paints the canvas, runs the 1 ms timer and hands key, mouse and close events to the
// console; the handlers carry the classic event names.
#pragma once

#include <QTimer>
#include <QWidget>

#include <QImage>

#include "console/console.h"

namespace umbro::hosts::qt {

// What the window hands on to its host: key, mouse, close and timer events, and the picture
// it paints.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void OnKeyDown(const QKeyEvent& event) = 0;
  virtual void OnMouseMove(int x, int y, Qt::MouseButtons held) = 0;
  virtual void OnMouseDown(int x, int y, Qt::MouseButtons held) = 0;
  virtual void OnClose() = 0;
  virtual void OnTimer() = 0;
  // The canvas as a Qt image sharing its pixels.
  virtual QImage Picture() const = 0;
};

class TGrundfenster : public QWidget {
 public:
  explicit TGrundfenster(WindowEvents& host);

  // Places the window over the whole primary screen, shows and activates it and starts
  // the timer.
  void ShowOverScreen();
  QTimer& Timer() { return timer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  WindowEvents& host_;
  QTimer timer_;
};

}  // namespace umbro::hosts::qt

// The console window: frameless over the whole screen, white, cross-hair cursor. It
// paints the canvas, runs the 1 ms timer and hands key, mouse and close events to the
// console; the handlers carry the classic event names.
#pragma once

#include <QTimer>
#include <QWidget>

#include "console/console.h"

namespace umbro::hosts::qt {
class QtHost;
}

namespace umbro::console {

class TGrundfenster : public QWidget {
 public:
  explicit TGrundfenster(hosts::qt::QtHost& host);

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
  hosts::qt::QtHost& host_;
  QTimer timer_;
};

}  // namespace umbro::console

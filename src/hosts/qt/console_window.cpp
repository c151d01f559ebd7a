/*
 * Shows the host's picture and forwards Qt's events to it, keeping no console state of its own.
 * The constructor only prepares the timer; ShowOverScreen() starts it, and from then on each
 * timeout calls OnTimer(). Closing is left to the host: the event is ignored, so the window stays
 * open unless OnClose() ends the program.
 */
#include "hosts/qt/console_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace umbro::hosts::qt {
namespace {

constexpr int TimerIntervalMs = 1;

}  // namespace

TGrundfenster::TGrundfenster(WindowEvents& host) : QWidget(nullptr, Qt::FramelessWindowHint), host_(host) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setCursor(Qt::CrossCursor);
  // Without tracking Qt reports moves only while a button is held.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt then no longer clears the background, so paintEvent() must cover the whole exposed area
  // itself; its white fill does so where the picture does not reach.
  setAttribute(Qt::WA_OpaquePaintEvent);
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(TimerIntervalMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { host_.OnTimer(); });
}

void TGrundfenster::ShowOverScreen() {
  // Without a window manager a full-screen request keeps the default size: place the
  // window over the screen first.
  setGeometry(QGuiApplication::primaryScreen()->geometry());
  showFullScreen();
  if (QGuiApplication::platformName() != QStringLiteral("offscreen")) raise();
  activateWindow();
  setFocus();
  timer_.start();
}

void TGrundfenster::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.fillRect(area, Qt::white);
  painter.drawImage(area.topLeft(), host_.Picture(), area);
}

void TGrundfenster::keyPressEvent(QKeyEvent* event) { host_.OnKeyDown(*event); }

void TGrundfenster::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  host_.OnMouseMove(at.x(), at.y(), event->buttons());
}

// A click counts on release, when buttons() no longer contains the released button: a plain left
// click passes none.
void TGrundfenster::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  host_.OnMouseDown(at.x(), at.y(), event->buttons());
}

void TGrundfenster::closeEvent(QCloseEvent* event) {
  event->ignore();
  host_.OnClose();
}

}  // namespace umbro::hosts::qt

// The desktop host of the console on Qt 6 Widgets: the application object, the window over
// the screen, the 1 ms timer, the key and mouse events, the modal input dialog, the bell
// and message boxes.
#include "hosts/qt/qt_host.h"

#include "console/console.h"
#include "hosts/qt/key_table.h"
#include "hosts/qt/qt_text.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace umbro::hosts::qt {
namespace {


constexpr double NanosecondsPerMillisecond = 1e6;

int ButtonsCode(Qt::MouseButtons held) {
  const bool left = held & Qt::LeftButton;
  const bool right = held & Qt::RightButton;
  if (left && right) return 3;
  if (left) return 1;
  if (right) return 2;
  return 0;
}

}  // namespace

void PinPixelScale() {
  if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "1");
}

namespace {

// The pixels as a Qt image sharing them (no copy).
QImage ImageOf(const raster::PixelBuffer& pixels) {
  return QImage(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                static_cast<qsizetype>(pixels.Width()) * static_cast<qsizetype>(sizeof(raster::Pixel)),
                QImage::Format_RGB32);
}

}  // namespace

QImage CanvasImage(const raster::Canvas& canvas) { return ImageOf(canvas.Pixels()); }

// ---- Start-up ------------------------------------------------------------------------------

void QtHost::Attach(console::ConsoleState& state) {
  state_ = &state;
  const console::ConsoleOptions& options = state.options;
  if (QCoreApplication::instance() == nullptr) {
    if (options.Headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    PinPixelScale();
    appArgv_[0] = appName_.data();
    ownApplication_ = std::make_unique<QApplication>(appArgc_, appArgv_);
    QApplication::setStyle(QStringLiteral("Fusion"));
  }
  state.SetExecutablePath(options.ExecutablePath.empty() ? QCoreApplication::applicationFilePath().toStdString()
                                                         : options.ExecutablePath);
  if (options.Headless) {
    state.canvas = std::make_unique<raster::Canvas>(options.CanvasWidth, options.CanvasHeight);
    return;
  }
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  state.canvas = std::make_unique<raster::Canvas>(screen.width(), screen.height());
  window_ = std::make_unique<TGrundfenster>(*this);
  window_->setWindowTitle(FromLatin1(state.programName));
  dialog_ = std::make_unique<TEingabeDialog>(window_.get(), [this] { state_->owner.ExitProgram(0); });
  dialog_->OnScroll = [this](int amount, console::ScrollUnit unit) {
    if (state_->owner.ScrollPage(amount, unit)) window_->update();
  };
}

QtHost::~QtHost() {
  dialog_.reset();
  window_.reset();
}

// ---- The window and its events ---------------------------------------------------------------

void QtHost::Show() {
  if (window_ && !window_->isVisible()) window_->ShowOverScreen();
}

int QtHost::Run() {
  Show();
  return QApplication::exec();
}

bool QtHost::IsWindowActive() const { return !window_ || window_->isActiveWindow(); }

QRect QtHost::ClientOnScreen() const {
  if (!window_) return QRect(0, 0, state_->canvas->Width(), state_->canvas->Height());
  return QRect(window_->mapToGlobal(QPoint(0, 0)), window_->size());
}

void QtHost::OnKeyDown(const QKeyEvent& event) {
  if (IsControlC(event)) {
    OnClose();
    return;
  }
  const std::int32_t code = KeyDownCode(event.key(), event.modifiers());
  if (code != 0) {
    state_->AppendKey(code);
    return;
  }
  const std::int32_t character = CharacterCode(event);
  if (character >= 0) state_->OnKeyPressed(character);
}

void QtHost::OnMouseMove(int x, int y, Qt::MouseButtons held) { state_->OnMouseMove(x, y, ButtonsCode(held)); }

void QtHost::OnMouseDown(int x, int y, Qt::MouseButtons held) { state_->OnMouseDown(x, y, ButtonsCode(held)); }

void QtHost::OnClose() { state_->owner.ExitProgram(0); }

void QtHost::SetTickInterval(double milliseconds) {
  state_->tickMs = milliseconds;
  nextTickNs_ = pace_.isValid() ? pace_.nsecsElapsed() : 0;  // the next event ticks
}

void QtHost::OnTimer() {
  const QString caption = FromLatin1(state_->Caption());
  if (window_ && window_->windowTitle() != caption) window_->setWindowTitle(caption);
  if (window_ && state_->canvas->TakeChanged()) {
    window_->update();
  }
  if (state_->tickMs > 1.0) {
    // Ticks fall due on a fixed grid of tickMs, so the average pace is exact although
    // timer events come only every millisecond or so; after a long stall the grid
    // restarts instead of firing a burst of late ticks.
    const auto period = static_cast<qint64>(state_->tickMs * NanosecondsPerMillisecond);
    if (!pace_.isValid()) pace_.start();
    const qint64 now = pace_.nsecsElapsed();
    if (now < nextTickNs_) return;
    nextTickNs_ = now - nextTickNs_ < period ? nextTickNs_ + period : now + period;
  }
  const auto tick = state_->owner.TickCallback;  // a copy: the routine may replace the slot
  if (tick) tick();
}

// ---- Services --------------------------------------------------------------------------------

std::optional<std::string> QtHost::Ask(const std::string& prompt, const std::string& text, std::uint8_t language) {
  if (!window_) return text;
  window_->update();
  const std::string answer = dialog_->Ask(prompt, text, ClientOnScreen(), language);
  // Without a window manager nobody hands the focus back: ask for it.
  window_->activateWindow();
  return answer;
}

void QtHost::Beep() { QApplication::beep(); }

void QtHost::ReportError(const std::string& message) {
  if (!window_) {
    std::cerr << message << '\n';
    return;
  }
  QMessageBox::warning(window_.get(), FromLatin1(state_->programName), FromLatin1(message));
  window_->activateWindow();
}

void QtHost::End(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

std::vector<unsigned char> QtHost::EncodePicture(const raster::PixelBuffer& pixels, const std::string& suffix) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, QByteArray::fromStdString(suffix)).write(ImageOf(pixels));
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

}  // namespace umbro::hosts::qt

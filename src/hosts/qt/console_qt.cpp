// The desktop host of the console on Qt 6 Widgets: the application object, the window
// over the screen, the 1 ms timer, the key and mouse events, the modal input dialog, the
// bell and message boxes.
#include "console/console.h"
#include "console/option_values.h"

#include "hosts/qt/console_impl.h"
#include "console/file_output.h"
#include "hosts/qt/key_table.h"
#include "hosts/qt/qt_text.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include "texts/texts.h"

namespace umbro::console {
namespace {

constexpr double NanosecondsPerMillisecond = 1e6;

// Left counts 1 and right 2, so both together give 3; other buttons are ignored, and the middle
// button alone gives 0.
int ButtonsCode(Qt::MouseButtons held) {
  const bool left = held & Qt::LeftButton;
  const bool right = held & Qt::RightButton;
  if (left && right) return 3;
  if (left) return 1;
  if (right) return 2;
  return 0;
}

}  // namespace

// Has to run before the QApplication is constructed, because Qt reads these variables while it
// starts. Values already in the environment win.
void PinPixelScale() {
  if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "1");
}

// QImage neither copies nor owns a buffer passed this way. The explicit row length tells Qt that
// rows follow each other without padding: width times sizeof(Pixel) bytes.
QImage CanvasImage(const ConsoleCanvas& canvas) {
  const PixelBuffer& pixels = canvas.Pixels();
  return QImage(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                static_cast<qsizetype>(pixels.Width()) * static_cast<qsizetype>(sizeof(Pixel)), QImage::Format_RGB32);
}

// ---- Start-up ------------------------------------------------------------------------------

Console::Impl::Impl(Console& owner_, const ConsoleOptions& options_) : ConsoleState(owner_, options_) {
  // An application made by main is used as it is; Qt allows only one per process.
  if (QCoreApplication::instance() == nullptr) {
    if (options.Headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    PinPixelScale();
    // QApplication keeps references to argc and argv for its whole life, so they are members,
    // declared before ownApplication and thus destroyed after it.
    appArgv[0] = appName.data();
    ownApplication = std::make_unique<QApplication>(appArgc, appArgv);
    QApplication::setStyle(QStringLiteral("Fusion"));
  }
  // applicationFilePath() needs the application object, hence this place after its creation.
  SetExecutablePath(options.ExecutablePath.empty() ? QCoreApplication::applicationFilePath().toStdString()
                                                   : options.ExecutablePath);
  Beep = [] { QApplication::beep(); };
  // A headless console stops here with `window` and `dialog` null, which is why later methods test
  // `window` first.
  if (options.Headless) {
    canvas = std::make_unique<ConsoleCanvas>(options.CanvasWidth, options.CanvasHeight);
    return;
  }
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  canvas = std::make_unique<ConsoleCanvas>(screen.width(), screen.height());
  window = std::make_unique<TGrundfenster>(*this);
  window->setWindowTitle(FromLatin1(programName));
  dialog = std::make_unique<TEingabeDialog>(window.get(), [this] { owner.ExitProgram(0); });
  // dialog->Ask() blocks in a nested event loop. The window's timer keeps firing there, so
  // OnTimer() and the tick callback can run while a prompt is open.
  Ask = [this](const std::string& prompt, const std::string& text, std::uint8_t language) {
    window->update();
    const std::string answer = dialog->Ask(prompt, text, ClientOnScreen(), language);
    // Without a window manager nobody hands the focus back: ask for it.
    window->activateWindow();
    return std::optional<std::string>(answer);
  };
}

Console::Impl::~Impl() {
  // The dialog is a Qt child of the window. Were the window deleted first, Qt would delete the
  // dialog with it and the unique_ptr would then delete it a second time.
  dialog.reset();
  window.reset();
}

QRect Console::Impl::ClientOnScreen() const {
  if (!window) return QRect(0, 0, canvas->Width(), canvas->Height());
  return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

// The table is asked first and the character only when it has no code. The two sets overlap: Left
// gives 13 from the table, Enter gives 13 as a character.
void Console::Impl::OnKeyDown(const QKeyEvent& event) {
  if (IsControlC(event)) {
    owner.ExitProgram(0);
    // ExitProgram() can come back when ExitFunction has been replaced; without this return Ctrl+C
    // would also arrive as character 3.
    return;
  }
  const std::int32_t code = KeyDownCode(event.key(), event.modifiers());
  if (code != 0) {
    AppendKey(code);
    return;
  }
  const std::int32_t character = CharacterCode(event);
  if (character >= 0) OnKeyPressed(character);
}

void Console::Impl::OnMouseMove(int x, int y, Qt::MouseButtons held) { ConsoleState::OnMouseMove(x, y, ButtonsCode(held)); }

void Console::Impl::OnMouseDown(int x, int y, Qt::MouseButtons held) { ConsoleState::OnMouseDown(x, y, ButtonsCode(held)); }

void Console::Impl::OnTimer() {
  const QString caption = FromLatin1(Caption());
  // The comparison keeps the title from being set again on each timer event, about a thousand
  // times a second.
  if (window && window->windowTitle() != caption) window->setWindowTitle(caption);
  if (window && canvas->TakeChanged()) {
    window->update();
  }
  // At 1 ms or less the grid is skipped and each timer event ticks.
  if (tickMs > 1.0) {
    // Ticks fall due on a fixed grid of tickMs, so the average pace is exact although
    // timer events come only every millisecond or so; after a long stall the grid
    // restarts instead of firing a burst of late ticks.
    const auto period = static_cast<qint64>(tickMs * NanosecondsPerMillisecond);
    if (!pace.isValid()) pace.start();
    const qint64 now = pace.nsecsElapsed();
    if (now < nextTickNs) return;
    // With a 20 ms period and a tick due at 100 ms, an event at 103 ms is 3 ms late and the next
    // tick stays on the grid at 120. An event at 130 ms is a full period or more late, so the next
    // one falls due at 150.
    nextTickNs = now - nextTickNs < period ? nextTickNs + period : now + period;
  }
  const auto tick = owner.TickCallback;  // a copy: the routine may replace the slot
  if (tick) tick();
}

Console::Console(const ConsoleOptions& options)
    : DialogueCallback([] {}),
      TickCallback([] {}),
      ExitFunction([](int status) {
        // The process ends right here, even from inside a modal dialog or an event handler,
        // without unwinding the stack.
        std::fflush(nullptr);
        std::_Exit(status);
      }),
      impl_(std::make_unique<Impl>(*this, options)) {
  // Decided in the body because it needs the finished impl_. The message box variant captures
  // `this`, so the Console must stay at its address.
  if (impl_->Headless()) {
    ReportError = [](const std::string& message) { std::cerr << message << '\n'; };
  } else {
    ReportError = [this](const std::string& message) {
      QMessageBox::warning(impl_->window.get(), FromLatin1(impl_->programName), FromLatin1(message));
      impl_->window->activateWindow();
    };
  }
}

Console::~Console() = default;

// All three return the same object: Impl derives from ConsoleState.
Console::Impl& Console::Internals() { return *impl_; }
ConsoleState& Console::State() { return *impl_; }
const ConsoleState& Console::State() const { return *impl_; }

// Showing the window also starts its timer, so OnTimer() gets no events from it earlier. A call
// while the window is visible changes nothing.
void Console::ShowWindow() {
  if (impl_->window && !impl_->window->isVisible()) impl_->window->ShowOverScreen();
}

int Console::Exec() {
  ShowWindow();
  return QApplication::exec();
}

// Without a window the console counts as active.
bool Console::IsWindowActive() const { return !impl_->window || impl_->window->isActiveWindow(); }

void Console::SetTickInterval(double milliseconds) {
  impl_->tickMs = milliseconds;
  // Without this the old due time would still hold: after a change from 1000 ms to 20 ms the first
  // tick could be almost a second away.
  impl_->nextTickNs = impl_->pace.isValid() ? impl_->pace.nsecsElapsed() : 0;  // the next event ticks
}

bool Console::SaveCanvas(const std::string& fileName) {
  // Lower-cased, so "Sun.PNG" is encoded as png and "Sun.BMP" takes the bmp path.
  const QByteArray format = QFileInfo(QString::fromStdString(fileName)).suffix().toLower().toLatin1();
  if (format == "bmp") return SaveRegion(fileName, 0, 0, GetMaxX(), GetMaxY());
  // Encoded in memory first, so that the file's own write error is the one reported.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(CanvasImage(*impl_->canvas));
  // This reason stands when nothing was encoded: `bytes` is then empty, WriteFile() is not called
  // and no file is touched.
  std::string error = _("the picture could not be encoded in this format");
  const auto outcome = bytes.isEmpty() ? NewFileResult::Failed
                                       : WriteFile(fileName, false, error, [&bytes](std::FILE* file, std::string& why) {
                                           const auto size = static_cast<std::size_t>(bytes.size());
                                           if (std::fwrite(bytes.constData(), 1, size, file) == size) return true;
                                           why = std::strerror(errno);
                                           return false;
                                         });
  if (outcome != NewFileResult::Written) ReportError(_("Cannot write the picture file ") + QuotedValue(fileName) + ": " + error + ".");
  return outcome == NewFileResult::Written;
}

}  // namespace umbro::console

#include "console/console.h"

#include "console/console_impl.h"
#include "console/key_table.h"
#include "console/palettes.h"
#include "console/program_files.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <iostream>

namespace umbro::console {
namespace {

constexpr std::size_t KeyQueueCapacity = 255;
constexpr double NanosecondsPerMillisecond = 1e6;
constexpr std::int32_t CarriageReturn = 13;
constexpr char Bell = 7;
constexpr int PaletteSize = 256;
constexpr int NamedSlotCount = 16;
constexpr int HeadlessPromptFailure = 2;  // exit status: a scripted answer did not convert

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

// ---- Picture -----------------------------------------------------------------------------

Picture::Picture() : impl_(std::make_unique<Impl>()) {}
Picture::~Picture() = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;
int Picture::Width() const { return impl_ ? impl_->Image.width() : 0; }
int Picture::Height() const { return impl_ ? impl_->Image.height() : 0; }
std::uint32_t Picture::PixelAt(int x, int y) const {
  if (!impl_ || !impl_->Image.valid(x, y)) return 0;
  return impl_->Image.pixel(x, y) & 0xFFFFFFu;
}

// ---- Start-up ------------------------------------------------------------------------------

Console::Impl::Impl(Console& owner_, const ConsoleOptions& options_) : owner(owner_), options(options_) {
  if (QCoreApplication::instance() == nullptr) {
    if (options.Headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    PinPixelScale();
    appArgv[0] = appName.data();
    ownApplication = std::make_unique<QApplication>(appArgc, appArgv);
    QApplication::setStyle(QStringLiteral("Fusion"));
  }
  executablePath = options.ExecutablePath.empty() ? QCoreApplication::applicationFilePath().toStdString()
                                                  : options.ExecutablePath;
  programName = ProgramNameOf(executablePath);
  textFileName = WithExtension(executablePath, "txt");
  bitmapFileName = WithExtension(executablePath, "bmp");
  tickMs = options.TickMs;

  if (options.Headless) {
    canvas = std::make_unique<ConsoleCanvas>(options.CanvasWidth, options.CanvasHeight);
    return;
  }
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  canvas = std::make_unique<ConsoleCanvas>(screen.width(), screen.height());
  window = std::make_unique<TGrundfenster>(*this);
  window->setWindowTitle(FromLatin1(programName));
  dialog = std::make_unique<TEingabeDialog>(window.get(), [this] { owner.ExitProgram(0); });
}

Console::Impl::~Impl() {
  dialog.reset();
  window.reset();
}

std::string Console::Impl::Caption() const {
  return owner.StatusText.empty() ? programName : programName + ": " + owner.StatusText;
}

QRect Console::Impl::ClientOnScreen() const {
  if (!window) return QRect(0, 0, canvas->Width(), canvas->Height());
  return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

bool Console::Impl::AppendKey(std::int32_t code) {
  if (keyQueue.size() >= KeyQueueCapacity) return false;
  keyQueue.push_back(static_cast<char>(code));
  return true;
}

void Console::Impl::OnKeyDown(const QKeyEvent& event) {
  if (IsControlC(event)) {
    owner.ExitProgram(0);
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

void Console::Impl::OnKeyPressed(std::int32_t character) {
  AppendKey(character == CarriageReturn ? KeyEnter : character);
  if (pageWaiting) {
    owner.ClearScreen();
    pageWaiting = false;
  }
}

void Console::Impl::OnMouseMove(int x, int y, Qt::MouseButtons held) {
  mouseX = x;
  mouseY = y;
  mouseButtons = ButtonsCode(held);
}

void Console::Impl::OnMouseDown(int x, int y, Qt::MouseButtons held) {
  OnMouseMove(x, y, held);
  if (pageWaiting) {
    owner.ClearScreen();
    pageWaiting = false;
  }
}

void Console::Impl::OnTimer() {
  const QString caption = FromLatin1(Caption());
  if (window && window->windowTitle() != caption) window->setWindowTitle(caption);
  if (window && canvasChanged) {
    canvasChanged = false;
    window->update();
  }
  if (tickMs > 1.0) {
    // Ticks fall due on a fixed grid of tickMs, so the average pace is exact although
    // timer events come only every millisecond or so; after a long stall the grid
    // restarts instead of firing a burst of late ticks.
    const auto period = static_cast<qint64>(tickMs * NanosecondsPerMillisecond);
    if (!pace.isValid()) pace.start();
    const qint64 now = pace.nsecsElapsed();
    if (now < nextTickNs) return;
    nextTickNs = now - nextTickNs < period ? nextTickNs + period : now + period;
  }
  const auto tick = owner.TickCallback;  // a copy: the routine may replace the slot
  if (tick) tick();
}

Console::Console(const ConsoleOptions& options)
    : DialogueCallback([] {}),
      TickCallback([] {}),
      ExitFunction([](int status) {
        std::fflush(nullptr);
        std::_Exit(status);
      }),
      impl_(std::make_unique<Impl>(*this, options)) {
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

Console::Impl& Console::Internals() { return *impl_; }

void Console::ShowWindow() {
  if (impl_->window && !impl_->window->isVisible()) impl_->window->ShowOverScreen();
}

int Console::Exec() {
  ShowWindow();
  return QApplication::exec();
}

void Console::ExitProgram(int status) {
  impl_->exitRequested = true;
  if (ExitFunction) ExitFunction(status);
}

bool Console::ExitRequested() const { return impl_->exitRequested; }

// ---- Read-only state -----------------------------------------------------------------------

std::int32_t Console::ScreenWidth() const { return impl_->canvas->Width(); }
std::int32_t Console::ScreenHeight() const { return impl_->canvas->Height(); }
std::int32_t Console::CharWidth() const { return impl_->canvas->CharWidth(); }
std::int32_t Console::CharHeight() const { return impl_->canvas->CharHeight(); }
std::int32_t Console::MouseX() const { return impl_->mouseX; }
std::int32_t Console::MouseY() const { return impl_->mouseY; }
std::int32_t Console::MouseButtons() const { return impl_->mouseButtons; }
bool Console::PageWaiting() const { return impl_->pageWaiting; }
bool Console::IsWindowActive() const { return !impl_->window || impl_->window->isActiveWindow(); }
const std::string& Console::ProgramName() const { return impl_->programName; }
const std::string& Console::ExecutablePath() const { return impl_->executablePath; }
const std::string& Console::TextFileName() const { return impl_->textFileName; }
const std::string& Console::BitmapFileName() const { return impl_->bitmapFileName; }
std::int32_t Console::TextCursorX() const { return impl_->canvas->CursorX(); }
std::int32_t Console::TextCursorY() const { return impl_->canvas->CursorY(); }

void Console::SetTickInterval(double milliseconds) {
  impl_->tickMs = milliseconds;
  impl_->nextTickNs = impl_->pace.isValid() ? impl_->pace.nsecsElapsed() : 0;  // the next event ticks
}
bool Console::QueueKey(std::int32_t code) { return impl_->AppendKey(code); }
void Console::QueueAnswer(const std::string& answer) { impl_->scriptedAnswers.push_back(answer); }

// ---- Drawing and colours ----------------------------------------------------------------

void Console::ClearScreen() {
  StatusText.clear();
  impl_->canvas->Clear();
  impl_->Touch();
}

std::int32_t Console::GetMaxX() const { return impl_->canvas->Width() - 1; }
std::int32_t Console::GetMaxY() const { return impl_->canvas->Height() - 1; }

void Console::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t color) {
  impl_->canvas->DrawLine(x1, y1, x2, y2, color);
  impl_->Touch();
}

void Console::MoveTo(std::int32_t x, std::int32_t y) { impl_->canvas->MoveTo(x, y); }

void Console::LineTo(std::int32_t x, std::int32_t y, std::int32_t color) {
  impl_->canvas->LineTo(x, y, color);
  impl_->Touch();
}

void Console::SetTextJustify(std::uint8_t horizontal, std::uint8_t vertical) {
  impl_->canvas->SetTextJustify(horizontal, vertical);
}

void Console::SetTextBackground(std::int32_t index) { impl_->canvas->SetTextBackground(index); }

void Console::OutTextXY(std::int32_t x, std::int32_t y, const std::string& text, std::int32_t color) {
  impl_->canvas->OutTextXY(x, y, text, color);
  impl_->Touch();
}

void Console::SetTextFont(const std::string& name, std::int32_t size, std::int32_t bold) {
  impl_->canvas->SetTextFont(name, size, bold);
}

void Console::SetTextSize(std::int32_t size) { impl_->canvas->SetTextSize(size); }
void Console::SetTextCursor(std::int32_t x, std::int32_t y) { impl_->canvas->SetTextCursor(x, y); }

void Console::WriteText(const std::string& text) {
  impl_->canvas->WriteText(text, Black);
  impl_->Touch();
}

void Console::WriteLine(const std::string& text) {
  impl_->canvas->WriteLine(text, Black);
  impl_->Touch();
}

void Console::SetFillColor(std::int32_t intensity, std::int32_t fillIndex, std::int32_t borderIndex) {
  impl_->canvas->SetFillColor(intensity, fillIndex, borderIndex);
}

void Console::FillBar(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  impl_->canvas->FillBar(x, y, width, height);
  impl_->Touch();
}

void Console::DrawEllipse(std::int32_t x, std::int32_t y, std::int32_t rx, std::int32_t ry) {
  impl_->canvas->DrawEllipse(x, y, rx, ry);
  impl_->Touch();
}

void Console::FillArea(std::int32_t x, std::int32_t y, std::int32_t borderIndex) {
  impl_->canvas->FillArea(x, y, borderIndex);
  impl_->Touch();
}

void Console::SetLineWidth(std::int32_t width) { impl_->canvas->SetLineWidth(width); }

void Console::SetPaletteEntry(std::int32_t index, std::int32_t scale, std::int32_t red, std::int32_t green,
                              std::int32_t blue) {
  impl_->canvas->SetPaletteEntry(index, scale * red, scale * green, scale * blue);
  impl_->Touch();
}

void Console::SetVgaPalette() {
  for (int i = 0; i < PaletteSize; ++i) {
    const Rgb& c = VgaColors[static_cast<std::size_t>(i % NamedSlotCount)];
    SetPaletteEntry(i, VgaScale, c.Red, c.Green, c.Blue);
  }
  std::int32_t* const namedSlots[NamedSlotCount] = {
      &Black, &Blue, &Green, &Cyan, &Red, &Magenta, &Brown, &LightGray,
      &DarkGray, &LightBlue, &LightGreen, &LightCyan, &LightRed, &LightMagenta, &Yellow, &White};
  for (int i = 0; i < NamedSlotCount; ++i) *namedSlots[i] = i;
  SetPaletteEntry(White, 1, 255, 255, 255);
  SetTextBackground(White);
}

void Console::SetSpectralPalette() {
  for (int i = 0; i < PaletteSize; ++i) {
    const Rgb c = SpectralColor(i);
    SetPaletteEntry(i, 1, c.Red, c.Green, c.Blue);
  }
  SetPaletteEntry(SpectralBlackIndex, 1, 0, 0, 0);
  Black = SpectralBlackIndex;
  SetPaletteEntry(SpectralDarkGrayIndex, 1, SpectralDarkGrayLevel, SpectralDarkGrayLevel, SpectralDarkGrayLevel);
  DarkGray = SpectralDarkGrayIndex;
  SetPaletteEntry(SpectralLightGrayIndex, 1, SpectralLightGrayLevel, SpectralLightGrayLevel,
                  SpectralLightGrayLevel);
  LightGray = SpectralLightGrayIndex;
  SetPaletteEntry(SpectralWhiteIndex, 1, 255, 255, 255);
  White = SpectralWhiteIndex;
  SetTextBackground(SpectralWhiteIndex);
}

std::uint32_t Console::PaletteEntry(std::int32_t index) const {
  return impl_->canvas->PaletteColor(index) & 0xFFFFFFu;
}

std::uint32_t Console::PixelAt(std::int32_t x, std::int32_t y) const {
  const QImage& image = impl_->canvas->Image();
  return image.valid(x, y) ? image.pixel(x, y) & 0xFFFFFFu : 0;
}

// ---- Input and prompts -------------------------------------------------------------------

std::int32_t Console::ReadKey() {
  if (impl_->keyQueue.empty()) return 0;
  const auto code = static_cast<unsigned char>(impl_->keyQueue.front());
  impl_->keyQueue.erase(0, 1);
  return code;
}

bool Console::KeyPressed() const { return !impl_->keyQueue.empty(); }

void Console::PromptString(const std::string& prompt, std::string& text) {
  if (impl_->exitRequested) return;
  if (impl_->Headless()) {
    if (!impl_->scriptedAnswers.empty()) {
      text = impl_->scriptedAnswers.front();
      impl_->scriptedAnswers.pop_front();
    }
    return;
  }
  impl_->window->update();
  const std::string answer = impl_->dialog->Ask(prompt, text, impl_->ClientOnScreen(), Language);
  // Without a window manager nobody hands the focus back: ask for it.
  impl_->window->activateWindow();
  if (!impl_->exitRequested) text = answer;
}

void Console::PromptChar(const std::string& prompt, char& ch) {
  std::string text(1, ch);
  PromptString(prompt, text);
  if (!text.empty()) ch = text.back();
}

namespace {

// Signals an answer that does not convert: the bell, and character 7 at the text cursor.
void RejectAnswer(Console& console) {
  QApplication::beep();
  console.WriteText(std::string(1, Bell));
}

// Asks until the answer converts and the check takes its value. A headless console with no
// scripted answer left ends the program instead of asking forever.
template <typename Value, typename Convert, typename Check>
void AskUntilTaken(Console& console, const std::string& prompt, std::string& text, Value& value, Convert convert,
                   const Check& check, bool headless, const std::function<bool()>& answersLeft) {
  while (!console.ExitRequested()) {
    console.PromptString(prompt, text);
    if (console.ExitRequested()) return;
    const auto result = convert(text);
    std::string refusal = result.ErrorPosition == 0 ? std::string() : "a number";
    if (refusal.empty() && check) refusal = check(result.Value);
    if (refusal.empty()) {
      value = result.Value;
      return;
    }
    RejectAnswer(console);
    if (headless && !answersLeft()) {
      console.ReportError("The answer \"" + text + "\" to \"" + prompt + "\" is refused: expected " + refusal + ".");
      console.ExitProgram(HeadlessPromptFailure);
    }
  }
}

// ParseReal of the answer with "," read as ".".
ParseResult<long double> ParseRealAnswer(const std::string& text) {
  std::string copy = text;
  for (char& c : copy) {
    if (c == ',') c = '.';
  }
  return ParseReal(copy);
}

}  // namespace

void Console::PromptReal(const std::string& prompt, std::string& text, long double& value) {
  PromptReal(prompt, text, value, RealCheck());
}

void Console::PromptInt(const std::string& prompt, std::string& text, std::int32_t& value) {
  PromptInt(prompt, text, value, IntCheck());
}

void Console::PromptReal(const std::string& prompt, std::string& text, long double& value, const RealCheck& check) {
  AskUntilTaken(*this, prompt, text, value, ParseRealAnswer, check, impl_->Headless(),
                [this] { return !impl_->scriptedAnswers.empty(); });
}

void Console::PromptInt(const std::string& prompt, std::string& text, std::int32_t& value, const IntCheck& check) {
  AskUntilTaken(*this, prompt, text, value, [](const std::string& t) { return ParseInt(t); }, check, impl_->Headless(),
                [this] { return !impl_->scriptedAnswers.empty(); });
}

// ---- Off-screen pictures -------------------------------------------------------------------

void Console::CreatePicture(Picture& picture, std::int32_t width, std::int32_t height) const {
  if (!picture.impl_) picture.impl_ = std::make_unique<Picture::Impl>();
  picture.impl_->Image = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  picture.impl_->Image.fill(WhiteRgb);
  picture.impl_->Monochrome = !ColorMode;
}

namespace {

constexpr int MonochromeThreshold = 128;  // grey level from which a pixel turns white

// The rectangle x1..x2, y1..y2 (inclusive), clipped to both images.
QRect CommonBox(const QImage& from, const QImage& to, int x1, int y1, int x2, int y2) {
  return QRect(QPoint(x1, y1), QPoint(x2, y2)).intersected(from.rect()).intersected(to.rect());
}

// Copies a rectangle between two 32-bit images at the same position, row by row.
void CopyRect(const QImage& from, QImage& to, const QRect& box) {
  if (box.isEmpty()) return;
  const std::size_t rowBytes = static_cast<std::size_t>(box.width()) * sizeof(QRgb);
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(from.constScanLine(y)) + box.left();
    auto* target = reinterpret_cast<QRgb*>(to.scanLine(y)) + box.left();
    std::memcpy(target, source, rowBytes);
  }
}

// Turns every pixel of the rectangle black or white by its grey level.
void ToBlackAndWhite(QImage& image, const QRect& box) {
  for (int y = box.top(); y <= box.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = box.left(); x <= box.right(); ++x) {
      row[x] = qGray(row[x]) < MonochromeThreshold ? qRgb(0, 0, 0) : WhiteRgb;
    }
  }
}

}  // namespace

void Console::SavePicture(Picture& picture, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                          std::int32_t y2) const {
  if (!picture.impl_) return;
  QImage& to = picture.impl_->Image;
  const QRect box = CommonBox(impl_->canvas->Image(), to, x1, y1, x2, y2);
  CopyRect(impl_->canvas->Image(), to, box);
  if (picture.impl_->Monochrome) ToBlackAndWhite(to, box);
}

void Console::RestorePicture(const Picture& picture, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                             std::int32_t y2) {
  if (!picture.impl_) return;
  QImage& to = impl_->canvas->Image();
  CopyRect(picture.impl_->Image, to, CommonBox(picture.impl_->Image, to, x1, y1, x2, y2));
  impl_->Touch();
}

}  // namespace umbro::console

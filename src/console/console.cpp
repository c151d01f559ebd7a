// The console's logic that every host shares: state, drawing, the key queue, the prompts'
// conversions and the off-screen pictures. The host (console/host.h) gives the window, the
// timer and the modal prompt.
#include "console/console.h"

#include "raster/bmp_file.h"
#include "console/console_state.h"
#include "console/option_values.h"
#include "raster/palettes.h"
#include "console/program_files.h"

#include <algorithm>
#include "texts/texts.h"

namespace umbro::console {
namespace {

constexpr std::size_t KeyQueueCapacity = 255;
constexpr std::int32_t CarriageReturn = 13;
constexpr int PaletteSize = 256;
constexpr int NamedSlotCount = 16;
constexpr int HeadlessPromptFailure = 2;  // exit status: a scripted answer did not convert

}  // namespace

// ---- Shared state ----------------------------------------------------------------------------

ConsoleState::ConsoleState(Console& owner_, Host& host_, const ConsoleOptions& options_)
    : owner(owner_), host(host_), options(options_), tickMs(options_.TickMs) {}

void ConsoleState::SetExecutablePath(const std::string& path) {
  executablePath = path;
  programName = ProgramNameOf(path);
  textFileName = WithExtension(path, "txt");
  bitmapFileName = WithExtension(path, "bmp");
}

std::string ConsoleState::Caption() const {
  return owner.StatusText.empty() ? programName : programName + ": " + owner.StatusText;
}

bool ConsoleState::AppendKey(std::int32_t code) {
  if (keyQueue.size() >= KeyQueueCapacity) return false;
  keyQueue.push_back(static_cast<char>(code));
  return true;
}

void ConsoleState::OnKeyPressed(std::int32_t character) {
  AppendKey(character == CarriageReturn ? KeyEnter : character);
  if (pageWaiting) {
    owner.ClearScreen();
    pageWaiting = false;
  }
}

void ConsoleState::OnMouseMove(int x, int y, int buttons) {
  mouseX = x;
  mouseY = y;
  mouseButtons = buttons;
}

void ConsoleState::OnMouseDown(int x, int y, int buttons) {
  OnMouseMove(x, y, buttons);
  if (pageWaiting) {
    owner.ClearScreen();
    pageWaiting = false;
  }
}

// ---- Start-up and the host -----------------------------------------------------------------

Console::Console(std::unique_ptr<Host> host, const ConsoleOptions& options)
    : DialogueCallback([] {}),
      TickCallback([] {}),
      host_(std::move(host)),
      state_(std::make_unique<ConsoleState>(*this, *host_, options)) {
  ExitFunction = [this](int status) { host_->End(status); };
  ReportError = [this](const std::string& message) { host_->ReportError(message); };
  host_->Attach(*state_);
}

Console::~Console() {
  // The host's window goes before the state it shows.
  host_.reset();
}

void Console::ShowWindow() { host_->Show(); }
int Console::Exec() { return host_->Run(); }
bool Console::IsWindowActive() const { return host_->IsWindowActive(); }
bool Console::Headless() const { return State().Headless(); }
void Console::SetTickInterval(double milliseconds) { host_->SetTickInterval(milliseconds); }

void Console::ExitProgram(int status) {
  State().exitRequested = true;
  if (ExitFunction) ExitFunction(status);
}

bool Console::ExitRequested() const { return State().exitRequested; }

// ---- Read-only state -----------------------------------------------------------------------

std::int32_t Console::MouseX() const { return State().mouseX; }
std::int32_t Console::MouseY() const { return State().mouseY; }
std::int32_t Console::MouseButtons() const { return State().mouseButtons; }
bool Console::PageWaiting() const { return State().pageWaiting; }
const std::string& Console::ProgramName() const { return State().programName; }
const std::string& Console::ExecutablePath() const { return State().executablePath; }
const std::string& Console::TextFileName() const { return State().textFileName; }
const std::string& Console::BitmapFileName() const { return State().bitmapFileName; }

bool Console::QueueKey(std::int32_t code) { return State().AppendKey(code); }
void Console::QueueAnswer(const std::string& answer) { State().scriptedAnswers.push_back(answer); }

// ---- Drawing and colours ----------------------------------------------------------------

raster::Canvas& Console::Canvas() { return *State().canvas; }
const raster::Canvas& Console::Canvas() const { return *State().canvas; }

void Console::ClearScreen() {
  StatusText.clear();
  State().intro.reset();
  State().canvas->Clear();
}

void Console::SetPaletteEntry(std::int32_t index, std::int32_t scale, std::int32_t red, std::int32_t green,
                              std::int32_t blue) {
  State().canvas->SetPaletteEntry(index, scale * red, scale * green, scale * blue);
}

void Console::SetVgaPalette() {
  for (int i = 0; i < PaletteSize; ++i) {
    const raster::Rgb& c = raster::VgaColors[static_cast<std::size_t>(i % NamedSlotCount)];
    SetPaletteEntry(i, raster::VgaScale, c.Red, c.Green, c.Blue);
  }
  Colors = raster::VgaSlots;
  SetPaletteEntry(Colors.White, 1, 255, 255, 255);
  Canvas().SetTextBackground(Colors.White);
}

void Console::SetSpectralPalette() {
  for (int i = 0; i < PaletteSize; ++i) {
    const raster::Rgb c = raster::SpectralColor(i);
    SetPaletteEntry(i, 1, c.Red, c.Green, c.Blue);
  }
  SetPaletteEntry(raster::SpectralBlackIndex, 1, 0, 0, 0);
  Colors.Black = raster::SpectralBlackIndex;
  SetPaletteEntry(raster::SpectralDarkGrayIndex, 1, raster::SpectralDarkGrayLevel, raster::SpectralDarkGrayLevel, raster::SpectralDarkGrayLevel);
  Colors.DarkGray = raster::SpectralDarkGrayIndex;
  SetPaletteEntry(raster::SpectralLightGrayIndex, 1, raster::SpectralLightGrayLevel, raster::SpectralLightGrayLevel,
                  raster::SpectralLightGrayLevel);
  Colors.LightGray = raster::SpectralLightGrayIndex;
  SetPaletteEntry(raster::SpectralWhiteIndex, 1, 255, 255, 255);
  Colors.White = raster::SpectralWhiteIndex;
  Canvas().SetTextBackground(raster::SpectralWhiteIndex);
}

// ---- Input and prompts -------------------------------------------------------------------

std::int32_t Console::ReadKey() {
  if (State().keyQueue.empty()) return 0;
  const auto code = static_cast<unsigned char>(State().keyQueue.front());
  State().keyQueue.erase(0, 1);
  return code;
}

bool Console::KeyPressed() const { return !State().keyQueue.empty(); }

const std::string& Console::LastPrompt() const { return State().lastPrompt; }

void Console::PromptString(const std::string& prompt, std::string& text) {
  ConsoleState& s = State();
  if (s.exitRequested) return;
  s.lastPrompt = prompt;
  if (s.Headless()) {
    if (!s.scriptedAnswers.empty()) {
      text = s.scriptedAnswers.front();
      s.scriptedAnswers.pop_front();
    }
    return;
  }
  const std::optional<std::string> answer = s.host.Ask(prompt, text, Language);
  if (!answer) {
    ExitProgram(0);
    return;
  }
  if (!s.exitRequested) text = *answer;
}

void Console::PromptChar(const std::string& prompt, char& ch) {
  std::string text(1, ch);
  PromptString(prompt, text);
  if (!text.empty()) ch = text.back();
}

namespace {

// The question's line for an offered answer that is refused: what was typed and what is
// expected, in the console's Latin-1 ("Month ("13" refused: expected a month from 1 to 12)").
std::string RefusedPrompt(const std::string& prompt, const std::string& typed, const std::string& refusal) {
  return prompt + " (" + QuotedValue(typed) + L_(" refused: expected ") + Latin1Text(refusal) + ")";
}

// Asks until the answer converts and the check takes its value. A headless console with no
// scripted answer left ends the program instead of asking forever.
template <typename Value, typename Convert, typename Check>
void AskUntilTaken(Console& console, ConsoleState& state, const std::string& prompt, std::string& text,
                   Value& value, Convert convert, const Check& check) {
  text = texts::LocalDecimals(text);  // the offered answer as the language writes it
  const auto refusalOf = [&](const std::string& answer) {
    const auto result = convert(answer);
    std::string refusal = result.ErrorPosition == 0 ? std::string() : _("a number");
    if (refusal.empty() && check) refusal = check(result.Value);
    return refusal;
  };
  // An offered answer the check refuses (a preset of the page's address) is asked with
  // its refusal from the first time on, as a typed one is when asked again: in the
  // question's own line, or where the host shows it beside the question (the page).
  std::string refusal = refusalOf(text);
  while (!state.exitRequested) {
    state.promptRefusal = refusal;
    const bool inLine = !refusal.empty() && !state.host.ShowsPromptRefusal();
    console.PromptString(inLine ? RefusedPrompt(prompt, text, refusal) : prompt, text);
    state.promptRefusal.clear();
    if (state.exitRequested) return;
    refusal = refusalOf(text);
    if (refusal.empty()) {
      value = convert(text).Value;
      return;
    }
    state.host.Beep();
    if (state.Headless() && state.scriptedAnswers.empty()) {
      console.ReportError(_("The answer \"") + text + _("\" to \"") + prompt + _("\" is refused: expected ") + refusal + ".");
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
  AskUntilTaken(*this, State(), prompt, text, value, ParseRealAnswer, check);
}

void Console::PromptInt(const std::string& prompt, std::string& text, std::int32_t& value, const IntCheck& check) {
  AskUntilTaken(*this, State(), prompt, text, value, [](const std::string& t) { return ParseInt(t); }, check);
}

}  // namespace umbro::console

// The browser host of the console (emscripten): the HTML canvas shows the raster, the
// page's keyboard events fill the key queue, a modal HTML <dialog> asks the prompts
// (the C++ waits for it under ASYNCIFY), Web Audio rings the bell, written files are
// downloaded, and the program's loop paces the ticks with emscripten_sleep.
#include "console/console.h"

#include "console/console_state.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace umbro::console {

struct Console::Impl : ConsoleState {
  Impl(Console& owner, const ConsoleOptions& options) : ConsoleState(owner, options) {}
  std::vector<unsigned char> rgba;  // the canvas in the byte order of an HTML ImageData
  std::string shownCaption;
  double nextTickMs = 0;
  double ticks = 0;  // ticks run so far, told to the page (its measure of the pace)
  double shownAtMs = -1e9;  // when the canvas was last shown
};

namespace {

constexpr double LongestSleepMs = 50;  // the loop looks at keys and exits at least this often
constexpr int MostTicksPerWake = 64;   // ticks run at one wake before the page gets a turn
constexpr double FramePeriodMs = 15;   // the canvas is shown at most this often (a screen frame)
constexpr const char* WebExecutablePath = "/umbrograf";

Console* TheConsole = nullptr;  // the page's one console, for the event entry points

// When the tick after the one due at `due` falls due (ms on the page's clock). Ticks keep
// a fixed grid of the interval, so the average pace is exact; a tick late by more than an
// interval restarts the grid instead of firing a burst. The browser wakes a sleeping loop
// at most every 4 ms or so: at intervals of 1 ms or less the ticks that fell due since are
// run together (up to MostTicksPerWake), as timer events would have come on the desktop.
double NextTick(double due, double now, double intervalMs) {
  const double period = std::max(intervalMs, 1.0);
  const double allowedLag = intervalMs > 1 ? period : period * MostTicksPerWake;
  return now - due < allowedLag ? due + period : now + period;
}

}  // namespace

// ---- The page's side -------------------------------------------------------------------------

EM_JS(int, umbro_page_width, (), { return Module.umbroScreenWidth(); });
EM_JS(int, umbro_page_height, (), { return Module.umbroScreenHeight(); });
EM_JS(void, umbro_page_show, (const unsigned char* rgba, int width, int height), {
  Module.umbroShow(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
});
EM_JS(void, umbro_page_caption, (const char* caption), { Module.umbroCaption(UTF8ToString(caption)); });
EM_JS(void, umbro_page_ticks, (double count, int pendingKeys), { Module.umbroTicks(count, pendingKeys); });
EM_JS(void, umbro_page_beep, (), { Module.umbroBeep(); });
EM_JS(void, umbro_page_download, (const char* name, const unsigned char* bytes, int length), {
  Module.umbroDownload(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
});
EM_JS(void, umbro_page_ended, (int status), { Module.umbroEnded(status); });
EM_JS(void, umbro_page_message, (const char* message), { Module.umbroMessage(UTF8ToString(message)); });
// The prompt: Latin-1 bytes in, the answer's Latin-1 bytes out (malloc'ed, 0-terminated),
// or 0 when the user ended the program ("Abbruch", Esc).
EM_ASYNC_JS(char*, umbro_page_ask, (const char* prompt, const char* text, int language), {
  const latin1 = (p) => { let s = ""; for (let i = p; HEAPU8[i]; ++i) s += String.fromCharCode(HEAPU8[i]); return s; };
  const answer = await Module.umbroAsk(latin1(prompt), latin1(text), language);
  if (answer === null) return 0;
  const out = _malloc(answer.length + 1);
  for (let i = 0; i < answer.length; ++i) {
    const c = answer.charCodeAt(i);
    HEAPU8[out + i] = c > 0 && c < 256 ? c : 63;
  }
  HEAPU8[out + answer.length] = 0;
  return out;
});

namespace {

// Latin-1 bytes as UTF-8 for the page's strings.
std::string Utf8(const std::string& latin1) {
  std::string out;
  for (const char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(static_cast<char>(0xC0 | b >> 6));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

void Present(Console::Impl& s) {
  const PixelBuffer& pixels = s.canvas->Pixels();
  const std::size_t count = static_cast<std::size_t>(pixels.Width()) * static_cast<std::size_t>(pixels.Height());
  s.rgba.resize(count * 4);
  const Pixel* from = pixels.Data();
  unsigned char* to = s.rgba.data();
  for (std::size_t i = 0; i < count; ++i, to += 4) {
    to[0] = static_cast<unsigned char>(RedOf(from[i]));
    to[1] = static_cast<unsigned char>(GreenOf(from[i]));
    to[2] = static_cast<unsigned char>(BlueOf(from[i]));
    to[3] = 0xFF;
  }
  umbro_page_show(s.rgba.data(), pixels.Width(), pixels.Height());
  s.canvas->TakeChanged();
  s.shownAtMs = emscripten_get_now();
}

}  // namespace

// Entry points for the page's keyboard events: a key of the table (isCharacter 0) or the
// character a key produced (isCharacter 1); Ctrl+C ends the program.
extern "C" EMSCRIPTEN_KEEPALIVE void umbro_web_key(int code, int isCharacter) {
  if (!TheConsole) return;
  Console::Impl& s = TheConsole->Internals();
  if (isCharacter) {
    s.OnKeyPressed(code);
  } else {
    s.AppendKey(code);
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE void umbro_web_control_c() {
  if (TheConsole) TheConsole->ExitProgram(0);
}

// The page's speed control: the least time between two ticks in ms.
extern "C" EMSCRIPTEN_KEEPALIVE void umbro_web_tick_ms(double milliseconds) {
  if (TheConsole) TheConsole->SetTickInterval(milliseconds);
}

extern "C" EMSCRIPTEN_KEEPALIVE void umbro_web_mouse(int x, int y, int buttons, int click) {
  if (!TheConsole) return;
  Console::Impl& s = TheConsole->Internals();
  if (click) {
    s.OnMouseDown(x, y, buttons);
  } else {
    s.OnMouseMove(x, y, buttons);
  }
}

// ---- The console on the page -------------------------------------------------------------

void PinPixelScale() {}

Console::Console(const ConsoleOptions& options)
    : DialogueCallback([] {}),
      TickCallback([] {}),
      ExitFunction([](int status) { umbro_page_ended(status); }),
      ReportError([](const std::string& message) { umbro_page_message(Utf8(message).c_str()); }),
      impl_(std::make_unique<Impl>(*this, options)) {
  Impl& s = *impl_;
  s.SetExecutablePath(options.ExecutablePath.empty() ? WebExecutablePath : options.ExecutablePath);
  const int width = options.Headless ? options.CanvasWidth : umbro_page_width();
  const int height = options.Headless ? options.CanvasHeight : umbro_page_height();
  s.canvas = std::make_unique<ConsoleCanvas>(width, height);
  s.Beep = [] { umbro_page_beep(); };
  s.FileWritten = [](const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string base = fileName.substr(fileName.find_last_of('/') + 1);
    umbro_page_download(base.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  };
  // The page shows what the program drew before it asks (the introduction behind the
  // first questions), since the loop presents the canvas only between ticks.
  s.Ask = [&s](const std::string& prompt, const std::string& text, std::uint8_t language) -> std::optional<std::string> {
    if (s.canvas->Changed()) Present(s);
    char* answer = umbro_page_ask(prompt.c_str(), text.c_str(), language);
    if (!answer) return std::nullopt;
    std::string result(answer);
    std::free(answer);
    return result;
  };
  TheConsole = this;
}

Console::~Console() {
  if (TheConsole == this) TheConsole = nullptr;
}

Console::Impl& Console::Internals() { return *impl_; }
ConsoleState& Console::State() { return *impl_; }
const ConsoleState& Console::State() const { return *impl_; }

void Console::ShowWindow() { Present(*impl_); }

// The program's loop: ticks on a grid of the tick interval (every wake when it is 1 ms or
// less), the canvas shown when it changed, the caption as the page's title; the page gets
// its turn (events, painting) while the loop sleeps.
int Console::Exec() {
  Impl& s = *impl_;
  ShowWindow();
  while (!s.exitRequested) {
    int ticks = 0;
    for (double now = emscripten_get_now(); !s.exitRequested && ticks < MostTicksPerWake && now >= s.nextTickMs;
         now = emscripten_get_now()) {
      s.nextTickMs = NextTick(s.nextTickMs, now, s.tickMs);
      const auto tick = TickCallback;  // a copy: the routine may replace the slot
      if (tick) tick();
      ++ticks;
    }
    s.ticks += ticks;
    umbro_page_ticks(s.ticks, static_cast<int>(s.keyQueue.size()));
    const std::string caption = s.Caption();
    if (caption != s.shownCaption) {
      s.shownCaption = caption;
      umbro_page_caption(Utf8(caption).c_str());
    }
    if (s.canvas->Changed() && emscripten_get_now() - s.shownAtMs >= FramePeriodMs) Present(s);
    const double wait = std::clamp(s.nextTickMs - emscripten_get_now(), 0.0, LongestSleepMs);
    emscripten_sleep(static_cast<unsigned>(wait));
  }
  if (s.canvas->Changed()) Present(s);
  return 0;
}

bool Console::IsWindowActive() const { return true; }

void Console::SetTickInterval(double milliseconds) {
  impl_->tickMs = milliseconds;
  impl_->nextTickMs = emscripten_get_now();
}

bool Console::SaveCanvas(const std::string& fileName) {
  return SaveRegion(fileName, 0, 0, GetMaxX(), GetMaxY());
}

}  // namespace umbro::console

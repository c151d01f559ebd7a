// The browser host of the console (emscripten): the HTML canvas shows the raster, the
// page's keyboard events fill the key queue, a modal HTML <dialog> asks the prompts
// (the C++ waits for it under ASYNCIFY), Web Audio rings the bell, written files are
// downloaded, and the program's loop paces the ticks with emscripten_sleep.
#include "hosts/web/web_host.h"

#include "console/console.h"
#include "console/option_values.h"
#include "texts/texts.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace umbro::hosts::web {

namespace {

constexpr double LongestSleepMs = 50;  // the loop looks at keys and exits at least this often
constexpr int MostTicksPerWake = 64;   // ticks run at one wake before the page gets a turn
constexpr double FramePeriodMs = 15;   // the canvas is shown at most this often (a screen frame)
constexpr const char* WebExecutablePath = "/umbrograf";

WebHost* TheHost = nullptr;  // the page's one host, for the event entry points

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
// Whether the introduction behind the question scrolls (the page then keeps its hint line
// free of the question window).
EM_JS(void, umbro_page_intro_scrolls, (int scrolls), { if (Module.umbroIntroScrolls) Module.umbroIntroScrolls(scrolls !== 0); });
EM_JS(void, umbro_page_message, (const char* message), { Module.umbroMessage(UTF8ToString(message)); });
// The prompt: Latin-1 bytes in, the answer's Latin-1 bytes out (malloc'ed, 0-terminated),
// or 0 when the user ended the program ("Abbruch", Esc).
// `refusal` (UTF-8, empty for none) says why the answer offered was refused.
EM_ASYNC_JS(char*, umbro_page_ask, (const char* prompt, const char* text, int language, const char* refusal), {
  const latin1 = (p) => { let s = ""; for (let i = p; HEAPU8[i]; ++i) s += String.fromCharCode(HEAPU8[i]); return s; };
  const answer = await Module.umbroAsk(latin1(prompt), latin1(text), language, UTF8ToString(refusal));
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

}  // namespace

// Entry points for the page's keyboard events: a key of the table (isCharacter 0) or the
// character a key produced (isCharacter 1); Ctrl+C ends the program.
extern "C" EMSCRIPTEN_KEEPALIVE void umbro_web_key(int code, int isCharacter) {
  if (TheHost) TheHost->OnKey(code, isCharacter != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void umbro_web_control_c() {
  if (TheHost) TheHost->OnControlC();
}

// The page's speed control: the least time between two ticks in ms.
extern "C" EMSCRIPTEN_KEEPALIVE void umbro_web_tick_ms(double milliseconds) {
  if (TheHost) TheHost->SetTickInterval(milliseconds);
}

// The page's scroll events while a question is open: `amount` pixels (unit 0), text lines
// (1) or pages (2), positive towards the text's end.
extern "C" EMSCRIPTEN_KEEPALIVE void umbro_web_scroll(int amount, int unit) {
  if (TheHost && unit >= 0 && unit <= 2) TheHost->OnScroll(amount, static_cast<console::ScrollUnit>(unit));
}

extern "C" EMSCRIPTEN_KEEPALIVE void umbro_web_mouse(int x, int y, int buttons, int click) {
  if (TheHost) TheHost->OnMouse(x, y, buttons, click != 0);
}

// ---- The console on the page -------------------------------------------------------------

void WebHost::Attach(console::ConsoleState& state) {
  state_ = &state;
  const console::ConsoleOptions& options = state.options;
  state.SetExecutablePath(options.ExecutablePath.empty() ? WebExecutablePath : options.ExecutablePath);
  const int width = options.Headless ? options.CanvasWidth : umbro_page_width();
  const int height = options.Headless ? options.CanvasHeight : umbro_page_height();
  state.canvas = std::make_unique<raster::Canvas>(width, height);
  TheHost = this;
}

WebHost::~WebHost() {
  if (TheHost == this) TheHost = nullptr;
}

void WebHost::OnKey(int code, bool isCharacter) {
  if (isCharacter) {
    state_->OnKeyPressed(code);
  } else {
    state_->AppendKey(code);
  }
}

void WebHost::OnMouse(int x, int y, int buttons, bool click) {
  if (click) {
    state_->OnMouseDown(x, y, buttons);
  } else {
    state_->OnMouseMove(x, y, buttons);
  }
}

// The program waits for the question's answer: the page is shown at once, not by the loop.
void WebHost::OnScroll(int amount, console::ScrollUnit unit) {
  if (state_->owner.ScrollPage(amount, unit)) Present();
}

void WebHost::OnControlC() { state_->owner.ExitProgram(0); }

void WebHost::Present() {
  const raster::PixelBuffer& pixels = state_->canvas->Pixels();
  const std::size_t count = static_cast<std::size_t>(pixels.Width()) * static_cast<std::size_t>(pixels.Height());
  rgba_.resize(count * 4);
  const raster::Pixel* from = pixels.Data();
  unsigned char* to = rgba_.data();
  for (std::size_t i = 0; i < count; ++i, to += 4) {
    to[0] = static_cast<unsigned char>(raster::RedOf(from[i]));
    to[1] = static_cast<unsigned char>(raster::GreenOf(from[i]));
    to[2] = static_cast<unsigned char>(raster::BlueOf(from[i]));
    to[3] = 0xFF;
  }
  umbro_page_show(rgba_.data(), pixels.Width(), pixels.Height());
  state_->canvas->TakeChanged();
  shownAtMs_ = emscripten_get_now();
}

void WebHost::Show() { Present(); }

// The program's loop: ticks on a grid of the tick interval (every wake when it is 1 ms or
// less), the canvas shown when it changed, the caption as the page's title; the page gets
// its turn (events, painting) while the loop sleeps.
int WebHost::Run() {
  console::ConsoleState& s = *state_;
  Show();
  while (!s.exitRequested) {
    int ticks = 0;
    for (double now = emscripten_get_now(); !s.exitRequested && ticks < MostTicksPerWake && now >= nextTickMs_;
         now = emscripten_get_now()) {
      nextTickMs_ = NextTick(nextTickMs_, now, s.tickMs);
      const auto tick = s.owner.TickCallback;  // a copy: the routine may replace the slot
      if (tick) tick();
      ++ticks;
    }
    ticks_ += ticks;
    umbro_page_ticks(ticks_, static_cast<int>(s.keyQueue.size()));
    const std::string caption = s.Caption();
    if (caption != shownCaption_) {
      shownCaption_ = caption;
      umbro_page_caption(Utf8(caption).c_str());
    }
    if (s.canvas->Changed() && emscripten_get_now() - shownAtMs_ >= FramePeriodMs) Present();
    const double wait = std::clamp(nextTickMs_ - emscripten_get_now(), 0.0, LongestSleepMs);
    emscripten_sleep(static_cast<unsigned>(wait));
  }
  if (s.canvas->Changed()) Present();
  return 0;
}

void WebHost::SetTickInterval(double milliseconds) {
  state_->tickMs = milliseconds;
  nextTickMs_ = emscripten_get_now();
}

// The page shows what the program drew before it asks (the introduction behind the first
// questions), since the loop presents the canvas only between ticks.
std::optional<std::string> WebHost::Ask(const std::string& prompt, const std::string& text, std::uint8_t language) {
  if (state_->canvas->Changed()) Present();
  // A refused answer offered again is quoted with what its question expects.
  const std::string refusal = state_->promptRefusal.empty()
                                  ? std::string()
                                  : Utf8(console::QuotedValue(text)) + _(": expected ") + state_->promptRefusal;
  umbro_page_intro_scrolls(state_->intro && state_->intro->Scrolls() ? 1 : 0);
  char* answer = umbro_page_ask(prompt.c_str(), text.c_str(), language, refusal.c_str());
  if (!answer) return std::nullopt;
  std::string result(answer);
  std::free(answer);
  return result;
}

void WebHost::Beep() { umbro_page_beep(); }

void WebHost::ReportError(const std::string& message) { umbro_page_message(Utf8(message).c_str()); }

void WebHost::End(int status) { umbro_page_ended(status); }

void WebHost::FileWritten(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string base = fileName.substr(fileName.find_last_of('/') + 1);
  umbro_page_download(base.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace umbro::hosts::web

// The graphics console: one full-screen window that behaves like a classic
// text-and-graphics screen (pixel drawing with a 256-entry palette, a key queue, prompted
// input with defaults, text pages and screen capture), driven by a periodic timer through
// two callback slots. This header is free of any window system; a host (console/host.h:
// the Qt window on the desktop, the HTML page in the browser, or none) lives behind it.
//
// Strings passed in and out are 8-bit Latin-1 text (the degree sign is the byte 176),
// the character set of the classic screen. Coordinates are pixels of the window's client
// area, (0, 0) top left, y downwards. Every colour argument is a palette index 0 ... 255.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "console/console_options.h"
#include "console/finished_file.h"
#include "console/host.h"
#include "console/intro_page.h"
#include "console/number_text.h"
#include "raster/canvas.h"
#include "raster/palettes.h"

namespace umbro::console {

struct ConsoleState;

class Console {
 public:
  // Module start-up and window creation: initial state, the host attached (it makes the
  // canvas, and the window, the input dialog and the timer where it has them).
  explicit Console(std::unique_ptr<Host> host, const ConsoleOptions& options = {});
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Shows the window over the whole screen and starts the timer (no-op when headless).
  void ShowWindow();
  // ShowWindow, then the window system's event loop; returns the loop's exit status.
  int Exec();

  // ---- State open to the program -------------------------------------------------
  std::function<void()> DialogueCallback;  // the dialogue routine (default: does nothing)
  std::function<void()> TickCallback;      // called on each delivered timer event
  bool DialogueDone = false;               // set by the program when its dialogue is complete
  std::string StatusText;                  // shown in the caption after ProgramName and ": "
  std::uint8_t Language = 1;               // 1: dialog caption "Eingabe", else "Input"
  bool ColorMode = true;                   // false: captures and pictures are monochrome
  bool Touch = false;                      // a touch screen without keys: texts say "tap" and name buttons

  // The one exit of the program (Ctrl+C, "Abbruch", Esc in a prompt, closing the window).
  // Default: ends the process at once with the status. Tests put a recorder here; once
  // it has been called, prompts return at once without asking.
  std::function<void(int status)> ExitFunction;
  // Shows a message to the user (a capture that could not be written). Default: a message
  // box over the window, or standard error when headless.
  std::function<void(const std::string& message)> ReportError;
  // Calls ExitFunction and remembers that the program is ending.
  void ExitProgram(int status = 0);
  bool ExitRequested() const;

  // Named colour slots: palette indices assigned by SetVgaPalette / SetSpectralPalette.
  raster::ColorSlots Colors;

  // ---- Read-only state ---------------------------------------------------------------
  std::int32_t MouseX() const;        // last mouse position, window pixels
  std::int32_t MouseY() const;
  std::int32_t MouseButtons() const;  // 0 none, 1 left, 2 right, 3 both
  bool PageWaiting() const;           // a text page waits for a character key or click
  bool IsWindowActive() const;        // the window holds the keyboard focus (true when headless)
  bool Headless() const;              // a canvas without a window (pictures rendered from scripts)
  const std::string& ProgramName() const;     // executable name without folder and extension
  const std::string& ExecutablePath() const;  // the executable's full path
  const std::string& TextFileName() const;    // executable path with extension "txt"
  const std::string& BitmapFileName() const;  // executable path with extension "bmp"

  // ---- Window host: the timer pump -------------------------------------------------
  // Least time between two TickCallback calls in ms; <= 1 delivers every timer event.
  void SetTickInterval(double milliseconds);
  // Puts a code on the key queue as a key press would (scripted runs); false when full.
  bool QueueKey(std::int32_t code);
  // Answers for prompts of a headless console, used in order; without one a headless
  // prompt keeps its default.
  void QueueAnswer(const std::string& answer);

  // ---- Drawing and colours ---------------------------------------------------------
  // The drawing surface, the size of the screen (of the canvas when headless): lines, text
  // at pixel positions and at the text cursor, the font, bars, ellipses, flood fills, the pen
  // width and the colours of pixels and palette entries are the canvas's own operations
  // (raster/canvas.h), with every colour a palette index. The console keeps what needs its
  // state: the named colour slots, the palettes and the status text.
  raster::Canvas& Canvas();
  const raster::Canvas& Canvas() const;
  // Empties StatusText and paints the whole screen white; other settings stay.
  void ClearScreen();
  // Palette[index] := (scale x red, scale x green, scale x blue) as the canvas shows it
  // (painted into pixel (0, 0) and read back; the pixel keeps the colour).
  void SetPaletteEntry(std::int32_t index, std::int32_t scale, std::int32_t red, std::int32_t green,
                       std::int32_t blue);
  void SetVgaPalette();       // the 16 classic colours repeated over 256 entries
  void SetSpectralPalette();  // 380 ... 780 nm, with black, grey 120, grey 180, white at 0, 253, 254, 255

  // ---- Input and prompts -------------------------------------------------------------
  std::int32_t ReadKey();  // oldest queued code, or 0 when the queue is empty; never waits
  bool KeyPressed() const; // the key queue is not empty
  // Modal input dialog in the middle of the window; text holds the default on entry and
  // the answer on return. Esc or "Abbruch" ends the program.
  void PromptString(const std::string& prompt, std::string& text);
  // Last character of the answer; an empty answer keeps ch.
  void PromptChar(const std::string& prompt, char& ch);
  // Asks until the answer converts ("," accepted as "."; text keeps what was typed).
  // A rejected answer rings the bell and is asked again with the prompt's line saying what
  // was typed and what is expected: "Month ("13" refused: expected a month from 1 to 12)".
  void PromptReal(const std::string& prompt, std::string& text, long double& value);
  void PromptInt(const std::string& prompt, std::string& text, std::int32_t& value);
  // The same, asking again also while `check` refuses the converted value. A check returns
  // an empty text for a value it takes, else what is expected ("a latitude from -90 to 90").
  // While the answer offered (a preset, or the answer typed before) is refused, the host's
  // Ask finds what is expected in ConsoleState::promptRefusal.
  using RealCheck = std::function<std::string(long double)>;
  using IntCheck = std::function<std::string(std::int32_t)>;
  void PromptReal(const std::string& prompt, std::string& text, long double& value, const RealCheck& check);
  void PromptInt(const std::string& prompt, std::string& text, std::int32_t& value, const IntCheck& check);
  // The line the last question showed, a refusal of the answer before it included (Latin-1;
  // headless consoles keep it too).
  const std::string& LastPrompt() const;

  // ---- Pages and capture -----------------------------------------------------------
  // Console font, cleared screen, optionally the text page and the bitmap of the program.
  void InitConsole(bool showTextPage, bool showBitmap, const std::string& fontName, std::int32_t fontSize,
                   std::int32_t bold);
  // The introduction page of a text file (pages.h) in palette entry color. A text longer
  // than the screen scrolls by ScrollPage, with a hint line at the bottom, until the screen
  // is cleared; one that fits is the classic page, nothing added.
  void ShowIntroPage(const std::string& fileName, const std::string& fontName, const std::string& versionText,
                     std::int32_t color);
  // Moves a scrolling introduction by `amount` units (positive: towards its end), as the
  // host's swipe, wheel or key gives them; false when nothing moved (or none scrolls).
  bool ScrollPage(std::int32_t amount, ScrollUnit unit);
  // The whole file as a page on white; the next character key or click clears it.
  void ShowTextPage(const std::string& fileName, std::int32_t fontSize);
  // Draws a .bmp file with its top-left corner at (x, y); BitmapFileName is centred.
  void ShowBitmapFile(const std::string& fileName, std::int32_t x, std::int32_t y);
  // Writes the screen rectangle x1..x2, y1..y2 (inclusive) as a 24-bit .bmp file.
  // A file that cannot be written is reported through ReportError; returns success.
  bool SaveRegion(const std::string& fileName, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                  std::int32_t y2);
  // Writes the whole canvas in the format the file's suffix names (.png, .bmp, ...).
  // A file that cannot be written is reported with its cause; returns success.
  bool SaveCanvas(const std::string& fileName);
  // SaveRegion into a new file only: the file is created exclusively, so an existing file
  // (also one another program creates at the same moment) is never replaced. NameTaken,
  // without a report, when a file of that name exists; Failed is reported with its cause.
  FileOutcome SaveRegionAsNewFile(const std::string& fileName, std::int32_t x1, std::int32_t y1,
                                  std::int32_t x2, std::int32_t y2);

  // The host the console was made with (tests reach its window and dialog here).
  Host& GetHost() { return *host_; }

 private:
  // The state the host feeds (console_state.h).
  ConsoleState& State() { return *state_; }
  const ConsoleState& State() const { return *state_; }

  std::unique_ptr<Host> host_;
  std::unique_ptr<ConsoleState> state_;
};

}  // namespace umbro::console

// How a console is carried (its options), its timer's classic pace and the key codes its
// key queue delivers: what the console and the state its host feeds share.
#pragma once

#include <cstdint>
#include <string>

namespace umbro::console {

// Key codes that the key queue delivers besides plain characters.
enum KeyCode : std::int32_t {
  KeyF1 = 1,           // F1 ... F12 give 1 ... 12
  KeyLeft = 13,
  KeyRight = 14,
  KeyUp = 15,
  KeyDown = 16,
  KeyHome = 17,
  KeyEnd = 18,
  KeyPageUp = 19,
  KeyPageDown = 20,
  KeyInsert = 21,
  KeyDelete = 22,
  KeyEnter = 23,       // the Enter key (a carriage return becomes 23)
  KeyEscape = 27,
  KeyShiftF1 = 28,     // Shift+F1 ... Shift+F12 give 28 ... 39
};

// Timer pace of a classic desktop timer set to 1 ms: it fires about 64 times a second.
inline constexpr double ClassicTickMs = 15.625;

// How the console is carried: a real window, or only a canvas without any window (for
// rendering pictures from scripts; prompts then take the queued answers).
struct ConsoleOptions {
  bool Headless = false;
  int CanvasWidth = 1920;        // canvas size in pixels when Headless
  int CanvasHeight = 1080;
  double TickMs = ClassicTickMs; // least time between two TickCallback calls; <= 1: every timer event
  std::string ExecutablePath;    // empty: the running executable's full path
};

}  // namespace umbro::console

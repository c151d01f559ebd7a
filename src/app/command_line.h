// The program's command-line options, checked without Qt: presets of the dialogue's
// defaults, the picture-rendering mode, the worksheet and table files and the timer pace.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/worksheet.h"

namespace umbro::app {

// --render FILE [--size WxH] [--keys KEYS] [--steps N]: the picture of a run with the
// default answers, written without a window.
struct RenderRequest {
  std::string FileName;        // .bmp or .png
  std::int32_t Width = 1280;   // the screen the picture stands for (640 x 480 when small)
  std::int32_t Height = 720;
  std::string Keys;            // one key press per character
  std::int32_t Steps = 0;      // further presses of a key without a command
};

// --worksheet FILE.pdf and --table FILE.csv (either or both) [--stick-cm H] [--paper P]
// [--dates M-D,...]: the day's shadow at true scale on paper and its numbers, no window.
struct SheetRequest {
  std::string PdfFile, CsvFile;
  Real StickCm = 5;
  Paper paper = Paper::A4;
  std::vector<TCalDate> FurtherDates;  // month and day; the year is the preset's
  bool Requested() const { return !PdfFile.empty() || !CsvFile.empty(); }
};

struct CommandLine {
  Presets presets;
  bool Render = false;
  RenderRequest render;
  SheetRequest sheet;
  double TickMs = 0;           // 0: the console's classic pace
  std::set<std::string> Given; // the options the command line named
};

// Applies one option's value ("lat", "51.6"); returns an error line, empty when accepted.
// Numbers must read as the dialogue reads them (a comma stands for the point in reals).
std::string ApplyOption(CommandLine& cl, const std::string& option, const std::string& value);

// The value of a preset text that ApplyOption took as a real ("-33,9" -> -33.9).
long double PresetReal(const std::string& text);

// Checks what the options say together (a known picture format); error line or empty.
std::string CheckCommandLine(const CommandLine& cl);

// The option names that take a value, in the order the help lists them, with their help.
struct OptionHelp {
  const char* Name;
  const char* ValueName;
  const char* Description;
};
extern const OptionHelp OptionTable[];
extern const std::size_t OptionCount;

}  // namespace umbro::app

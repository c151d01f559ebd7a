/*
 * Turns option names and value texts into the fields of a CommandLine and reports a refusal as a
 * line of text, empty meaning accepted. ApplyOption takes one option at a time: it looks through
 * two tables of presets, then handles a few names itself and passes the rest to ApplyRenderOption,
 * where an unknown name ends. CheckCommandLine looks at the combined result, so it belongs after
 * the last option. A refused number may already have been stored, so a CommandLine is fit for use
 * only if no call returned an error.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>

#include "console/number_text.h"

namespace umbro::app {

namespace {
// The years the calendar arithmetic serves.
constexpr std::int32_t FirstYear = -4712;
constexpr std::int32_t LastYear = 9999;
constexpr std::int32_t SmallestScreen = 160;
constexpr std::int32_t LargestScreen = 16384;
constexpr std::int32_t MostSteps = 1000000;
constexpr double LongestTickMs = 10000;

// Builds the refusal line, such as "--steps -1: expected 0 to 1000000". It is never empty, so
// callers can tell it from acceptance.
std::string Bad(const std::string& option, const std::string& value, const char* what) {
  return "--" + option + " " + value + ": " + what;
}

// The comma is replaced in a copy, so the caller's text keeps it. The value is stored even when
// reading failed: check the result first.
bool IsReal(const std::string& text, long double* value = nullptr) {
  std::string copy = text;
  std::replace(copy.begin(), copy.end(), ',', '.');
  const auto r = console::ParseReal(copy);
  if (value) *value = r.Value;
  return r.ErrorPosition == 0;
}

bool IsInt(const std::string& text, std::int32_t* value = nullptr) {
  const auto r = console::ParseInt(text);
  if (value) *value = r.Value;
  return r.ErrorPosition == 0;
}

// The size test comes first, so text[0] exists. On refusal the answer keeps its former value; on
// success it keeps the letter's case.
bool YesNo(const std::string& text, char& answer) {
  if (text.size() != 1 || std::string("yYnN").find(text[0]) == std::string::npos) return false;
  answer = text[0];
  return true;
}

// "Out.PNG" gives "png"; a name without a dot, or ending in one, gives an empty suffix.
std::string LowerSuffix(const std::string& name) {
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return {};
  std::string suffix = name.substr(dot + 1);
  // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
  // hence the unsigned char.
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix;
}

// "1280x720" splits at position 4 into 1280 and 720. Both are written before the range test, which
// includes its limits.
bool ParseSize(const std::string& text, std::int32_t& w, std::int32_t& h) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  if (!IsInt(text.substr(0, x), &w) || !IsInt(text.substr(x + 1), &h)) return false;
  return w >= SmallestScreen && h >= SmallestScreen && w <= LargestScreen && h <= LargestScreen;
}

// Options whose value is a preset text that must read as a real or an integer.
struct TextPreset {
  const char* Name;
  // A pointer to member lets one loop in ApplyOption serve all these fields.
  std::string Presets::*Text;
  bool Integer;
};
const TextPreset TextPresets[] = {
    {"lat", &Presets::LatitudeText, false},   {"lon", &Presets::LongitudeText, false},
    {"month", &Presets::MonthText, true},     {"day", &Presets::DayText, true},
    {"zone", &Presets::ZoneText, true},       {"interval", &Presets::StepText, false},
    {"clock", &Presets::ClockText, false},    {"rotation", &Presets::RotationText, false},
};

struct CharPreset {
  const char* Name;
  char Presets::*Answer;
};
const CharPreset CharPresets[] = {
    {"trace", &Presets::TraceAnswer}, {"strobe", &Presets::StrobeAnswer}, {"small", &Presets::SmallAnswer}};

// Only "render" switches the mode on; the others just fill in the request, so they may come before
// or after it.
std::string ApplyRenderOption(CommandLine& cl, const std::string& option, const std::string& value) {
  RenderRequest& r = cl.render;
  if (option == "render") {
    if (value.empty()) return Bad(option, value, "needs a file name");
    cl.Render = true;
    r.FileName = value;
  } else if (option == "size") {
    if (!ParseSize(value, r.Width, r.Height)) return Bad(option, value, "expected WxH, 160 to 16384 pixels each");
  } else if (option == "keys") {
    r.Keys = value;
  } else if (option == "steps") {
    if (!IsInt(value, &r.Steps) || r.Steps < 0 || r.Steps > MostSteps) return Bad(option, value, "expected 0 to 1000000");
  } else {
    return "unknown option --" + option;
  }
  return {};
}
}  // namespace

// This is help text only: a new option also needs a branch or table row that ApplyOption reaches.
const OptionHelp OptionTable[] = {
    {"city", "NAME", "place offered first (Wien, Essen, Belgrad, Istanbul or any other name)"},
    {"lat", "DEG", "latitude offered for a custom place, north positive"},
    {"lon", "DEG", "longitude offered for a custom place, east positive"},
    {"month", "M", "month offered"},
    {"day", "D", "day offered"},
    {"year", "Y", "the simulated year (default 2015)"},
    {"zone", "H", "time difference to Universal Time offered, hours"},
    {"interval", "MIN", "time step offered, minutes (above 60: 24-hour steps)"},
    {"clock", "HH.MM", "Universal Time offered for 24-hour steps"},
    {"trace", "y|n", "shadow trace offered"},
    {"strobe", "y|n", "stroboscopic drawing offered"},
    {"rotation", "DEG", "view rotation offered, degrees"},
    {"small", "y|n", "small picture (640x480) offered"},
    {"render", "FILE", "write the picture of a run with the offered answers to FILE (.bmp or .png), no window"},
    {"size", "WxH", "screen size the rendered picture stands for (default 1280x720)"},
    {"keys", "KEYS", "key presses before the picture is written, one per character"},
    {"steps", "N", "further key presses without a command"},
    {"tick-ms", "N", "least time between two animation ticks in ms (1: every timer event)"},
};
// Counted here because the header declares the array without its length.
const std::size_t OptionCount = std::size(OptionTable);

std::string ApplyOption(CommandLine& cl, const std::string& option, const std::string& value) {
  Presets& d = cl.presets;
  for (const TextPreset& t : TextPresets) {
    if (option != t.Name) continue;
    // Only the form is checked, not the range: month 13 passes. The text is then stored as typed,
    // "-33,9" with its comma.
    if (t.Integer ? !IsInt(value) : !IsReal(value)) return Bad(option, value, "not a number");
    d.*t.Text = value;
    return {};
  }
  for (const CharPreset& c : CharPresets) {
    if (option != c.Name) continue;
    if (!YesNo(value, d.*c.Answer)) return Bad(option, value, "expected y or n");
    return {};
  }
  if (option == "city") {
    if (value.empty()) return Bad(option, value, "needs a name");
    d.CityName = value;
  } else if (option == "year") {
    // IsInt must run first, as the range tests read the year it has just stored.
    if (!IsInt(value, &d.Year) || d.Year < FirstYear || d.Year > LastYear) {
      return Bad(option, value, "expected a year from -4712 to 9999");
    }
  } else if (option == "tick-ms") {
    long double ms = 0;
    // Zero is refused here, since a TickMs of 0 stands for the console's own pace.
    if (!IsReal(value, &ms) || ms <= 0 || ms > LongestTickMs) return Bad(option, value, "expected 0 < N <= 10000");
    cl.TickMs = static_cast<double>(ms);
  } else {
    return ApplyRenderOption(cl, option, value);
  }
  return {};
}

std::string CheckCommandLine(const CommandLine& cl) {
  // Without --render the file name is unused and may be empty.
  if (!cl.Render) return {};
  const std::string suffix = LowerSuffix(cl.render.FileName);
  if (suffix != "bmp" && suffix != "png") {
    return "--render " + cl.render.FileName + ": the file name must end in .bmp or .png";
  }
  return {};
}

}  // namespace umbro::app

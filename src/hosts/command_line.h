// The desktop program's command-line options and the browser page's query, checked without
// Qt: presets of the dialogue's defaults, the picture-rendering mode, the worksheet and table
// files and the timer pace.
#pragma once

#include <string>

#include "shadow/presets.h"
#include "simulation/run.h"
#include "worksheet/sheet_setting.h"

namespace umbro::hosts {

using shadow::Presets;
using simulation::RenderRequest;
using worksheet::SheetRequest;

struct CommandLine {
  Presets presets;
  bool Render = false;
  RenderRequest render;
  SheetRequest sheet;
  double TickMs = 0;           // 0: the console's classic pace
};

// Applies one option's value ("lat", "51.6"); returns an error line, empty when accepted.
// Numbers must read as the dialogue reads them (a comma stands for the point in reals).
std::string ApplyOption(CommandLine& cl, const std::string& option, const std::string& value);

// The preset text of a question the dialogue asks by a number (lat, lon, month, day, zone,
// interval, clock, rotation: the answer it offers), for the browser page that asks a refused
// preset's question instead of ending; nullptr for any other option.
std::string* QuestionPresetText(shadow::Presets& presets, const std::string& option);

// Whether `name` is one of the program's options that take a value (OptionTable).
bool IsOptionName(const std::string& name);

// The browser page's refusal of an option it cannot carry out (the files the desktop program
// writes: --render and its --size, --keys, --steps; --worksheet, --table and theirs); empty
// for any other name. A parameter that names no option at all (fbclid, utm_source) is for
// the page to ignore.
std::string QueryRefusal(const std::string& name);

// Whether the option's value is a file name (--render, --worksheet, --table): taken byte for
// byte, never converted.
bool TakesFileName(const std::string& option);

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
// The option's help in the texts' language, the table's least altitude (MinAltitude) filled
// in as degrees with the language's decimal sign.
std::string OptionDescription(const OptionHelp& option);

}  // namespace umbro::hosts

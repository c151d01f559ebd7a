// The worksheet's and the table's setting from the command line: the place (a built-in
// city, or the given coordinates), the dates in the preset year, the zone, the interval and
// the stick, with the checks that a true-scale day of shadow needs. No Qt.
#pragma once

#include <string>

#include "app/command_line.h"
#include "app/shadow_day.h"

namespace umbro::app {

// Fills `s` from the command line; returns one error line, empty when the setting holds.
// A built-in --city gives its place; --lat and --lon together give a place of their own
// (named by a --city that is not built in), and are refused beside a built-in --city.
std::string ResolveShadowSetting(const CommandLine& cl, ShadowSetting& s);

}  // namespace umbro::app

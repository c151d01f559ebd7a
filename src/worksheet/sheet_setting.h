// The worksheet's and the table's setting from its request and the presets: the place (a built-in
// city, or the given coordinates), the dates in the preset year, the zone, the interval and
// the stick, with the checks that a true-scale day of shadow needs. No Qt.
#pragma once

#include <string>
#include <vector>

#include "shadow/presets.h"
#include "shadow/shadow_day.h"
#include "worksheet/worksheet.h"

namespace umbro::worksheet {

using astro::TCalDate;
using math::Real;
using shadow::Presets;
using shadow::ShadowSetting;

// --worksheet FILE.pdf and --table FILE.csv (either or both) [--stick-cm H] [--paper P]
// [--dates M-D,...]: the day's shadow at true scale on paper and its numbers, no window.
struct SheetRequest {
  std::string PdfFile, CsvFile;
  Real StickCm = 5;
  Paper paper = Paper::A4;
  std::vector<TCalDate> FurtherDates;  // month and day; the year is the preset's
  bool Requested() const { return !PdfFile.empty() || !CsvFile.empty(); }
};


// Fills `s` from the request and the presets; returns one error line, empty when the setting
// holds. A built-in --city gives its place; --lat and --lon together give a place of their
// own (named by a --city that is not built in), and are refused beside a built-in --city.
std::string ResolveShadowSetting(const SheetRequest& request, const Presets& presets, ShadowSetting& s);

}  // namespace umbro::worksheet

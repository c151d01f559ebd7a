// What a run of the simulation or a worksheet starts from: the answers offered first (the
// command line's or the page's presets), as the texts the dialogue offers. No Qt.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace umbro::shadow {

// The first dialogue's defaults. The command line may change them; the dialogue still asks
// every question and only offers these. The worksheet takes its place, dates, zone and
// interval from them.
struct Presets {
  std::string CityName = "Wien";
  std::string LatitudeText = "51.6";
  std::string LongitudeText = "7.2";
  std::string MonthText = "2";
  std::string DayText = "23";
  std::string ZoneText = "1";
  std::string StepText = "30";
  std::string ClockText = "8.30";
  std::string RotationText = "0";
  std::string TimeZoneText;     // IANA name of the worksheet's clock; empty: the city's, else the zone
  char TraceAnswer = 'y';
  char StrobeAnswer = 'n';
  char SmallAnswer = 'n';
  char TouchAnswer = 'n';       // y: the picture's texts in touch words (when named; else the host decides)
  std::int32_t Year = 2015;  // the simulated year; the dialogue does not ask for it
  std::int32_t Zoom = 0;     // scale of the picture's texts, stick, markers and lines (1 ... 3); 0: automatic
  std::set<std::string> Named;  // the presets the user named ("lat", "city", ...)
};

// The value of a preset text taken as a real ("-33,9" -> -33.9; a comma stands for the
// point, as in the dialogue); 0 for a text that does not convert.
long double PresetReal(const std::string& text);

// The same text taken as a real: true, with the value, when it converts.
bool ReadsAsReal(const std::string& text, long double* value = nullptr);

}  // namespace umbro::shadow

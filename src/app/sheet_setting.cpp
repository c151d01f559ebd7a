/*
 * Builds the setting of a shadow worksheet or table from the parsed command line, stopping at the
 * first refusal and returning its text. The place is settled first, then zone, interval, stick and
 * dates. Values are written into the setting along the way, so after an error it may be partly
 * filled.
 */
#include "app/sheet_setting.h"

#include <algorithm>
#include <cmath>

#include "app/places.h"
#include "console/number_text.h"

namespace umbro::app {

namespace {
// Zones in use on the Earth, whole hours.
constexpr std::int32_t WesternmostZone = -12;
constexpr std::int32_t EasternmostZone = 14;
constexpr std::int32_t LongestStepMinutes = 60;
constexpr Real MostLatitude = 90;
constexpr Real MostLongitude = 180;

std::string DateLine(const TCalDate& d) {
  return std::to_string(d.Month) + "-" + std::to_string(d.Day) + " is no date of " + std::to_string(d.Year);
}

std::string ResolvePlaceOf(const CommandLine& cl, ShadowSetting& s) {
  const Presets& p = cl.presets;
  // Asks whether the options were given, since the preset texts alone do not show that.
  const bool latitude = cl.Given.count("lat"), longitude = cl.Given.count("lon");
  const bool coordinates = latitude || longitude;
  const City* city = FindCity(p.CityName);
  if (latitude != longitude) return "a place of its own needs both --lat and --lon";
  if (!city && !coordinates) {
    return "--city " + p.CityName + ": no built-in place (Wien, Essen, Belgrad, Istanbul); give --lat and --lon";
  }
  if (city && !coordinates) {
    s.PlaceName = city->Name;
    s.Place = city->Place;
    return {};
  }
  // Only a built-in city that was itself given conflicts with coordinates; one that merely stands
  // in the presets gives way, and the place name is then left empty.
  if (city && cl.Given.count("city")) {
    return "--lat and --lon give a place of their own; leave out --city " + p.CityName + " or give another name";
  }
  const Real lat = PresetReal(p.LatitudeText), lon = PresetReal(p.LongitudeText);
  if (std::fabs(lat) > MostLatitude) return "--lat " + p.LatitudeText + ": expected -90 to 90";
  if (std::fabs(lon) > MostLongitude) return "--lon " + p.LongitudeText + ": expected -180 to 180";
  s.PlaceName = city ? "" : p.CityName;
  s.Place = TPolar{1, lon * math::DegToRad, lat * math::DegToRad};
  return {};
}
}  // namespace

std::string ResolveShadowSetting(const CommandLine& cl, ShadowSetting& s) {
  const Presets& p = cl.presets;
  if (std::string error = ResolvePlaceOf(cl, s); !error.empty()) return error;
  s.ZoneHours = console::ParseInt(p.ZoneText).Value;
  if (s.ZoneHours < WesternmostZone || s.ZoneHours > EasternmostZone) {
    return "--zone " + p.ZoneText + ": expected whole hours from -12 to 14";
  }
  const long double minutes = PresetReal(p.StepText);
  // The first test refuses fractions such as 7.5, and also NaN, which differs from itself. The
  // cast below is therefore exact.
  if (minutes != std::floor(minutes) || minutes < 1 || minutes > LongestStepMinutes) {
    return "--interval " + p.StepText + ": a worksheet or a table takes whole minutes from 1 to 60";
  }
  s.StepMinutes = static_cast<std::int32_t>(minutes);
  s.StickCm = cl.sheet.StickCm;
  s.Dates.clear();
  s.Dates.push_back(TCalDate{console::ParseInt(p.DayText).Value, console::ParseInt(p.MonthText).Value, p.Year});
  // Further dates take the preset year, so day and month suffice to spot a repeat; the first
  // occurrence keeps its position.
  for (TCalDate d : cl.sheet.FurtherDates) {
    d.Year = p.Year;
    if (std::find_if(s.Dates.begin(), s.Dates.end(), [&d](const TCalDate& e) {
          return e.Day == d.Day && e.Month == d.Month;
        }) == s.Dates.end()) {
      s.Dates.push_back(d);
    }
  }
  // Runs once the years are set, because validity depends on them: 29 February passes for 2024,
  // but for 2023 gives "2-29 is no date of 2023".
  for (const TCalDate& d : s.Dates) {
    if (!astro::IsCalendarDate(d)) return DateLine(d);
  }
  return {};
}

}  // namespace umbro::app

#include "worksheet/sheet_setting.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "console/option_values.h"
#include "shadow/clock.h"
#include "shadow/day_texts.h"
#include "shadow/limits.h"
#include "shadow/places.h"
#include "console/number_text.h"
#include "places/gazetteer.h"
#include "shadow/time_zone.h"
#include "texts/texts.h"

namespace umbro::worksheet {

using astro::DateTextOf;
using astro::TCalDate;
using math::Real;
using shadow::City;
using shadow::Clock;
using shadow::ClockOnLocalDate;
using shadow::DayClock;
using shadow::FindCity;
using shadow::LatitudeRefusal;
using shadow::LongitudeRefusal;
using shadow::ObserverHeightM;
using shadow::PresetReal;
using shadow::Presets;
using shadow::ShadowSetting;
using shadow::SheetStepMinutes;
using shadow::ZoneClock;
using shadow::ZoneRefusal;
using shadow::TimeZoneRefusal;

namespace {
std::string DateLine(const TCalDate& d) {
  return std::to_string(d.Month) + "-" + std::to_string(d.Day) + _(" is no date of ") + std::to_string(d.Year);
}

std::string ResolvePlaceOf(const Presets& p, ShadowSetting& s) {
  const bool latitude = p.Named.count("lat"), longitude = p.Named.count("lon");
  const bool coordinates = latitude || longitude;
  // A built-in town by its exact name, else a town of the gazetteer (the built-in ones
  // under their other names too: "Vienna" is Wien); coordinates given beside a name of the
  // gazetteer make a place of their own with that name.
  const std::optional<places::Place> town = places::FindPlace(p.CityName);
  const City* city = FindCity(p.CityName);
  if (latitude != longitude) return _("a place of its own needs both --lat and --lon");
  if (!town && !coordinates) {
    return "--city " + console::QuotedValue(p.CityName) +
           _(": no town of that name (towns of 15 000 people and more; \"Paris, US\" for another country's); give --lat and --lon");
  }
  if (town && !coordinates) {
    s.PlaceName = town->BuiltIn ? town->BuiltIn->Name : p.CityName;
    s.Site = astro::ObserverAt(town->Location, ObserverHeightM);
    return {};
  }
  if (city && p.Named.count("city")) {
    return _("--lat and --lon give a place of their own; leave out --city ") + console::QuotedValue(p.CityName) + _(" or give another name");
  }
  const Real lat = PresetReal(p.LatitudeText), lon = PresetReal(p.LongitudeText);
  if (const std::string why = LatitudeRefusal(lat); !why.empty()) return "--lat " + console::QuotedValue(p.LatitudeText) + ": " + _("expected ") + why;
  if (const std::string why = LongitudeRefusal(lon); !why.empty()) return "--lon " + console::QuotedValue(p.LongitudeText) + ": " + _("expected ") + why;
  s.PlaceName = city ? "" : p.CityName;
  s.Site = astro::Observer{lat * math::DegToRad, lon * math::DegToRad, ObserverHeightM};
  return {};
}
// The time zone of the sheet's clock: --tz, else the town's (a built-in one or one of the
// gazetteer) unless --zone gives a fixed offset; empty for the fixed offset.
std::string TimeZoneOf(const Presets& p) {
  if (!p.TimeZoneText.empty()) return p.TimeZoneText;
  if (p.Named.count("zone") || p.Named.count("lat")) return "";
  const std::optional<places::Place> town = places::FindPlace(p.CityName);
  return town ? town->Zone : "";
}

// The legal clock of every date from the time zone (a known zone that read each day); error
// line or empty.
std::string ResolveClocks(const std::string& zone, ShadowSetting& s) {
  s.Clocks.clear();
  if (zone.empty()) return {};
  if (std::string refusal = TimeZoneRefusal(zone); !refusal.empty()) return refusal;
  const Clock clock = *ZoneClock(zone);
  for (const TCalDate& d : s.Dates) {
    if (std::string refusal = TimeZoneRefusal(zone, d); !refusal.empty()) return refusal;
    s.Clocks.push_back(ClockOnLocalDate(clock, d));
  }
  return {};
}

// Every row's instant inside the supported dates: each local day, from its midnight to the
// next, by its clock (a zone ahead of UT starts the first day on the UT date before).
std::string SpanRefusal(const ShadowSetting& s) {
  for (std::size_t i = 0; i < s.Dates.size(); ++i) {
    const Real offsetDays = (s.Clocks.empty() ? s.ZoneHours * 3600.0L : s.Clocks[i].OffsetSeconds) / 86400.0L;
    const Real start = astro::JulianDateUT(s.Dates[i], 0) - offsetDays;
    if (!astro::IsSupportedJD(start) || !astro::IsSupportedJD(start + 1)) {
      return "--year, --zone, --tz: " + DateTextOf(s.Dates[i]) + _(" on this clock reaches beyond the supported dates ") +
             DateTextOf(astro::CalendarDateUT(astro::FirstSupportedJD).date) + _(" 00:00 UT to ") +
             DateTextOf(astro::CalendarDateUT(astro::LastSupportedJD).date) + _(" 00:00 UT");
    }
  }
  return {};
}

}  // namespace

std::string ResolveShadowSetting(const SheetRequest& request, const Presets& p, ShadowSetting& s) {
  if (std::string error = ResolvePlaceOf(p, s); !error.empty()) return error;
  if (!p.TimeZoneText.empty() && p.Named.count("zone")) {
    return "--tz " + console::QuotedValue(p.TimeZoneText) + " and --zone " + console::QuotedValue(p.ZoneText) + _(": give the clock one way only");
  }
  s.ZoneHours = PresetReal(p.ZoneText);
  if (const std::string refusal = ZoneRefusal(s.ZoneHours); !refusal.empty()) {
    return "--zone " + console::QuotedValue(p.ZoneText) + _(": expected ") + refusal;
  }
  const std::int32_t year = p.Year;  // today's unless --year names one (the host offers it)
  const long double minutes = PresetReal(p.StepText);
  if (minutes != std::floor(minutes) || !SheetStepMinutes.Holds(static_cast<std::int32_t>(minutes))) {
    return "--interval " + console::QuotedValue(p.StepText) + _(": a worksheet or a table takes whole minutes from 1 to 60");
  }
  s.StepMinutes = static_cast<std::int32_t>(minutes);
  s.StickCm = request.StickCm;
  s.Dates.clear();
  s.Dates.push_back(TCalDate{console::ParseInt(p.DayText).Value, console::ParseInt(p.MonthText).Value, year});
  for (TCalDate d : request.FurtherDates) {
    d.Year = year;
    if (std::find_if(s.Dates.begin(), s.Dates.end(), [&d](const TCalDate& e) {
          return e.Day == d.Day && e.Month == d.Month;
        }) == s.Dates.end()) {
      s.Dates.push_back(d);
    }
  }
  for (const TCalDate& d : s.Dates) {
    if (!astro::IsCalendarDate(d)) return DateLine(d);
  }
  if (std::string error = ResolveClocks(TimeZoneOf(p), s); !error.empty()) return error;
  return SpanRefusal(s);
}

}  // namespace umbro::worksheet

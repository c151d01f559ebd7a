// The Sun and a vertical stick's shadow over one day of the local clock, for the worksheet
// and the table: the Sun at an instant, the rows of a table at the chosen interval and the
// instants at which the Sun crosses the program's 2.5 deg threshold. No Qt.
#pragma once

#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/observer.h"
#include "astro/time_scales.h"
#include "math/vectors.h"

namespace umbro::shadow {

using astro::TCalDate;
using math::Real;
using math::TPolar;

// The Sun counts as up above 2.5 deg of geometric altitude (radians).
inline constexpr Real MinAltitude = 0.043633231299858239425L;
// The observer stands this many metres above sea level.
inline constexpr Real ObserverHeightM = 100;

// The legal clock of one date: seconds ahead of Universal Time and the zone's name for it
// ("CEST"; empty for a fixed offset or a zone that names it only by its numbers).
struct DayClock {
  std::int32_t OffsetSeconds = 0;
  std::string Name;
};

// What a worksheet or a table is made for: the place, the dates (the chosen day first),
// the local clock, the interval and the stick.
struct ShadowSetting {
  std::string PlaceName;       // a built-in or typed name; empty for bare coordinates
  astro::Observer Site{0, 0, ObserverHeightM};  // where the stick stands
  std::vector<TCalDate> Dates;
  Real ZoneHours = 0;          // local clock minus Universal Time, hours (whole or quarter hours), for dates without a clock below
  std::vector<DayClock> Clocks;  // the legal clock of each date, in the order of Dates (a named time zone)
  std::int32_t StepMinutes = 30;
  Real StickCm = 5;            // height of the stick, centimetres
};

// The clock of a date of the setting: its entry of Clocks, else the fixed ZoneHours.
DayClock ClockOfDate(const ShadowSetting& s, const TCalDate& date);

// The local day runs from 0:00 to 24:00 of the local clock.
inline constexpr auto HoursPerLocalDay = static_cast<std::int32_t>(astro::HoursPerDay);
inline constexpr auto MinutesPerClockHour = static_cast<std::int32_t>(astro::MinutesPerHour);

// The Sun at one instant of the local clock. Angles in radians: Azimuth from south towards
// west as the driver gives it, Altitude geometric (no refraction).
struct SunAt {
  Real LocalHours = 0;  // decimal hours on the local clock from 0:00 of the date (0 ... 24)
  Real JulianDay = 0;   // the instant (UT)
  Real Azimuth = 0;
  Real Altitude = 0;
};

// The Sun from the program's ephemeris chain (the Sun, 100 m above sea level) at
// `localHours` of the local clock on `date`.
SunAt SunOnLocalClock(const ShadowSetting& s, const TCalDate& date, Real localHours);

// True when the Sun counts as up: a direction known (both angles finite) and the geometric
// altitude above MinAltitude (2.5 deg). Angles in radians.
bool SunIsUp(Real azimuth, Real altitude);
inline bool SunIsUp(const SunAt& sun) { return SunIsUp(sun.Azimuth, sun.Altitude); }

// The instant between `up` and `down` (one with the Sun up, one without, either order) at
// which the altitude crosses 2.5 deg, to well under a second.
SunAt ThresholdCrossing(const ShadowSetting& s, const TCalDate& date, SunAt up, SunAt down);

// Length of the shadow in centimetres and in stick lengths, and its direction, for a Sun
// of the given altitude and azimuth (radians, from south towards west). The shadow points
// away from the Sun.
Real ShadowRatio(Real altitude);
// Azimuth from north, clockwise through east (a compass's convention), degrees in [0, 360).
Real CompassDegrees(Real azimuthFromSouth);

// The table's rows for every date: one per interval step from 0:00 to 24:00 of the local
// clock with the Sun up.
struct TableRow {
  TCalDate Date;
  std::int32_t LocalMinutes = 0;  // minutes after 0:00 of the local clock, 0 ... 1440
  SunAt Sun;
};
std::vector<TableRow> TableRows(const ShadowSetting& s);

// The CSV text of the rows (header line first), lengths for the setting's stick.
std::string TableCsv(const ShadowSetting& s, const std::vector<TableRow>& rows);
// The header line of the CSV, without its line end.
inline constexpr const char* TableHeader =
    "date,local_time,ut,sun_azimuth_n_deg,sun_altitude_deg,shadow_length_cm,shadow_ratio,"
    "shadow_azimuth_n_deg";

}  // namespace umbro::shadow

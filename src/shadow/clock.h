// The clock a class reads: a fixed offset from Universal Time in hours and minutes, or a
// zone of the IANA time-zone database with its summer time (natively the system's zoneinfo
// files through Howard Hinnant's date/tz library; in the browser the browser's own zone data
// through Intl, shadow/browser_zones.h). Each instant's local date and clock
// reading, the clock's short name and its offset as text. No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "astro/calendar.h"
#include "math/vectors.h"
#include "shadow/limits.h"
#include "shadow/shadow_day.h"

namespace umbro::shadow {

// The fixed offsets in use on the Earth, minutes ahead of Universal Time (-12:00 ... +14:00),
// in steps of a quarter hour (Nepal's +5:45, the Chatham Islands' +12:45).
inline constexpr Range<std::int32_t> ZoneMinutesInUse{-12 * 60, 14 * 60};
inline constexpr std::int32_t ZoneMinutesStep = 15;

// A legal clock: a zone of the database when Zone names one ("Australia/Adelaide"), else
// the fixed offset.
struct Clock {
  std::int32_t OffsetMinutes = 0;  // local clock minus Universal Time, for a fixed clock
  std::string Zone;                // the database's name; empty for a fixed clock
};

// A fixed clock of `minutes` ahead of Universal Time.
inline Clock FixedClock(std::int32_t minutes) { return Clock{minutes, ""}; }

// The clock of the zone named `name`; nothing when the database does not have it.
std::optional<Clock> ZoneClock(const std::string& name);

// The clock's offset (seconds ahead of UT) and its short name ("CEST"; empty for a fixed
// clock or a zone that names it only by its numbers) at the instant `jdUT` (Julian date, UT).
DayClock ClockAt(const Clock& clock, Real jdUT);

// The clock as it stands at local noon of `date` (Gregorian): summer time switches in the
// night, so the hours of daylight of the date all read this clock.
DayClock ClockOnLocalDate(const Clock& clock, const astro::TCalDate& date);

// The clock without its summer time at the instant `jdUT`: the zone's standard offset, with
// no name (a fixed clock is its own standard clock).
DayClock StandardClockAt(const Clock& clock, Real jdUT);

// What the clock shows at an instant: the local date (the program's calendar, Julian before
// the reform of 1582), the reading in decimal hours [0, 24) and the clock in use.
struct ClockReading {
  astro::TCalDate Date;
  Real Hours = 0;
  DayClock In;
};
ClockReading ReadClock(const DayClock& in, Real jdUT);
inline ClockReading ReadClock(const Clock& clock, Real jdUT) { return ReadClock(ClockAt(clock, jdUT), jdUT); }

// "CEST, UT+2 h", "UT+5:30 h", "UT": the offset in hours, with minutes where it has them
// and seconds for a mean solar time of the past; the clock's name first when it has one,
// in the user's language ("MESZ, UT+2 h" in German).
std::string ClockText(const DayClock& clock);

// The clock's short name in the user's language ("MESZ" for CEST in German); the name as the
// database writes it where the language has no other.
std::string LocalClockName(const std::string& name);

// A zone answer read into minutes ahead of UT: whole hours ("-5"), decimal hours of quarter
// hours ("5.5", "5.75", "-3.5", "12.75"; the comma as well as the point) or hours and minutes
// ("5:30", "-3:30"). Nothing, and the rule in `why` (the user's language), for any other text
// or an offset outside -12:00 ... +14:00.
std::optional<std::int32_t> ParseZoneMinutes(const std::string& text, std::string* why = nullptr);

// The rule a zone answer follows, as the refusal states it.
std::string ZoneMinutesRule();

// "5.5", "-3.5", "5.75", "10": an offset of whole quarter hours as the zone question offers it.
std::string ZoneMinutesText(std::int32_t minutes);

}  // namespace umbro::shadow

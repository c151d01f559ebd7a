/*
 * Turns a clock, either a fixed offset or a named zone, into an offset from UT at a given instant,
 * and converts such offsets to and from text. ClockAt does the lookup: native builds ask the
 * date/tz library, Emscripten builds ask the browser, and a clock without a zone takes its fixed
 * minutes. ClockOnLocalDate calls it twice to settle on local noon, while StandardClockAt makes
 * its own lookup to leave summer time out. ReadClock and ClockText work only on the DayClock that
 * results, so they need no zone data. No state is kept between calls.
 */
#include "shadow/clock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "texts/texts.h"

#ifndef __EMSCRIPTEN__
#include <date/tz.h>

#include <chrono>
#include <stdexcept>
#else
#include "shadow/browser_zones.h"
#include "shadow/time_zone.h"
#endif

namespace umbro::shadow {

namespace {
constexpr Real SecondsPerDayReal = 86400;
constexpr std::int32_t SecondsPerMinute = 60, MinutesPerHour = 60;
constexpr Real LocalNoonHours = 12;

// The database names some zones by their offset only ("+0545"): no name of their own.
[[maybe_unused]] std::string OwnName(const std::string& abbrev) {
  return abbrev.empty() || abbrev[0] == '+' || abbrev[0] == '-' ? "" : abbrev;
}

DayClock FixedDayClock(const Clock& clock) { return DayClock{clock.OffsetMinutes * SecondsPerMinute, ""}; }

#ifndef __EMSCRIPTEN__
constexpr Real JdOfUnixEpoch = 2440587.5L;  // 1970-01-01 0 h UT

// An unknown name comes back as null instead of an exception, so callers can test it in a
// condition. The zone belongs to the library's database and must not be deleted.
const date::time_zone* ZoneOf(const std::string& name) {
  try {
    return date::locate_zone(name);
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

date::sys_info InfoAt(const date::time_zone* tz, Real jdUT) {
  // Floor, not a plain cast, because a cast would round instants before 1970 up towards zero and
  // could carry them across a switch.
  const auto seconds = static_cast<long long>(std::floor((jdUT - JdOfUnixEpoch) * SecondsPerDayReal));
  return tz->get_info(date::sys_seconds{std::chrono::seconds{seconds}});
}
#endif

// The short names that a language writes otherwise, marked for the catalogs (context
// "clock name"): Central, Western and Eastern European time and their summer times.
[[maybe_unused]] constexpr const char* TranslatedNames[] = {
    NC_("clock name", "CET"), NC_("clock name", "CEST"), NC_("clock name", "WET"),
    NC_("clock name", "WEST"), NC_("clock name", "EET"), NC_("clock name", "EEST")};

// The decimal digits of text[from, to) as a number; false when there are none, too many or
// another letter among them.
bool Digits(const std::string& text, std::size_t from, std::size_t to, std::int64_t& value) {
  // Six digits at most keep the later products with 60 and the power of ten far inside 64 bits.
  if (from >= to || to - from > 6) return false;
  value = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}
}  // namespace

std::optional<Clock> ZoneClock(const std::string& name) {
#ifndef __EMSCRIPTEN__
  if (name.empty() || ZoneOf(name) == nullptr) return std::nullopt;
  return Clock{0, name};
#else
  if (name.empty() || !IsKnownTimeZone(name)) return std::nullopt;
  return Clock{0, name};
#endif
}

DayClock ClockAt(const Clock& clock, Real jdUT) {
#ifndef __EMSCRIPTEN__
  if (const date::time_zone* tz = clock.Zone.empty() ? nullptr : ZoneOf(clock.Zone)) {
    const date::sys_info info = InfoAt(tz, jdUT);
    return DayClock{static_cast<std::int32_t>(info.offset.count()), OwnName(info.abbrev)};
  }
#else
  if (!clock.Zone.empty()) return BrowserZoneClockAt(clock.Zone, jdUT);
#endif
  return FixedDayClock(clock);
}

DayClock ClockOnLocalDate(const Clock& clock, const astro::TCalDate& date) {
  if (clock.Zone.empty()) return FixedDayClock(clock);
  // Local noon is within a day of UT noon of the date; the offset there decides it.
  const Real utNoon = astro::JulianDateUT(date, LocalNoonHours);
  const DayClock guess = ClockAt(clock, utNoon);
  // UT noon can fall on the other side of a switch from local noon, so the first offset only
  // locates local noon and the second lookup decides. With a guess of +10 h the instant asked is
  // 02:00 UT.
  return ClockAt(clock, utNoon - static_cast<Real>(guess.OffsetSeconds) / SecondsPerDayReal);
}

DayClock StandardClockAt(const Clock& clock, Real jdUT) {
#ifndef __EMSCRIPTEN__
  if (const date::time_zone* tz = clock.Zone.empty() ? nullptr : ZoneOf(clock.Zone)) {
    // The zoneinfo files flag summer time without its amount: the standard clock is the one
    // of the last period before it without the flag.
    constexpr int MostPeriodsBack = 8;
    date::sys_info info = InfoAt(tz, jdUT);
    // One second before a period's begin lies in the period before it, so each pass steps back
    // over one switch; the bound ends the search in zones that keep the flag through many periods.
    for (int i = 0; i < MostPeriodsBack && info.save != std::chrono::minutes{0}; ++i)
      info = tz->get_info(info.begin - std::chrono::seconds{1});
    if (info.save == std::chrono::minutes{0}) return DayClock{static_cast<std::int32_t>(info.offset.count()), ""};
  }
#else
  if (!clock.Zone.empty()) return DayClock{BrowserStandardOffsetAt(clock.Zone, jdUT), ""};
#endif
  return FixedDayClock(clock);
}

ClockReading ReadClock(const DayClock& in, Real jdUT) {
  // Julian days begin at noon; the added half day makes the whole part change at civil midnight.
  // For jdUT 2451545.0 and +7200 s, civil is 2451545.5833, which reads 14 h on the date beginning
  // at 2451544.5.
  const Real civil = jdUT + static_cast<Real>(in.OffsetSeconds) / SecondsPerDayReal + 0.5L;
  const Real day = std::floor(civil);
  return ClockReading{astro::CalendarDate(day - 0.5L).date, (civil - day) * 24, in};
}

std::string LocalClockName(const std::string& name) {
  return name.empty() ? name : C_("clock name", name.c_str());
}

std::string ZoneMinutesRule() {
  return _("hours from -12 to 14 in quarter hours, e.g. 1, 5.5 or 5.75");
}

std::optional<std::int32_t> ParseZoneMinutes(const std::string& raw, std::string* why) {
  auto refuse = [&]() -> std::optional<std::int32_t> {
    if (why) *why = ZoneMinutesRule();
    return std::nullopt;
  };
  std::string text;
  for (char c : raw)
    if (c != ' ') text += c;
  int sign = 1;
  std::size_t i = 0;
  // The typeset minus takes three bytes in UTF-8, hence the length compared here and the index 3
  // below.
  if (text.compare(0, 3, "\u2212") == 0) {  // the minus sign as typeset
    sign = -1;
    i = 3;
  } else if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    sign = text[0] == '-' ? -1 : 1;
    i = 1;
  }
  const std::size_t mark = text.find_first_of(".,:", i);
  std::int64_t hours = 0, minutes = 0;
  if (!Digits(text, i, mark == std::string::npos ? text.size() : mark, hours)) return refuse();
  if (mark != std::string::npos) {
    const std::string rest = text.substr(mark + 1);
    std::int64_t part = 0;
    if (!Digits(rest, 0, rest.size(), part)) return refuse();
    if (text[mark] == ':') {
      if (rest.size() != 2 || part >= MinutesPerHour) return refuse();
      minutes = part;
    } else {
      // Decimal hours: the fraction must be a whole number of minutes.
      std::int64_t scale = 1;
      for (std::size_t k = 0; k < rest.size(); ++k) scale *= 10;
      // "5.75" gives part 75 and scale 100: 4500 divides evenly into 45 minutes. "5.33" leaves a
      // remainder and is refused.
      if (part * MinutesPerHour % scale != 0) return refuse();
      minutes = part * MinutesPerHour / scale;
    }
  }
  // The sign applies to the whole sum, so "-3:30" is -210 and "-0:30" keeps its minus.
  const std::int64_t total = sign * (hours * MinutesPerHour + minutes);
  if (total % ZoneMinutesStep != 0 || total < ZoneMinutesInUse.Least || total > ZoneMinutesInUse.Most) return refuse();
  return static_cast<std::int32_t>(total);
}

std::string ZoneMinutesText(std::int32_t minutes) {
  constexpr const char* Quarters[] = {"", ".25", ".5", ".75"};
  const std::int32_t a = std::abs(minutes);
  // For 345 minutes this gives 5 and quarter index 45 / 15 = 3, so "5.75". The sign is written
  // apart because -30 has zero whole hours and would lose it.
  return (minutes < 0 ? "-" : "") + std::to_string(a / MinutesPerHour) +
         Quarters[a % MinutesPerHour / ZoneMinutesStep % 4];
}

namespace {
constexpr int ClockSecondsPerHour = 3600, ClockSecondsPerMinute = 60;
}  // namespace

std::string ClockText(const DayClock& clock) {
  const std::string prefix = clock.Name.empty() ? "" : LocalClockName(clock.Name) + ", ";
  if (clock.OffsetSeconds == 0) return prefix + "UT";
  const int a = std::abs(clock.OffsetSeconds);
  const int h = a / ClockSecondsPerHour, m = a % ClockSecondsPerHour / ClockSecondsPerMinute, s = a % ClockSecondsPerMinute;
  char text[32];
  // Seconds are tested first so that an offset such as 3605 s keeps its zero minutes, "1:00:05".
  if (s != 0) {
    std::snprintf(text, sizeof text, "%d:%02d:%02d", h, m, s);
  } else if (m != 0) {
    std::snprintf(text, sizeof text, "%d:%02d", h, m);
  } else {
    std::snprintf(text, sizeof text, "%d", h);
  }
  return prefix + "UT" + (clock.OffsetSeconds > 0 ? "+" : "\u2212") + text + " h";
}

}  // namespace umbro::shadow

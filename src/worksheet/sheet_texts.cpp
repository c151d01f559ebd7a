/*
 * Turns dates, clocks, angles and Sun events into the finished strings that the page layout puts
 * into its boxes. The functions share no state: each builds its text from its arguments.
 * ClocksText, DatesText and SunDaysText get a date's clock from ClockOfDate, so the header's clock
 * list, the notes and the Sun's times agree. DatesText also reads the laid-out curves, so it has
 * to run after their runs are clipped.
 */
#include "worksheet/sheet_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/events.h"
#include "shadow/clock.h"
#include "shadow/day_texts.h"
#include "texts/texts.h"

namespace umbro::worksheet {

using astro::DateTextOf;
using astro::TCalDate;
using math::Real;
using math::TPolar;
using shadow::ClockOfDate;
using shadow::ClockText;
using shadow::DayClock;
using shadow::LocalClockName;
using shadow::MinAltitude;
using shadow::ShadowRatio;
using shadow::ShadowSetting;
namespace {

// Letters of the place's name the header shows: with the coordinates and the zone, one line
// of a letter-sized page at the header's 10 pt.
constexpr std::size_t MostPlaceLetters = 40;
// N_ only marks the names for translation; DateLabelText looks each one up with _() when it is
// used.
constexpr const char* MonthNames[] = {N_("Jan"), N_("Feb"), N_("Mar"), N_("Apr"), N_("May"), N_("Jun"),
                                      N_("Jul"), N_("Aug"), N_("Sep"), N_("Oct"), N_("Nov"), N_("Dec")};

// Compares clocks by their text with the first date's, so `s.Dates` must not be empty; the first
// date itself gets no note.
std::string OtherClockNote(const ShadowSetting& s, const TCalDate& d) {
  const DayClock clock = ClockOfDate(s, d);
  if (ClockText(clock) == ClockText(ClockOfDate(s, s.Dates.front()))) return "";
  return " (" + (clock.Name.empty() ? ClockText(clock) : LocalClockName(clock.Name)) + ")";
}

std::string LocalMinuteText(Real jdUT, const astro::LocalDay& day) {
  // Rounding can reach the next midnight: 1439.6 minutes would round to 1440 and read 24:00, so
  // the clamp holds it at 23:59.
  const long minute = std::clamp(std::lround(static_cast<double>((jdUT - day.StartJdUT) * astro::MinutesPerDay)), 0L,
                                 static_cast<long>(astro::MinutesPerDay) - 1);
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld", minute / 60, minute % 60);
  return text;
}

}  // namespace

std::string DateLabelText(const TCalDate& d) {
  // Months count from 1, so June (6) reads index 5.
  return std::to_string(d.Day) + " " + _(MonthNames[(d.Month - 1) % 12]);
}

std::string HourLabelText(std::int32_t hour) { return std::to_string(hour) + "h"; }

std::string CoordinatesText(const TPolar& place) {
  char text[64];
  const double lat = static_cast<double>(place.Lat * math::RadToDeg);
  const double lon = static_cast<double>(place.Lon * math::RadToDeg);
  // The letter carries the sign and the number is absolute: -33.87 becomes 33.87 with S. Zero
  // counts as N and E.
  std::snprintf(text, sizeof text, "%.2f\u00B0 %s, %.2f\u00B0 %s", std::fabs(lat), lat >= 0 ? _("N") : _("S"),
                std::fabs(lon), lon >= 0 ? _("E") : _("W"));
  return texts::LocalDecimals(text);
}





std::string ClocksText(const ShadowSetting& s) {
  std::vector<std::string> clocks;
  for (const TCalDate& d : s.Dates) {
    const std::string clock = ClockText(ClockOfDate(s, d));
    // A linear search instead of a sorted set keeps the clocks in the order of the dates.
    if (std::find(clocks.begin(), clocks.end(), clock) == clocks.end()) clocks.push_back(clock);
  }
  std::string text;
  for (const std::string& clock : clocks) text += (text.empty() ? "" : "; ") + clock;
  return text;
}





std::string StickText(Real cm) {
  char text[32];
  // Four significant digits without trailing zeros: 5 gives "5 cm", 12.3456 gives "12.35 cm".
  std::snprintf(text, sizeof text, "%.4g cm", static_cast<double>(cm));
  return texts::LocalDecimals(text);
}





std::string DatesText(const ShadowSetting& s, const std::vector<DayCurve>& curves) {
  std::string all, beyond, down;
  const auto add = [](std::string& list, const TCalDate& d) { list += (list.empty() ? "" : ", ") + DateTextOf(d); };
  for (const DayCurve& c : curves) {
    add(all, c.Date);
    all += OtherClockNote(s, c.Date);
    // SunUp is tested first because a day without Sun has no runs either and would otherwise be
    // listed as off the page.
    if (!c.SunUp) {
      add(down, c.Date);
    } else if (c.Runs.empty()) {
      add(beyond, c.Date);
    }
  }
  std::string text = (curves.size() > 1 ? _("Dates: ") : _("Date: ")) + all + ".";
  if (!beyond.empty()) text += _(" Shadow off the page (take a shorter stick): ") + beyond + ".";
  if (!down.empty()) {
    char threshold[16];
    std::snprintf(threshold, sizeof threshold, "%.1f\u00B0", static_cast<double>(MinAltitude * math::RadToDeg));
    text += std::string(_(" Sun below ")) + texts::LocalDecimals(threshold) + _(" all day: ") + down + ".";
  }
  return text;
}







std::string SunDaysText(const ShadowSetting& s) {
  std::string text;
  for (const TCalDate& date : s.Dates) {
    // The day of the date's own clock, as its hour marks and table read it.
    constexpr Real SecondsPerHour = 3600;
    // The cast comes before the division to keep part hours: 19800 s gives 5.5 h.
    const astro::LocalDay day = astro::LocalDayOf(date, static_cast<Real>(ClockOfDate(s, date).OffsetSeconds) / SecondsPerHour);
    const astro::SunDay sun = astro::SunEvents(s.Site, day);
    const astro::Crossings& h = sun.Day.Horizon;
    std::string line = DateTextOf(date) + ":";
    const auto events = [&](const char* what, const std::vector<Real>& at) {
      for (Real t : at) line += std::string(" ") + _(what) + " " + LocalMinuteText(t, day) + ",";
    };
    if (h.Otherwise == astro::NoCrossing::AlwaysAbove) line += std::string(" ") + _("polar day") + ",";
    if (h.Otherwise == astro::NoCrossing::AlwaysBelow) line += std::string(" ") + _("polar night") + ",";
    events(N_("sunrise"), h.Rises);
    for (const astro::Transit& noon : sun.Day.Transits) {
      line += std::string(" ") + _("true noon") + " " + LocalMinuteText(noon.JdUT, day);
      // Tests the horizon, not MinAltitude, so a noon too low for a curve still gets its shadow
      // length.
      if (noon.Altitude > 0) line += std::string(" (") + _("shadow") + " " + StickText(s.StickCm * ShadowRatio(noon.Altitude)) + ")";
      line += ",";
    }
    events(N_("sunset"), h.Sets);
    // Each entry ends in a comma; the last one becomes the full stop.
    line.back() = '.';
    text += (text.empty() ? "" : "  ") + line;
  }
  return text;
}



std::string ShortPlaceName(const std::string& name) {
  std::size_t letters = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so only a letter's first byte counts. The
    // cut falls before the first byte of letter 41 and never splits a letter.
    const bool startsLetter = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
    if (startsLetter && ++letters > MostPlaceLetters) return name.substr(0, i) + "\u2026";
  }
  return name;
}

}  // namespace umbro::worksheet

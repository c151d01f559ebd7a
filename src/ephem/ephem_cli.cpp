// umbrograf-ephem: a command-line ephemeris on the program's own driver, for teachers'
// tables and for checking the library from outside.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "astro/time_scales.h"
#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "astro/events.h"
#include "astro/series_spans.h"
#include "console/finished_file.h"
#include "ephem/ephem_arguments.h"
#include "shadow/clock.h"
#include "texts/language_choice.h"
#include "texts/texts.h"

namespace {

using umbro::astro::Real;
using umbro::astro::SecondsPerDay;
constexpr auto WholeSecondsPerDay = static_cast<long long>(SecondsPerDay);
using umbro::astro::TCalDate;
using umbro::math::RadToDeg;


// printf to standard output, every write checked: false once a write has failed (the run
// then stops; the cause is told at the end).
[[gnu::format(printf, 1, 2)]] bool Print(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  std::string text(static_cast<std::size_t>(std::max(0, std::vsnprintf(nullptr, 0, format, args))), '\0');
  va_end(args);
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return umbro::console::WriteStandardOutput(text);
}

bool PrintLine(const std::string& line) { return umbro::console::WriteStandardOutput(line + "\n"); }

// The progress of a long run on standard error, as --render of the desktop program shows its
// own: nothing for the first two seconds, then a line redrawn in place on a terminal, or a
// line every ten seconds into a file. UMBRO_PROGRESS_QUIET_MS shortens the first two
// seconds (the tests set it to 0, so that the line shows on any machine however fast).
class RunProgress {
 public:
  RunProgress(long total, const char* unit)
      : total_(total), unit_(unit), terminal_(isatty(STDERR_FILENO) == 1), quiet_(QuietTime()) {}
  ~RunProgress() {
    if (shown_ && terminal_) std::fputs("\n", stderr);
  }
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  void Show(long done) {
    const Clock::time_point now = Clock::now();
    if (now - start_ < quiet_ || (shown_ && now - lastShown_ < (terminal_ ? RedrawTime : LineTime))) return;
    lastShown_ = now;
    shown_ = true;
    const long seconds = std::chrono::duration_cast<std::chrono::seconds>(now - start_).count();
    std::fprintf(stderr, "%sumbrograf-ephem: %ld%% (%ld%s%ld %s, %ld s)%s", terminal_ ? "\r" : "", done * 100 / total_, done,
                 _(" of "), total_, _(unit_), seconds, terminal_ ? "" : "\n");
    std::fflush(stderr);
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds LineTime{10};
  static std::chrono::milliseconds QuietTime() {
    const char* text = std::getenv("UMBRO_PROGRESS_QUIET_MS");
    char* end = nullptr;
    const long ms = text ? std::strtol(text, &end, 10) : -1;
    return text && *text && *end == '\0' && ms >= 0 && ms <= 2000 ? std::chrono::milliseconds(ms)
                                                                    : std::chrono::milliseconds(2000);
  }
  static constexpr std::chrono::milliseconds RedrawTime{200};
  long total_;
  const char* unit_;
  bool terminal_;
  std::chrono::milliseconds quiet_;
  bool shown_ = false;
  Clock::time_point start_ = Clock::now(), lastShown_;
};

bool PrintHeader(bool csv) {
  if (csv) {
    return PrintLine(
        "date,ut,body,t_centuries,delta_t_s,series_lon_deg,series_lat_deg,series_dist_au,"
        "ecl_lon_deg,ecl_lat_deg,distance_au,ra_deg,dec_deg,ra_date_deg,dec_date_deg,"
        "azimuth_deg,altitude_deg,topo_distance_au");
  }
  return Print("%-11s %5s  %-7s %6s %11s %10s %13s %11s %10s %11s %10s %13s\n", "date", "UT",
                "body", "ΔT/s", "ecl.lon", "ecl.lat", "distance/AU", "RA", "dec", "azimuth",
                "altitude", "topo.dist/AU");
}

// The row's instant as its label, date and clock: hh:mm, or hh:mm:ss for a table whose
// instants have seconds (the date is that of the rounded clock).
struct RowLabel {
  std::string date, clock;
};
RowLabel LabelOf(Real jd, bool seconds) {
  char buf[32];
  if (seconds) {
    const umbro::astro::UTSecond s = umbro::astro::RoundToSecondUT(jd);
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s.Hours, s.Minutes, s.Seconds);
    return {umbro::astro::DateTextOf(s.Date), buf};
  }
  const umbro::astro::UTMinute m = umbro::astro::RoundToMinuteUT(jd);
  std::snprintf(buf, sizeof buf, "%02d:%02d", m.Hours, m.Minutes);
  return {umbro::astro::DateTextOf(m.Date), buf};
}

bool PrintRow(bool csv, const RowLabel& label, umbro::astro::Body body, const umbro::astro::TopoResult& r) {
  const double d = static_cast<double>(RadToDeg);
  auto deg = [d](Real a) { return static_cast<double>(a) * d; };
  if (csv) {
    return Print("%s,%s,%s,%.12f,%.3f,%.6f,%.6f,%.9f,%.6f,%.6f,%.9f,%.6f,%.6f,%.6f,%.6f,"
                "%.6f,%.6f,%.9f\n",
                label.date.c_str(), label.clock.c_str(), umbro::astro::BodyNames[body],
                static_cast<double>(r.T), static_cast<double>(r.DeltaT), deg(r.SeriesLon),
                deg(r.SeriesLat), static_cast<double>(r.SeriesDist), deg(r.EclPolar.Lon),
                deg(r.EclPolar.Lat), static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon),
                deg(r.EquPolar.Lat), deg(r.EquOfDate.Lon), deg(r.EquOfDate.Lat),
                deg(r.HorPolar.Lon), deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R));
  }
  return Print(
        "%-11s %5s  %-7s %6.1f %10.4f° %9.4f° %13.9f %10.4f° %9.4f° %10.4f° %9.4f° "
        "%13.9f\n",
        label.date.c_str(), label.clock.c_str(), umbro::astro::BodyNames[body],
        static_cast<double>(r.DeltaT), deg(r.EclPolar.Lon), deg(r.EclPolar.Lat),
        static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon), deg(r.EquPolar.Lat),
        deg(r.HorPolar.Lon), deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R));
}

// ---- Events: rise, transit and set by the local clock, seasons, the Moon's phases ----------

// YYYY-MM-DD HH:MM:SS of a Julian date, rounded to the second.
std::string SecondText(Real jd) {
  const Real civil = jd + 0.5L;
  Real day = std::floor(civil);
  long long second = std::llround((civil - day) * SecondsPerDay);
  if (second >= WholeSecondsPerDay) {
    second -= WholeSecondsPerDay;
    day += 1;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, " %02lld:%02lld:%02lld", second / 3600, second / 60 % 60,
                second % 60);
  return umbro::astro::DateTextOf(umbro::astro::CalendarDate(day - 0.5L).date) + buf;
}

// HH:MM:SS of the local clock of an instant inside a local day; an instant in the last half
// second of the day is shown as 23:59:59, not as the next day's 00:00:00.
std::string LocalClockText(Real jdUT, const umbro::astro::LocalDay& day) {
  long long second = std::llround((jdUT - day.StartJdUT) * SecondsPerDay);
  second = std::clamp(second, 0LL, WholeSecondsPerDay - 1);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", second / 3600, second / 60 % 60,
                second % 60);
  return buf;
}

// A clock's offset as ISO 8601 writes it ("+10:30", "-03:30"), for the CSV.
std::string ClockCsv(const umbro::shadow::DayClock& in) {
  const int a = std::abs(in.OffsetSeconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", in.OffsetSeconds < 0 ? '-' : '+', a / 3600, a / 60 % 60);
  return buf;
}

// A clock after a local reading: its name in the user's language ("MESZ"), or its offset
// from UT where it has none ("UT+5:30 h").
std::string ClockLabel(const umbro::shadow::DayClock& in) {
  return in.Name.empty() ? umbro::shadow::ClockText(in) : umbro::shadow::LocalClockName(in.Name);
}

// The cell of one kind of event: its instants joined by '/', or what the day holds instead.
std::string EventCell(const std::vector<Real>& instants, const umbro::astro::Crossings& c,
                      const umbro::astro::LocalDay& day, const char* above, const char* below) {
  if (c.Otherwise == umbro::astro::NoCrossing::AlwaysAbove) return above;
  if (c.Otherwise == umbro::astro::NoCrossing::AlwaysBelow) return below;
  if (instants.empty()) return N_("none");
  std::string text;
  for (Real t : instants) text += (text.empty() ? "" : "/") + LocalClockText(t, day);
  return text;
}

std::string TransitCell(const std::vector<umbro::astro::Transit>& transits,
                        const umbro::astro::LocalDay& day) {
  std::vector<Real> instants;
  for (const auto& t : transits) instants.push_back(t.JdUT);
  return EventCell(instants, {}, day, "", "");
}

std::string TransitAltitudeCell(const std::vector<umbro::astro::Transit>& transits) {
  if (transits.empty()) return N_("none");
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(transits.front().Altitude * RadToDeg));
  return buf;
}

std::string HoursCell(Real hours) {
  const long long seconds = std::llround(hours * 3600);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return buf;
}

std::string EquationOfTimeCell(Real minutes) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%+.2f", static_cast<double>(minutes));
  return buf;
}

// The cells of a body's rise, transit and set, or words for a body outside its series span.
std::vector<std::string> BodyCells(umbro::astro::Body body, const umbro::astro::Observer& observer,
                                   const umbro::astro::LocalDay& day) {
  const Real middle = (day.StartJdUT + day.EndJdUT) / 2;
  if (!umbro::astro::WithinSeriesSpan(body, umbro::astro::InstantFromUT(middle).JdTT))
    return {N_("beyond series span"), N_("beyond series span"), N_("beyond series span")};
  const umbro::astro::BodyDay d = umbro::astro::BodyEvents(body, observer, day);
  return {EventCell(d.Horizon.Rises, d.Horizon, day, N_("up all day"), N_("down all day")),
          TransitCell(d.Transits, day),
          EventCell(d.Horizon.Sets, d.Horizon, day, N_("up all day"), N_("down all day"))};
}

// The context of the column names in the catalog: "date" the column, not the word in a text.
constexpr const char* EventColumn = "events column";

std::vector<std::string> EventColumns(umbro::astro::Body body, bool zoneClock) {
  std::vector<std::string> names = {NC_("events column", "date")};
  // A time zone's clock changes with summer time: each day says which it reads.
  if (zoneClock) names.push_back(NC_("events column", "clock"));
  names.insert(names.end(), {NC_("events column", "sunrise"), NC_("events column", "noon"),
      NC_("events column", "noon_altitude_deg"), NC_("events column", "sunset"),
      NC_("events column", "day_length"), NC_("events column", "civil_dawn"),
      NC_("events column", "civil_dusk"), NC_("events column", "nautical_dawn"),
      NC_("events column", "nautical_dusk"), NC_("events column", "astronomical_dawn"),
      NC_("events column", "astronomical_dusk"), NC_("events column", "equation_of_time_min"),
      NC_("events column", "moonrise"), NC_("events column", "moon_transit"), NC_("events column", "moonset")});
  if (body != umbro::astro::Sun && body != umbro::astro::Moon) {
    const std::string b = umbro::astro::BodyNames[body];
    for (const char* what : {"_rise", "_transit", "_set"}) names.push_back(b + what);
  }
  return names;
}

std::vector<std::string> EventRow(const TCalDate& date, const umbro::ephem::EphemRequest& r) {
  using umbro::astro::SunDay;
  const umbro::astro::Body body = r.body;
  const umbro::astro::Observer& observer = r.observer;
  const umbro::astro::LocalDay day = umbro::astro::LocalDayOf(date, r.ZoneHoursOn(date));
  const SunDay s = umbro::astro::SunEvents(observer, day);
  const auto& h = s.Day.Horizon;
  std::vector<std::string> row = {
      umbro::astro::DateTextOf(date),
      EventCell(h.Rises, h, day, N_("polar day"), N_("polar night")),
      TransitCell(s.Day.Transits, day),
      TransitAltitudeCell(s.Day.Transits),
      EventCell(h.Sets, h, day, N_("polar day"), N_("polar night")),
      HoursCell(h.HoursAbove),
      EventCell(s.Civil.Rises, s.Civil, day, N_("all night"), N_("no twilight")),
      EventCell(s.Civil.Sets, s.Civil, day, N_("all night"), N_("no twilight")),
      EventCell(s.Nautical.Rises, s.Nautical, day, N_("all night"), N_("no twilight")),
      EventCell(s.Nautical.Sets, s.Nautical, day, N_("all night"), N_("no twilight")),
      EventCell(s.Astronomical.Rises, s.Astronomical, day, N_("all night"), N_("no twilight")),
      EventCell(s.Astronomical.Sets, s.Astronomical, day, N_("all night"), N_("no twilight")),
      EquationOfTimeCell(s.EquationOfTimeMinutes)};
  if (!r.clock.Zone.empty()) {
    const Real middle = (day.StartJdUT + day.EndJdUT) / 2;
    row.insert(row.begin() + 1, r.csv ? ClockCsv(r.ClockAt(middle)) : umbro::shadow::ClockText(r.ClockAt(middle)));
  }
  for (const std::string& cell : BodyCells(umbro::astro::Moon, observer, day)) row.push_back(cell);
  if (body != umbro::astro::Sun && body != umbro::astro::Moon)
    for (const std::string& cell : BodyCells(body, observer, day)) row.push_back(cell);
  return row;
}

// The letters of a UTF-8 text: its code points.
std::size_t Letters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `text` after `lead`, filled with blanks to `width` letters (UTF-8: a letter is one code point).
std::string PaddedText(const std::string& text, std::size_t width, const char* lead) {
  const std::size_t letters = Letters(text);
  return lead + text + std::string(letters < width ? width - letters : 0, ' ');
}

// One line of the events table; `context` is the catalog's context of the cells' words (the
// column names), or null.
bool PrintCells(const std::vector<std::string>& cells, bool csv, const char* context = nullptr) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (csv) {
      line += (i ? "," : "") + cells[i];
    } else {
      // The text form in the user's language; the CSV keeps its words as written (machines
      // read them). Times and numbers have no catalog entry and stay as they are.
      const char* word = cells[i].c_str();
      line += PaddedText(context ? C_(context, word) : _(word), i ? 19 : 11, i ? " " : "");
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return PrintLine(line);
}

int PrintEvents(const umbro::ephem::EphemRequest& r) {
  bool written = PrintCells(EventColumns(r.body, !r.clock.Zone.empty()), r.csv, EventColumn);
  const Real firstDay = umbro::astro::JulianDateUT(r.date, 0);
  RunProgress progress(r.days, N_("days"));
  for (int i = 0; written && i < r.days; ++i) {
    progress.Show(i);
    const TCalDate date = umbro::astro::CalendarDateUT(firstDay + i).date;
    written = PrintCells(EventRow(date, r), r.csv);
  }
  return 0;
}

// The names' column of the seasons and phases, a blank after it: 17 letters, or the longest
// name in the user's language.
constexpr std::size_t NameColumnLetters = 17;
std::size_t NameWidth(const char* const (&names)[4]) {
  std::size_t width = 0;
  for (const char* name : names) width = std::max(width, Letters(_(name)));
  return std::max(width, NameColumnLetters);
}

// One event on UT, on the local clock where one is asked for, and on TT.
bool PrintInstant(const char* what, std::size_t width, const umbro::astro::TInstant& when,
                  const umbro::ephem::EphemRequest& r) {
  const std::string ut = SecondText(when.JdUT), tt = SecondText(when.JdTT);
  std::string local, clock;
  if (r.localClock) {
    const umbro::shadow::DayClock in = r.ClockAt(when.JdUT);
    local = SecondText(when.JdUT + static_cast<Real>(in.OffsetSeconds) / SecondsPerDay);
    clock = r.csv ? ClockCsv(in) : ClockLabel(in);
  }
  if (r.csv) {
    const std::string localCells = r.localClock ? local + "," + clock + "," : "";
    return Print("%s,%s,%s%s,%.1f\n", what, ut.c_str(), localCells.c_str(), tt.c_str(), static_cast<double>(when.DeltaT));
  }
  const std::string localText = r.localClock ? local + " " + clock + "   " : "";
  return Print("%s %s UT   %s%s TT   ΔT %.1f s\n", PaddedText(_(what), width, "").c_str(), ut.c_str(),
               localText.c_str(), tt.c_str(), static_cast<double>(when.DeltaT));
}

// The CSV's header line of the seasons ("event") or the phases ("phase").
std::string CsvHead(const char* what, bool local) {
  return std::string(what) + (local ? ",ut,local,clock,tt,delta_t_s" : ",ut,tt,delta_t_s");
}

int PrintSeasons(const umbro::ephem::EphemRequest& r) {
  static constexpr const char* Names[] = {N_("march equinox"), N_("june solstice"), N_("september equinox"),
                                          N_("december solstice")};
  if (r.csv && !PrintLine(CsvHead("event", r.localClock))) return 0;
  const std::size_t width = NameWidth(Names);
  for (const umbro::astro::Season& s : umbro::astro::SeasonsOf(r.seasonsYear))
    if (!PrintInstant(Names[s.Which], width, s.When, r)) break;
  return 0;
}

int PrintPhases(const umbro::ephem::EphemRequest& r) {
  static constexpr const char* Names[] = {N_("new moon"), N_("first quarter"), N_("full moon"), N_("last quarter")};
  if (r.csv && !PrintLine(CsvHead("phase", r.localClock))) return 0;
  const std::size_t width = NameWidth(Names);
  for (const umbro::astro::MoonPhase& p : umbro::astro::MoonPhasesBetween(r.phasesFrom, r.phasesTo))
    if (!PrintInstant(Names[p.Which], width, p.When, r)) break;
  return 0;
}

// The run's mode written to standard output; its status when every write went out.
int Run(const umbro::ephem::EphemRequest& r) {
  switch (r.mode) {
    case umbro::ephem::EphemRequest::Mode::Phases: return PrintPhases(r);
    case umbro::ephem::EphemRequest::Mode::Seasons: return PrintSeasons(r);
    case umbro::ephem::EphemRequest::Mode::Events: return PrintEvents(r);
    case umbro::ephem::EphemRequest::Mode::Table: break;
  }
  bool written = PrintHeader(r.csv);
  RunProgress progress(r.count, N_("rows"));
  for (int i = 0; written && i < r.count; ++i) {
    progress.Show(i);
    const Real jd = r.At(i);
    const auto topo = umbro::astro::TopoEphemeris(umbro::astro::InstantFromUT(jd), r.observer, r.body, r.chain);
    written = PrintRow(r.csv, LabelOf(jd, r.seconds), r.body, topo);
  }
  return 0;
}

// A write to standard output that failed (a full disk, /dev/full) ends the run with this.
constexpr int UnwrittenOutputStatus = 2;

}  // namespace

int main(int argc, char** argv) {
  umbro::texts::SetLanguage(umbro::texts::LanguageFromEnvironment(std::getenv));
  if (const std::string chosen = umbro::texts::LanguageFromArguments(argc, argv); !chosen.empty()) {
    umbro::texts::SetLanguage(chosen);
  }
  const umbro::ephem::EphemArguments arguments = umbro::ephem::ReadEphemArguments(argc, argv);
  if (arguments.outcome == umbro::ephem::EphemArguments::Outcome::Refused) {
    std::cerr << "umbrograf-ephem: " << arguments.message << "\n";
    return arguments.status;
  }
  int status = arguments.status;
  if (arguments.outcome == umbro::ephem::EphemArguments::Outcome::Done) umbro::console::WriteStandardOutput(arguments.message);
  else status = Run(arguments.request);
  const umbro::console::FileOutcome closed = umbro::console::CloseStandardOutput();
  if (closed.Written()) return status;
  std::cerr << "umbrograf-ephem: " << _("cannot write the standard output: ") << closed.cause << "\n";
  return UnwrittenOutputStatus;
}

// umbrograf-ephem: a command-line ephemeris on the program's own driver, for teachers'
// tables and for checking the library from outside.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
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

// ---- Notes: a position, event, season or phase computed outside its body's 30" span --------

// The worst error (arcseconds) measured for the century of an instant (UT) when it lies
// outside the body's series span; negative inside it.
Real BeyondSpanError(umbro::astro::Body body, Real jdUT) {
  const Real jdTT = umbro::astro::InstantFromUT(jdUT).JdTT;
  return umbro::astro::WithinSeriesSpan(body, jdTT) ? -1 : umbro::astro::SeriesErrorArcsec(body, jdTT);
}

// The largest error of each body met outside its span in one run, for the footnotes.
class BeyondSpanNotes {
 public:
  // The body's error at an instant (UT) outside its span, remembered for the footnotes;
  // negative inside the span.
  Real Note(umbro::astro::Body body, Real jdUT) {
    const Real error = BeyondSpanError(body, jdUT);
    Real& worst = worst_[static_cast<std::size_t>(body)];
    worst = std::max(worst, error);
    return error;
  }
  // The footnotes of the text form, one line per body met outside its span; with a rate
  // (arcseconds per second of time) also the error of the instants it makes.
  bool Print(Real rate = 0) const {
    for (int b = 0; b < umbro::astro::BodyCount; ++b) {
      if (worst_[static_cast<std::size_t>(b)] <= 0) continue;
      const umbro::astro::TSeriesSpan& span = umbro::astro::SeriesSpans[static_cast<std::size_t>(b)];
      const std::string line = std::string(BeyondSpanMark) + " " + umbro::astro::BodyNames[b] +
                               _(": beyond its series' 30\" span (the years ") + std::to_string(span.FirstYear) +
                               ".." + std::to_string(span.LastYear) + _(" of TT); measured against DE431 in these "
                               "centuries its error reaches ") +
                               std::to_string(std::llround(worst_[static_cast<std::size_t>(b)])) + "\"";
      const std::string instants =
          rate > 0 ? _(", some ") + std::to_string(std::llround(worst_[static_cast<std::size_t>(b)] / rate)) +
                         _(" s of time in these instants")
                   : std::string();
      if (!PrintLine(line + instants)) return false;
    }
    return true;
  }
  static constexpr const char* BeyondSpanMark = "*";

 private:
  std::array<Real, umbro::astro::BodyCount> worst_{};
};

// The CSV cell of the note: the error in arcseconds outside the span, empty inside it.
std::string BeyondSpanCell(Real error) {
  return error < 0 ? std::string() : std::to_string(std::llround(error));
}

// The text form's mark after a row outside the span, nothing inside it.
std::string BeyondSpanRowMark(Real error) {
  return error < 0 ? std::string() : std::string(" ") + BeyondSpanNotes::BeyondSpanMark;
}

// The letters of a UTF-8 text: its code points.
std::size_t Letters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `text` after `lead`, filled with blanks to `width` letters.
std::string PaddedText(const std::string& text, std::size_t width, const char* lead) {
  const std::size_t letters = Letters(text);
  return lead + text + std::string(letters < width ? width - letters : 0, ' ');
}

// A body's name as the text form shows it: in the user's language (the CSV and --body keep
// the names as written).
std::string BodyText(umbro::astro::Body body) {
  static constexpr const char* Names[] = {NC_("body", "moon"),    NC_("body", "mercury"), NC_("body", "venus"),
                                          NC_("body", "sun"),     NC_("body", "mars"),    NC_("body", "jupiter"),
                                          NC_("body", "saturn"),  NC_("body", "uranus"),  NC_("body", "neptune"),
                                          NC_("body", "pluto")};
  // The names as the library writes them, marked here for the catalog.
  static_assert(std::size(Names) == umbro::astro::BodyCount && [] {
    for (std::size_t i = 0; i < std::size(Names); ++i)
      if (std::string_view(Names[i]) != umbro::astro::BodyNames[i]) return false;
    return true;
  }());
  return C_("body", Names[body]);
}

bool PrintHeader(bool csv) {
  if (csv) {
    return PrintLine(
        "date,ut,body,t_centuries,delta_t_s,series_lon_deg,series_lat_deg,series_dist_au,"
        "ecl_lon_deg,ecl_lat_deg,distance_au,ra_deg,dec_deg,ra_date_deg,dec_date_deg,"
        "azimuth_deg,altitude_deg,topo_distance_au,beyond_span_error_arcsec");
  }
  // The text form's column names in the user's language, each as wide as the column below it
  // (letters counted, not bytes): the date and the body to the left, the numbers to the right.
  struct Column {
    const char* name;
    int width;  // negative: the name to the left
  };
  static const Column columns[] = {
      {NC_("table column", "date"), -11}, {NC_("table column", "UT"), 5}, {NC_("table column", "body"), -8},
      {nullptr, 6},  // delta T: a symbol in every language
      {NC_("table column", "ecl.lon"), 11}, {NC_("table column", "ecl.lat"), 10},
      {NC_("table column", "distance/AU"), 13}, {NC_("table column", "RA"), 11}, {NC_("table column", "dec"), 10},
      {NC_("table column", "azimuth"), 11}, {NC_("table column", "altitude"), 10},
      {NC_("table column", "topo.dist/AU"), 13}};
  std::string line;
  for (const Column& c : columns) {
    const std::string name = c.name ? C_("table column", c.name) : "ΔT/s";
    const std::size_t width = static_cast<std::size_t>(std::abs(c.width)), letters = Letters(name);
    const std::string fill(letters < width ? width - letters : 0, ' ');
    line += (line.empty() ? "" : " ") + (c.width < 0 ? name + fill : fill + name);
  }
  return PrintLine(line);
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

// One row; beyondError: the note's error outside the body's span (negative inside it).
bool PrintRow(bool csv, const RowLabel& label, umbro::astro::Body body, const umbro::astro::TopoResult& r,
              Real beyondError) {
  const double d = static_cast<double>(RadToDeg);
  auto deg = [d](Real a) { return static_cast<double>(a) * d; };
  if (csv) {
    return Print("%s,%s,%s,%.12f,%.3f,%.6f,%.6f,%.9f,%.6f,%.6f,%.9f,%.6f,%.6f,%.6f,%.6f,"
                "%.6f,%.6f,%.9f,%s\n",
                label.date.c_str(), label.clock.c_str(), umbro::astro::BodyNames[body],
                static_cast<double>(r.T), static_cast<double>(r.DeltaT), deg(r.SeriesLon),
                deg(r.SeriesLat), static_cast<double>(r.SeriesDist), deg(r.EclPolar.Lon),
                deg(r.EclPolar.Lat), static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon),
                deg(r.EquPolar.Lat), deg(r.EquOfDate.Lon), deg(r.EquOfDate.Lat),
                deg(r.HorPolar.Lon), deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R),
                BeyondSpanCell(beyondError).c_str());
  }
  return Print(
        "%-11s %5s%s %6.1f %10.4f° %9.4f° %13.9f %10.4f° %9.4f° %10.4f° %9.4f° "
        "%13.9f%s\n",
        label.date.c_str(), label.clock.c_str(), PaddedText(BodyText(body), 8, " ").c_str(),
        static_cast<double>(r.DeltaT), deg(r.EclPolar.Lon), deg(r.EclPolar.Lat),
        static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon), deg(r.EquPolar.Lat),
        deg(r.HorPolar.Lon), deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R),
        BeyondSpanRowMark(beyondError).c_str());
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

// The cells of a body's rise, transit and set.
std::vector<std::string> BodyCells(umbro::astro::Body body, const umbro::astro::Observer& observer,
                                   const umbro::astro::LocalDay& day) {
  const umbro::astro::BodyDay d = umbro::astro::BodyEvents(body, observer, day);
  return {EventCell(d.Horizon.Rises, d.Horizon, day, N_("up all day"), N_("down all day")),
          TransitCell(d.Transits, day),
          EventCell(d.Horizon.Sets, d.Horizon, day, N_("up all day"), N_("down all day"))};
}

// The context of the column names in the catalog: "date" the column, not the word in a text.
constexpr const char* EventColumn = "events column";

// The events' column names: as written for the CSV (machines read them), in the user's
// language for the text form; a time zone's clock changes with summer time, so with one each
// day says which it reads.
std::vector<std::string> EventColumns(umbro::astro::Body body, bool zoneClock, bool csv) {
  std::vector<std::string> names = {NC_("events column", "date")};
  if (zoneClock) names.push_back(NC_("events column", "clock"));
  names.insert(names.end(), {NC_("events column", "sunrise"), NC_("events column", "noon"),
      NC_("events column", "noon_altitude_deg"), NC_("events column", "sunset"),
      NC_("events column", "day_length"), NC_("events column", "civil_dawn"),
      NC_("events column", "civil_dusk"), NC_("events column", "nautical_dawn"),
      NC_("events column", "nautical_dusk"), NC_("events column", "astronomical_dawn"),
      NC_("events column", "astronomical_dusk"), NC_("events column", "equation_of_time_min"),
      NC_("events column", "moonrise"), NC_("events column", "moon_transit"), NC_("events column", "moonset")});
  if (!csv)
    for (std::string& name : names) name = std::string(C_(EventColumn, name.c_str()));
  if (body != umbro::astro::Sun && body != umbro::astro::Moon) {
    // A planet's columns: its name and the event, "venus_rise".
    const std::string b = csv ? umbro::astro::BodyNames[body] : BodyText(body);
    for (const char* what : {NC_("events column", "_rise"), NC_("events column", "_transit"), NC_("events column", "_set")})
      names.push_back(b + (csv ? what : C_(EventColumn, what)));
  }
  if (csv) names.push_back("beyond_span_error_arcsec");
  return names;
}

// A row of the events: its cells, and which of them a body outside its series span gave.
struct EventLine {
  std::vector<std::string> cells;
  std::vector<bool> marked;
};

EventLine EventRow(const TCalDate& date, const umbro::ephem::EphemRequest& r, BeyondSpanNotes& notes) {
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
  const bool csv = r.csv;
  const Real middle = (day.StartJdUT + day.EndJdUT) / 2;
  if (!r.clock.Zone.empty())
    row.insert(row.begin() + 1, csv ? ClockCsv(r.ClockAt(middle)) : umbro::shadow::ClockText(r.ClockAt(middle)));
  // Each body's cells noted where the day's middle lies outside its span.
  std::string note;
  auto noted = [&](umbro::astro::Body b) {
    const Real error = notes.Note(b, middle);
    if (error < 0) return false;
    if (!note.empty()) note += ';';
    note += umbro::astro::BodyNames[b];
    note += ':';
    note += BeyondSpanCell(error);
    return true;
  };
  std::vector<bool> marked(row.size(), noted(umbro::astro::Sun));
  marked.front() = false;
  if (!r.clock.Zone.empty()) marked[1] = false;
  const bool moonMarked = noted(umbro::astro::Moon);
  for (const std::string& cell : BodyCells(umbro::astro::Moon, observer, day)) {
    row.push_back(cell);
    marked.push_back(moonMarked);
  }
  if (body != umbro::astro::Sun && body != umbro::astro::Moon) {
    const bool bodyMarked = noted(body);
    for (const std::string& cell : BodyCells(body, observer, day)) {
      row.push_back(cell);
      marked.push_back(bodyMarked);
    }
  }
  if (csv) {
    row.push_back(note);
    marked.push_back(false);
  }
  return {row, marked};
}

// One line of the events table; in the text form the cells' words (polar day, none) are
// translated unless `translated` says they are already. `marked`: the cells that carry the
// note's mark in the text form.
bool PrintCells(const std::vector<std::string>& cells, bool csv, bool translated = false,
                const std::vector<bool>& marked = {}) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (csv) {
      line += (i ? "," : "") + cells[i];
    } else {
      // The text form in the user's language; the CSV keeps its words as written (machines
      // read them). Times and numbers have no catalog entry and stay as they are.
      const bool mark = i < marked.size() && marked[i];
      line += PaddedText(std::string(translated ? cells[i] : _(cells[i].c_str())) +
                             (mark ? BeyondSpanNotes::BeyondSpanMark : ""),
                         i ? 19 : 11, i ? " " : "");
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return PrintLine(line);
}

int PrintEvents(const umbro::ephem::EphemRequest& r) {
  bool written = PrintCells(EventColumns(r.body, !r.clock.Zone.empty(), r.csv), r.csv, true);
  const Real firstDay = umbro::astro::JulianDateUT(r.date, 0);
  RunProgress progress(r.days, N_("days"));
  BeyondSpanNotes notes;
  for (int i = 0; written && i < r.days; ++i) {
    progress.Show(i);
    const TCalDate date = umbro::astro::CalendarDateUT(firstDay + i).date;
    const EventLine line = EventRow(date, r, notes);
    written = PrintCells(line.cells, r.csv, false, line.marked);
  }
  if (written && !r.csv) notes.Print();
  return 0;
}

// One season or phase: its name (in the text form translated and filled to `width` letters,
// the longest of its kind), the instant in UT, on the local clock where one is asked for, and
// in TT, delta T; beyondError: the note's error outside the series' spans (negative inside them).
bool PrintInstant(const char* what, std::size_t width, const umbro::astro::TInstant& when,
                  const umbro::ephem::EphemRequest& r, Real beyondError) {
  const std::string ut = SecondText(when.JdUT), tt = SecondText(when.JdTT);
  std::string local, clock;
  if (r.localClock) {
    const umbro::shadow::DayClock in = r.ClockAt(when.JdUT);
    local = SecondText(when.JdUT + static_cast<Real>(in.OffsetSeconds) / SecondsPerDay);
    clock = r.csv ? ClockCsv(in) : ClockLabel(in);
  }
  if (r.csv) {
    const std::string localCells = r.localClock ? local + "," + clock + "," : "";
    return Print("%s,%s,%s%s,%.1f,%s\n", what, ut.c_str(), localCells.c_str(), tt.c_str(),
                 static_cast<double>(when.DeltaT), BeyondSpanCell(beyondError).c_str());
  }
  const std::string localText = r.localClock ? local + " " + clock + "   " : "";
  return Print("%s %s UT   %s%s TT   ΔT %.1f s%s\n", PaddedText(_(what), width, "").c_str(), ut.c_str(),
               localText.c_str(), tt.c_str(), static_cast<double>(when.DeltaT), BeyondSpanRowMark(beyondError).c_str());
}

// The CSV's header line of the seasons ("event") or the phases ("phase").
std::string CsvHead(const char* what, bool local) {
  return std::string(what) + (local ? ",ut,local,clock,tt,delta_t_s" : ",ut,tt,delta_t_s") + ",beyond_span_error_arcsec";
}

// The letters of the longest translated name.
template <std::size_t N>
std::size_t LongestName(const char* const (&names)[N]) {
  std::size_t most = 0;
  for (const char* name : names) most = std::max(most, Letters(_(name)));
  return most;
}

// The mean rates of the Sun's longitude and of the Moon's elongation, arcseconds per second of
// time, which turn an error in position into one of the seasons' and the phases' instants.
constexpr Real SunLongitudeRate = 0.9856L * 3600 / 86400;
constexpr Real ElongationRate = 12.19L * 3600 / 86400;

int PrintSeasons(const umbro::ephem::EphemRequest& r) {
  constexpr const char* Names[] = {N_("march equinox"), N_("june solstice"), N_("september equinox"),
                                   N_("december solstice")};
  if (r.csv && !PrintLine(CsvHead("event", r.localClock))) return 0;
  BeyondSpanNotes notes;
  bool written = true;
  for (const umbro::astro::Season& s : umbro::astro::SeasonsOf(r.seasonsYear))
    if (!(written = PrintInstant(Names[s.Which], LongestName(Names), s.When, r,
                                 notes.Note(umbro::astro::Sun, s.When.JdUT))))
      break;
  if (written && !r.csv) notes.Print(SunLongitudeRate);
  return 0;
}

int PrintPhases(const umbro::ephem::EphemRequest& r) {
  constexpr const char* Names[] = {N_("new moon"), N_("first quarter"), N_("full moon"), N_("last quarter")};
  if (r.csv && !PrintLine(CsvHead("phase", r.localClock))) return 0;
  BeyondSpanNotes notes;
  // A year at a time, so that a long range shows its progress; a phase on the seam of two
  // years is found in both and written once.
  constexpr Real ChunkDays = 365;
  const auto days = static_cast<long>(std::ceil(r.phasesTo - r.phasesFrom));
  RunProgress progress(days, N_("days"));
  Real written = -HUGE_VALL;
  for (Real from = r.phasesFrom; from < r.phasesTo; from += ChunkDays) {
    progress.Show(static_cast<long>(from - r.phasesFrom));
    for (const umbro::astro::MoonPhase& p : umbro::astro::MoonPhasesBetween(from, std::min(from + ChunkDays, r.phasesTo))) {
      if (p.When.JdUT <= written) continue;
      // The elongation carries the Moon's error and the Sun's.
      const Real moon = notes.Note(umbro::astro::Moon, p.When.JdUT), sun = notes.Note(umbro::astro::Sun, p.When.JdUT);
      const Real error = moon < 0 && sun < 0 ? -1 : std::max<Real>(moon, 0) + std::max<Real>(sun, 0);
      if (!PrintInstant(Names[p.Which], LongestName(Names), p.When, r, error)) return 0;
      written = p.When.JdUT;
    }
  }
  if (!r.csv) notes.Print(ElongationRate);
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
  BeyondSpanNotes notes;
  for (int i = 0; written && i < r.count; ++i) {
    progress.Show(i);
    const Real jd = r.At(i);
    const auto topo = umbro::astro::TopoEphemeris(umbro::astro::InstantFromUT(jd), r.observer, r.body, r.chain);
    written = PrintRow(r.csv, LabelOf(jd, r.seconds), r.body, topo, notes.Note(r.body, jd));
  }
  if (written && !r.csv) notes.Print();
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

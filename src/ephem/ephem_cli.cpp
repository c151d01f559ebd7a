// umbrograf-ephem: a command-line ephemeris on the program's own driver, for teachers'
// tables and for checking the library from outside.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "astro/series_spans.h"
#include "astro/events.h"
#include "astro/transform.h"
#include "shadow/limits.h"

namespace {

using umbro::astro::Real;
using umbro::astro::TCalDate;
using umbro::math::RadToDeg;

constexpr int BadArguments = 2;
constexpr int MaxRows = 1000000;
constexpr Real MinutesPerDay = 1440;
constexpr Real HoursPerDay = 24;
constexpr int MinutesPerHour = 60, SecondsPerMinute = 60;
constexpr double LowestHeightM = -1000, HighestHeightM = 100000;
constexpr double LowestPressureHPa = 0, HighestPressureHPa = 1200;
constexpr double LowestTemperatureC = -100, HighestTemperatureC = 60;

struct Options {
  std::string date;
  std::string ut;  // hh.mm, hh:mm or hh:mm:ss
  double lat = 0, lon = 0, height = 100;
  std::string body = "sun";
  int count = 1;
  double stepMinutes = 60;
  bool csv = false;
  bool apparent = false;
  std::string refraction;  // "P,T"
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "umbrograf-ephem: " << message << "\n";
  std::exit(BadArguments);
}

std::string Number(double value) {
  std::ostringstream s;
  s << std::setprecision(15) << value;
  return s.str();
}

// Astronomical year numbering with four digits at least: -0001-03-01, 0000-01-01.
std::string DateText(const TCalDate& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02d", d.Year < 0 ? "-" : "",
                d.Year < 0 ? -d.Year : d.Year, d.Month, d.Day);
  return buf;
}


std::string InstantText(Real jdUT) {
  const umbro::astro::UTMinute t = umbro::astro::RoundToMinuteUT(jdUT);
  char buf[16];
  std::snprintf(buf, sizeof buf, " %02d:%02d", t.Hours, t.Minutes);
  return DateText(t.Date) + buf;
}

const std::string& SupportedSpanText() {
  static const std::string text = InstantText(umbro::astro::FirstSupportedJD) + ".." +
                                  InstantText(umbro::astro::LastSupportedJD) + " UT";
  return text;
}

bool Supported(Real jdUT) {
  return jdUT >= umbro::astro::FirstSupportedJD && jdUT <= umbro::astro::LastSupportedJD;
}

// The first row's Universal Time: hh.mm (8.30 is 8 h 30 min, 8.3 the same, 8.305 adds half
// a minute), hh:mm or hh:mm:ss, a minus sign allowed in front; minutes and seconds below 60.
// Gives decimal hours, and whether the clock has seconds.
struct UTReading {
  Real hours = 0;
  bool seconds = false;
};
UTReading ParseUT(const std::string& text) {
  const auto bad = [&text](const std::string& why) { Fail("--ut " + text + ": " + why); };
  const bool negative = !text.empty() && text[0] == '-';
  const std::string body = text.substr(negative ? 1 : 0);
  const auto digitsAt = [&body](std::size_t from, std::size_t to) {
    return to > from && body.find_first_not_of("0123456789", from) >= to;
  };
  const std::size_t mark = body.find_first_of(".:");
  const std::size_t hoursEnd = mark == std::string::npos ? body.size() : mark;
  if (!digitsAt(0, hoursEnd)) bad("expected hh.mm, hh:mm or hh:mm:ss");
  UTReading r{std::stold(body.substr(0, hoursEnd)), false};  // far hours: the span check refuses them
  Real minutes = 0, seconds = 0;
  if (mark != std::string::npos && body[mark] == '.') {
    if (!digitsAt(mark + 1, body.size())) bad("expected hh.mm, hh:mm or hh:mm:ss");
    // The digits after the point are minutes: .3 and .30 are 30, .305 is 30.5.
    const std::string digits = (body.substr(mark + 1) + "0").substr(0, std::max<std::size_t>(2, body.size() - mark - 1));
    minutes = std::stoi(digits.substr(0, 2));
    if (digits.size() > 2) {
      const Real part = std::stold("0." + digits.substr(2));
      minutes += part;
      r.seconds = part != 0;
    }
  } else if (mark != std::string::npos) {
    const std::size_t second = body.find(':', mark + 1);
    const std::size_t minutesEnd = second == std::string::npos ? body.size() : second;
    if (!digitsAt(mark + 1, minutesEnd) || minutesEnd - mark - 1 > 2) bad("expected hh.mm, hh:mm or hh:mm:ss");
    minutes = std::stoi(body.substr(mark + 1, minutesEnd - mark - 1));
    if (second != std::string::npos) {
      if (!digitsAt(second + 1, body.size()) || body.size() - second - 1 > 2) bad("expected hh.mm, hh:mm or hh:mm:ss");
      seconds = std::stoi(body.substr(second + 1));
      r.seconds = seconds != 0;
    }
  }
  if (minutes >= MinutesPerHour) bad("the minutes must lie below 60");
  if (seconds >= SecondsPerMinute) bad("the seconds must lie below 60");
  r.hours += minutes / MinutesPerHour + seconds / (MinutesPerHour * SecondsPerMinute);
  if (negative) r.hours = -r.hours;
  return r;
}

TCalDate ParseDate(const std::string& text) {
  static const std::regex form(R"((-?\d{1,5})-(\d{1,2})-(\d{1,2}))");
  std::smatch m;
  if (!std::regex_match(text, m, form))
    Fail("--date wants YYYY-MM-DD (a minus sign for years before 0), got \"" + text + "\"");
  const TCalDate d{std::stoi(m[3]), std::stoi(m[2]), std::stoi(m[1])};
  if (d.Month < 1 || d.Month > 12) Fail("--date " + text + ": the month lies outside 1..12");
  if (!umbro::astro::IsCalendarDate(d)) {
    if (d.Year == 1582 && d.Month == 10 && d.Day <= 31)
      Fail("--date " + text + " is one of the days 1582-10-05..1582-10-14 that the Gregorian "
           "reform skipped");
    Fail("--date " + text + ": the day lies outside 1.." +
         std::to_string(umbro::astro::DaysInMonth(d.Year, d.Month)) + " for that month");
  }
  const Real midnight = umbro::astro::JulianDateUT(d, 0);
  if (!Supported(midnight) && !Supported(midnight + 1))
    Fail("--date " + DateText(d) + " lies outside the supported dates " + SupportedSpanText());
  return d;
}

umbro::astro::Body ParseBody(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (const auto body = umbro::astro::BodyNamed(text)) return *body;
  Fail("unknown body \"" + text + "\" (a name from moon to pluto, or an index 0..9)");
}

void CheckWithin(double value, double lowest, double highest, const std::string& what) {
  if (!(value >= lowest && value <= highest))
    Fail(what + " " + Number(value) + " lies outside " + Number(lowest) + ".." +
         Number(highest));
}

// "P,T": pressure in hPa and temperature in degrees Celsius.
void ParseRefraction(const std::string& text, umbro::astro::TChainOptions& chain) {
  static const std::regex form(R"(\s*([-+]?[0-9]*\.?[0-9]+)\s*,\s*([-+]?[0-9]*\.?[0-9]+)\s*)");
  std::smatch m;
  if (!std::regex_match(text, m, form))
    Fail("--refraction wants PRESSURE,TEMPERATURE in hPa and deg C, got \"" + text + "\"");
  const double pressure = std::stod(m[1]), temperature = std::stod(m[2]);
  CheckWithin(pressure, LowestPressureHPa, HighestPressureHPa, "--refraction pressure (hPa)");
  CheckWithin(temperature, LowestTemperatureC, HighestTemperatureC,
              "--refraction temperature (deg C)");
  chain.Refraction = true;
  chain.PressureHPa = pressure;
  chain.TemperatureC = temperature;
}

// The rows' Julian dates (UT), start + i * step: all inside the supported span and the body's
// series span, else one line naming what is outside.
struct RowTimes {
  Real startJd = 0, stepDays = 0;
  Real At(int i) const { return startJd + i * stepDays; }
};
RowTimes CheckRows(const TCalDate& date, const Options& o, Real utHours, umbro::astro::Body body) {
  const Real spanMinutes = (umbro::astro::LastSupportedJD - umbro::astro::FirstSupportedJD) *
                           MinutesPerDay;
  CheckWithin(o.stepMinutes, -static_cast<double>(spanMinutes), static_cast<double>(spanMinutes),
              "--step-min");
  RowTimes rows{umbro::astro::JulianDateUT(date, 0) + utHours / HoursPerDay,
                static_cast<Real>(o.stepMinutes) / MinutesPerDay};
  if (!Supported(rows.startJd))
    Fail("--ut " + o.ut + " on " + DateText(date) +
         " puts the first row outside the supported dates " + SupportedSpanText());
  const Real last = rows.At(o.count - 1);
  if (!Supported(last))
    Fail("--count " + std::to_string(o.count) + " rows of --step-min " + Number(o.stepMinutes) +
         " run past the supported dates " + SupportedSpanText());
  for (Real jd : {rows.startJd, last}) {
    if (!umbro::astro::WithinSeriesSpan(body, umbro::astro::InstantFromUT(jd).JdTT)) {
      const umbro::astro::TSeriesSpan& span = umbro::astro::SeriesSpanOf(body);
      Fail(std::string("the series of ") + umbro::astro::BodyNames[body] +
           " is valid for the years " + std::to_string(span.FirstYear) + ".." +
           std::to_string(span.LastYear) + " of TT only; the table reaches " + InstantText(jd) + " UT");
    }
  }
  return rows;
}

void PrintHeader(bool csv) {
  if (csv) {
    std::puts(
        "date,ut,body,t_centuries,delta_t_s,series_lon_deg,series_lat_deg,series_dist_au,"
        "ecl_lon_deg,ecl_lat_deg,distance_au,ra_deg,dec_deg,ra_date_deg,dec_date_deg,"
        "azimuth_deg,altitude_deg,topo_distance_au");
  } else {
    std::printf("%-11s %5s  %-7s %6s %11s %10s %13s %11s %10s %11s %10s %13s\n", "date", "UT",
                "body", "ΔT/s", "ecl.lon", "ecl.lat", "distance/AU", "RA", "dec", "azimuth",
                "altitude", "topo.dist/AU");
  }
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
    return {DateText(s.Date), buf};
  }
  const umbro::astro::UTMinute m = umbro::astro::RoundToMinuteUT(jd);
  std::snprintf(buf, sizeof buf, "%02d:%02d", m.Hours, m.Minutes);
  return {DateText(m.Date), buf};
}

void PrintRow(bool csv, const RowLabel& label, umbro::astro::Body body, const umbro::astro::TopoResult& r) {
  const double d = static_cast<double>(RadToDeg);
  auto deg = [d](Real a) { return static_cast<double>(a) * d; };
  if (csv) {
    std::printf("%s,%s,%s,%.12f,%.3f,%.6f,%.6f,%.9f,%.6f,%.6f,%.9f,%.6f,%.6f,%.6f,%.6f,"
                "%.6f,%.6f,%.9f\n",
                label.date.c_str(), label.clock.c_str(), umbro::astro::BodyNames[body],
                static_cast<double>(r.T), static_cast<double>(r.DeltaT), deg(r.SeriesLon),
                deg(r.SeriesLat), static_cast<double>(r.SeriesDist), deg(r.EclPolar.Lon),
                deg(r.EclPolar.Lat), static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon),
                deg(r.EquPolar.Lat), deg(r.EquOfDate.Lon), deg(r.EquOfDate.Lat),
                deg(r.HorPolar.Lon), deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R));
  } else {
    std::printf(
        "%-11s %5s  %-7s %6.1f %10.4f° %9.4f° %13.9f %10.4f° %9.4f° %10.4f° %9.4f° "
        "%13.9f\n",
        label.date.c_str(), label.clock.c_str(), umbro::astro::BodyNames[body],
        static_cast<double>(r.DeltaT), deg(r.EclPolar.Lon), deg(r.EclPolar.Lat),
        static_cast<double>(r.EclPolar.R), deg(r.EquPolar.Lon), deg(r.EquPolar.Lat),
        deg(r.HorPolar.Lon), deg(r.HorPolar.Lat), static_cast<double>(r.HorPolar.R));
  }
}

// ---- Events: rise, transit and set by the local clock, seasons, the Moon's phases ----------

struct EventOptions {
  bool events = false;
  int days = 1;
  double zone = 0;  // hours of the local clock ahead of UT
  int seasonsYear = 0;
  std::string phases;  // "FROM,TO"
};

void AddEventOptions(CLI::App& app, EventOptions& e) {
  app.add_flag("--events", e.events,
               "one row per day of the local clock: the Sun's rise, true noon with its altitude, "
               "set, day length, civil, nautical and astronomical dawn and dusk, the equation "
               "of time; the Moon's rise, transit and set; a planet's with --body");
  app.add_option("--days", e.days, "days of --events (default 1)");
  app.add_option("--zone", e.zone,
                 "hours of the local clock ahead of UT for --events, e.g. -5 or 5.5 (default 0)");
  app.add_option("--seasons", e.seasonsYear,
                 "the equinoxes and solstices of a year (astronomical numbering), in UT and TT");
  app.add_option("--phases", e.phases,
                 "FROM,TO (YYYY-MM-DD): the Moon's phases from 0 h UT of FROM to 24 h UT of TO, "
                 "in UT and TT");
}

bool Given(int argc, char** argv, const std::string& name) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == name || a.rfind(name + "=", 0) == 0) return true;
  }
  return false;
}

// The seasons and the phases need neither a date nor a place, the events no clock reading.
void RelaxRequiredForEvents(CLI::App& app, int argc, char** argv) {
  const bool noPlace = Given(argc, argv, "--seasons") || Given(argc, argv, "--phases");
  if (noPlace)
    for (const char* name : {"--date", "--lat", "--lon"}) app.get_option(name)->required(false);
  if (noPlace || Given(argc, argv, "--events")) app.get_option("--ut")->required(false);
}

// YYYY-MM-DD HH:MM:SS of a Julian date, rounded to the second.
std::string SecondText(Real jd) {
  const Real civil = jd + 0.5L;
  Real day = std::floor(civil);
  long long second = std::llround((civil - day) * 86400);
  if (second >= 86400) {
    second -= 86400;
    day += 1;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, " %02lld:%02lld:%02lld", second / 3600, second / 60 % 60,
                second % 60);
  return DateText(umbro::astro::CalendarDate(day - 0.5L).date) + buf;
}

// HH:MM:SS of the local clock of an instant inside a local day; an instant in the last half
// second of the day is shown as 23:59:59, not as the next day's 00:00:00.
std::string LocalClockText(Real jdUT, const umbro::astro::LocalDay& day) {
  long long second = std::llround((jdUT - day.StartJdUT) * 86400);
  second = std::clamp(second, 0LL, 86399LL);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", second / 3600, second / 60 % 60,
                second % 60);
  return buf;
}

// The cell of one kind of event: its instants joined by '/', or what the day holds instead.
std::string EventCell(const std::vector<Real>& instants, const umbro::astro::Crossings& c,
                      const umbro::astro::LocalDay& day, const char* above, const char* below) {
  if (c.Otherwise == umbro::astro::NoCrossing::AlwaysAbove) return above;
  if (c.Otherwise == umbro::astro::NoCrossing::AlwaysBelow) return below;
  if (instants.empty()) return "none";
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
  if (transits.empty()) return "none";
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
    return {"beyond series span", "beyond series span", "beyond series span"};
  const umbro::astro::BodyDay d = umbro::astro::BodyEvents(body, observer, day);
  return {EventCell(d.Horizon.Rises, d.Horizon, day, "up all day", "down all day"),
          TransitCell(d.Transits, day),
          EventCell(d.Horizon.Sets, d.Horizon, day, "up all day", "down all day")};
}

std::vector<std::string> EventColumns(umbro::astro::Body body) {
  std::vector<std::string> names = {
      "date", "sunrise", "noon", "noon_altitude_deg", "sunset", "day_length",
      "civil_dawn", "civil_dusk", "nautical_dawn", "nautical_dusk", "astronomical_dawn",
      "astronomical_dusk", "equation_of_time_min", "moonrise", "moon_transit", "moonset"};
  if (body != umbro::astro::Sun && body != umbro::astro::Moon) {
    const std::string b = umbro::astro::BodyNames[body];
    for (const char* what : {"_rise", "_transit", "_set"}) names.push_back(b + what);
  }
  return names;
}

std::vector<std::string> EventRow(const TCalDate& date, umbro::astro::Body body,
                                  const umbro::astro::Observer& observer, Real zone) {
  using umbro::astro::SunDay;
  const umbro::astro::LocalDay day = umbro::astro::LocalDayOf(date, zone);
  const SunDay s = umbro::astro::SunEvents(observer, day);
  const auto& h = s.Day.Horizon;
  std::vector<std::string> row = {
      DateText(date),
      EventCell(h.Rises, h, day, "polar day", "polar night"),
      TransitCell(s.Day.Transits, day),
      TransitAltitudeCell(s.Day.Transits),
      EventCell(h.Sets, h, day, "polar day", "polar night"),
      HoursCell(h.HoursAbove),
      EventCell(s.Civil.Rises, s.Civil, day, "all night", "no twilight"),
      EventCell(s.Civil.Sets, s.Civil, day, "all night", "no twilight"),
      EventCell(s.Nautical.Rises, s.Nautical, day, "all night", "no twilight"),
      EventCell(s.Nautical.Sets, s.Nautical, day, "all night", "no twilight"),
      EventCell(s.Astronomical.Rises, s.Astronomical, day, "all night", "no twilight"),
      EventCell(s.Astronomical.Sets, s.Astronomical, day, "all night", "no twilight"),
      EquationOfTimeCell(s.EquationOfTimeMinutes)};
  for (const std::string& cell : BodyCells(umbro::astro::Moon, observer, day)) row.push_back(cell);
  if (body != umbro::astro::Sun && body != umbro::astro::Moon)
    for (const std::string& cell : BodyCells(body, observer, day)) row.push_back(cell);
  return row;
}

void PrintCells(const std::vector<std::string>& cells, bool csv) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (csv) {
      line += (i ? "," : "") + cells[i];
    } else {
      char buf[64];
      std::snprintf(buf, sizeof buf, i ? " %-19s" : "%-11s", cells[i].c_str());
      line += buf;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  std::puts(line.c_str());
}

int RunEvents(const Options& o, const EventOptions& e, const TCalDate& first,
              umbro::astro::Body body, const umbro::astro::Observer& observer) {
  CheckWithin(e.days, umbro::app::EventDays.Least, umbro::app::EventDays.Most, "--days");
  CheckWithin(e.zone, umbro::app::ZoneHoursInUse.Least, umbro::app::ZoneHoursInUse.Most, "--zone");
  const Real firstDay = umbro::astro::JulianDateUT(first, 0);
  if (!Supported(firstDay + e.days - 1))
    Fail("--days " + std::to_string(e.days) + " run past the supported dates " + SupportedSpanText());
  PrintCells(EventColumns(body), o.csv);
  for (int i = 0; i < e.days; ++i) {
    const TCalDate date = umbro::astro::CalendarDateUT(firstDay + i).date;
    PrintCells(EventRow(date, body, observer, static_cast<Real>(e.zone)), o.csv);
  }
  return 0;
}

void PrintInstant(const char* what, const umbro::astro::TInstant& when, bool csv) {
  const std::string ut = SecondText(when.JdUT), tt = SecondText(when.JdTT);
  if (csv) std::printf("%s,%s,%s,%.1f\n", what, ut.c_str(), tt.c_str(), static_cast<double>(when.DeltaT));
  else std::printf("%-17s %s UT   %s TT   ΔT %.1f s\n", what, ut.c_str(), tt.c_str(),
                   static_cast<double>(when.DeltaT));
}

int RunSeasons(int year, bool csv) {
  constexpr const char* Names[] = {"march equinox", "june solstice", "september equinox",
                                   "december solstice"};
  const Real start = umbro::astro::JulianDateUT({1, 1, year}, 0);
  if (!Supported(start) || !Supported(umbro::astro::JulianDateUT({31, 12, year}, 24)))
    Fail("--seasons " + std::to_string(year) + " lies outside the supported dates " +
         SupportedSpanText());
  if (csv) std::puts("event,ut,tt,delta_t_s");
  for (const umbro::astro::Season& s : umbro::astro::SeasonsOf(year)) PrintInstant(Names[s.Which], s.When, csv);
  return 0;
}

// One date of --phases: YYYY-MM-DD with a minus sign for years before 0.
Real PhaseDate(const std::string& text, const std::string& whole) {
  TCalDate d;
  int used = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d%n", &d.Year, &d.Month, &d.Day, &used) != 3 ||
      used != static_cast<int>(text.size()) || !umbro::astro::IsCalendarDate(d))
    Fail("--phases wants FROM,TO as two calendar dates YYYY-MM-DD, got \"" + whole + "\"");
  return umbro::astro::JulianDateUT(d, 0);
}

int RunPhases(const std::string& range, bool csv) {
  constexpr const char* Names[] = {"new moon", "first quarter", "full moon", "last quarter"};
  const std::size_t comma = range.find(',');
  if (comma == std::string::npos)
    Fail("--phases wants FROM,TO as two calendar dates YYYY-MM-DD, got \"" + range + "\"");
  const Real from = PhaseDate(range.substr(0, comma), range);
  const Real to = PhaseDate(range.substr(comma + 1), range) + 1;
  if (to <= from || to - from > umbro::app::LongestPhaseRangeDays)
    Fail("--phases " + range + ": TO must follow FROM by 0.." +
         Number(static_cast<double>(umbro::app::LongestPhaseRangeDays)) + " days");
  if (!Supported(from) || !Supported(to))
    Fail("--phases " + range + " lies outside the supported dates " + SupportedSpanText());
  for (Real jd : {from, to}) {
    if (!umbro::astro::WithinSeriesSpan(umbro::astro::Moon, umbro::astro::InstantFromUT(jd).JdTT)) {
      const umbro::astro::TSeriesSpan& span = umbro::astro::SeriesSpanOf(umbro::astro::Moon);
      Fail("--phases " + range + ": the series of moon is valid for the years " +
           std::to_string(span.FirstYear) + ".." + std::to_string(span.LastYear) + " of TT only");
    }
  }
  if (csv) std::puts("phase,ut,tt,delta_t_s");
  for (const umbro::astro::MoonPhase& p : umbro::astro::MoonPhasesBetween(from, to))
    PrintInstant(Names[p.Which], p.When, csv);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{
      "Positions of the Sun, the Moon and the planets for a place and a time.\n"
      "Azimuth is counted from south towards west. Ecliptic and equatorial coordinates are\n"
      "geocentric and referred to J2000 (the CSV adds right ascension and declination of the\n"
      "equator of the date); azimuth and altitude are topocentric. The series run on\n"
      "Terrestrial Time, TT = UT + delta T (printed), the Earth's rotation on UT.\n"
      "Without --apparent all places are geometric, mean equator and equinox of the date.\n"
      "Dates from " + SupportedSpanText() + "; each body's series also has its own span.",
      "umbrograf-ephem"};
  app.add_option("--date", o.date, "date of the first row, YYYY-MM-DD (astronomical year)")
      ->required();
  app.add_option("--ut", o.ut, "Universal Time of the first row, hh.mm (8.30 = 8 h 30 min), hh:mm or hh:mm:ss")
      ->required();
  app.add_option("--lat", o.lat, "latitude in degrees, north positive")->required();
  app.add_option("--lon", o.lon, "longitude in degrees, east positive")->required();
  app.add_option("--height", o.height, "height above sea level in metres (default 100)");
  app.add_option("--body", o.body, "moon, mercury, venus, sun, mars, jupiter, saturn, uranus, "
                                   "neptune, pluto, or the index 0..9 (default sun)");
  app.add_option("--count", o.count, "number of rows (default 1)");
  app.add_option("--step-min", o.stepMinutes, "minutes between rows (default 60)");
  app.add_flag("--csv", o.csv, "comma-separated values with a header line");
  app.add_flag("--apparent", o.apparent,
               "apparent places: light-time, annual aberration and nutation (true equator and "
               "equinox of the date, apparent sidereal time)");
  app.add_option("--refraction", o.refraction,
                 "P,T: add atmospheric refraction to the altitude for the pressure P (hPa) and "
                 "temperature T (deg C); none below -1 deg");
  EventOptions events;
  AddEventOptions(app, events);
  RelaxRequiredForEvents(app, argc, argv);
  app.set_version_flag("--version", "umbrograf-ephem " UMBRO_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    Fail(e.what());
  }

  if (!events.phases.empty()) return RunPhases(events.phases, o.csv);
  if (app.count("--seasons")) return RunSeasons(events.seasonsYear, o.csv);
  const TCalDate date = ParseDate(o.date);
  const umbro::astro::Body body = ParseBody(o.body);
  CheckWithin(o.lat, static_cast<double>(umbro::app::LatitudeDegrees.Least),
              static_cast<double>(umbro::app::LatitudeDegrees.Most), "--lat");
  CheckWithin(o.lon, static_cast<double>(umbro::app::LongitudeDegrees.Least),
              static_cast<double>(umbro::app::LongitudeDegrees.Most), "--lon");
  CheckWithin(o.height, LowestHeightM, HighestHeightM, "--height");
  CheckWithin(o.count, 1, MaxRows, "--count");
  const umbro::astro::Observer place{o.lat * umbro::math::DegToRad, o.lon * umbro::math::DegToRad,
                                     o.height};
  if (events.events) return RunEvents(o, events, date, body, place);
  const UTReading ut = ParseUT(o.ut);
  umbro::astro::TChainOptions chain;
  chain.Apparent = o.apparent;
  if (!o.refraction.empty()) ParseRefraction(o.refraction, chain);
  const RowTimes rows = CheckRows(date, o, ut.hours, body);
  const bool seconds = ut.seconds || o.stepMinutes != std::floor(o.stepMinutes);

  PrintHeader(o.csv);
  for (int i = 0; i < o.count; ++i) {
    const Real jd = rows.At(i);
    const auto r = umbro::astro::TopoEphemeris(umbro::astro::InstantFromUT(jd), place, body, chain);
    PrintRow(o.csv, LabelOf(jd, seconds), body, r);
  }
  return 0;
}

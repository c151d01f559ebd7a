#include "ephem/ephem_arguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "console/option_values.h"
#include "places/gazetteer.h"
#include "shadow/limits.h"
#include "texts/texts.h"
#include "shadow/time_zone.h"

namespace umbro::ephem {

namespace {

using astro::TCalDate;
using console::QuotedValue;
using console::ValueStatus;

constexpr int BadArguments = 2;
constexpr int MaxRows = 1000000;
constexpr Real MinutesPerDay = 1440;
constexpr double LowestHeightM = -1000, HighestHeightM = 100000;
constexpr double LowestPressureHPa = 0, HighestPressureHPa = 1200;
constexpr double LowestTemperatureC = -100, HighestTemperatureC = 60;
// Parts of --date: a year of up to five digits, month and day of up to two.
constexpr std::size_t MostYearDigits = 5, MostMonthDigits = 2;

constexpr Real HoursPerDay = 24;
constexpr int MinutesPerHour = 60, SecondsPerMinute = 60;

// The options' texts as typed; each is read by the option reader.
struct Options {
  std::string date, ut, lat, lon, height = "100", body = "sun", count = "1", stepMinutes = "60";
  std::string city;  // a town's name in place of --lat and --lon
  bool csv = false;
  bool apparent = false;
  std::string refraction;  // "P,T"
  bool events = false;
  std::string days = "1", zone = "0", seasons, phases, tz;
  bool zoneGiven = false;  // --zone typed: the seasons and the phases then add its clock
};

// A refusal: one line, thrown inside this unit only and caught by ReadEphemArguments.
struct Refused {
  std::string message;
};
[[noreturn]] void Fail(const std::string& message) { throw Refused{message}; }

std::string Number(double value) {
  std::ostringstream s;
  s << std::setprecision(15) << value;
  return s.str();
}


// A real option within lowest..highest, else one line naming the value as typed and the range.
double RealOption(const std::string& what, const std::string& text, double lowest, double highest) {
  long double value = 0;
  const ValueStatus status = console::ReadReal(text, lowest, highest, value);
  if (status == ValueStatus::NotANumber) Fail(what + " " + QuotedValue(text) + _(" is not a decimal number"));
  if (status == ValueStatus::OutOfRange)
    Fail(what + " " + QuotedValue(text) + _(" lies outside ") + Number(lowest) + ".." + Number(highest));
  return static_cast<double>(value);
}

// Reads one part of --date: an optional minus (`signed`), then 1..mostDigits decimal digits.
bool DatePart(const std::string& text, std::size_t& i, std::size_t mostDigits, bool isSigned, int& part) {
  const bool negative = isSigned && i < text.size() && text[i] == '-';
  if (negative) ++i;
  const std::size_t start = i;
  int value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < mostDigits) value = value * 10 + (text[i++] - '0');
  part = negative ? -value : value;
  return i > start;
}

TCalDate ParseDate(const std::string& text) {
  TCalDate d;
  std::size_t i = 0;
  const bool form = DatePart(text, i, MostYearDigits, true, d.Year) && i < text.size() && text[i++] == '-' &&
                    DatePart(text, i, MostMonthDigits, false, d.Month) && i < text.size() && text[i++] == '-' &&
                    DatePart(text, i, MostMonthDigits, false, d.Day) && i == text.size();
  if (!form)
    Fail(_("--date wants YYYY-MM-DD (a minus sign for years before 0), got ") + QuotedValue(text));
  if (d.Month < 1 || d.Month > 12) Fail("--date " + text + _(": the month lies outside 1..12"));
  if (!astro::IsCalendarDate(d)) {
    if (d.Year == 1582 && d.Month == 10 && d.Day <= 31)
      Fail("--date " + text + _(" is one of the days 1582-10-05..1582-10-14 that the Gregorian "
           "reform skipped"));
    Fail("--date " + text + _(": the day lies outside 1..") + std::to_string(astro::DaysInMonth(d.Year, d.Month)) +
         _(" for that month"));
  }
  const Real midnight = astro::JulianDateUT(d, 0);
  if (!astro::IsSupportedJD(midnight) && !astro::IsSupportedJD(midnight + 1))
    Fail("--date " + astro::DateTextOf(d) + _(" lies outside the supported dates ") + SupportedSpanText());
  return d;
}

astro::Body ParseBody(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (const auto body = astro::BodyNamed(text)) return *body;
  Fail(_("unknown body ") + QuotedValue(text) + _(" (a name from moon to pluto, or an index 0..9)"));
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "P,T": pressure in hPa and temperature in degrees Celsius.
void ParseRefraction(const std::string& text, astro::TChainOptions& chain) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos)
    Fail(_("--refraction wants PRESSURE,TEMPERATURE in hPa and deg C, got ") + QuotedValue(text));
  chain.PressureHPa = RealOption(_("--refraction pressure (hPa)"), Trimmed(text.substr(0, comma)), LowestPressureHPa,
                                 HighestPressureHPa);
  chain.TemperatureC = RealOption(_("--refraction temperature (deg C)"), Trimmed(text.substr(comma + 1)),
                                  LowestTemperatureC, HighestTemperatureC);
  chain.Refraction = true;
}

// The first row's Universal Time: hh.mm (8.30 is 8 h 30 min, 8.3 the same, 8.305 adds half
// a minute), hh:mm or hh:mm:ss; minutes and seconds below 60. A negative reading would name
// no clock of the date: the day before is given by --date. Gives decimal hours, and whether
// the clock has seconds.
struct UTReading {
  Real hours = 0;
  bool seconds = false;
};
std::int64_t ClockPart(const std::string& all, const std::string& part) {
  std::int64_t value = 0;
  // Digits only: no sign after the separator ("8.+5" is no clock reading).
  if (part.empty() || part.size() > 2 || part.find_first_not_of("0123456789") != std::string::npos ||
      console::ReadWhole(part, 0, 99, value) != ValueStatus::Read)
    Fail("--ut " + QuotedValue(all) + _(": expected hh.mm, hh:mm or hh:mm:ss"));
  return value;
}
UTReading ParseUT(const std::string& text) {
  if (!text.empty() && text[0] == '-')
    Fail("--ut " + QuotedValue(text) + _(" is a negative clock reading; expected 0.00 or later (hh.mm), with the "
         "day before in --date for an earlier hour"));
  const std::size_t mark = text.find_first_of(".:");
  const std::string hoursText = text.substr(0, mark);
  long double hours = 0;
  if (hoursText.empty() || hoursText.find_first_not_of("0123456789") != std::string::npos ||
      console::ReadReal(hoursText, 0, HUGE_VALL, hours) != ValueStatus::Read)
    Fail("--ut " + QuotedValue(text) + _(": expected hh.mm, hh:mm or hh:mm:ss"));
  UTReading r{hours, false};  // far hours: the span check refuses them
  Real minutes = 0, seconds = 0;
  if (mark != std::string::npos && text[mark] == '.') {
    // The digits after the point are minutes: .3 and .30 are 30, .305 is 30.5.
    const std::string digits = text.substr(mark + 1);
    minutes = static_cast<Real>(ClockPart(text, (digits + "0").substr(0, 2)));
    if (digits.size() > 2) {
      long double part = 0;
      if (console::ReadReal("0." + digits.substr(2), 0, 1, part) != ValueStatus::Read ||
          digits.find_first_not_of("0123456789") != std::string::npos)
        Fail("--ut " + QuotedValue(text) + _(": expected hh.mm, hh:mm or hh:mm:ss"));
      minutes += part;
      r.seconds = part != 0;
    }
  } else if (mark != std::string::npos) {
    const std::size_t second = text.find(':', mark + 1);
    minutes = static_cast<Real>(ClockPart(text, text.substr(mark + 1, second == std::string::npos ? std::string::npos
                                                                                                  : second - mark - 1)));
    if (second != std::string::npos) {
      seconds = static_cast<Real>(ClockPart(text, text.substr(second + 1)));
      r.seconds = seconds != 0;
    }
  }
  if (minutes >= MinutesPerHour) Fail("--ut " + QuotedValue(text) + _(": the minutes must lie below 60"));
  if (seconds >= SecondsPerMinute) Fail("--ut " + QuotedValue(text) + _(": the seconds must lie below 60"));
  r.hours += minutes / MinutesPerHour + seconds / (MinutesPerHour * SecondsPerMinute);
  return r;
}

// The rows' Julian dates (UT): all inside the supported span, else one line naming what is
// outside. Outside the body's series span the rows carry a note instead.
void CheckRows(EphemRequest& r, const Options& o, Real utHours, double stepMinutes) {
  r.startJd = astro::JulianDateUT(r.date, 0) + utHours / HoursPerDay;
  r.stepDays = static_cast<Real>(stepMinutes) / MinutesPerDay;
  if (!astro::IsSupportedJD(r.startJd))
    Fail("--ut " + QuotedValue(o.ut) + _(" on ") + astro::DateTextOf(r.date) + _(" puts the first row outside the supported dates ") +
         SupportedSpanText());
  const Real last = r.At(r.count - 1);
  if (!astro::IsSupportedJD(last))
    Fail("--count " + std::to_string(r.count) + _(" rows of --step-min ") + QuotedValue(o.stepMinutes) +
         _(" run past the supported dates ") + SupportedSpanText());
}

// One date of --phases: YYYY-MM-DD; its 0 h UT as a Julian date.
Real PhaseDate(const std::string& text, const std::string& whole) {
  TCalDate d;
  std::size_t i = 0;
  const bool form = DatePart(text, i, MostYearDigits, true, d.Year) && i < text.size() && text[i++] == '-' &&
                    DatePart(text, i, MostMonthDigits, false, d.Month) && i < text.size() && text[i++] == '-' &&
                    DatePart(text, i, MostMonthDigits, false, d.Day) && i == text.size();
  if (!form || !astro::IsCalendarDate(d))
    Fail(_("--phases wants FROM,TO as two calendar dates YYYY-MM-DD, got ") + QuotedValue(whole));
  return astro::JulianDateUT(d, 0);
}

// --phases FROM,TO: from 0 h UT of FROM to 24 h UT of TO, inside the supported dates.
void ParsePhases(const std::string& range, EphemRequest& r) {
  const std::size_t comma = range.find(',');
  if (comma == std::string::npos)
    Fail(_("--phases wants FROM,TO as two calendar dates YYYY-MM-DD, got ") + QuotedValue(range));
  r.phasesFrom = PhaseDate(range.substr(0, comma), range);
  r.phasesTo = PhaseDate(range.substr(comma + 1), range) + 1;
  if (r.phasesTo <= r.phasesFrom || r.phasesTo - r.phasesFrom > shadow::LongestPhaseRangeDays)
    Fail("--phases " + QuotedValue(range) + _(": TO must follow FROM by 0..") +
         Number(static_cast<double>(shadow::LongestPhaseRangeDays)) + _(" days"));
  if (!astro::IsSupportedJD(r.phasesFrom) || !astro::IsSupportedJD(r.phasesTo))
    Fail("--phases " + QuotedValue(range) + _(" lies outside the supported dates ") + SupportedSpanText());
  r.mode = EphemRequest::Mode::Phases;
}

// --seasons YEAR: a whole year inside the supported dates.
void ParseSeasons(const std::string& text, EphemRequest& r) {
  std::int64_t year = 0;
  const ValueStatus status = console::ReadWhole(text, -100000, 100000, year);
  if (status == ValueStatus::NotANumber)
    Fail("--seasons " + QuotedValue(text) + _(" is not a year (astronomical numbering)"));
  r.seasonsYear = static_cast<int>(year);
  if (status == ValueStatus::OutOfRange ||
      !astro::IsSupportedJD(astro::JulianDateUT({1, 1, r.seasonsYear}, 0)) ||
      !astro::IsSupportedJD(astro::JulianDateUT({31, 12, r.seasonsYear}, 24)))
    Fail("--seasons " + QuotedValue(text) + _(" lies outside the supported dates ") + SupportedSpanText());
  r.mode = EphemRequest::Mode::Seasons;
}

// --tz NAME or --zone H: the clock of the local column of the seasons and the phases and of
// the days of --events; one of them at most.
void ParseClock(const Options& o, EphemRequest& r) {
  if (o.zoneGiven && !o.tz.empty()) Fail(_("--zone and --tz ask for two clocks at once; give one of them"));
  if (!o.tz.empty()) {
    // The one refusal of an unknown zone, as the picture and the worksheet give it.
    if (std::string refusal = shadow::TimeZoneRefusal(o.tz); !refusal.empty()) Fail(refusal);
    r.clock = *shadow::ZoneClock(o.tz);
    r.localClock = true;
    return;
  }
  r.zone = RealOption("--zone", o.zone, shadow::ZoneHoursInUse.Least, shadow::ZoneHoursInUse.Most);
  r.localClock = o.zoneGiven;
}

// --events --days N --zone H: N local days from the date on, inside the supported dates.
void ParseEvents(const Options& o, EphemRequest& r) {
  std::int64_t days = 0;
  const ValueStatus daysStatus = console::ReadWhole(o.days, shadow::EventDays.Least, shadow::EventDays.Most, days);
  if (daysStatus == ValueStatus::NotANumber) Fail("--days " + QuotedValue(o.days) + _(" is not a whole decimal number"));
  if (daysStatus != ValueStatus::Read)
    Fail("--days " + QuotedValue(o.days) + _(" lies outside ") + std::to_string(shadow::EventDays.Least) + ".." +
         std::to_string(shadow::EventDays.Most));
  r.days = static_cast<int>(days);
  ParseClock(o, r);
  // Every local day, from its first midnight to its last, must lie inside the span: the day
  // starts `zone` hours before 0 h UT of its date.
  const Real firstZone = r.ZoneHoursOn(r.date);
  const Real firstMidnight = astro::JulianDateUT(r.date, 0) - firstZone / HoursPerDay;
  if (!astro::IsSupportedJD(firstMidnight))
    Fail("--date " + astro::DateTextOf(r.date) +
         (o.tz.empty() ? _(" with --zone ") + QuotedValue(o.zone) : " --tz " + QuotedValue(o.tz)) +
         _(" starts the local day outside the supported dates ") + SupportedSpanText());
  if (!astro::IsSupportedJD(firstMidnight + r.days))
    Fail("--days " + std::to_string(r.days) + _(" run past the supported dates ") + SupportedSpanText());
  r.mode = EphemRequest::Mode::Events;
}

EphemRequest CheckOptions(const Options& o, EphemRequest::Mode mode) {
  EphemRequest r;
  r.csv = o.csv;
  if (mode == EphemRequest::Mode::Phases) {
    ParsePhases(o.phases, r);
    ParseClock(o, r);
    return r;
  }
  if (mode == EphemRequest::Mode::Seasons) {
    ParseSeasons(o.seasons, r);
    ParseClock(o, r);
    return r;
  }
  r.date = ParseDate(o.date);
  r.body = ParseBody(o.body);
  // The place in radians: a town's as the gazetteer gives it (a built-in town's stored
  // values exactly), else --lat and --lon.
  Real latitude = 0, longitude = 0;
  if (!o.city.empty() || o.lat.empty()) {
    const std::optional<places::Place> town = places::FindPlace(o.city);
    if (!town)
      Fail("--city " + QuotedValue(o.city) +
           _(": no town of that name (towns of 15 000 people and more; \"Paris, US\" for another country's); "
             "give --lat and --lon"));
    latitude = town->Location.Lat;
    longitude = town->Location.Lon;
  } else {
    latitude = RealOption("--lat", o.lat, static_cast<double>(shadow::LatitudeDegrees.Least),
                          static_cast<double>(shadow::LatitudeDegrees.Most)) * math::DegToRad;
    longitude = RealOption("--lon", o.lon, static_cast<double>(shadow::LongitudeDegrees.Least),
                           static_cast<double>(shadow::LongitudeDegrees.Most)) * math::DegToRad;
  }
  const double height = RealOption("--height", o.height, LowestHeightM, HighestHeightM);
  std::int64_t count = 0;
  const ValueStatus countStatus = console::ReadWhole(o.count, 1, MaxRows, count);
  if (countStatus != ValueStatus::Read)
    Fail("--count " + QuotedValue(o.count) +
         (countStatus == ValueStatus::NotANumber ? _(" is not a whole decimal number") : _(" lies outside")) + " 1.." +
         std::to_string(MaxRows));
  r.count = static_cast<int>(count);
  if (mode == EphemRequest::Mode::Events) {
    r.observer = astro::Observer{latitude, longitude, height};
    ParseEvents(o, r);
    return r;
  }
  const UTReading ut = ParseUT(o.ut);
  const double spanMinutes = static_cast<double>((astro::LastSupportedJD - astro::FirstSupportedJD) * MinutesPerDay);
  const double stepMinutes = RealOption("--step-min", o.stepMinutes, -spanMinutes, spanMinutes);
  r.chain.Apparent = o.apparent;
  if (!o.refraction.empty()) ParseRefraction(o.refraction, r.chain);
  r.observer = astro::Observer{latitude, longitude, height};
  r.seconds = ut.seconds || stepMinutes != std::floor(stepMinutes);
  CheckRows(r, o, ut.hours, stepMinutes);
  return r;
}

void AddEventOptions(CLI::App& app, Options& o) {
  app.add_flag("--events", o.events,
               _("one row per day of the local clock: the Sun's rise, true noon with its altitude, "
               "set, day length, civil, nautical and astronomical dawn and dusk, the equation "
               "of time; the Moon's rise, transit and set; a planet's with --body"));
  app.add_option("--days", o.days, _("days of --events (default 1)"));
  app.add_option("--zone", o.zone,
                 _("hours of the local clock ahead of UT for --events, --seasons and --phases, e.g. -5 or 5.5 (default 0)"));
  app.add_option("--tz", o.tz,
                 _("a time zone of the IANA database for --events, --seasons and --phases, e.g. Europe/Berlin: "
                   "its legal clock with summer time"));
  app.add_option("--seasons", o.seasons,
                 _("the equinoxes and solstices of a year (astronomical numbering), in UT and TT (and on the local clock with --zone or --tz)"));
  app.add_option("--phases", o.phases,
                 _("FROM,TO (YYYY-MM-DD): the Moon's phases from 0 h UT of FROM to 24 h UT of TO, in UT and TT "
                   "(and on the local clock with --zone or --tz)"));
}

bool Given(int argc, const char* const* argv, const std::string& name) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == name || a.rfind(name + "=", 0) == 0) return true;
  }
  return false;
}

// An option that takes a value given none ("--days --events", "--lon" last): said so, before
// the parser would read the next option as the value or ask for another option instead.
void RefuseMissingValues(const CLI::App& app, int argc, const char* const* argv) {
  std::vector<std::string> valueOptions, flags;
  for (const CLI::Option* option : app.get_options()) {
    std::vector<std::string>& names = option->get_items_expected_min() == 0 ? flags : valueOptions;
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  if (const std::string refusal = console::MissingValueRefusal(arguments, valueOptions, flags); !refusal.empty())
    Fail(refusal);
}

// What the parser found no place for, the first of it named: an option the program does not
// have, or a value that follows no option.
[[noreturn]] void RefuseExtra(const CLI::App& app) {
  const std::vector<std::string> extra = app.remaining();
  const std::string first = extra.empty() ? std::string() : extra.front();
  if (first.size() > 1 && first[0] == '-') Fail(_("unknown option ") + QuotedValue(first));
  Fail(_("unexpected argument ") + QuotedValue(first) + _(" (every value follows its option)"));
}

// A flag is given alone: "--events=" or "--csv=no" would be read by the option parser as a
// switch set either way, so any value is refused.
void RefuseFlagValues(int argc, const char* const* argv) {
  for (const char* flag : {"--events", "--csv", "--apparent", "--help", "--version"}) {
    const std::string prefix = std::string(flag) + "=";
    for (int i = 1; i < argc; ++i)
      if (std::string(argv[i]).rfind(prefix, 0) == 0) Fail(std::string(flag) + _(" takes no value"));
  }
}

// A place is a town or coordinates, never both.
void RefuseTownWithCoordinates(int argc, const char* const* argv) {
  if (!Given(argc, argv, "--city")) return;
  for (const char* name : {"--lat", "--lon"})
    if (Given(argc, argv, name)) Fail(_("--lat and --lon give a place of their own; leave out --city "));
}

// The four things the program answers, one at a time, and the options each reads besides
// --csv and --lang. A position table is asked for by its clock reading, --ut.
struct ModeOptions {
  EphemRequest::Mode mode;
  const char* asker;
  std::vector<const char*> reads;
};
const std::vector<ModeOptions>& Modes() {
  static const std::vector<ModeOptions> modes = {
      {EphemRequest::Mode::Table, "--ut",
       {"--date", "--ut", "--lat", "--lon", "--city", "--height", "--body", "--count", "--step-min", "--apparent",
        "--refraction"}},
      {EphemRequest::Mode::Events, "--events",
       {"--events", "--date", "--lat", "--lon", "--city", "--height", "--body", "--days", "--zone", "--tz"}},
      {EphemRequest::Mode::Seasons, "--seasons", {"--seasons", "--zone", "--tz"}},
      {EphemRequest::Mode::Phases, "--phases", {"--phases", "--zone", "--tz"}},
  };
  return modes;
}

// The mode the parsed options ask for: two at once are refused, and so is an option the
// mode does not read (it would be silently ignored), each naming both options.
EphemRequest::Mode ChosenMode(const CLI::App& app) {
  const ModeOptions* chosen = nullptr;
  for (const ModeOptions& m : Modes()) {
    if (app.count(m.asker) == 0) continue;
    if (chosen)
      Fail(std::string(chosen->asker) + _(" and ") + m.asker + _(" ask for two things at once; give one of them"));
    chosen = &m;
  }
  if (!chosen) chosen = &Modes().front();  // the table: --ut is then required by the parser
  for (const CLI::Option* option : app.get_options()) {
    const std::string name = option->get_name();
    if (option->count() == 0 || name == "--csv" || name == "--lang") continue;
    const auto& reads = chosen->reads;
    if (std::find(reads.begin(), reads.end(), name) == reads.end())
      Fail(name + _(" is not used with ") + chosen->asker);
  }
  return chosen->mode;
}

// CLI11's refusal in the user's language, one line naming the option and the rule: an
// option that is required ("--date is required"), one given twice, a --lang the program
// does not speak. Any other kind keeps CLI11's own words.
std::string ParseErrorText(const CLI::ParseError& e) {
  const std::string what = e.what();
  const std::string required = " is required";
  if (dynamic_cast<const CLI::RequiredError*>(&e) && what.size() > required.size() &&
      what.compare(what.size() - required.size(), required.size(), required) == 0 && what[0] == '-') {
    return what.substr(0, what.size() - required.size()) + _(" is required");
  }
  const std::string name = what.substr(0, what.find(':'));
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && name.rfind("--", 0) == 0) {
    return name + _(" is given more than once; give it once");
  }
  if (dynamic_cast<const CLI::ValidationError*>(&e) && name == "--lang") {
    const std::size_t value = name.size() + 2, end = what.rfind(" not in ");
    const std::string typed = end != std::string::npos && end >= value ? what.substr(value, end - value) : std::string();
    return "--lang " + QuotedValue(typed) + ": " + _("expected de, en, es, fr or C");
  }
  return console::OneLine(what);
}

// The seasons and the phases need neither a date nor a place, the events no clock reading;
// a town (--city) stands for --lat and --lon.
void RelaxRequiredForEvents(CLI::App& app, int argc, const char* const* argv) {
  const bool noPlace = Given(argc, argv, "--seasons") || Given(argc, argv, "--phases");
  if (noPlace)
    for (const char* name : {"--date", "--lat", "--lon"}) app.get_option(name)->required(false);
  if (Given(argc, argv, "--city"))
    for (const char* name : {"--lat", "--lon"}) app.get_option(name)->required(false);
  if (noPlace || Given(argc, argv, "--events")) app.get_option("--ut")->required(false);
}

}  // namespace

const std::string& SupportedSpanText() {
  static const std::string text =
      astro::InstantTextOf(astro::FirstSupportedJD) + ".." + astro::InstantTextOf(astro::LastSupportedJD) + " UT";
  return text;
}

shadow::DayClock EphemRequest::ClockAt(Real jdUT) const {
  if (!clock.Zone.empty()) return shadow::ClockAt(clock, jdUT);
  return shadow::DayClock{static_cast<std::int32_t>(std::lround(zone * MinutesPerHour * SecondsPerMinute)), ""};
}

Real EphemRequest::ZoneHoursOn(const TCalDate& date) const {
  if (clock.Zone.empty()) return zone;
  return static_cast<Real>(shadow::ClockOnLocalDate(clock, date).OffsetSeconds) / (MinutesPerHour * SecondsPerMinute);
}

EphemArguments ReadEphemArguments(int argc, const char* const* argv) {
  Options o;
  CLI::App app{
      _("Positions of the Sun, the Moon and the planets for a place and a time.\n"
      "Azimuth is counted from south towards west. Ecliptic and equatorial coordinates are\n"
      "geocentric and referred to J2000 (the CSV adds right ascension and declination of the\n"
      "equator of the date); azimuth and altitude are topocentric. The series run on\n"
      "Terrestrial Time, TT = UT + delta T (printed), the Earth's rotation on UT.\n"
      "Without --apparent all places are geometric, mean equator and equinox of the date.\n"
      "Dates from ") + SupportedSpanText() + _("; outside its series' own 30\" span a body's\nresults carry a note (a * and a footnote, the CSV's beyond_span_error_arcsec)."),
      "umbrograf-ephem"};
  // CLI11's own words of the help in the program's language.
  for (const char* word : {N_("Usage"), N_("OPTIONS"), N_("REQUIRED"), N_("TEXT"), N_("INT"), N_("FLOAT")}) {
    app.get_formatter()->label(word, _(word));
  }
  app.option_defaults()->group(_("Options"));
  app.set_help_flag("-h,--help", _("Print this help message and exit"));
  app.add_option("--date", o.date, _("date of the first row, YYYY-MM-DD (astronomical year)"))->required();
  app.add_option("--ut", o.ut, _("Universal Time of the first row, hh.mm (8.30 = 8 h 30 min), hh:mm or hh:mm:ss, 0 or later"))
      ->required();
  app.add_option("--lat", o.lat, _("latitude in degrees, north positive"))->required();
  app.add_option("--lon", o.lon, _("longitude in degrees, east positive"))->required();
  app.add_option("--city", o.city,
                 _("a town by its name in place of --lat and --lon: the largest of that name among the "
                   "world's towns of 15 000 people and more (GeoNames), without regard to case and accents; "
                   "\"Paris, US\" for another country's"));
  app.add_option("--height", o.height, _("height above sea level in metres (default 100)"));
  app.add_option("--body", o.body, _("moon, mercury, venus, sun, mars, jupiter, saturn, uranus, "
                                   "neptune, pluto, or the index 0..9 (default sun)"));
  app.add_option("--count", o.count, _("number of rows (default 1)"));
  app.add_option("--step-min", o.stepMinutes, _("minutes between rows (default 60)"));
  app.add_flag("--csv", o.csv, _("comma-separated values with a header line"));
  app.add_flag("--apparent", o.apparent,
               _("apparent places: light-time, annual aberration and nutation (true equator and "
               "equinox of the date, apparent sidereal time)"));
  app.add_option("--refraction", o.refraction,
                 _("P,T: add atmospheric refraction to the altitude for the pressure P (hPa) and "
                 "temperature T (deg C); none below -1 deg"));
  AddEventOptions(app, o);
  std::string language;  // chosen before the texts above, by the caller (texts/language_choice.h)
  app.add_option("--lang", language, _("language of the texts (default: the locale's; C: as written)"))
      ->check(CLI::IsMember({"de", "en", "es", "fr", "C"}));
  RelaxRequiredForEvents(app, argc, argv);
  app.set_version_flag("--version", "umbrograf-ephem " UMBRO_VERSION, _("Display program version information and exit"));
  EphemArguments result;
  try {
    RefuseFlagValues(argc, argv);
    RefuseTownWithCoordinates(argc, argv);
    RefuseMissingValues(app, argc, argv);
    try {
      app.parse(argc, argv);
    } catch (const CLI::ExtrasError&) {
      RefuseExtra(app);
    }
    o.zoneGiven = app.count("--zone") > 0;
    result.request = CheckOptions(o, ChosenMode(app));
  } catch (const CLI::Success& e) {
    // --help or --version: the caller writes the text, checked like every other write.
    std::ostringstream text;
    result.outcome = EphemArguments::Outcome::Done;
    result.status = app.exit(e, text, text);
    result.message = text.str();
  } catch (const CLI::ParseError& e) {
    result.outcome = EphemArguments::Outcome::Refused;
    result.status = BadArguments;
    result.message = console::OneLine(ParseErrorText(e));
  } catch (const Refused& refusal) {
    result.outcome = EphemArguments::Outcome::Refused;
    result.status = BadArguments;
    result.message = refusal.message;
  }
  return result;
}

}  // namespace umbro::ephem

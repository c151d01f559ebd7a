// umbrograf-ephem's command line: the argument vector read into one request, each number
// through the shared option reader, every refusal one line. No output besides --help and
// --version, no exit: the fuzzer drives it with any vector.
#pragma once

#include <string>

#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "shadow/clock.h"

namespace umbro::ephem {

using astro::Real;

// What is asked for: the table of positions (rows at startJd + i * stepDays, Julian dates of
// UT, for i < count), the events of `days` local days from `date` on the clock `zone` hours
// ahead of UT (or of the time zone `clock`), the seasons of a year, or the Moon's phases
// between two Julian dates (UT); with `localClock` these also on the local clock.
struct EphemRequest {
  enum class Mode { Table, Events, Seasons, Phases } mode = Mode::Table;
  astro::TCalDate date;
  astro::Body body = astro::Sun;
  astro::Observer observer;
  astro::TChainOptions chain;
  Real startJd = 0, stepDays = 0;
  int count = 1;
  bool csv = false;
  bool seconds = false;  // the rows' instants have seconds: labels show them
  int days = 1;
  Real zone = 0;           // hours ahead of UT of a fixed clock (--zone)
  shadow::Clock clock;        // the time zone of --tz; none (Zone empty) for the fixed clock
  bool localClock = false;  // --zone or --tz given
  int seasonsYear = 0;
  Real phasesFrom = 0, phasesTo = 0;
  Real At(int i) const { return startJd + i * stepDays; }
  // The clock's offset (seconds ahead of UT) and name at an instant (Julian date, UT), and
  // the hours ahead of UT of a local date's daylight.
  shadow::DayClock ClockAt(Real jdUT) const;
  Real ZoneHoursOn(const astro::TCalDate& date) const;
};

// The outcome of reading the arguments: Run with the request, Done (the help or version
// text for standard output in `message`, status 0) or Refused (one line in `message`,
// status 2).
struct EphemArguments {
  enum class Outcome { Run, Done, Refused } outcome = Outcome::Run;
  int status = 0;
  std::string message;
  EphemRequest request;
};
EphemArguments ReadEphemArguments(int argc, const char* const* argv);

// "1506-01-01 00:00..2533-01-01 00:00 UT": the span of dates the program answers for.
const std::string& SupportedSpanText();

}  // namespace umbro::ephem

// umbrograf-ephem's command line: the argument vector read into one request, each number
// through the shared option reader, every refusal one line. No output besides --help and
// --version, no exit: the fuzzer drives it with any vector.
#pragma once

#include <string>

#include "astro/calendar.h"
#include "astro/ephemeris.h"

namespace umbro::ephem {

using astro::Real;

// What the table shows: rows at startJd + i * stepDays (Julian dates, UT) for i < count.
struct EphemRequest {
  astro::TCalDate date;
  astro::Body body = astro::Sun;
  astro::Observer observer;
  astro::TChainOptions chain;
  Real startJd = 0, stepDays = 0;
  int count = 1;
  bool csv = false;
  Real At(int i) const { return startJd + i * stepDays; }
};

// The outcome of reading the arguments: Run with the request, Done (help or version
// written to standard output, status 0) or Refused (one line in `message`, status 2).
struct EphemArguments {
  enum class Outcome { Run, Done, Refused } outcome = Outcome::Run;
  int status = 0;
  std::string message;
  EphemRequest request;
};
EphemArguments ReadEphemArguments(int argc, const char* const* argv);

// Astronomical year numbering with four digits at least: -0001-03-01, 0000-01-01.
std::string DateText(const astro::TCalDate& d);

}  // namespace umbro::ephem

// libFuzzer target: umbrograf-ephem's whole argument vector (the input split at NUL bytes)
// never crashes nor throws; a refusal is one line with status 2, and what is accepted, in
// every mode, keeps to the supported span and the options' limits.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "ephem/ephem_arguments.h"

namespace {

constexpr int MostRows = 1000000;

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"umbrograf-ephem"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  args.push_back(current);
  return args;
}

bool Supported(umbro::astro::Real jd) {
  return jd >= umbro::astro::FirstSupportedJD && jd <= umbro::astro::LastSupportedJD;
}

// Whatever the mode, every instant the request will compute lies inside the supported span:
// each table row, each local day of the events from its first to its last midnight, the
// whole year of the seasons, the phases' range.
void CheckRequest(const umbro::ephem::EphemRequest& r) {
  using Mode = umbro::ephem::EphemRequest::Mode;
  using umbro::astro::JulianDateUT;
  switch (r.mode) {
    case Mode::Table:
      if (r.count < 1 || r.count > MostRows) std::abort();
      if (!Supported(r.startJd) || !Supported(r.At(r.count - 1))) std::abort();
      break;
    case Mode::Events: {
      if (r.days < 1 || r.days > 36525 || r.zone < -12 || r.zone > 14) std::abort();
      const umbro::astro::Real first = JulianDateUT(r.date, 0) - r.zone / 24;
      if (!Supported(first) || !Supported(first + r.days)) std::abort();
      break;
    }
    case Mode::Seasons:
      if (!Supported(JulianDateUT({1, 1, r.seasonsYear}, 0)) || !Supported(JulianDateUT({31, 12, r.seasonsYear}, 24)))
        std::abort();
      break;
    case Mode::Phases:
      if (!(r.phasesFrom < r.phasesTo) || !Supported(r.phasesFrom) || !Supported(r.phasesTo)) std::abort();
      break;
  }
}

}  // namespace

// --help and --version write to standard output: silenced, so that a long run writes no file.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::cout.setstate(std::ios::badbit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = Arguments(data, size);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  using Outcome = umbro::ephem::EphemArguments::Outcome;
  const auto read = umbro::ephem::ReadEphemArguments(static_cast<int>(argv.size()), argv.data());
  if (read.outcome == Outcome::Refused) {
    if (read.status != 2 || read.message.empty()) std::abort();
    for (const char c : read.message) {
      if (static_cast<unsigned char>(c) < 0x20) std::abort();  // one line, nothing hidden in it
    }
  }
  if (read.outcome == Outcome::Run) CheckRequest(read.request);
  return 0;
}

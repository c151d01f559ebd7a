// libFuzzer target: umbrograf-ephem's whole argument vector (the input split at NUL bytes)
// never crashes nor throws; a refusal is one line with status 2, and what is accepted
// keeps to the table's limits.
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
  if (read.outcome == Outcome::Run) {
    const auto& r = read.request;
    if (r.count < 1 || r.count > MostRows) std::abort();
    for (const umbro::astro::Real jd : {r.startJd, r.At(r.count - 1)}) {
      if (!(jd >= umbro::astro::FirstSupportedJD && jd <= umbro::astro::LastSupportedJD)) std::abort();
    }
  }
  return 0;
}

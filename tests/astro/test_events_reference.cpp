// Events against committed references searched with the same definitions on other
// ephemerides: JPL DE431 with ERFA's frames (tests/data/events_de431.txt, written by
// tools/data/reference/make_event_reference.py) and astronomy-engine
// (tests/data/events_astronomy_engine.txt, written by tools/data/events/make_reference.js).
// Each line carries its own tolerance in seconds of time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astro/events.h"

namespace umbro::astro {
namespace {

constexpr Real SecondsPerDayR = 86400;

struct Line {
  std::string kind, body;
  Real lat = 0, lon = 0;
  TCalDate date;
  int zone = 0;  // hours; for phases the range's days
  std::string event;
  Real jdUT = 0;
  Real toleranceS = 0;
};

std::vector<Line> ReadLines(const std::string& name) {
  std::ifstream in(std::string(UMBRO_TEST_DATA) + "/" + name);
  std::vector<Line> lines;
  for (std::string text; std::getline(in, text);) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream f(text);
    Line l;
    std::string date;
    f >> l.kind >> l.body >> l.lat >> l.lon >> date >> l.zone >> l.event >> l.jdUT >> l.toleranceS;
    std::sscanf(date.c_str(), "%d-%d-%d", &l.date.Year, &l.date.Month, &l.date.Day);
    lines.push_back(l);
  }
  return lines;
}

// The library's instants for an event name of a day ("horizon_rise", "civil_set", ...), and
// whether the day holds none of them while above or below.
struct DayAnswer {
  std::map<std::string, std::vector<Real>> instants;
  std::map<std::string, NoCrossing> otherwise;
};

void Record(const std::string& level, const Crossings& c, DayAnswer& a) {
  a.instants[level + "_rise"] = c.Rises;
  a.instants[level + "_set"] = c.Sets;
  a.otherwise[level] = c.Otherwise;
}

DayAnswer AnswerOf(const Line& l) {
  const Observer observer{l.lat * math::DegToRad, l.lon * math::DegToRad, 0};
  const LocalDay day = LocalDayOf(l.date, l.zone);
  DayAnswer a;
  const Body body = *BodyNamed(l.body);
  if (body == Sun) {
    const SunDay s = SunEvents(observer, day);
    Record("horizon", s.Day.Horizon, a);
    Record("civil", s.Civil, a);
    Record("nautical", s.Nautical, a);
    Record("astronomical", s.Astronomical, a);
    for (const Transit& t : s.Day.Transits) a.instants["transit"].push_back(t.JdUT);
  } else {
    const BodyDay d = BodyEvents(body, observer, day);
    Record("horizon", d.Horizon, a);
    for (const Transit& t : d.Transits) a.instants["transit"].push_back(t.JdUT);
  }
  return a;
}

// The distance in seconds from a reference instant to the nearest of the library's.
Real NearestSeconds(const std::vector<Real>& ours, Real jd) {
  Real best = 1e30L;
  for (Real t : ours) best = std::min(best, std::fabs(t - jd) * SecondsPerDayR);
  return best;
}

std::string Describe(const Line& l) {
  std::ostringstream s;
  s << l.body << " " << l.lat << "," << l.lon << " " << l.date.Year << "-" << l.date.Month << "-"
    << l.date.Day << " zone " << l.zone << " " << l.event;
  return s.str();
}

// The largest difference found for each kind of event, seconds, shown after the run.
using Worst = std::map<std::string, Real>;

void PrintWorst(const Worst& worst) {
  for (const auto& [what, seconds] : worst)
    std::printf("largest difference, %s: %.2f s\n", what.c_str(), static_cast<double>(seconds));
}

void CheckDays(const std::vector<Line>& lines, Worst& worst) {
  std::map<std::string, DayAnswer> answers;
  int checked = 0;
  for (const Line& l : lines) {
    if (l.kind != "day") continue;
    std::ostringstream key;
    key << l.body << l.lat << l.lon << l.date.Year << l.date.Month << l.date.Day << l.zone;
    auto it = answers.find(key.str());
    if (it == answers.end()) it = answers.emplace(key.str(), AnswerOf(l)).first;
    const DayAnswer& a = it->second;
    const std::string& e = l.event;
    const std::size_t us = e.rfind('_');
    const std::string what = us == std::string::npos ? e : e.substr(us + 1);
    if (what == "above" || what == "below") {
      const auto level = a.otherwise.find(e.substr(0, us));
      ASSERT_NE(level, a.otherwise.end()) << Describe(l);
      EXPECT_EQ(level->second, what == "above" ? NoCrossing::AlwaysAbove : NoCrossing::AlwaysBelow)
          << Describe(l);
    } else {
      const Real off = NearestSeconds(a.instants.at(e), l.jdUT);
      const std::string level = what == "transit" ? what : e.substr(0, us);
      const std::string kind = l.body + " " + level;
      worst[kind] = std::max(worst[kind], off);
      EXPECT_LE(off, l.toleranceS) << Describe(l);
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

void CheckSeasonsAndPhases(const std::vector<Line>& lines, Worst& worst) {
  const char* seasons[] = {"march_equinox", "june_solstice", "september_equinox",
                           "december_solstice"};
  const char* phases[] = {"new_moon", "first_quarter", "full_moon", "last_quarter"};
  for (const Line& l : lines) {
    if (l.kind == "season") {
      for (const Season& s : SeasonsOf(l.date.Year)) {
        if (l.event != seasons[s.Which]) continue;
        const Real off = std::fabs(s.When.JdUT - l.jdUT) * SecondsPerDayR;
        worst["season"] = std::max(worst["season"], off);
        EXPECT_LE(off, l.toleranceS) << Describe(l);
      }
    } else if (l.kind == "phase") {
      const Real from = JulianDateUT(l.date, 0);
      std::vector<Real> ours;
      for (const MoonPhase& p : MoonPhasesBetween(from, from + l.zone))
        if (l.event == phases[p.Which]) ours.push_back(p.When.JdUT);
      const Real off = NearestSeconds(ours, l.jdUT);
      worst["phase"] = std::max(worst["phase"], off);
      EXPECT_LE(off, l.toleranceS) << Describe(l);
    }
  }
}

TEST(EventsReference, AsDE431WithErfa) {
  const std::vector<Line> lines = ReadLines("events_de431.txt");
  ASSERT_FALSE(lines.empty());
  Worst worst;
  CheckDays(lines, worst);
  CheckSeasonsAndPhases(lines, worst);
  PrintWorst(worst);
}

// The cases the statement is hardest on, with the bound it gives for each: the Moon near its
// series' largest errors inside its span (up to 29.8" in 1648 and 29.5" in 2415, its end) at
// high latitude (30" over the altitude's rate where that is below 6"/s), a grazing sunset and
// nautical dusk (5" over the rate below 5"/s: the dusk at Helsinki in May 1700, where the Sun
// sinks below -12 deg for only 22 minutes around midnight), the seasons at 1000, 3000 (the
// measured era bounds) and in 2048 (the 1900-2100 bound). Each must be in the reference with
// no looser tolerance, and the library within it.
TEST(EventsReference, TheHardestCasesWithinTheStatedBounds) {
  struct Case {
    const char* kind;
    const char* body;
    double lat;
    int year, month, day;
    const char* event;
    double statedS;
  } cases[] = {
      {"day", "moon", 69.65, 1648, 3, 7, "horizon_rise", 15.4},  // Tromso, 1.95"/s
      {"day", "moon", 69.65, 1648, 3, 8, "horizon_set", 8.3},    // 3.6"/s
      {"day", "moon", 69.65, 2409, 3, 30, "horizon_rise", 6.5},  // 4.6"/s
      {"day", "moon", 64.84, 2409, 3, 31, "horizon_rise", 5.1},  // Fairbanks
      {"day", "moon", 64.84, 2412, 7, 24, "horizon_set", 16.3},
      {"day", "moon", 64.84, 2415, 12, 14, "horizon_set", 12.9},  // the span's end, 2.33"/s
      {"day", "sun", 68.97, 2100, 1, 11, "horizon_set", 9.6},    // Murmansk, 0.52"/s
      {"day", "sun", 68.97, 2100, 1, 11, "civil_set", 1.44},
      {"day", "sun", 60.17, 1700, 5, 11, "nautical_set", 14.2},  // Helsinki, 0.35"/s
      {"season", "sun", 0, 1000, 1, 1, "june_solstice", 240},
      {"season", "sun", 0, 3000, 1, 1, "december_solstice", 260},
      {"season", "sun", 0, 2048, 1, 1, "june_solstice", 60},
      {"season", "sun", 0, 2048, 1, 1, "march_equinox", 60},
  };
  const char* seasons[] = {"march_equinox", "june_solstice", "september_equinox", "december_solstice"};
  const std::vector<Line> lines = ReadLines("events_de431.txt");
  for (const Case& c : cases) {
    const Line* found = nullptr;
    for (const Line& l : lines)
      if (l.kind == c.kind && l.body == c.body && std::fabs(l.lat - c.lat) < 1e-6 &&
          l.date.Year == c.year && l.date.Month == c.month && l.date.Day == c.day && l.event == c.event)
        found = &l;
    ASSERT_NE(found, nullptr) << c.body << " " << c.year << " " << c.event;
    EXPECT_LE(found->toleranceS, c.statedS + 1e-6) << Describe(*found);
    Real off = 1e30L;
    if (c.kind == std::string("day")) {
      off = NearestSeconds(AnswerOf(*found).instants.at(c.event), found->jdUT);
    } else {
      for (const Season& s : SeasonsOf(c.year))
        if (c.event == std::string(seasons[s.Which])) off = std::fabs(s.When.JdUT - found->jdUT) * SecondsPerDayR;
    }
    EXPECT_LE(off, c.statedS) << Describe(*found);
  }
}

TEST(EventsReference, AsAstronomyEngine) {
  // Its rise and set count the Sun's semidiameter from the distance (15.8' to 16.3') where
  // the library takes 16', a few seconds of time at mid latitudes; within its stated 1'.
  const std::vector<Line> lines = ReadLines("events_astronomy_engine.txt");
  ASSERT_FALSE(lines.empty());
  Worst worst;
  CheckDays(lines, worst);
  CheckSeasonsAndPhases(lines, worst);
  PrintWorst(worst);
}

}  // namespace
}  // namespace umbro::astro

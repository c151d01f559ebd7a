// umbrograf-ephem from outside: every table row is the position of the instant its label
// names, and every refusal is one line on stderr naming the value and its range, status 2.
// A hang shows as the test's time limit (CTest TIMEOUT), not as a timed assertion here.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "astro/series_spans.h"

namespace {

const std::string Place = " --lat 48.2 --lon 16.4";

struct RunResult {
  int status = -1;
  std::string out, err;
};

RunResult RunEphem(const std::string& arguments) {
  // One file per test process: CTest runs the cases in parallel.
  const std::string errPath =
      testing::TempDir() + "ephem_cli_stderr_" + std::to_string(getpid()) + ".txt";
  const std::string command = std::string(UMBRO_EPHEM) + " " + arguments + " 2>" + errPath;
  RunResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errPath);
  std::stringstream text;
  text << err.rdbuf();
  r.err = text.str();
  return r;
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream s(text);
  for (std::string part; std::getline(s, part, sep);) parts.push_back(part);
  return parts;
}

// The CSV rows without the header line, each split into its fields.
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Split(csv, '\n'))
    if (!line.empty() && line.rfind("date,", 0) != 0) rows.push_back(Split(line, ','));
  return rows;
}

// A label "HH:MM" as the hh.mm reading the command line takes.
std::string ClockOf(const std::string& label) {
  return label.substr(0, 2) + "." + label.substr(3, 2);
}

TEST(EphemerisCommandLine, EveryRowIsTheInstantOfItsLabel) {
  const char* tables[] = {
      "--date 2015-02-23 --ut 0.30 --step-min -30 --count 4",          // back across 0 h UT
      "--date 2015-02-23 --ut 23.30 --step-min 45 --count 3",          // into the next day
      "--date 1582-10-01 --ut 12.00 --step-min 1440 --count 6",        // across the reform
      "--date 2015-12-31 --ut 22.00 --step-min 97 --count 4 --body moon",  // into a new year
      "--date 2015-03-01 --ut 0.10 --step-min -1440 --count 2",        // back into February
  };
  for (const char* table : tables) {
    const RunResult run = RunEphem(std::string(table) + Place + " --csv");
    ASSERT_EQ(run.status, 0) << table << "\n" << run.err;
    const auto rows = Rows(run.out);
    ASSERT_FALSE(rows.empty()) << table;
    for (const auto& row : rows) {
      const std::string body = row[2];
      const RunResult single = RunEphem("--date " + row[0] + " --ut " + ClockOf(row[1]) + Place +
                                   " --body " + body + " --csv");
      ASSERT_EQ(single.status, 0) << row[0] << " " << row[1] << "\n" << single.err;
      const auto alone = Rows(single.out);
      ASSERT_EQ(alone.size(), 1u);
      ASSERT_EQ(alone[0].size(), row.size());
      EXPECT_EQ(alone[0][0], row[0]);
      EXPECT_EQ(alone[0][1], row[1]);
      for (std::size_t i = 3; i < row.size(); ++i)  // printed to 6 decimals and more
        EXPECT_NEAR(std::stod(alone[0][i]), std::stod(row[i]), 2e-6)
            << table << ": " << row[0] << " " << row[1] << " column " << i;
    }
  }
}

// Numbers are decimal whatever their leading zeros: --count 010 is ten rows, 08 eight.
TEST(EphemerisCommandLine, LeadingZerosAreDecimal) {
  const struct { const char* count; std::size_t rows; } cases[] = {{"010", 10}, {"08", 8}, {"+0003", 3}};
  for (const auto& c : cases) {
    const RunResult run = RunEphem("--date 2015-02-23 --ut 08.05 --csv --count " + std::string(c.count) + Place);
    ASSERT_EQ(run.status, 0) << c.count << ": " << run.err;
    const auto rows = Rows(run.out);
    ASSERT_EQ(rows.size(), c.rows) << c.count;
    EXPECT_EQ(rows[0][1], "08:05");
  }
}

TEST(EphemerisCommandLine, DatesAcrossTheReformFollowTheCalendar) {
  const RunResult run = RunEphem("--date 1582-10-03 --ut 12.00 --step-min 1440 --count 3" + Place +
                            " --csv");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "1582-10-03");
  EXPECT_EQ(rows[1][0], "1582-10-04");
  EXPECT_EQ(rows[2][0], "1582-10-15");
}

// A date in the year before or after a body's series span, and the span as the refusal
// names it.
std::string OutsideSpanDate(int body, bool before) {
  const umbro::astro::TSeriesSpan& span = umbro::astro::SeriesSpans[body];
  return std::to_string(before ? span.FirstYear - 1 : span.LastYear + 1) + "-06-01";
}
std::string SpanText(int body) {
  const umbro::astro::TSeriesSpan& span = umbro::astro::SeriesSpans[body];
  return std::to_string(span.FirstYear) + ".." + std::to_string(span.LastYear);
}

// Each refusal: status 2, nothing on stdout, one line on stderr that names the bad value and
// the range it must lie in.
TEST(EphemerisCommandLine, RefusesWhatItCannotAnswer) {
  using umbro::astro::Moon;
  using umbro::astro::Pluto;
  struct Case {
    std::string arguments;
    std::string named;  // the bad value as the message shows it
    std::string range;
  } cases[] = {
      {"--date 2015-02-23 --ut 1e18 --body moon", "\"1e18\"", "1506-01-01 00:00..2533-01-01 00:00"},
      {"--date 2015-02-23 --ut 1e16 --body neptune", "\"1e16\"", "1506-01-01"},
      {"--date 2015-02-23 --ut 1e300", "\"1e300\"", "2533-01-01"},
      {"--date 2015-02-23 --ut -1e12", "\"-1e12\"", "0.00 or later"},
      {"--date 2015-02-23 --ut -0.30", "\"-0.30\"", "0.00 or later"},
      {"--date 2015-02-23 --ut 0x8", "\"0x8\"", "hh.mm"},
      {"--date 2015-02-23 --ut ''", "\"\"", "hh.mm"},
      {"--date 2015-02-23 --ut 8 --step-min 1e300 --count 2", "\"1e300\"", ".."},
      {"--date 2015-02-23 --ut 8 --step-min 3e8 --count 3", "\"3e8\"", "2533-01-01"},
      {"--date 2015-02-23 --ut 8 --step-min ''", "--step-min \"\"", "decimal number"},
      {"--date 2015-02-23 --ut 8 --height 1e300", "\"1e300\"", "-1000..100000"},
      {"--date 2015-02-23 --ut 8 --height ''", "--height \"\"", "decimal number"},
      {"--date 2015-02-23 --ut 8 --count ''", "--count \"\"", "1..1000000"},
      {"--date 2015-02-23 --ut 8 --count 0x10", "\"0x10\"", "1..1000000"},
      {"--date 2015-02-23 --ut 8 --count 1e3", "\"1e3\"", "1..1000000"},
      {"--date 2015-02-23 --ut 8 --count 99999999999999999999999", "\"99999999999999999999999\"", "1..1000000"},
      {"--date 2015-02-23 --ut 8 --refraction 1" + std::string(400, '0') + ",10", "\"1000000000", "0..1200"},
      {"--date 2015-02-23 --ut 8 --refraction 1," + std::string(400, '9'), "\"9999999999", "-100..60"},
      {"--date 2015-02-23 --ut 8 --refraction " + std::string(30000, '1'), "\"1111111111", "PRESSURE,TEMPERATURE"},
      {"--date 2015-02-23 --ut 8 --refraction 1e5000,10", "\"1e5000\"", "0..1200"},
      {"--ut 8 --date '2015-02-23\nUT 8'", "\"2015-02-23\\nUT 8\"", "YYYY-MM-DD"},
      {"--date " + std::string(30000, '2') + " --ut 8", "\"2222222222", "YYYY-MM-DD"},
      {"--date 2015-02-23 --ut 8 --body 'x\ny'", "\"x\\ny\"", "moon to pluto"},
      {"--date 2015-02-31 --ut 8", "2015-02-31", "1..28"},
      {"--date 1582-10-10 --ut 8", "1582-10-10", "1582-10-05..1582-10-14"},
      {"--date 2015-13-01 --ut 8", "2015-13-01", "1..12"},
      {"--date -1-3-1 --ut 8", "-0001-03-01", "1506-01-01"},
      {"--date 9999-01-01 --ut 8", "9999-01-01", "2533-01-01"},
      {"--date " + OutsideSpanDate(Pluto, false) + " --ut 8 --body pluto", "pluto",
       SpanText(Pluto)},
      {"--date " + OutsideSpanDate(Moon, true) + " --ut 8 --body moon", "moon", SpanText(Moon)},
      {"--date 2015-02-23 --ut 8 --lat 91", "91", "-90..90"},
      {"--date 2015-02-23 --ut 8 --count 0", "\"0\"", "1..1000000"},
      {"--date 2015-02-23 --ut 8 --refraction 2000,10", "2000", "0..1200"},
      {"--date 2015-02-23 --ut 8 --refraction 820", "820", "PRESSURE,TEMPERATURE"},
  };
  for (const Case& c : cases) {
    std::string arguments = c.arguments;
    if (arguments.find("--lat") == std::string::npos) arguments += Place;
    else arguments += " --lon 16.4";
    const RunResult run = RunEphem(arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    ASSERT_FALSE(run.err.empty()) << c.arguments;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.arguments << ": " << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_NE(run.err.find(c.range), std::string::npos) << c.arguments << ": " << run.err;
  }
}

// Apparent places with refraction for the worked example of NREL's Solar Position Algorithm
// report (NREL/TP-560-34302, 2004): azimuth 194.34024 deg from north, that is 14.34024 deg
// from south; zenith angle 50.11162 deg, altitude 39.88838 deg. Printed to 1e-6 deg; the
// library's own test holds it to 2".
TEST(EphemerisCommandLine, ApparentPlaceWithRefraction) {
  const RunResult run = RunEphem("--date 2003-10-17 --ut 19.30 --lat 39.742476 --lon -105.1786 "
                            "--height 1830.14 --apparent --refraction 820,11 --csv");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 1u);
  // 19:30 instead of 19:30:30: the Sun has moved 30 s of its daily arc, some 0.1 deg.
  EXPECT_NEAR(std::stod(rows[0][15]), 14.34024, 0.2);
  EXPECT_NEAR(std::stod(rows[0][16]), 39.88838, 0.2);
}

}  // namespace

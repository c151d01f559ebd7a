// umbrograf-ephem from outside: every table row is the position of the instant its label
// names, and every refusal is one line on stderr naming the value and its range, status 2.
// A hang shows as the test's time limit (CTest TIMEOUT), not as a timed assertion here.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "astro/series_spans.h"
#include "small_disk.h"

namespace {

const std::string Place = " --lat 48.2 --lon 16.4";

struct RunResult {
  int status = -1;
  std::string out, err;
};

// `environment`: assignments put before the command, e.g. "NAME=value ".
RunResult RunEphem(const std::string& arguments, const std::string& environment = "") {
  // One file per test process: CTest runs the cases in parallel.
  const std::string errPath =
      testing::TempDir() + "ephem_cli_stderr_" + std::to_string(getpid()) + ".txt";
  const std::string command = environment + std::string(UMBRO_EPHEM) + " " + arguments + " 2>" + errPath;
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

// The parts between separators; lines end with their separator, but a row's last cell may be
// empty (a note inside the span), and counts.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream s(text);
  for (std::string part; std::getline(s, part, sep);) parts.push_back(part);
  if (sep != '\n' && !text.empty() && text.back() == sep) parts.emplace_back();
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

// The CSV form: the header, then one row per instant. Wien, 2015-02-23 8:30 UT (delta T
// 67.7 s): the Sun at azimuth -42.56 deg, altitude 22.26 deg (ERFA's geometric chain gives
// the same to 1"). A run passes only with status 0 and nothing on stderr: a crash after the
// expected output fails.
TEST(EphemerisCommandLine, CsvHeaderAndRows) {
  struct Case {
    std::string arguments;
    std::string pattern;
  } cases[] = {
      {"--date 2015-02-23 --ut 8.30 --count 2",
       "^date,ut,body,t_centuries,delta_t_s,series_lon_deg,series_lat_deg,series_dist_au,ecl_lon_deg,"
       "ecl_lat_deg,distance_au,ra_deg,dec_deg,ra_date_deg,dec_date_deg,azimuth_deg,altitude_deg,"
       "topo_distance_au,beyond_span_error_arcsec\n"
       "2015-02-23,08:30,sun,0\\.15145[0-9]+,67\\.7[0-9]+,[0-9.]+,-?[0-9.]+,[0-9.]+,334\\.189[0-9]+,"
       "[0-9.]+,0\\.98937[0-9]+,336\\.070[0-9]+,-9\\.972[0-9]+,336\\.27[0-9]+,-9\\.89[0-9]+,"
       "-42\\.564[0-9]+,22\\.262[0-9]+,0\\.98935[0-9]+,\n"
       "2015-02-23,09:30,sun,[^\n]*\n$"},
      // 45-minute steps from 23:30 go on into the next day.
      {"--date 2015-02-23 --ut 23.30 --count 2 --step-min 45",
       "\n2015-02-23,23:30,sun,[^\n]*\n2015-02-24,00:15,sun,[^\n]*\n$"},
  };
  for (const Case& c : cases) {
    const RunResult run = RunEphem(c.arguments + Place + " --csv");
    EXPECT_EQ(run.status, 0) << c.arguments;
    EXPECT_EQ(run.err, "") << c.arguments;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(c.pattern))) << c.arguments << "\n" << run.out;
  }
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
      EXPECT_EQ(alone[0].back(), row.back());  // the note
      for (std::size_t i = 3; i + 1 < row.size(); ++i)  // printed to 6 decimals and more
        EXPECT_NEAR(std::stod(alone[0][i]), std::stod(row[i]), 2e-6)
            << table << ": " << row[0] << " " << row[1] << " column " << i;
    }
  }
}

// The first row's Universal Time as hh.mm, hh:mm or hh:mm:ss: each row is labelled with the
// instant computed, seconds shown when it has them. 40 s are 40 / 86400 / 36525 centuries.
TEST(EphemerisCommandLine, ClockFormsAndTheirLabels) {
  struct Case { const char* ut; const char* label; double secondsAfter1230; } cases[] = {
      {"12.30", "12:30", 0}, {"12.3", "12:30", 0}, {"12:30", "12:30", 0}, {"12:30:00", "12:30", 0},
      {"12:30:40", "12:30:40", 40}, {"12.305", "12:30:30", 30}};
  const double reference = std::stod(Rows(RunEphem("--date 2015-02-23 --ut 12.30" + Place + " --csv").out)[0][3]);
  for (const Case& c : cases) {
    const RunResult run = RunEphem(std::string("--date 2015-02-23 --ut ") + c.ut + Place + " --csv");
    ASSERT_EQ(run.status, 0) << c.ut << "\n" << run.err;
    const auto rows = Rows(run.out);
    ASSERT_EQ(rows.size(), 1u) << c.ut;
    EXPECT_EQ(rows[0][1], c.label) << c.ut;
    EXPECT_NEAR(std::stod(rows[0][3]) - reference, c.secondsAfter1230 / 86400 / 36525, 2e-12) << c.ut;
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

// A date in the year before or after a body's series span, and the span as the note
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
      {"--date 2015-02-23 --ut 1000000000000000000 --body moon", "\"1000000000000000000\"", "-2350-01-01 00:00..5399-01-01 00:00"},
      {"--date 2015-02-23 --ut 10000000000000000.30 --body neptune", "\"10000000000000000.30\"", "-2350-01-01"},
      {"--date 2015-02-23 --ut " + std::string(300, '9'), "\"9999999999", "hh.mm"},
      {"--date 2015-02-23 --ut -1000000000000", "\"-1000000000000\"", "0.00 or later"},
      {"--date 2015-02-23 --ut -0.30", "\"-0.30\"", "0.00 or later"},
      {"--date 2015-02-23 --ut 12.75", "\"12.75\"", "below 60"},
      {"--date 2015-02-23 --ut 12:60", "\"12:60\"", "below 60"},
      {"--date 2015-02-23 --ut 12:30:60", "\"12:30:60\"", "below 60"},
      {"--date 2015-02-23 --ut 1e3", "\"1e3\"", "hh.mm, hh:mm or hh:mm:ss"},
      {"--date 2015-02-23 --ut 12:3x", "\"12:3x\"", "hh.mm, hh:mm or hh:mm:ss"},
      {"--date 2015-02-23 --ut 8.+5", "\"8.+5\"", "hh.mm, hh:mm or hh:mm:ss"},
      {"--date 2015-02-23 --ut 8:-5", "\"8:-5\"", "hh.mm, hh:mm or hh:mm:ss"},
      {"--events --date 2015-02-23 --days abc", "--days \"abc\"", "is not a whole decimal number"},
      {"--events --date 2015-02-23 --days 0", "--days \"0\"", "1..36525"},
      {"--date 2015-02-23 --ut 0x8", "\"0x8\"", "hh.mm"},
      {"--date 2015-02-23 --ut ''", "\"\"", "hh.mm"},
      {"--date 2015-02-23 --ut 8 --step-min 1e300 --count 2", "\"1e300\"", ".."},
      {"--date 2015-02-23 --ut 8 --step-min 3e9 --count 3", "\"3e9\"", "5399-01-01"},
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
      {"--date -3000-3-1 --ut 8", "-3000-03-01", "-2350-01-01"},
      {"--date 9999-01-01 --ut 8", "9999-01-01", "5399-01-01"},
      {"--date 2015-02-23 --ut 8 --lat 91", "91", "-90..90"},
      {"--date 2015-02-23 --ut 8 --count 0", "\"0\"", "1..1000000"},
      {"--date 2015-02-23 --ut 8 --refraction 2000,10", "2000", "0..1200"},
      {"--date 2015-02-23 --ut 8 --refraction 820", "820", "PRESSURE,TEMPERATURE"},
      {"--date 2015-02-23 --events --days 0", "0", "1..36525"},
      {"--date 2015-02-23 --events --zone 20", "20", "-12..14"},
      {"--date 5398-12-01 --events --days 40", "40", "5399-01-01"},
      {"--seasons -9000", "-9000", "-2350-01-01"},
      {"--phases 2024-01-01", "2024-01-01", "FROM,TO"},
      {"--phases 2024-02-30,2024-03-01", "2024-02-30", "FROM,TO"},
      {"--phases 2024-03-01,2024-01-01", "2024-03-01,2024-01-01", "0..36525"},
      // Each local day of the events inside the span, at both ends.
      {"--date 5399-01-01 --events", "--days 1", "5399-01-01 00:00"},
      {"--date -2351-12-31 --events --days 2", "-2351-12-31", "-2350-01-01 00:00"},
      {"--date -2350-01-01 --events --zone 14", "--zone \"14\"", "-2350-01-01 00:00"},
      // One thing at a time, and no option that the chosen one would pass over; a flag
      // given a value is refused rather than read as set.
      {"--date 2014-03-23 --events= --count 3 --refraction 1010,10", "--events", "no value"},
      {"--date 2015-02-23 --ut 8 --csv=no", "--csv", "no value"},
      {"--date 2014-03-23 --events --count 3 --refraction 1010,10", "--count", "with --events"},
      {"--date 2014-03-23 --events --refraction 1010,10", "--refraction", "with --events"},
      {"--date 2015-02-23 --ut 8 --days 2", "--days", "with --ut"},
      {"--seasons 2024 --phases 2024-01-01,2024-02-01", "--seasons and --phases", "one of them"},
      {"--date 2024-01-01 --events --seasons 2024", "--events and --seasons", "one of them"},
      {"--date 2024-01-01 --ut 8 --phases 2024-01-01,2024-02-01", "--ut and --phases", "one of them"},
      {"--seasons 2024 --days 2", "--days", "with --seasons"},
      {"--seasons 2024 --tz Mars/Olympus", "--tz \"Mars/Olympus\"", "no time zone of that name (expected an IANA name such as Europe/Berlin)"},
      {"--phases 2024-01-01,2024-02-01 --tz Europe/Berlin --zone 1", "--zone and --tz", "one of them"},
      {"--phases 2024-01-01,2024-02-01 --body moon", "--body", "with --phases"},
      // What the parser finds no place for is named, quoted briefly; an option without its
      // value says so (rather than taking the next option as the value); a number that is no
      // number says so.
      {"--date 2015-02-23 --ut 8 stray", "unexpected argument \"stray\"", "follows its option"},
      {"--date 2015-02-23 --ut 8 'a\x1b[31m" + std::string(300, 'b') + "'", "unexpected argument \"a\\x1B[31mbbb", "...\""},
      {"--date 2015-02-23 --ut 8 --colour red", "unknown option \"--colour\"", "option"},
      {"--days --events --date 2015-02-23", "--days", "needs a value"},
      {"--date 2015-02-23 --ut 8 --count", "--count", "needs a value"},
      {"--date 2015-02-23 --ut --count 2", "--ut", "needs a value"},
      {"--seasons", "--seasons", "needs a value"},
      {"--seasons abc", "--seasons \"abc\"", "is not a year"},
      {"--seasons 300000", "--seasons \"300000\"", "-2350-01-01"},
      {"--date 2015-02-23 --ut 8 --lat abc", "--lat \"abc\"", "is not a decimal number"},
      {"--date 2015-02-23 --events --zone abc", "--zone \"abc\"", "is not a decimal number"},
  };
  for (const Case& c : cases) {
    // The place where the request reads one: a table or events (a date is given).
    std::string arguments = c.arguments;
    if (arguments.find("--date") == std::string::npos) {
    } else if (arguments.find("--lat") == std::string::npos) arguments += Place;
    else arguments += " --lon 16.4";
    const RunResult run = RunEphem(arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    ASSERT_FALSE(run.err.empty()) << c.arguments;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << c.arguments << ": " << run.err;
    EXPECT_LE(run.err.size(), 200u) << c.arguments << ": " << run.err;  // one short line
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_NE(run.err.find(c.range), std::string::npos) << c.arguments << ": " << run.err;
  }
}

// Outside a body's series span every tool answers over the program's whole span, and each
// row, event, season and phase computed there carries the note: in the CSV the error
// measured for its century (arcseconds; empty inside the span), in the text form a mark and a
// footnote naming the body, its span and that error.
TEST(EphemerisCommandLine, NotesOutsideTheSeriesSpan) {
  using umbro::astro::Moon;
  using umbro::astro::Pluto;
  using umbro::astro::Sun;
  const umbro::astro::TSeriesSpan& sun = umbro::astro::SeriesSpans[Sun];
  const std::string beforeSun = std::to_string(sun.FirstYear - 1);
  struct Case {
    std::string arguments;  // a text-form run; the same with --csv gives the cells
    int body;
    std::string csvNote;    // the CSV's note column: a number of arcseconds, or a body's list
  } cases[] = {
      {"--date " + OutsideSpanDate(Pluto, false) + " --ut 8 --body pluto" + Place, Pluto, ",[0-9]+\n$"},
      {"--date " + OutsideSpanDate(Moon, true) + " --ut 8 --body moon" + Place, Moon, ",[0-9]+\n$"},
      {"--date " + OutsideSpanDate(Moon, false) + " --ut 8 --body moon" + Place, Moon, ",[0-9]+\n$"},
      {"--events --date " + OutsideSpanDate(Moon, true) + Place, Moon, ",moon:[0-9]+\n$"},
      {"--events --date -0239-06-21 --lat 24.09 --lon 32.9 --zone 2", Sun, ",sun:[0-9]+;moon:[0-9]+\n$"},
      {"--seasons " + beforeSun, Sun, ",[0-9]+\n$"},
      {"--phases 1500-01-01,1500-02-01", Moon, ",[0-9]+\n$"},
  };
  for (const Case& c : cases) {
    const RunResult text = RunEphem(c.arguments), csv = RunEphem(c.arguments + " --csv");
    ASSERT_EQ(text.status, 0) << c.arguments << ": " << text.err;
    ASSERT_EQ(csv.status, 0) << c.arguments << ": " << csv.err;
    EXPECT_TRUE(std::regex_search(csv.out, std::regex(c.csvNote))) << c.arguments << "\n" << csv.out;
    const std::string footnote = std::string("* ") + umbro::astro::BodyNames[c.body] + ": ";
    const std::size_t at = text.out.find(footnote);
    ASSERT_NE(at, std::string::npos) << c.arguments << "\n" << text.out;
    EXPECT_NE(text.out.find(SpanText(c.body), at), std::string::npos) << text.out;
    EXPECT_NE(text.out.rfind("*", at - 1), std::string::npos) << text.out;  // a marked row
  }
  // Inside every span: no note.
  const RunResult inside = RunEphem("--events --date 2024-06-20 --body mars" + Place);
  ASSERT_EQ(inside.status, 0) << inside.err;
  EXPECT_EQ(inside.out.find('*'), std::string::npos) << inside.out;
  const RunResult seasons = RunEphem("--seasons 2024 --csv");
  EXPECT_TRUE(std::regex_search(seasons.out, std::regex(",\n$"))) << seasons.out;
}

// A town by its name stands for its coordinates: Adelaide as GeoNames gives it (-34.92866,
// 138.59863), typed without regard to case; the built-in Wien under its English name, with
// its own stored coordinates; an unknown name or a town beside --lat is one line, status 2.
TEST(EphemerisCommandLine, TownsByName) {
  const std::string when = "--date 2024-06-21 --ut 3 --csv";
  const RunResult byName = RunEphem(when + " --city adelaide");
  const RunResult byDegrees = RunEphem(when + " --lat -34.92866 --lon 138.59863");
  ASSERT_EQ(byName.status, 0) << byName.err;
  EXPECT_EQ(byName.out, byDegrees.out);
  const RunResult events = RunEphem("--events --date 2024-06-21 --city 'Frankfurt (Oder)' --zone 2");
  EXPECT_EQ(events.status, 0) << events.err;
  EXPECT_EQ(events.out, RunEphem("--events --date 2024-06-21 --lat 52.34714 --lon 14.55062 --zone 2").out);
  const RunResult vienna = RunEphem(when + " --city Vienna");
  ASSERT_EQ(vienna.status, 0) << vienna.err;
  EXPECT_EQ(vienna.out, RunEphem(when + " --city Wien").out);
  EXPECT_NE(vienna.out, RunEphem(when + " --lat 48.20849 --lon 16.37208").out);  // not GeoNames' Vienna
  const struct {
    std::string arguments, named, rule;
  } refused[] = {
      {"--city 'Xanadu Nowhere'", "\"Xanadu Nowhere\"", "--lat and --lon"},
      {"--city ''", "--city \"\"", "--lat and --lon"},
      {"--city Adelaide --lat -34.9", "--city", "--lat and --lon"},
      {"--city Adelaide --seasons 2024", "--city", "--seasons"},
  };
  for (const auto& c : refused) {
    const std::string arguments = c.arguments.find("--seasons") == std::string::npos ? when + " " + c.arguments : c.arguments;
    const RunResult run = RunEphem(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << arguments << ": " << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << arguments << ": " << run.err;
    EXPECT_NE(run.err.find(c.rule), std::string::npos) << arguments << ": " << run.err;
  }
}

// The events of a day by the local clock, in named columns: Venus at Boston on 1988-03-20
// (rise 12:25:26 UT, transit 19:40:30, Meeus' example 15.a, within a minute) and a day of
// polar day at Tromso, said as such; the seasons and the phases as one row each.
TEST(EphemerisCommandLine, EventsSeasonsAndPhases) {
  const RunResult boston = RunEphem("--events --date 1988-03-20 --lat 42.3333 --lon -71.0833 "
                                    "--zone -5 --body venus --csv");
  ASSERT_EQ(boston.status, 0) << boston.err;
  const auto lines = Split(boston.out, '\n');
  ASSERT_EQ(lines.size(), 2u);
  const auto names = Split(lines[0], ','), row = Split(lines[1], ',');
  ASSERT_EQ(names.size(), row.size());
  auto cell = [&](const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return row[i];
    return std::string("missing ") + name;
  };
  EXPECT_EQ(cell("date"), "1988-03-20");
  EXPECT_EQ(cell("venus_rise").substr(0, 5), "07:25");     // 12:25:26 UT on the clock UT - 5 h
  EXPECT_EQ(cell("venus_transit").substr(0, 5), "14:40");  // 19:40:30 UT
  const RunResult polar = RunEphem("--events --date 2024-06-20 --days 2 --lat 69.65 --lon 18.96 --zone 2");
  ASSERT_EQ(polar.status, 0) << polar.err;
  EXPECT_NE(polar.out.find("polar day"), std::string::npos) << polar.out;
  EXPECT_NE(polar.out.find("all night"), std::string::npos) << polar.out;

  const RunResult seasons = RunEphem("--seasons 2024 --csv");
  ASSERT_EQ(seasons.status, 0) << seasons.err;
  EXPECT_EQ(Split(seasons.out, '\n').size(), 5u) << seasons.out;
  EXPECT_NE(seasons.out.find("june solstice,2024-06-20 20:5"), std::string::npos) << seasons.out;
  const RunResult phases = RunEphem("--phases 2024-01-01,2024-01-31 --csv");
  ASSERT_EQ(phases.status, 0) << phases.err;
  EXPECT_EQ(Split(phases.out, '\n').size(), 5u) << phases.out;
  EXPECT_NE(phases.out.find("full moon,2024-01-25 17:5"), std::string::npos) << phases.out;
}

// Hours between two "YYYY-MM-DD HH:MM:SS" readings (Gregorian dates of this century).
double HoursBetween(const std::string& from, const std::string& to) {
  auto jd = [](const std::string& t) -> double {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(t.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return NAN;
    // Days from 2000-03-01 by the Gregorian rule (Fliegel and Van Flandern's count).
    const int a = (14 - mo) / 12, yy = y + 4800 - a, mm = mo + 12 * a - 3;
    const long day = d + (153 * mm + 2) / 5 + 365L * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
    return day * 24.0 + h + mi / 60.0 + s / 3600.0;
  };
  return jd(to) - jd(from);
}

// The local clock beside UT and TT. Adelaide by South Australia's law: ACDT, UT+10:30 from
// the first Sunday of October to the first Sunday of April, else ACST, UT+9:30; a fixed zone
// of +5:30; the days of --events in Essen each on their own clock across Europe's switch on
// 28 March 2027 (CET, UT+1 h, to CEST, UT+2 h), so true noon moves by an hour on the clock;
// the seasons of a year far from the reform of the calendar, all inside it; the German
// names of the seasons in one column.
TEST(EphemerisCommandLine, LocalClockBesideUTAndTT) {
  const struct {
    const char* arguments;
    std::vector<double> hours;  // the local clock ahead of UT, row by row
  } cases[] = {{"--seasons 2027 --tz Australia/Adelaide --csv", {10.5, 9.5, 9.5, 10.5}},
               {"--phases 2027-03-01,2027-03-31 --zone 5.5 --csv", {5.5, 5.5, 5.5, 5.5}}};
  for (const auto& c : cases) {
    const RunResult run = RunEphem(c.arguments);
    ASSERT_EQ(run.status, 0) << c.arguments << ": " << run.err;
    const auto lines = Split(run.out, '\n');
    ASSERT_EQ(lines.size(), c.hours.size() + 1) << run.out;
    EXPECT_EQ(Split(lines[0], ',')[2], "local") << lines[0];
    for (std::size_t i = 0; i < c.hours.size(); ++i) {
      const auto cells = Split(lines[i + 1], ',');
      ASSERT_EQ(cells.size(), 7u) << lines[i + 1];
      EXPECT_NEAR(HoursBetween(cells[1], cells[2]), c.hours[i], 1e-6) << lines[i + 1];
      int h = 0, m = 0;
      ASSERT_EQ(std::sscanf(cells[3].c_str(), "%d:%d", &h, &m), 2) << lines[i + 1];
      EXPECT_NEAR(h + (h < 0 ? -m : m) / 60.0, c.hours[i], 1e-9) << lines[i + 1];
    }
  }
  const RunResult adelaide = RunEphem("--seasons 2027 --tz Australia/Adelaide");
  EXPECT_NE(adelaide.out.find(" UT   2027-03-21 06:55:"), std::string::npos) << adelaide.out;
  EXPECT_NE(adelaide.out.find(" ACDT   2027-03-20 20:2"), std::string::npos) << adelaide.out;

  const RunResult essen =
      RunEphem("--events --date 2027-03-27 --days 2 --lat 51.45 --lon 7.01 --tz Europe/Berlin --csv");
  ASSERT_EQ(essen.status, 0) << essen.err;
  const auto days = Split(essen.out, '\n');
  ASSERT_EQ(days.size(), 3u) << essen.out;
  const auto names = Split(days[0], ','), before = Split(days[1], ','), after = Split(days[2], ',');
  ASSERT_EQ(names[1], "clock");
  EXPECT_EQ(before[1], "+01:00");
  EXPECT_EQ(after[1], "+02:00");
  EXPECT_NEAR(HoursBetween("2027-03-27 " + before[3], "2027-03-27 " + after[3]), 1, 1.0 / 60) << essen.out;

  const RunResult farBack = RunEphem("--seasons -2000 --csv");
  ASSERT_EQ(farBack.status, 0) << farBack.err;
  const auto seasons = Split(farBack.out, '\n');
  ASSERT_EQ(seasons.size(), 5u) << farBack.out;
  for (std::size_t i = 1; i < seasons.size(); ++i)
    EXPECT_EQ(Split(seasons[i], ',')[1].substr(0, 6), "-2000-") << farBack.out;
  EXPECT_NE(farBack.out.find("december solstice,-2000-01-"), std::string::npos) << farBack.out;

  const RunResult german = RunEphem("--seasons 2024 --lang de");
  ASSERT_EQ(german.status, 0) << german.err;
  std::vector<std::size_t> utColumns;
  for (const std::string& line : Split(german.out, '\n')) {
    // Letters, not bytes, before the first date: the names hold umlauts.
    const std::string name = line.substr(0, line.find(" 2024-"));
    utColumns.push_back(static_cast<std::size_t>(std::count_if(
        name.begin(), name.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; })));
  }
  ASSERT_EQ(utColumns.size(), 4u) << german.out;
  for (std::size_t column : utColumns) EXPECT_EQ(column, utColumns.front()) << german.out;
}

// The text form in the chosen language, every column and word: the table's header and body,
// a planet's event columns, the names of seasons and phases filled to one width. The CSV
// keeps the names as written, the same in every language (machines read them).
TEST(EphemerisCommandLine, TextFormInTheChosenLanguage) {
  struct Case {
    std::string arguments;
    std::vector<std::string> german, english;  // words of the German text form and of the C one
  } cases[] = {
      {"--date 2015-02-23 --ut 8" + Place, {"Datum", "Körper", "Azimut", "Höhe", " Sonne "}, {"date", "body", "azimuth", " sun "}},
      {"--date 2015-02-23 --ut 8 --body jupiter" + Place, {"Jupiter"}, {"jupiter"}},
      {"--events --date 2015-02-23 --body venus" + Place, {"Datum", "Venus_Aufgang", "Venus_Kulmination", "Venus_Untergang"},
       {"date", "venus_rise", "venus_transit", "venus_set"}},
      {"--seasons 2024", {"Septemberäquinoktium"}, {"september equinox"}},
      {"--phases 2024-01-01,2024-01-31", {"Vollmond"}, {"full moon"}},
  };
  for (const Case& c : cases) {
    const RunResult german = RunEphem(c.arguments + " --lang de"), plain = RunEphem(c.arguments + " --lang C");
    ASSERT_EQ(german.status, 0) << c.arguments << ": " << german.err;
    ASSERT_EQ(plain.status, 0) << c.arguments << ": " << plain.err;
    for (const std::string& word : c.german) EXPECT_NE(german.out.find(word), std::string::npos) << word << "\n" << german.out;
    for (const std::string& word : c.english) {
      EXPECT_NE(plain.out.find(word), std::string::npos) << word << "\n" << plain.out;
      EXPECT_EQ(german.out.find(word), std::string::npos) << word << "\n" << german.out;
    }
    // Each line's instants start in one column, however long the name before them.
    if (c.arguments.find("--seasons") != std::string::npos) {
      std::vector<std::size_t> columns;
      for (const std::string& line : Split(german.out, '\n')) {
        const std::size_t bytes = line.find(" 2024-");
        columns.push_back(static_cast<std::size_t>(
            std::count_if(line.begin(), line.begin() + static_cast<long>(bytes), [](char ch) { return (ch & 0xC0) != 0x80; })));
      }
      EXPECT_EQ(std::count(columns.begin(), columns.end(), columns.front()), static_cast<long>(columns.size())) << german.out;
    }
    EXPECT_EQ(RunEphem(c.arguments + " --csv --lang de").out, RunEphem(c.arguments + " --csv --lang C").out) << c.arguments;
  }
}

// The option parser's own refusals speak the user's language (--lang, else the locale): one
// line naming the option and the rule, status 2.
TEST(EphemerisCommandLine, ParserRefusalsInTheChosenLanguage) {
  const std::string noDate = "--ut 8 --lat 1 --lon 2", german = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8 ";
  struct Case { std::string arguments, environment, line; } cases[] = {
      {noDate + " --lang C", "", "umbrograf-ephem: --date is required\n"},
      {noDate + " --lang de", "", "umbrograf-ephem: --date muss angegeben werden\n"},
      {noDate, german, "umbrograf-ephem: --date muss angegeben werden\n"},
      {noDate + " --lang fr", "", "umbrograf-ephem: --date est obligatoire\n"},
      {noDate + " --lang es", "", "umbrograf-ephem: --date es obligatorio\n"},
      {"--events --date 2015-02-23 --lat 1 --lang de", "", "umbrograf-ephem: --lon muss angegeben werden\n"},
      {noDate + " --date 1-1-1 --date 2-2-2 --lang de", "", "umbrograf-ephem: --date ist mehrfach angegeben; bitte nur einmal angeben\n"},
      {noDate + " --date 1-1-1 --date 2-2-2 --lang C", "", "umbrograf-ephem: --date is given more than once; give it once\n"},
      {noDate + " --date 2015-02-23 --lang xx", german, "umbrograf-ephem: --lang \"xx\": erwartet de, en, es, fr oder C\n"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunEphem(c.arguments, c.environment);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.err, c.line) << c.environment << c.arguments;
  }
}

// Apparent places with refraction for the worked example of NREL's Solar Position Algorithm
// report (NREL/TP-560-34302, 2004), 2003-10-17 19:30:30 UT (delta T 67 s in the report):
// azimuth 194.34024 deg from north, that is 14.34024 deg from south; zenith angle
// 50.11162 deg, altitude 39.88838 deg. Printed to 1e-6 deg; held to 2" (the report's own
// accuracy is 0.0003 deg). The geometric chain alone, without aberration, nutation and
// refraction, misses the example by far more: more than 5" in altitude or azimuth, so the
// example sees the flags.
TEST(EphemerisCommandLine, ApparentPlaceWithRefraction) {
  const std::string example =
      "--date 2003-10-17 --ut 19.305 --lat 39.742476 --lon -105.1786 --height 1830.14 --csv";
  constexpr double Azimuth = 14.34024, Altitude = 39.88838;  // degrees, from south
  constexpr double Arcsecond = 1.0 / 3600;
  const RunResult apparent = RunEphem(example + " --apparent --refraction 820,11");
  ASSERT_EQ(apparent.status, 0) << apparent.err;
  const auto rows = Rows(apparent.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1], "19:30:30");  // the row names the instant computed
  EXPECT_NEAR(std::stod(rows[0][15]), Azimuth, 2 * Arcsecond);
  EXPECT_NEAR(std::stod(rows[0][16]), Altitude, 2 * Arcsecond);

  const RunResult geometric = RunEphem(example);
  ASSERT_EQ(geometric.status, 0) << geometric.err;
  const auto plain = Rows(geometric.out);
  ASSERT_EQ(plain.size(), 1u);
  const double miss = std::max(std::fabs(std::stod(plain[0][15]) - Azimuth),
                               std::fabs(std::stod(plain[0][16]) - Altitude));
  EXPECT_GT(miss, 5 * Arcsecond) << "the geometric chain: " << plain[0][15] << ", " << plain[0][16];
}

}  // namespace

namespace {

// Runs umbrograf-ephem with its standard output sent to `target`; what it said on stderr.
RunResult RunEphemInto(const std::string& arguments, const std::string& target) {
  const std::string command = std::string(UMBRO_EPHEM) + " " + arguments + " > " + target + " 2> ephem_err.txt";
  const int raw = std::system(command.c_str());
  std::ifstream err("ephem_err.txt");
  std::stringstream text;
  text << err.rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", text.str()};
}

std::string FileText(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Standard error without the progress lines a run of more than two seconds shows (a slow
// or sanitized build reaches them): what is left is the outcome.
std::string WithoutProgress(const std::string& err) {
  static const std::regex progress("umbrograf-ephem: [0-9]+% \\([0-9]+ of [0-9]+ [^)]*\\)\n");
  return std::regex_replace(err, progress, "");
}

}  // namespace

// Every mode's standard output is checked to its last byte: on /dev/full and on a disk that
// fills in the middle of the run, one line naming the cause and status 2, never status 0;
// what reached the disk is the start of the whole output, nothing else.
TEST(EphemerisCommandLine, AFailedWriteEndsWithItsCause) {
  umbro::testing::SmallDisk disk("ephem_full_disk", "48k");
  ASSERT_TRUE(disk.Mounted()) << "no small tmpfs could be mounted, neither directly nor in a user and mount namespace";
  const std::string modes[] = {
      "--seasons 2024",
      "--seasons 2024 --csv",
      "--phases 2024-01-01,2024-12-31",
      "--phases 2024-01-01,2024-12-31 --csv",
      "--events --date 2026-01-01 --days 365 --lat 48.2 --lon 16.4 --zone 1",
      "--events --date 2026-01-01 --days 365 --lat 48.2 --lon 16.4 --zone 1 --csv",
      "--date 2015-02-23 --ut 8.30" + Place + " --count 2000",
      "--date 2015-02-23 --ut 8.30" + Place + " --count 2000 --csv",
      "--help",
      "--version",
  };
  for (const std::string& mode : modes) {
    const RunResult full = RunEphemInto(mode, "/dev/full");
    EXPECT_EQ(full.status, 2) << mode;
    EXPECT_EQ(WithoutProgress(full.err), "umbrograf-ephem: cannot write the standard output: No space left on device\n") << mode;
    const RunResult whole = RunEphemInto(mode, "whole.txt");
    ASSERT_EQ(whole.status, 0) << mode << ": " << whole.err;
    const std::string all = FileText("whole.txt");
    std::ofstream("ephem_full_disk/filler") << std::string(all.size() > 48 * 1024 ? 0 : 48 * 1024 - all.size() / 2, 'x');
    const RunResult cut = RunEphemInto(mode, "ephem_full_disk/out.txt");
    const std::string kept = FileText("ephem_full_disk/out.txt");
    EXPECT_LT(kept.size(), all.size()) << mode;
    EXPECT_EQ(all.compare(0, kept.size(), kept), 0) << mode;
    EXPECT_EQ(cut.status, 2) << mode;
    EXPECT_EQ(WithoutProgress(cut.err), "umbrograf-ephem: cannot write the standard output: No space left on device\n") << mode;
    std::filesystem::remove("ephem_full_disk/filler");
    std::filesystem::remove("ephem_full_disk/out.txt");
  }
}

// A run of more than two seconds shows its progress on stderr, in lines of its own; the
// output stays whole. The quiet first seconds are set to none for the test.
TEST(EphemerisCommandLine, ALongRunShowsItsProgress) {
  struct Case {
    std::string arguments, unit;
    std::size_t lines;  // of the output
  } cases[] = {
      {"--events --date 2026-01-01 --days 300 --body pluto --csv" + Place, "300 days", 301},
      // A century of phases (Meeus' mean lunation: 1236.85 lunations, 4947 or 4948 quarters).
      {"--phases 2000-01-01,2099-12-31 --csv", "36525 days", 0},
  };
  for (const Case& c : cases) {
    // The first two quiet seconds set to none: the line shows however fast the machine is.
    const RunResult run = RunEphem(c.arguments, "UMBRO_PROGRESS_QUIET_MS=0 ");
    ASSERT_EQ(run.status, 0) << run.err;
    if (c.lines) EXPECT_EQ(Split(run.out, '\n').size(), c.lines);
    else EXPECT_NEAR(static_cast<double>(Split(run.out, '\n').size() - 1), 4 * 1236.85, 1.5);
    EXPECT_TRUE(std::regex_search(run.err, std::regex("^umbrograf-ephem: [0-9]+% \\([0-9]+ of " + c.unit + ", [0-9]+ s\\)\n")))
        << c.arguments << "\n" << run.err;
    for (const std::string& line : Split(run.err, '\n')) EXPECT_EQ(line.rfind("umbrograf-ephem: ", 0), 0u) << line;
  }
  // Written a year at a time, the century has each phase once and in order (row 0: the header).
  const auto rows = Rows(RunEphem("--phases 2000-01-01,2099-12-31 --csv").out);
  for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_LT(rows[i - 1][1], rows[i][1]) << rows[i][1];
}

// The program's texts and small rules: status lines, the Universal Time shown to the
// minute, screenshot and executable names, time-step conversion, y/n answers, traces and
// command-line presets.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "hosts/command_line.h"
#include "simulation/dialogue.h"
#include "simulation/status_lines.h"
#include "simulation/tick.h"
#include "simulation/traces.h"
#include "astro/calendar.h"
#include "console/number_text.h"

namespace {

using namespace umbro::simulation;
using namespace umbro::shadow;
using namespace umbro::hosts;
using umbro::math::DegreeSign;
using umbro::math::DegToRad;

std::string Deg(const std::string& a, const std::string& b = "") { return a + DegreeSign + b; }

// Without --year, --month and --day the date offered is today's on the local clock: --tz's,
// else --zone's, else the system's (TZ); named presets win, and a chosen month that lacks
// today's day offers its last. The instant is injected: 2026-12-31 23:30 UT, already
// 1 January 2027 at Kiritimati (UT+14) and still 31 December at Honolulu (UT-10).
TEST(CommandLinePresets, TodayIsOfferedOnTheLocalClock) {
  using namespace std::chrono;
  const system_clock::time_point now = sys_days{year{2026} / 12 / 31} + hours{23} + minutes{30};
  struct Case { std::vector<std::pair<const char*, const char*>> options; const char* tz; std::string year, month, day; };
  const Case cases[] = {
      {{{"tz", "Pacific/Kiritimati"}}, "UTC", "2027", "1", "1"},
      {{{"zone", "-10"}}, "Pacific/Kiritimati", "2026", "12", "31"},
      {{}, "Pacific/Kiritimati", "2027", "1", "1"},          // the system's own clock
      {{}, "Pacific/Honolulu", "2026", "12", "31"},
      {{{"year", "2015"}, {"tz", "Pacific/Kiritimati"}}, "UTC", "2015", "1", "1"},
      {{{"month", "2"}, {"zone", "0"}}, "UTC", "2026", "2", "28"},  // 31 February is none
      {{{"month", "2"}, {"day", "23"}, {"year", "2015"}}, "Pacific/Kiritimati", "2015", "2", "23"},
  };
  const char* const oldTz = std::getenv("TZ");
  const std::string kept = oldTz ? oldTz : "";
  for (const Case& c : cases) {
    setenv("TZ", c.tz, 1);
    tzset();
    CommandLine cl;
    std::string options;
    for (const auto& [option, value] : c.options) {
      ASSERT_EQ(ApplyOption(cl, option, value), "") << option;
      options += std::string(" --") + option + " " + value;
    }
    OfferToday(cl, now);
    EXPECT_EQ(std::to_string(cl.presets.Year) + "-" + cl.presets.MonthText + "-" + cl.presets.DayText,
              c.year + "-" + c.month + "-" + c.day)
        << options << " TZ=" << c.tz;
    EXPECT_EQ(CheckCommandLine(cl), "") << options;
  }
  if (oldTz) setenv("TZ", kept.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(StatusTexts, PlaceLine) {
  struct Case { std::string lat, lon; Real latDeg, lonDeg; std::string text; };
  const Case cases[] = {
      {"48.2", "16.4", 48.2L, 16.37L, "lat: " + Deg("48.2", "N, long:") + Deg("16.4", "E")},
      {"-33.9", "151.2", -33.9L, 151.2L, "lat: " + Deg("33.9", "S, long:") + Deg("151.2", "E")},
      // The equator reads south, also when typed as "-0".
      {"0", "-0.5", 0, -0.5L, "lat: " + Deg("0", "S, long:") + Deg("0.5", "W")},
      {"-0", "0", -0.0L, 0, "lat: " + Deg("0", "S, long:") + Deg("0", "E")},
  };
  for (const Case& c : cases) {
    const TPolar place{1, c.lonDeg * DegToRad, c.latDeg * DegToRad};
    EXPECT_EQ(PlaceTextOf(c.lat, c.lon, place), c.text);
  }
}

TEST(StatusTexts, DateAndSun) {
  EXPECT_EQ(DateTextOf({23, 2, 2015}), "2015-02-23");
  // ISO 8601: four digits of the year at least, the sign before year 0.
  EXPECT_EQ(DateTextOf({1, 12, 987}), "0987-12-01");
  EXPECT_EQ(DateTextOf({5, 1, 2}), "0002-01-05");
  EXPECT_EQ(DateTextOf({23, 2, 0}), "0000-02-23");
  EXPECT_EQ(DateTextOf({1, 3, -239}), "-0239-03-01");
  EXPECT_EQ(DateTextOf({31, 12, -2351}), "-2351-12-31");
  EXPECT_EQ(SunTextOf(-12.34L * DegToRad, 5.06L * DegToRad), Deg("AZ: -12.3", ", ALT:  5.1") + DegreeSign + " ");
  EXPECT_EQ(SunTextOf(NAN, NAN), Deg("AZ:   ---", ", ALT:  ---") + DegreeSign + " ");
}

// Julian date (UT) of a date and a Universal Time given in whole minutes.
Real JulianDayOf(const TCalDate& d, int minuteOfDay) {
  return umbro::astro::JulianDate(d, 1.00L) + minuteOfDay / 1440.0L;
}

// The time line once showed "8:60" when the running Julian date came a hair below a whole
// hour, and " -0:80" after the local clock passed midnight. Over a year of 30-minute steps
// from every start the simulation uses, the shown minute must equal the exact minute,
// counted in integers, with the date carried at midnight.
TEST(StatusTexts, UniversalTimeToTheMinuteOverAYear) {
  const TCalDate start{1, 1, 2015};
  int wrong = 0;
  for (int firstMinute : {50, 60, 110, 0, 1410}) {
    Real jd = JulianDayOf(start, firstMinute);
    for (int step = 0; step < 17520; ++step, jd += 0.5L / 24) {
      const long total = firstMinute + 30L * step;
      const umbro::astro::UTMinute m = umbro::astro::RoundToMinuteUT(jd);
      const int expectedMinute = static_cast<int>(total % 1440);
      const auto expectedDate = umbro::astro::CalendarDate(umbro::astro::JulianDate(start, 1.00L) + total / 1440).date;
      const bool ok = m.Hours * 60 + m.Minutes == expectedMinute && m.Date.Day == expectedDate.Day &&
                      m.Date.Month == expectedDate.Month && m.Date.Year == expectedDate.Year;
      wrong += !ok;
    }
  }
  EXPECT_EQ(wrong, 0);
  // A hair below a whole hour and below midnight.
  const umbro::astro::UTMinute nine = umbro::astro::RoundToMinuteUT(JulianDayOf(start, 540) - 1e-9L);
  EXPECT_EQ(TimeTextOf(nine.Hours, nine.Minutes), "  9:00 UT ");
  const umbro::astro::UTMinute midnight = umbro::astro::RoundToMinuteUT(JulianDayOf(start, 1440) - 1e-9L);
  EXPECT_EQ(TimeTextOf(midnight.Hours, midnight.Minutes), "  0:00 UT ");
  EXPECT_EQ(DateTextOf(midnight.Date), "2015-01-02");
}

TEST(Names, ScreenshotsAndExecutable) {
  EXPECT_EQ(ScreenshotName("umbrograf", 1), "umbrograf01.bmp");
  EXPECT_EQ(ScreenshotName("umbrograf", 2), "umbrograf02.bmp");
  EXPECT_EQ(ScreenshotName("umbrograf", 99), "umbrograf99.bmp");
  EXPECT_EQ(ScreenshotName("umbrograf", 100), "umbrograf100.bmp");
  struct Case { const char* path; const char* base; };
  const Case cases[] = {{"/usr/bin/umbrograf", "umbrograf"}, {"C:\\Programme\\umbrograf.exe", "umbrograf"},
                        {"umbrograf", "umbrograf"}, {"/opt/my.tools/umbro.v2.bin", "umbro.v2"},
                        {"/home/u/.umbrograf", ".umbrograf"}};
  for (const Case& c : cases) EXPECT_EQ(ExeBaseNameOf(c.path), c.base) << c.path;
}

TEST(DialogueRules, TimeStepAndYesNo) {
  struct Case { Real minutes, hours; };
  // Minutes are read as the fraction .mm of an hh.mm clock; above 60 the 24-hour mode.
  const Case cases[] = {{30, 0.5L}, {60, 1.0L}, {45.5L, 0.758333333333L}, {0, 0}, {-30, -0.5L},
                        {61, 24}, {1440, 24}, {60.0001L, 24}};
  for (const Case& c : cases) EXPECT_NEAR(static_cast<double>(StepHoursFromMinutes(c.minutes)), static_cast<double>(c.hours), 1e-9);
  EXPECT_EQ(StepHoursFromMinutes(61), 24.0L);  // exactly: the mode tests for equality
  EXPECT_TRUE(IsYes('y'));
  EXPECT_TRUE(IsYes('Y'));
  EXPECT_FALSE(IsYes('s'));
  EXPECT_FALSE(IsYes('n'));
  // The words yes, ja, no, nein in any case as such; any other answer by its last letter.
  struct Answer { const char* typed; char answer; };
  const Answer answers[] = {{"yes", 'y'}, {"JA", 'y'}, {"Yes", 'y'}, {"no", 'n'}, {"Nein", 'n'},
                            {"y", 'y'}, {"Y", 'Y'}, {"ny", 'y'}, {"yeah", 'h'}, {"", 'x'}};
  for (const Answer& a : answers) EXPECT_EQ(YesNoAnswerOf(a.typed, 'x'), a.answer) << a.typed;
}

TEST(Traces, DailyTraceKeepsOneDayWithinItsSizeAtAnyStep) {
  // Steps of 30 min, 1 min and 1 s over three days of polar day.
  for (Real stepDays : {1.0L / 48, 1.0L / 1440, 1.0L / 86400}) {
    Traces t;
    const Real start = 2457000;
    Real jd = start;
    for (; jd < start + 3; jd += stepDays) t.RecordDaily(jd, TracePoint{1, 2, 3, 4});
    jd -= stepDays;
    ASSERT_LE(t.Count(), Traces::MaxSlots);
    const Real span = t.Slots().back().JulianDay - t.Slots().front().JulianDay;
    EXPECT_GT(span, 1 - 2 * std::max(stepDays, 1.0L / 1000));
    EXPECT_LE(span, 1 + 1e-6L);
    EXPECT_EQ(t.Slots().back().JulianDay, jd);  // the newest position ends the path
  }
}

TEST(Traces, StepOfZeroKeepsTheNewestOnly) {
  Traces t;
  for (int i = 0; i < 5000; ++i) t.RecordDaily(2457000, TracePoint{i, i, i, i});
  EXPECT_LE(t.Count(), 2u);
  EXPECT_EQ(t.Slots().back().Point.SunX, 4999);
}

TEST(Traces, DayStepsKeepTheLastYearAndLeaveGaps) {
  Traces t;
  t.RecordDay(true, {});  // the set-up
  for (int step = 1; step <= 365; ++step) t.RecordDay(step % 7 != 0, TracePoint{step, 0, 0, 0});
  EXPECT_EQ(t.Count(), 366u);
  EXPECT_FALSE(t.Slots()[7].Present);
  // From the 366th step on the oldest day goes as the newest comes: the figure stays whole.
  for (int step = 366; step <= 400; ++step) t.RecordDay(step % 7 != 0, TracePoint{step, 0, 0, 0});
  EXPECT_EQ(t.Count(), 366u);
  EXPECT_EQ(t.Slots().front().Point.SunX, 35);
  EXPECT_EQ(t.Slots().back().Point.SunX, 400);
  EXPECT_FALSE(t.Slots()[7].Present);  // step 42, a day with the Sun down
  EXPECT_TRUE(t.Slots()[8].Present);
}

TEST(Traces, SunDownLeavesOneGapAndTheDayStays) {
  Traces t;
  const Real start = 2457000, step = 1.0L / 48;
  for (int i = 0; i < 10; ++i) t.RecordDaily(start + i * step, TracePoint{i, 0, 0, 0});
  for (int i = 10; i < 20; ++i) t.RecordGap();
  for (int i = 20; i < 25; ++i) t.RecordDaily(start + i * step, TracePoint{i, 0, 0, 0});
  ASSERT_EQ(t.Count(), 16u);  // ten points, one gap, five points
  EXPECT_EQ(t.Slots().front().Point.SunX, 0);
  EXPECT_FALSE(t.Slots()[10].Present);
  EXPECT_EQ(t.Slots()[11].Point.SunX, 20);
  Traces none;
  none.RecordGap();  // the Sun down before any point: nothing to break
  EXPECT_EQ(none.Count(), 0u);
}

TEST(CommandLine, PresetsAndTheirChecks) {
  CommandLine cl;
  const std::string thousandKeys(1000, 's');
  struct Good { const char* option; const char* value; };
  const Good good[] = {{"city", "Sydney"}, {"lat", "-33,9"}, {"lon", "151.2"}, {"month", "6"},
                       {"day", "21"}, {"zone", "10"}, {"interval", "1440"}, {"clock", "11.30"},
                       {"trace", "n"}, {"strobe", "yes"}, {"rotation", "1e6"}, {"small", "y"},
                       {"size", "4320x7680"}, {"steps", "100000"}, {"keys", thousandKeys.c_str()},
                       {"year", "2024"}, {"size", "1920x1080"}, {"keys", "ae"}, {"steps", "5"},
                       {"tick-ms", "1"}, {"render", "out.png"}};
  for (const Good& g : good) EXPECT_EQ(ApplyOption(cl, g.option, g.value), "") << g.option;
  EXPECT_EQ(cl.presets.LatitudeText, "-33,9");
  EXPECT_EQ(cl.presets.StrobeAnswer, 'y');
  // Zones of half and quarter hours, decimal or as hours and minutes (taken as decimal hours).
  for (const auto& [typed, taken] : {std::pair{"5.5", "5.5"}, {"5:30", "5.5"}, {"-3:30", "-3.5"}, {"12.75", "12.75"},
                                     {"5:45", "5.75"}, {"-9.5", "-9.5"}}) {
    EXPECT_EQ(ApplyOption(cl, "zone", typed), "") << typed;
    EXPECT_EQ(cl.presets.ZoneText, taken) << typed;
  }
  EXPECT_EQ(ApplyOption(cl, "zone", "10"), "");
  EXPECT_EQ(cl.presets.Year, 2024);
  EXPECT_EQ(cl.render.Width, 1920);
  EXPECT_TRUE(cl.Render);
  EXPECT_EQ(CheckCommandLine(cl), "");

  // Each refusal names the value and what is allowed.
  struct Bad { const char* option; std::string value; const char* allowed; };
  const Bad bad[] = {{"lat", "north", "expected a decimal number"}, {"month", "1.5", "expected a whole decimal number"},
                     {"zone", "", "expected a decimal number"}, {"month", "0x2", "whole decimal"},
                     {"lat", "", "decimal number"}, {"zone", "99", "hours from -12 to 14 in quarter hours"},
                     {"zone", "-13", "hours from -12 to 14 in quarter hours"},
                     {"zone", "5.3", "in quarter hours"}, {"zone", "5:20", "decimal number"},
                     {"tz", "Mars/Olympus", "no time zone of that name"}, {"interval", "0", "at least 1/60 minute"},
                     {"interval", "-5", "at least 1/60 minute"}, {"interval", "1e-4950", "at least 1/60 minute"},
                     {"interval", "0.0166", "at least 1/60 minute"}, {"trace", "yess", "y or n"}, {"strobe", "ny", "y or n"}, {"small", "x", "y or n"},
                     {"year", "12000", "expected a year from"}, {"size", "1920", "WxH"}, {"size", "10x10", "160 to 7680"},
                     {"size", "200xx100", "decimal"}, {"size", "0x200", "160 to"}, {"size", "7681x480", "7680"},
                     {"size", "7680x7680", "7680x4320"}, {"steps", "-1", "0 to 100000"},
                     {"steps", "100001", "0 to 100000"}, {"keys", std::string(1001, 's'), "at most 1000"},
                     {"lat", "91", "-90 to 90"}, {"lat", "-90.5", "-90 to 90"}, {"lon", "500", "-180 to 360"},
                     {"lon", "-180.1", "-180 to 360"}, {"tick-ms", "0", "10000"}, {"render", "", "file name"},
                     {"colour", "red", "unknown"}, {"col\nour", "red", "unknown"},
                     {"year", "abc", "expected a whole decimal number"}, {"steps", "1x", "expected a whole decimal number"},
                     {"tick-ms", "fast", "expected a decimal number"}, {"stick-cm", "", "expected a decimal number"},
                     {"tz", "Nowhere/Zone", "no time zone of that name"}};
  for (const Bad& b : bad) {
    const std::string error = ApplyOption(cl, b.option, b.value);  // a browser's query may name anything
    EXPECT_NE(error.find(b.allowed), std::string::npos) << b.option << " " << b.value << ": " << error;
    if (std::string(b.allowed) != "unknown") {
      EXPECT_EQ(error.rfind("--" + std::string(b.option) + " \"" + b.value.substr(0, 20), 0), 0u) << error;
    }
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  cl.render.FileName = "out.jpg";
  EXPECT_NE(CheckCommandLine(cl), "");

  // The browser page ignores what names no option (the tracking parameters of shared links)
  // and refuses every option of the desktop's pictures alike; the worksheet's it takes (its form
  // writes the worksheet and the table).
  for (const char* tracking : {"fbclid", "gclid", "utm_source", "utm_campaign", "ref"}) EXPECT_FALSE(IsOptionName(tracking));
  EXPECT_TRUE(IsOptionName("city"));
  for (const char* files : {"render", "size", "keys", "steps"}) {
    EXPECT_NE(QueryRefusal(files).find("written by the desktop program only"), std::string::npos) << files;
  }
  for (const char* taken : {"city", "worksheet", "table", "stick-cm", "paper", "dates"}) EXPECT_EQ(QueryRefusal(taken), "") << taken;

  // Month, day, zone and clock together must keep the run's start within the supported dates.
  struct Dates { const char* option; const char* value; };
  const Dates dates[] = {{"clock", "1e4000"}, {"clock", "-1e9"}};
  for (const Dates& d : dates) {
    CommandLine one;
    ASSERT_EQ(ApplyOption(one, d.option, d.value), "") << d.option;
    const std::string error = CheckCommandLine(one);
    EXPECT_EQ(error.rfind("--" + std::string(d.option) + " \"" + d.value + "\": expected a date from ", 0), 0u)
        << error;
  }
  // A month from 1 to 12, a day that the month has in the year.
  struct Date { const char* month; const char* day; const char* year; std::string error; };
  const Date days[] = {{"13", "1", "2015", "--month \"13\": expected a month from 1 to 12"},
                       {"200000", "1", "2015", "--month \"200000\": expected a month from 1 to 12"},
                       {"2", "31", "2015", "--day \"31\": expected a day that 2015-02 has (1 to 28)"},
                       {"2", "29", "2015", "--day \"29\": expected a day that 2015-02 has (1 to 28)"},
                       {"2", "29", "2016", ""},
                       {"2", "0", "2016", "--day \"0\": expected a day that 2016-02 has (1 to 29)"},
                       {"2", "-2147483647", "2016", "--day \"-2147483647\": expected a day that 2016-02 has (1 to 29)"}};
  for (const Date& d : days) {
    CommandLine one;
    for (const auto& [option, value] : {std::pair{"month", d.month}, {"day", d.day}, {"year", d.year}}) {
      ASSERT_EQ(ApplyOption(one, option, value), "") << option;
    }
    EXPECT_EQ(CheckCommandLine(one), d.error);
  }
  // A day the clock of --tz skipped is refused with the zone's name: Pacific/Apia went from
  // 2011-12-29 to 2011-12-31 (it moved across the date line); the days around it are taken.
  struct ZoneDay { const char* zone; const char* day; std::string error; };
  const ZoneDay zoneDays[] = {
      {"Pacific/Apia", "30", "--tz \"Pacific/Apia\": 2011-12-30 is a day this clock skipped"},
      {"Pacific/Apia", "29", ""}, {"Pacific/Apia", "31", ""}, {"Europe/Berlin", "30", ""}};
  for (const ZoneDay& z : zoneDays) {
    CommandLine one;
    for (const auto& [option, value] : {std::pair{"tz", z.zone}, {"month", "12"}, {"day", z.day}, {"year", "2011"}}) {
      ASSERT_EQ(ApplyOption(one, option, value), "") << option;
    }
    EXPECT_EQ(CheckCommandLine(one).substr(0, z.error.size()), z.error) << z.zone << " " << z.day;
    EXPECT_EQ(CheckCommandLine(one).empty(), z.error.empty()) << z.zone << " " << z.day;
  }
  // The last whole day of the span is taken, the day after it is not; the same at the start.
  struct Edge { umbro::astro::Real jd; bool taken; };
  const Edge edges[] = {{umbro::astro::LastSupportedJD - 1, true}, {umbro::astro::LastSupportedJD, false},
                        {umbro::astro::FirstSupportedJD + 0.5L, true}, {umbro::astro::FirstSupportedJD - 2, false}};
  for (const Edge& e : edges) {
    const umbro::astro::TCalDate date = umbro::astro::RoundToMinuteUT(e.jd).Date;
    CommandLine edge;
    edge.presets.Year = date.Year;
    edge.presets.MonthText = std::to_string(date.Month);
    edge.presets.DayText = std::to_string(date.Day);
    EXPECT_EQ(CheckCommandLine(edge).empty(), e.taken) << DateTextOf(date);
  }
}

}  // namespace

// The Sun's day at a glance (key 't'): its times against umbrograf-ephem --events for the
// same place, date and clock; the box over the picture, the stick left free, the picture
// back when it goes; and the pictures that stay: the whole day's shadow curve at the end of
// the day, the analemma's whole figure after more than a year.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "simulation/day_box.h"
#include "simulation_test_support.h"

namespace {

using namespace umbro::simulation;
using namespace umbro::simulation::testing;

// Standard output of a command.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, at);) parts.push_back(part);
  return parts;
}

// umbrograf-ephem's CSV row of one day, by column name.
std::map<std::string, std::string> EphemDay(const std::string& options) {
  const std::vector<std::string> lines = Split(Output(std::string(UMBRO_EPHEM) + " --events --csv " + options), '\n');
  std::map<std::string, std::string> row;
  if (lines.size() < 2) return row;
  const std::vector<std::string> names = Split(lines[0], ','), cells = Split(lines[1], ',');
  for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) row[names[i]] = cells[i];
  return row;
}

// "07:03" from the events' "07:02:31": the whole second rounded to the minute (a day length
// of 24:00:00 stays 24:00); a word
// ("polar day") stays as it is; instants joined by '/' each.
std::string ToMinute(const std::string& cell) {
  std::string out;
  for (const std::string& part : Split(cell, '/')) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(part.c_str(), "%d:%d:%d", &h, &m, &s) != 3) return cell;
    const int minute = (h * 3600 + m * 60 + s + 30) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
    out += (out.empty() ? "" : "/") + std::string(text);
  }
  return out;
}

// The box's text as the page reads it, by label ("Sunrise") without the colon.
std::map<std::string, std::string> BoxDay(const std::string& announcement) {
  std::map<std::string, std::string> row;
  std::size_t start = 0;
  while (start < announcement.size()) {
    std::size_t end = announcement.find(". ", start);
    if (end == std::string::npos) end = announcement.size();
    const std::string sentence = announcement.substr(start, end - start);
    start = end + 2;
    const std::size_t colon = sentence.find(':');
    if (colon == std::string::npos) continue;
    const std::size_t value = sentence.find_first_not_of(' ', colon + 1);
    row[sentence.substr(0, colon)] = value == std::string::npos ? "" : sentence.substr(value);
  }
  return row;
}

TEST(DayBox, TimesEqualTheEventsOfUmbrografEphem) {
  struct Case {
    const char* what;
    const char* lat; const char* lon; int year, month, day;
    const char* zone;  // the zone answer, or empty for the time zone of `tz`
    const char* tz;
  };
  // Tolerances: times are equal to the minute (both from the same whole second); the noon
  // altitude is printed to 0.001 deg by the events and 0.1 deg by the box (0.05 + 0.0005).
  const Case cases[] = {
      {"winter, zone 1", "48.2", "16.4", 2015, 2, 23, "1", ""},
      {"summer time of a zone", "51.45", "7.01", 2026, 6, 21, "", "Europe/Berlin"},
      {"half-hour zone", "28.61", "77.21", 2026, 12, 21, "5.5", ""},
      {"southern, zone 10", "-33.87", "151.21", 2026, 3, 21, "10", ""},
      {"polar day, white night", "69.65", "18.96", 2026, 6, 21, "1", ""},
  };
  for (const Case& c : cases) {
    Presets presets;
    presets.Year = c.year;
    presets.TimeZoneText = c.tz;
    HeadlessRun run(presets);
    std::vector<std::string> answers = {"y", "Town", c.lat, c.lon, std::to_string(c.month), std::to_string(c.day)};
    if (*c.zone) answers.push_back(c.zone);
    run.Start(answers);
    ASSERT_TRUE(run.console.DialogueDone) << c.what;
    run.Press("", 3);
    const Real before = run.program.sun.JulianDay;
    run.Press("t");
    EXPECT_EQ(run.program.sun.JulianDay, before) << c.what << ": the box takes no step";
    const std::string announcement = TakeDayBoxAnnouncement(run.program);
    EXPECT_EQ(TakeDayBoxAnnouncement(run.program), "") << c.what << ": read once";

    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", c.year, c.month, c.day);
    const std::string where = std::string(" --date ") + date + " --lat " + c.lat + " --lon " + c.lon +
                              (*c.zone ? std::string(" --zone ") + c.zone : std::string(" --tz ") + c.tz);
    std::map<std::string, std::string> events = EphemDay(where);
    ASSERT_EQ(events["date"], date) << c.what << where;
    std::map<std::string, std::string> box = BoxDay(announcement);
    EXPECT_NE(announcement.find(date), std::string::npos) << announcement;
    EXPECT_EQ(box["Sunrise"], ToMinute(events["sunrise"])) << c.what << "\n" << announcement;
    EXPECT_EQ(box["Sunset"], ToMinute(events["sunset"])) << c.what;
    EXPECT_EQ(box["Day length"], ToMinute(events["day_length"])) << c.what;
    EXPECT_EQ(box["Civil dawn"], ToMinute(events["civil_dawn"])) << c.what;
    EXPECT_EQ(box["Civil dusk"], ToMinute(events["civil_dusk"])) << c.what;
    const std::string noon = box["True noon"];
    EXPECT_EQ(noon.substr(0, 5), ToMinute(events["noon"])) << c.what;
    const double altitude = std::stod(events["noon_altitude_deg"]);
    const std::size_t alt = noon.find("ALT: ");
    ASSERT_NE(alt, std::string::npos) << noon;
    EXPECT_NEAR(std::stod(noon.substr(alt + 5)), altitude, 0.0505) << c.what;
    // The noon shadow: 1 / tan(altitude), to 0.01 (0.005 + the altitude's 0.0005 deg).
    const double ratio = 1 / std::tan(altitude * M_PI / 180);
    EXPECT_NEAR(std::stod(box["Noon shadow"]), ratio, 0.0051 + 0.0005 * M_PI / 180 * (1 + ratio * ratio)) << c.what;
  }
}

TEST(DayBox, ShowsOverThePictureLeavesTheStickAndGoesAgain) {
  for (const char* strobe : {"n", "y"}) {
    HeadlessRun run;
    run.Start(Script{.strobe = strobe}.List());
    run.Press("", 8);
    Program& p = run.program;
    const PictureGeometry& g = p.view.picture;
    const umbro::raster::PixelBuffer before = run.console.Canvas().Pixels();
    run.Press("t");
    ASSERT_TRUE(p.dayBox.Shown) << strobe;
    const umbro::raster::PixelBuffer shown = run.console.Canvas().Pixels();
    long changed = 0;
    for (int y = 0; y <= g.PicMaxY; ++y)
      for (int x = 0; x <= g.PicMaxX; ++x) changed += shown.At(x, y) != before.At(x, y);
    EXPECT_GT(changed, 2000) << strobe << ": the box is seen";
    // The stick and its surroundings as they were.
    for (int y = std::min(g.StickTopY, g.FootY) - 3; y <= std::max(g.StickTopY, g.FootY) + 3; ++y)
      for (int x = g.FootX - 3; x <= g.FootX + 3; ++x)
        ASSERT_EQ(shown.At(x, y), before.At(x, y)) << strobe << " at " << x << "," << y;
    // The box stands clear of the Sun's marker.
    const PixelPoint sun = ProjectToPixel(p.view, TowardsSun(p));
    EXPECT_EQ(shown.At(sun.x, sun.y), before.At(sun.x, sun.y)) << strobe;
    // A step with the box up draws it again over the new picture; the box goes with 't'.
    run.Press("", 1);
    EXPECT_TRUE(p.dayBox.Shown);
    const umbro::raster::PixelBuffer stepped = run.console.Canvas().Pixels();
    EXPECT_EQ(run.console.Canvas().RgbAt(p.dayBox.X + 1, p.dayBox.Y + 1), 0xFFFFFFu) << strobe;
    run.Press("t");
    EXPECT_FALSE(p.dayBox.Shown);
    run.Press("t");
    run.Press("t");
    const umbro::raster::PixelBuffer gone = run.console.Canvas().Pixels();
    long differing = 0;
    for (int y = 0; y <= g.PicMaxY; ++y)
      for (int x = 0; x <= g.PicMaxX; ++x) differing += gone.At(x, y) != stepped.At(x, y);
    EXPECT_GT(differing, 2000) << strobe << ": the box gone, the picture under it back";
    run.Press("", 1);  // the picture under the box as without it
    HeadlessRun plain;
    plain.Start(Script{.strobe = strobe}.List());
    plain.Press("", 10);
    const umbro::raster::PixelBuffer& a = run.console.Canvas().Pixels();
    const umbro::raster::PixelBuffer& b = plain.console.Canvas().Pixels();
    long unequal = 0;
    for (int y = 0; y <= g.PicMaxY; ++y)
      for (int x = 0; x <= g.PicMaxX; ++x) unequal += a.At(x, y) != b.At(x, y);
    EXPECT_EQ(unequal, 0) << strobe;
  }
}

// A 30-minute day at Wien: at the end of the day (the steps halted at local midnight) the
// picture still holds the shadow's curve through every step's tip with the Sun up, from the
// first to the last.
TEST(PictureThatStays, EndOfDayHoldsTheWholeShadowCurve) {
  HeadlessRun run;
  run.Start(Script{}.List());
  Program& p = run.program;
  std::vector<TracePoint> tips;
  for (int step = 0; step < 60 && p.run.Halt == StepsHalt::None; ++step) {
    if (p.sun.SunAltitude > MinAltitude) tips.push_back(p.traces.Slots().back().Point);
    run.Press("", 1);
  }
  ASSERT_EQ(p.run.Halt, StepsHalt::DayEnded);
  ASSERT_GT(tips.size(), 15u);
  const std::uint32_t red = run.console.Canvas().PaletteRgb(run.console.Colors.LightRed);
  for (std::size_t i = 0; i < tips.size(); ++i)
    EXPECT_EQ(run.console.Canvas().RgbAt(tips[i].TipX, tips[i].TipY), red) << "tip " << i << " of " << tips.size();
}

// 400 days at 11.00 UT with the Sun's path on: the path holds the last 366 days, the whole
// figure eight, each day's point in the path's colour (drawn over the marker and the ray).
TEST(PictureThatStays, AnalemmaFigureStaysAfterAYear) {
  HeadlessRun run;
  run.Start(Script{.interval = "1440", .clock = "11.00"}.List());
  Program& p = run.program;
  run.Press("a");
  std::vector<TracePoint> days;
  for (int step = 0; step < 400; ++step) {
    run.Press("", 1);
    ASSERT_FALSE(p.traces.Slots().empty()) << "step " << step;
    days.push_back(p.traces.Slots().back().Point);
  }
  long onPath = 0;
  for (std::size_t i = days.size() - Traces::DaysPerRound; i < days.size(); ++i)
    onPath += run.console.Canvas().RgbAt(days[i].SunX, days[i].SunY) == SunPathWhite;
  EXPECT_EQ(onPath, static_cast<long>(Traces::DaysPerRound));
}

}  // namespace

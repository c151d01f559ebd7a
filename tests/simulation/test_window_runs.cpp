// Whole runs through the real input dialog and the console window (offscreen platform),
// answered and typed with Qt's test events; the picture is checked pixel by pixel where
// the projection puts the sky, the ground, the horizon and the Sun.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "simulation/status_lines.h"
#include "simulation_test_support.h"

namespace {

using namespace umbro::simulation;
using namespace umbro::shadow;
using namespace umbro::simulation::testing;

// Sky between grid lines, ground between spokes, a vertex of the horizon circle.
void ExpectChartColours(const Program& p) {
  EXPECT_EQ(ColourAt(p, Direction(p.view.ViewAngle * -umbro::math::RadToDeg + 15, 45)), SkyColour);
  const Real groundAz = -p.view.ViewAngle + 15 * umbro::math::DegToRad;
  EXPECT_EQ(ColourAt(p, umbro::math::MakeVector(0.6L * std::cos(groundAz), 0.6L * std::sin(groundAz), 0)),
            GroundColour);
  EXPECT_EQ(ColourAt(p, Direction(p.view.ViewAngle * -umbro::math::RadToDeg + 16, 0)), HorizonBlue);
}

TEST(WindowRun, DefaultAnswersAskEveryQuestionInOrder) {
  WindowRun run;
  ASSERT_TRUE(run.Start({"", "", "", "", "", "", "", "", ""}));
  std::vector<std::string> prompts;
  for (const auto& seen : run.user.SeenPrompts()) prompts.push_back(seen.prompt);
  const std::vector<std::string> expected{
      "small picture (y/n)?", "Name of the city of observation (e.g. Essen, Wien)",
      "Month", "Day", "time difference (t-UT) in hours",
      "time interval in minutes (<=60; otherwise 24h)",
      "Should the trace of the shadow be drawn (y/n) ?",
      "Should motion be visualized stroboscopically (y/n) ?", "Rotation angle in degrees"};
  EXPECT_EQ(prompts, expected);
  EXPECT_EQ(run.user.SeenPrompts()[1].defaultText, "Wien");
  const Program& p = run.program;
  EXPECT_EQ(p.view.picture.PicMaxX, run.console.Canvas().MaxX());  // the whole window
  EXPECT_EQ(p.view.picture.MarkerRadius, 10);
  ExpectChartColours(p);
  EXPECT_EQ(ColourAt(p, TowardsSun(p)), SunYellow);
  EXPECT_EQ(p.run.PlaceText, "lat: 48.2\xB0N, long:16.4\xB0" "E");
  // Keys typed into the window: a plain key steps once, whatever the ticks between; after
  // "e" every tick of the window's timer is one step without a key.
  const Real step = 0.5L / 24;
  const Real jd = p.sun.JulianDay;
  run.Type("x");
  ASSERT_TRUE(run.WaitForTicks(3));
  EXPECT_NEAR(static_cast<double>(p.sun.JulianDay - jd), static_cast<double>(step), 1e-9);
  EXPECT_EQ(ColourAt(p, TowardsSun(p)), SunYellow);
  const long before = run.ticks;
  run.Type("e");  // the next tick reads it and steps, and so does every tick after it
  ASSERT_TRUE(run.WaitForTicks(5));
  const long ticked = run.ticks - before;
  EXPECT_NEAR(static_cast<double>(p.sun.JulianDay - jd), static_cast<double>((1 + ticked) * step), 1e-9)
      << ticked << " ticks";
}

TEST(WindowRun, DayStepsTraceTheAnalemmaOverMoreThanAYear) {
  WindowRun run;
  ASSERT_TRUE(run.Start(Script{.interval = "1440", .clock = "11.00"}.List()));
  Program& p = run.program;
  EXPECT_EQ(run.user.SeenPrompts()[6].prompt, "clock time of interest (hh.mm)");
  run.Type("a");
  EXPECT_TRUE(p.run.ShowAnalemma);
  std::size_t longest = 0;
  for (int step = 2; step <= 370; ++step) {
    run.Steps(1);
    const umbro::astro::UTMinute ut = umbro::astro::RoundToMinuteUT(p.sun.JulianDay);
    ASSERT_EQ(ut.Hours * 60 + ut.Minutes, 11 * 60) << step;  // the same clock time each day
    longest = std::max(longest, p.traces.Count());
    if (step == 300) {
      // The Sun's path: yellow well away from the marker disc (and its ray to the tip).
      const PixelPoint sun = ProjectToPixel(p.view, TowardsSun(p));
      long yellow = 0;
      for (int y = 0; y <= p.view.picture.PicMaxY; ++y) {
        for (int x = 0; x <= p.view.picture.PicMaxX; ++x) {
          const bool nearSun = std::hypot(x - sun.x, y - sun.y) < 2 * p.view.picture.MarkerRadius;
          const bool onRay = y > sun.y;  // the ray runs down to the shadow tip
          yellow += !nearSun && !onRay && run.console.Canvas().RgbAt(x, y) == SunYellow;
        }
      }
      EXPECT_GT(yellow, 200);
    }
  }
  EXPECT_EQ(longest, Traces::DaysPerRound);
  EXPECT_LT(p.traces.Count(), 10u);  // started afresh after 366 days
  EXPECT_EQ(p.run.DateText, "2016-02-28");  // 370 days after 2015-02-23
  ExpectChartColours(p);
}

TEST(WindowRun, StroboscopicKeepsEarlierMarkers) {
  for (const char* strobe : {"y", "n"}) {
    WindowRun run;
    ASSERT_TRUE(run.Start(Script{.small = "n", .strobe = strobe}.List()));
    Program& p = run.program;
    const TVector first = TowardsSun(p);
    run.Steps(4);
    const bool kept = ColourAt(p, first) == SunYellow;
    EXPECT_EQ(kept, std::string(strobe) == "y");
    EXPECT_EQ(ColourAt(p, TowardsSun(p)), SunYellow);
  }
}

TEST(WindowRun, SouthernHemisphereFacesNorth) {
  WindowRun run;
  ASSERT_TRUE(run.Start(Script{.city = "Sydney", .lat = "-33.9", .lon = "151.2", .zone = "10"}.List()));
  const Program& p = run.program;
  EXPECT_NEAR(static_cast<double>(p.view.ViewAngle), M_PI, 1e-15);
  EXPECT_EQ(p.run.PlaceText, "lat: 33.9\xB0S, long:151.2\xB0" "E");
  const PixelPoint north = ProjectToPixel(p.view, Direction(180, 0));
  EXPECT_EQ(north.x, p.view.picture.FootX);
  EXPECT_LT(north.y, p.view.picture.FootY);  // the north point stands in the middle of the view
  EXPECT_TRUE(north.visible);
  ExpectChartColours(p);
  EXPECT_EQ(ColourAt(p, TowardsSun(p)), SunYellow);
}

TEST(WindowRun, PolarNightSaysSo) {
  WindowRun night;
  ASSERT_TRUE(night.Start(Script{.city = "Alert", .lat = "82.5", .lon = "-62.3", .zone = "-5"}.List()));
  EXPECT_TRUE(night.program.run.SunStaysDown);
  ASSERT_TRUE(night.WaitForTicks(1));  // the caption follows the status text on the next tick
  EXPECT_NE(night.console.StatusText.find("Sun below 2.5"), std::string::npos);
  night.Steps(48);
  ExpectChartColours(night.program);
}

TEST(WindowRun, PolarDayTracesTheWholeLocalDay) {
  WindowRun day;
  ASSERT_TRUE(day.Start(Script{.small = "n", .city = "Alert", .lat = "82.5", .lon = "-62.3", .month = "6",
                               .day = "21", .zone = "0", .interval = "20"}.List()));
  // From 0:50 UT on in 20-minute steps, the Sun never sets: at the Sun's upper transit
  // (about 16:10 UT) it stands on the picture; the day ends with the step at 23:50.
  day.Steps(46);
  EXPECT_EQ(day.program.traces.Count(), 47u);
  EXPECT_EQ(ColourAt(day.program, TowardsSun(day.program)), SunYellow);
  day.Steps(30);
  EXPECT_EQ(day.program.traces.Count(), 70u);
  EXPECT_EQ(day.program.run.Halt, StepsHalt::DayEnded);
}

TEST(WindowRun, EscInThePictureAsksAgainWithThePreviousAnswers) {
  WindowRun run;
  ASSERT_TRUE(run.Start(Script{.small = "n", .city = "Belgrad", .month = "7", .day = "4"}.List()));
  run.user.Answer({"", "", "", "", "", "", "", ""});
  run.Type(QString(QChar(27)));
  ASSERT_TRUE(run.WaitForDialogue());
  const auto& seen = run.user.SeenPrompts();
  ASSERT_EQ(seen.size(), 9u + 8u);
  EXPECT_EQ(seen[9].defaultText, "Belgrad");
  EXPECT_EQ(seen[10].defaultText, "7");
  EXPECT_EQ(seen[11].defaultText, "4");
  EXPECT_EQ(run.program.answers.CityName, "Belgrad");
}

TEST(WindowRun, BadAnswersInTheRealDialogue) {
  // A latitude that is not a number, or off the globe, is asked again with the rejected
  // answer offered; then extreme answers still draw.
  WindowRun run;
  ASSERT_TRUE(run.Start({"n", "Nirgendwo", "abc", "95", "45", "400", "16", "12", "31", "-12", "0.5", "Nein",
                         "ny", "1e6"}));
  const auto& seen = run.user.SeenPrompts();
  const char* latitude = "Geogr. latitude in degrees";
  const char* longitude = "Geogr. longitude in degrees (E: >0!)";
  const std::pair<const char*, const char*> asked[] = {
      {latitude, "51.6"}, {latitude, "abc"}, {latitude, "95"}, {longitude, "7.2"}, {longitude, "400"}};
  for (std::size_t i = 0; i < std::size(asked); ++i) {
    EXPECT_EQ(seen[2 + i].prompt, asked[i].first) << i;
    EXPECT_EQ(seen[2 + i].defaultText, asked[i].second) << i;
  }
  const Program& p = run.program;
  EXPECT_EQ(p.answers.Latitude, 45);
  EXPECT_EQ(p.answers.Longitude, 16);
  EXPECT_FALSE(p.answers.DrawTrace);
  EXPECT_TRUE(p.answers.Stroboscopic);
  run.Type("ea");
  ASSERT_TRUE(run.WaitForTicks(5));
  EXPECT_EQ(p.run.DateText.find("nan"), std::string::npos);
  EXPECT_EQ(run.exitStatuses.size(), 0u);
}

}  // namespace

namespace {

// --render draws what the window shows for the same answers and key presses (on a canvas
// of the same size: lines that leave the canvas are clipped at its edges).
TEST(WindowRun, RenderedPictureEqualsTheWindowsPicture) {
  WindowRun run;
  ASSERT_TRUE(run.Start(Script{.small = "n"}.List()));
  run.Type("a");
  run.Steps(4);
  const int width = run.console.Canvas().MaxX() + 1, height = run.console.Canvas().MaxY() + 1;
  RenderRequest request{"window.png", width, height, "a", 4};
  std::ostringstream errors;
  ASSERT_EQ(umbro::hosts::headless::RenderPicture(Presets{}, request, errors), 0) << errors.str();
  const QImage picture("window.png");
  ASSERT_EQ(picture.size(), QSize(width, height));
  long differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) differing += (picture.pixel(x, y) & 0xFFFFFFu) != run.console.Canvas().RgbAt(x, y);
  }
  EXPECT_EQ(differing, 0);
  std::remove("window.png");
}

}  // namespace

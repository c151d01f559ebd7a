// What the programs share about a day: the built-in places and the date and minute texts.
#include <gtest/gtest.h>

#include <string>

#include "console/number_text.h"
#include "shadow/day_texts.h"
#include "shadow/places.h"

namespace {

using namespace umbro::shadow;
using umbro::math::DegToRad;

std::string Trimmed(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

TEST(Places, BuiltInCityLeavesItsCoordinatesAsDefaults) {
  struct Case { const char* city; const char* lat; const char* lon; };
  const Case cases[] = {{"Wien", "48.2", "16.4"}, {"Essen", "51.5", "7.0"},
                        {"Istanbul", "41.0", "29.0"}, {"Belgrad", "44.8", "20.5"}};
  for (const Case& c : cases) {
    const City* city = FindCity(c.city);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(Trimmed(umbro::console::FormatReal(city->Place.Lat / DegToRad, 2.1L)), c.lat);
    EXPECT_EQ(Trimmed(umbro::console::FormatReal(city->Place.Lon / DegToRad, 3.1L)), c.lon);
  }
  EXPECT_EQ(FindCity("essen"), nullptr);  // case-sensitive: a custom place
  EXPECT_EQ(FindCity("Wien "), nullptr);
}

TEST(DayTexts, SkippedDaysAndTheMinuteOfUT) {
  // The days the reform of October 1582 skipped are refused as such, not as beyond the month.
  for (int day : {5, 10, 14}) EXPECT_NE(DayRefusal({day, 10, 1582}).find("1582-10-05 to 1582-10-14 were skipped"), std::string::npos);
  for (int day : {4, 15}) EXPECT_EQ(DayRefusal({day, 10, 1582}), "") << day;
  EXPECT_EQ(DayRefusal({10, 10, 1583}), "");
  EXPECT_EQ(TimeTextOf(8, 30), "  8:30 UT ");
  EXPECT_EQ(TimeTextOf(12, 45), " 12:45 UT ");
  EXPECT_EQ(TimeTextOf(0, 0), "  0:00 UT ");
}

}  // namespace

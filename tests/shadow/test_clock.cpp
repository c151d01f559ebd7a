// The clock a class reads: legal offsets and names of zones against the laws that set them
// (summer and winter of 2026/27), the local date and reading at an instant, a summer-time
// switch, and the zone answers the program takes and refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/calendar.h"
#include "shadow/clock.h"
#include "texts/texts.h"

namespace umbro::shadow {
namespace {

constexpr Real SecondsPerDay = 86400;

// Each zone on a southern-summer date and a northern-summer date, at local noon: seconds ahead
// of UT and the short name ("" where the zone has none but its numbers).
TEST(Clock, LegalOffsetsAndNamesOfZones) {
  const struct {
    const char* zone;
    astro::TCalDate date;
    int seconds;
    const char* name;
  } cases[] = {
      {"Australia/Adelaide", {17, 12, 2026}, 37800, "ACDT"}, {"Australia/Adelaide", {21, 6, 2027}, 34200, "ACST"},
      {"Asia/Kolkata", {21, 6, 2027}, 19800, "IST"},        {"Asia/Kathmandu", {21, 6, 2027}, 20700, ""},
      {"America/St_Johns", {17, 12, 2026}, -12600, "NST"},  {"America/St_Johns", {21, 6, 2027}, -9000, "NDT"},
      {"Pacific/Honolulu", {21, 6, 2027}, -36000, "HST"},   {"America/Los_Angeles", {18, 12, 2026}, -28800, "PST"},
      {"America/Los_Angeles", {21, 6, 2027}, -25200, "PDT"}, {"Europe/Berlin", {21, 6, 2027}, 7200, "CEST"},
      {"Pacific/Chatham", {17, 12, 2026}, 49500, ""},       {"Pacific/Chatham", {21, 6, 2027}, 45900, ""},
  };
  for (const auto& c : cases) {
    const std::optional<Clock> clock = ZoneClock(c.zone);
    ASSERT_TRUE(clock) << c.zone;
    const DayClock day = ClockOnLocalDate(*clock, c.date);
    EXPECT_EQ(day.OffsetSeconds, c.seconds) << c.zone << " " << c.date.Month;
    EXPECT_EQ(day.Name, c.name) << c.zone << " " << c.date.Month;
  }
  EXPECT_FALSE(ZoneClock("Europe/Atlantis"));
  EXPECT_FALSE(ZoneClock(""));
}

// Essen, 28 March 2027: at 1:00 UT the clock goes from 2:00 CET to 3:00 CEST; thirty minutes
// before and after it read 1:30 and 3:30 on the same date. Adelaide's 19:50 UT of 16 December
// is 6:20 of the 17th.
TEST(Clock, LocalDateAndReadingAcrossASwitch) {
  const Clock essen = *ZoneClock("Europe/Berlin");
  const Real switchUT = astro::JulianDateUT({28, 3, 2027}, 1);
  const ClockReading before = ReadClock(essen, switchUT - 1800 / SecondsPerDay);
  const ClockReading after = ReadClock(essen, switchUT + 1800 / SecondsPerDay);
  EXPECT_NEAR(before.Hours, 1.5L, 1e-6L);
  EXPECT_NEAR(after.Hours, 3.5L, 1e-6L);
  EXPECT_EQ(before.In.Name, "CET");
  EXPECT_EQ(after.In.Name, "CEST");
  EXPECT_EQ(after.Date.Day, 28);
  EXPECT_EQ(StandardClockAt(essen, switchUT + 1).OffsetSeconds, 3600);

  const ClockReading adelaide = ReadClock(*ZoneClock("Australia/Adelaide"), astro::JulianDateUT({16, 12, 2015}, 19.50L));
  EXPECT_EQ(adelaide.Date.Day, 17);
  EXPECT_NEAR(adelaide.Hours, 6 + 20 / 60.0L, 1e-6L);
  EXPECT_EQ(ClockText(adelaide.In), "ACDT, UT+10:30 h");
  EXPECT_EQ(ClockText(ReadClock(FixedClock(-210), 2461000).In), "UT\u22123:30 h");
}

TEST(Clock, NamesInTheUsersLanguage) {
  const DayClock cest{7200, "CEST"};
  EXPECT_EQ(ClockText(cest), "CEST, UT+2 h");
  const texts::ScopedLanguage german("de");
  EXPECT_EQ(ClockText(cest), "MESZ, UT+2 h");
  EXPECT_EQ(ClockText(DayClock{3600, "CET"}), "MEZ, UT+1 h");
  EXPECT_EQ(ClockText(DayClock{34200, "ACST"}), "ACST, UT+9:30 h");
}

TEST(Clock, ZoneAnswers) {
  const struct {
    const char* text;
    int minutes;
  } taken[] = {{"1", 60},      {"-5", -300},    {"5.5", 330},   {"5.75", 345},  {"9.5", 570},
               {"10.5", 630},  {"12.75", 765},  {"-3.5", -210}, {"-9.5", -570}, {"5:30", 330},
               {"-3:30", -210}, {"5,5", 330},   {"+14", 840},   {"-12", -720},  {"\u22129.5", -570},
               {"0", 0},       {"5.25", 315}};
  for (const auto& t : taken) {
    const std::optional<std::int32_t> got = ParseZoneMinutes(t.text);
    ASSERT_TRUE(got) << t.text;
    EXPECT_EQ(*got, t.minutes) << t.text;
    EXPECT_EQ(ParseZoneMinutes(ZoneMinutesText(*got)), got) << t.text;
  }
  for (const char* refused : {"", "x", "5.3", "5:20", "5:3", "14.25", "-12.5", "99", "1e1", "5.", "--1", "5:300"}) {
    std::string why;
    EXPECT_FALSE(ParseZoneMinutes(refused, &why)) << refused;
    EXPECT_EQ(why, ZoneMinutesRule()) << refused;
  }
}

}  // namespace
}  // namespace umbro::shadow

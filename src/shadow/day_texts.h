// The texts of a day that the picture's status lines, the worksheet and its table share:
// the date and the clock of a minute.
#pragma once

#include <cstdint>
#include <string>

#include "astro/calendar.h"

namespace umbro::shadow {

using astro::TCalDate;

// The date in ISO 8601 (astro/calendar.h, beside the span of supported dates).
using astro::DateTextOf;
// "  8:30 UT ": the clock right-aligned in six places, colon in the fourth.
std::string TimeTextOf(int hours, int minutes);
// "08:30": hours and minutes in two places each (the table's local and UT columns).
std::string ClockTextOf(int hours, int minutes);

// Empty for a month from 1 to 12, else what is expected: "a month from 1 to 12".
std::string MonthRefusal(std::int32_t month);
// Empty for a day that the date's month has in its year (29 February in leap years, none of
// the days that the calendar reform of October 1582 skipped), else what is expected:
// "a day that 2015-02 has (1 to 28)", for 1582-10-05 to -14 that the reform skipped them;
// for a month outside 1 to 12, what MonthRefusal says.
std::string DayRefusal(const TCalDate& date);

}  // namespace umbro::shadow

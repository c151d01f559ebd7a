// The texts of a day that the picture's status lines, the worksheet and its table share:
// the date and the clock of a minute.
#pragma once

#include <string>

#include "astro/calendar.h"

namespace umbro::app {

using astro::TCalDate;

// "2015-02-23": year, month and day of the date, month and day in two places.
std::string DateTextOf(const TCalDate& date);
// "  8:30 UT ": the clock right-aligned in six places, colon in the fourth.
std::string TimeTextOf(int hours, int minutes);
// "08:30": hours and minutes in two places each (the table's local and UT columns).
std::string ClockTextOf(int hours, int minutes);

}  // namespace umbro::app

// The limits of what a user may ask for, one home for each: the place, the zone of the
// clock, the time step, the picture and the scripted run, the worksheet's stick and dates.
// The dialogue, the presets, the worksheet and both programs' command lines take them from
// here. The span of dates lives with the calendar (astro/calendar.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace umbro::shadow {

// A closed range of values.
template <typename T>
struct Range {
  T Least, Most;
  constexpr bool Holds(T value) const { return value >= Least && value <= Most; }
};

// Degrees of a place: north latitude, and east longitude, where a west longitude may also be
// given as 180 ... 360 (as the dialogue always took it).
inline constexpr Range<long double> LatitudeDegrees{-90, 90};
inline constexpr Range<long double> LongitudeDegrees{-180, 360};
// The zones in use on the Earth, whole hours of the local clock ahead of Universal Time.
inline constexpr Range<std::int32_t> ZoneHoursInUse{-12, 14};
// Time steps of up to an hour run through the day; longer answers select the 24-hour mode.
inline constexpr long double LongestStepMinutes = 60;
// The worksheet's and the table's interval: whole minutes.
inline constexpr Range<std::int32_t> SheetStepMinutes{1, 60};
// Days of one table of rise, transit and set, and the longest range of the Moon's phases
// (a century each, some 36525 rows or 4950 phases).
inline constexpr Range<std::int32_t> EventDays{1, 36525};
inline constexpr long double LongestPhaseRangeDays = 36525;
// Height of the worksheet's stick, centimetres.
inline constexpr Range<long double> StickCentimetres{0.1L, 100};
// Dates of a worksheet besides the chosen one: twelve curves at the most.
inline constexpr std::size_t MostFurtherDates = 11;

// A picture written without a window: each side in pixels, and the pixels of an 8K screen
// at the most (either way round).
inline constexpr Range<std::int32_t> ScreenSide{160, 7680};
inline constexpr std::int64_t MostScreenPixels = std::int64_t{7680} * 4320;
// A scripted run: key presses and further steps, so that no command line fills a disk or
// runs for hours without a word.
inline constexpr std::size_t MostKeys = 1000;
inline constexpr std::int32_t MostSteps = 100000;
// Screenshots of one run of the program: no more once they have written this many bytes.
inline constexpr std::uint64_t MostScreenshotBytes = std::uint64_t{2} << 30;
// The timer's pace, milliseconds between two ticks.
inline constexpr double LongestTickMs = 10000;

}  // namespace umbro::shadow

// Clock times, Julian dates and local mean sidereal time.
// Clock times are in the hh.mm form (8.30 is half past eight). JulianDate, CalendarDate and
// LocalSiderealTime read and write the clock of the zone one hour ahead of Universal Time.
#pragma once

#include <cstdint>
#include <string>

#include "math/vectors.h"

namespace umbro::astro {

using math::Real;

// A calendar date; astronomical year numbering, Julian calendar before 15 October 1582.
struct TCalDate {
  std::int32_t Day = 1;
  std::int32_t Month = 1;
  std::int32_t Year = 2000;
};

inline constexpr Real J2000 = 2451545.0L;       // Julian date of 2000 January 1, 12 h
inline constexpr Real DaysPerCentury = 36525.0L;
// The span of dates the program answers for, as Julian dates (UT): where the direction of
// the Sun the whole chain gives (series on TT, precession, sidereal time, observer) stays
// within 0.05 deg (the angle between the directions; the azimuth alone departs by up to
// 0.05 deg / cos(altitude) near the zenith) of DE431
// through ERFA's IAU 2006 precession and sidereal time for the same Delta T, measured every
// few days near the edges by tools/data/reference/measure_spans.py (179" at -2358, 21" at
// 5398, where the DE431 files end); 2.4" over 1900-2100.
inline constexpr Real FirstSupportedJD = 862720.5L;   // -2350-01-01 0 h UT (Julian calendar)
inline constexpr Real LastSupportedJD = 3693004.5L;   // 5399-01-01 0 h UT
// Whether a Julian date (UT) lies in that span (its edges included).
inline bool IsSupportedJD(Real jdUT) { return jdUT >= FirstSupportedJD && jdUT <= LastSupportedJD; }

// hh.mm clock reading -> decimal hours (12.30 -> 12.5; -1.30 -> -1.5).
Real HMToHours(Real hm);
// Decimal hours -> hh.mm clock reading (12.5 -> 12.30, up to rounding in the last bits).
Real HoursToHM(Real h);

// Julian date (UT) of a date and a clock reading of the zone UT + 1 h.
Real JulianDate(const TCalDate& date, Real hm);

// True for a day the calendar has: the month's length (29 February in leap years, Julian
// before the reform, Gregorian after), and none of the ten days 5..14 October 1582 that the
// reform skipped.
bool IsCalendarDate(const TCalDate& date);

// Number of days of a month (1..12) of a year: 28 to 31, Julian leap years before 1583 and
// Gregorian ones after; October 1582 counts to 31 although ten of its days were skipped.
int DaysInMonth(std::int32_t year, std::int32_t month);

// Date and clock reading (zone UT + 1 h) of a Julian date (UT). A reading of exactly 24.00
// stays on the earlier date; above 24 it rolls over to the next date.
struct DateAndClock {
  TCalDate date;
  Real hm = 0;
};
DateAndClock CalendarDate(Real jd);

// Local mean sidereal time in radians, [0, 2 pi), for a date, a clock reading of the zone
// UT + 1 h and an east longitude in radians: the Earth rotation angle of UT and the IAU 2006
// polynomial of the equinox's precession in TT, as ERFA's eraGmst06 within 5e-9 rad (1 mas)
// from -3000 to +5000 for the program's UT and TT.
Real LocalSiderealTime(const TCalDate& date, Real hm, Real lon);

// The same local mean sidereal time (radians, [0, 2 pi)) for a Julian date of UT and an east
// longitude in radians.
Real LocalSiderealTimeOfJD(Real jdUT, Real lon);

// ---- Universal Time helpers -------------------------------------------------------------
// The routines above keep the calendar's clock of zone UT + 1 h; every other caller uses
// these, so that hour lives in the calendar alone.

// Julian date (UT) of a date and a Universal Time clock reading (hh.mm; may lie below 0 or
// at 24 and above, counted from 0 h UT of the date).
Real JulianDateUT(const TCalDate& date, Real utHm);

// The date that CalendarDate gives for a Julian date (UT), and the instant's Universal Time
// clock reading (hh.mm) counted from 0 h UT of that date: JulianDateUT(date, hm) is the
// instant again. In the last hour of a UT day the calendar's clock has already turned to
// the next date, and the reading is then -1.00 < hm < 0.
DateAndClock CalendarDateUT(Real jd);

// Local mean sidereal time in radians, [0, 2 pi), for a date, a Universal Time clock
// reading (hh.mm) and an east longitude in radians.
Real LocalSiderealTimeUT(const TCalDate& date, Real utHm, Real lon);

// A Julian date (UT) rounded to the whole minute, with its carry: the UT date of that
// minute and its clock, hours 0 ... 23 and minutes 0 ... 59.
struct UTMinute {
  TCalDate Date;
  int Hours = 0;
  int Minutes = 0;
};
UTMinute RoundToMinuteUT(Real jd);

// ISO 8601 date with the astronomical year: "2015-02-23", "0099-03-20", "-0239-06-26".
std::string DateTextOf(const TCalDate& date);
// "2015-02-23 08:30": the date and clock of a Julian date (UT) rounded to the minute, as
// refusals name the span's first and last instant.
std::string InstantTextOf(Real jdUT);
// The same rounded to the whole second: hours 0 ... 23, minutes and seconds 0 ... 59.
struct UTSecond {
  TCalDate Date;
  int Hours = 0;
  int Minutes = 0;
  int Seconds = 0;
};
UTSecond RoundToSecondUT(Real jd);

// Julian centuries since J2000 of a Julian date.
inline Real CenturiesSinceJ2000(Real jd) { return (jd - J2000) / DaysPerCentury; }

}  // namespace umbro::astro

#include "astro/calendar.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "astro/time_scales.h"  // the units of time
#include "math/rounding.h"

namespace umbro::astro {

namespace {
constexpr Real MinutesPerHourFraction = 0.6L;   // hh.mm: 0.60 of the clock is one hour
constexpr Real ClockZoneHours = 1;              // the clock runs one hour ahead of UT
// The units of time (time_scales.h) as whole counts, for the civil clock's rounding.
constexpr auto WholeMinutesPerDay = static_cast<long long>(MinutesPerDay);
constexpr auto WholeMinutesPerHour = static_cast<long long>(MinutesPerHour);
constexpr auto WholeSecondsPerMinute = static_cast<long long>(SecondsPerMinute);
constexpr Real GregorianStart = 15821015;       // 1582-10-15 as Year*10000 + Month*100 + Day
constexpr std::int64_t LastJulianCalendarDay = 15821004;  // 1582-10-04, in the same form
constexpr std::int32_t GregorianReformYear = 1582;
constexpr std::int64_t GregorianFirstDay = 2299160;  // last Julian-calendar day number
// The Earth rotation angle (IAU 2000) in turns: 0.7790572732640 + 1.00273781191135448 Du,
// Du the days of UT since J2000.
constexpr Real RotationAtJ2000 = 0.7790572732640L;
constexpr Real RotationExcessPerDay = 0.00273781191135448L;  // turns per day beyond one
// The equinox's precession in right ascension that turns the rotation angle into the mean
// sidereal time (IAU 2006, Capitaine et al. 2003): arcseconds, powers of Julian centuries of
// TT since J2000 from the constant term up.
constexpr Real GmstPolynomial[] = {0.014506L, 4612.156534L, 1.3915817L, -0.00000044L,
                                   -0.000029956L, -0.0000000368L};
constexpr Real ArcSecondsPerTurn = 1296000;
constexpr Real J1820 = 2385800.5L;  // 1820 January 1, 0 h: the centre of Delta T's parabola
using math::Floor;
using math::Trunc;
using math::TruncToInt;
// The day counts below floor their products: truncation would count the days before the
// year -4712 (negative products) one day too late.
std::int64_t FloorInt(Real x) { return math::FloorToInt(x); }

bool IsGregorianLeapYear(std::int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
bool IsJulianLeapYear(std::int32_t y) { return y % 4 == 0; }  // also for negative years

// Delta T in days for the precession polynomial alone: the long-term parabola
// -20 + 32 u^2 seconds, u in centuries from 1820. It stays within some 300 s of the
// program's Delta T from -3000 to +5000, and the polynomial moves by 0.13" per day of TT,
// so the sidereal time moves by less than 1 mas; the full Delta T would cost as much as
// the rest of the routine.
Real ApproximateDeltaTDays(Real jdUT) {
  const Real u = (jdUT - J1820) * (1 / DaysPerCentury);
  return (-20 + 32 * u * u) * (1 / SecondsPerDay);
}

// Greenwich mean sidereal time in turns, [0, 1): the Earth rotation angle of the UT instant
// j0 + utHours / 24 (j0 at 0 h UT) plus the precession of the equinox in right ascension,
// a polynomial in TT (IAU 2006; within 5e-9 rad of ERFA's eraGmst06 given the program's UT
// and TT). Here and in SiderealTime the divisions by constants are products by their
// reciprocals (an extended division costs some 15 cycles; the product moves the turns by
// 1e-19).
Real MeanSiderealTurns(Real j0, Real utHours) {
  const Real dayFraction = utHours * (1.0L / 24);
  const Real du = (j0 - J2000) + dayFraction;
  const Real jdTT = j0 + dayFraction + ApproximateDeltaTDays(j0 + dayFraction);
  const Real t = CenturiesSinceJ2000(jdTT);
  Real precession = 0;
  for (int i = 5; i >= 0; --i) precession = precession * t + GmstPolynomial[i];
  // Whole days turn the Earth by whole turns: only their fractions and the excess count.
  const Real turns = RotationAtJ2000 + (du - Floor(du)) + RotationExcessPerDay * du +
                     precession * (1 / ArcSecondsPerTurn);
  return turns - Floor(turns);
}

// Local mean sidereal time in radians, [0, 2 pi), from the Julian date of 0 h UT, the UT
// hours since and the east longitude.
Real SiderealTime(Real j0, Real utHours, Real lon) {
  Real s = MeanSiderealTurns(j0, utHours) + lon * (1 / math::TwoPi);
  s -= Floor(s);
  if (s >= 1) s = 0;  // -tiny + 1 can round up to 1
  return s * math::TwoPi;
}
}  // namespace

Real HMToHours(Real hm) {
  const Real h = Trunc(hm);
  return h + (hm - h) / MinutesPerHourFraction;
}

Real HoursToHM(Real h) {
  const Real sign = h < 0 ? -1 : 1;
  const Real a = std::fabs(h);
  const Real whole = Trunc(a);
  return sign * (whole + (a - whole) * MinutesPerHourFraction);
}

Real JulianDate(const TCalDate& date, Real hm) {
  const Real d = date.Day + HMToHours(hm) / 24;
  const Real reformTest = static_cast<Real>(date.Year) * 10000 + date.Month * 100 + d;
  std::int64_t y = static_cast<std::int64_t>(date.Year) + 4712;
  std::int64_t m = static_cast<std::int64_t>(date.Month) + 1;
  if (m <= 3) {
    y -= 1;
    m += 12;
  }
  Real b = -63.5L;
  if (reformTest >= GregorianStart) {
    const std::int64_t a = TruncToInt((y + 88) / 100.0L);
    b = static_cast<Real>(a / 4) - a - 25.5L;
  }
  const std::int64_t days = FloorInt(365.25L * y) + FloorInt(30.6001L * m);
  return static_cast<Real>(days) + d + b - ClockZoneHours / 24;
}

DateAndClock CalendarDate(Real jd) {
  const Real b = jd + 0.5L;
  const std::int64_t z = FloorInt(b);
  const Real f = b - z;
  std::int64_t a = z;
  if (z > GregorianFirstDay) {
    const std::int64_t alpha = TruncToInt((z - 1867216.25L) / 36524.25L);
    a = z + 1 + alpha - TruncToInt(alpha / 4.0L);
  }
  const std::int64_t bb = a + 1524;
  const std::int64_t c = FloorInt((bb - 122.1L) / 365.25L);
  const std::int64_t d = FloorInt(365.25L * c);
  const std::int64_t e = FloorInt((bb - d) / 30.6001L);
  const Real day = static_cast<Real>(bb - d - FloorInt(30.6001L * e)) + f;

  DateAndClock out;
  out.date.Day = static_cast<std::int32_t>(TruncToInt(day));
  if (e > 13) {
    out.date.Month = static_cast<std::int32_t>(e - 13);
    out.date.Year = static_cast<std::int32_t>(c - 4715);
  } else {
    out.date.Month = static_cast<std::int32_t>(e - 1);
    out.date.Year = static_cast<std::int32_t>(c - 4716);
  }
  out.hm = HoursToHM((day - Trunc(day)) * 24) + ClockZoneHours;
  if (out.hm > 24) {
    // The UT + 1 h clock has passed midnight: the date is that of one hour later.
    out = CalendarDate(jd + ClockZoneHours / 24);
    out.hm -= ClockZoneHours;
  }
  return out;
}

int DaysInMonth(std::int32_t year, std::int32_t month) {
  constexpr int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year > GregorianReformYear ? IsGregorianLeapYear(year) : IsJulianLeapYear(year);
  return MonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsCalendarDate(const TCalDate& date) {
  if (date.Month < 1 || date.Month > 12 || date.Day < 1) return false;
  const std::int64_t key =
      static_cast<std::int64_t>(date.Year) * 10000 + date.Month * 100 + date.Day;
  if (key > LastJulianCalendarDay && key < GregorianStart) return false;
  return date.Day <= DaysInMonth(date.Year, date.Month);
}

Real LocalSiderealTime(const TCalDate& date, Real hm, Real lon) {
  const Real j0 = JulianDate(date, ClockZoneHours);  // 0 h UT of the date
  return SiderealTime(j0, HMToHours(hm) - ClockZoneHours, lon);
}

Real LocalSiderealTimeOfJD(Real jdUT, Real lon) {
  const Real j0 = Floor(jdUT - 0.5L) + 0.5L;  // 0 h UT of the day
  return SiderealTime(j0, (jdUT - j0) * 24, lon);
}

Real JulianDateUT(const TCalDate& date, Real utHm) { return JulianDate(date, utHm + ClockZoneHours); }

DateAndClock CalendarDateUT(Real jd) {
  DateAndClock dc = CalendarDate(jd);
  dc.hm -= ClockZoneHours;
  return dc;
}

Real LocalSiderealTimeUT(const TCalDate& date, Real utHm, Real lon) {
  return LocalSiderealTime(date, utHm + ClockZoneHours, lon);
}

namespace {
// A Julian date (UT) rounded to a whole count of `unitsPerDay` parts of its civil day, with
// the carry into the next day: 0 h UT of that day (as a Julian date) and the count.
struct CivilCount {
  Real midnight = 0;
  long long units = 0;
};
CivilCount RoundCivil(Real jd, long long unitsPerDay) {
  // Julian days begin at noon; the civil day of the instant begins half a day earlier.
  const Real civil = jd + 0.5L;
  Real dayNumber = Floor(civil);
  long long units = math::RoundToInt((civil - dayNumber) * unitsPerDay);
  if (units >= unitsPerDay) {
    units = 0;
    dayNumber += 1;
  }
  return {dayNumber - 0.5L, units};
}
}  // namespace

UTMinute RoundToMinuteUT(Real jd) {
  const CivilCount c = RoundCivil(jd, WholeMinutesPerDay);
  UTMinute m;
  m.Date = CalendarDate(c.midnight).date;  // 0 h UT of the civil day
  m.Hours = static_cast<int>(c.units / WholeMinutesPerHour);
  m.Minutes = static_cast<int>(c.units % WholeMinutesPerHour);
  return m;
}

UTSecond RoundToSecondUT(Real jd) {
  const CivilCount c = RoundCivil(jd, WholeMinutesPerDay * WholeSecondsPerMinute);
  UTSecond s;
  s.Date = CalendarDate(c.midnight).date;
  s.Hours = static_cast<int>(c.units / (WholeMinutesPerHour * WholeSecondsPerMinute));
  s.Minutes = static_cast<int>(c.units / WholeSecondsPerMinute % WholeMinutesPerHour);
  s.Seconds = static_cast<int>(c.units % WholeSecondsPerMinute);
  return s;
}

std::string DateTextOf(const TCalDate& date) {
  // Four digits at least, a sign before the years before year 0 (0000 is 1 BC, -0239 is
  // 240 BC), so that no reader takes 0099 for 1999.
  char text[32];
  std::snprintf(text, sizeof text, "%s%04d-%02d-%02d", date.Year < 0 ? "-" : "", date.Year < 0 ? -date.Year : date.Year,
                date.Month, date.Day);
  return text;
}

std::string InstantTextOf(Real jdUT) {
  const UTMinute t = RoundToMinuteUT(jdUT);
  char clock[16];
  std::snprintf(clock, sizeof clock, " %02d:%02d", t.Hours, t.Minutes);
  return DateTextOf(t.Date) + clock;
}

}  // namespace umbro::astro

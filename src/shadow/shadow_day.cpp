/*
 * Follows the Sun through a day of the local clock and writes the table of the stick's shadow. A
 * local hour becomes a UT instant through the date's clock offset, and the ephemeris gives the
 * Sun's direction there. TableRows keeps the instants with the Sun up, and TableCsv formats those
 * rows without asking the ephemeris again.
 */
#include "shadow/shadow_day.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "astro/ephemeris.h"
#include "shadow/day_texts.h"

namespace umbro::shadow {

namespace {
constexpr std::int32_t MinutesPerLocalDay = HoursPerLocalDay * MinutesPerClockHour;
constexpr std::int32_t SecondsPerHour = 3600, SecondsPerMinute = 60;
constexpr Real FullCircleDegrees = 360;
constexpr Real HalfCircleDegrees = 180;
// Halving a curve step (5 minutes at most) 20 times leaves under a millisecond.
constexpr int CrossingHalvings = 20;
constexpr Real AngleDecimalsScale = 1e4L;  // the table's angles carry four decimals

// Compass degrees as the table prints them: a direction that rounds to 360 reads 0.
Real RoundedCompass(Real azimuthFromSouth) {
  // 359.99996 rounds to 360.0000 at four decimals, so the wrap has to follow the rounding.
  const Real rounded = std::round(CompassDegrees(azimuthFromSouth) * AngleDecimalsScale) / AngleDecimalsScale;
  return rounded >= FullCircleDegrees ? 0 : rounded;
}

}  // namespace

DayClock ClockOfDate(const ShadowSetting& s, const TCalDate& date) {
  // Stops at the shorter list, so a date without a clock of its own falls through to ZoneHours.
  for (std::size_t i = 0; i < s.Dates.size() && i < s.Clocks.size(); ++i) {
    const TCalDate& d = s.Dates[i];
    if (d.Day == date.Day && d.Month == date.Month && d.Year == date.Year) return s.Clocks[i];
  }
  return DayClock{static_cast<std::int32_t>(std::lround(s.ZoneHours * SecondsPerHour)), ""};
}

SunAt SunOnLocalClock(const ShadowSetting& s, const TCalDate& date, Real localHours) {
  const Real utHours = localHours - static_cast<Real>(ClockOfDate(s, date).OffsetSeconds) / SecondsPerHour;
  // UT hours may fall outside 0 to 24: local 0.5 h at one hour ahead gives -0.5, which the Julian
  // date carries to 23:30 of the day before.
  const Real jd = astro::JulianDateUT(date, 0) + utHours / HoursPerLocalDay;
  // The instant as the animation's steps hand it to the driver: a date and its UT clock.
  const astro::DateAndClock dc = astro::CalendarDateUT(jd);
  const astro::TopoResult r = astro::TopoEphemeris(dc.date, s.Site, astro::Sun, dc.hm);
  return SunAt{localHours, jd, r.HorPolar.Lon, r.HorPolar.Lat};
}

bool SunIsUp(Real azimuth, Real altitude) {
  return std::isfinite(altitude) && std::isfinite(azimuth) && altitude > MinAltitude;
}

// Bisects in local hours. `up` must have the Sun up and `down` must not; each halving replaces the
// end of the same kind, so the crossing stays between them. The returned end still counts as up.
SunAt ThresholdCrossing(const ShadowSetting& s, const TCalDate& date, SunAt up, SunAt down) {
  for (int i = 0; i < CrossingHalvings; ++i) {
    const SunAt middle = SunOnLocalClock(s, date, (up.LocalHours + down.LocalHours) / 2);
    (SunIsUp(middle) ? up : down) = middle;
  }
  return up;
}

// Cotangent of the altitude: 1 at 45 deg, about 22.9 at the 2.5 deg threshold.
Real ShadowRatio(Real altitude) { return 1 / math::SafeTan(altitude); }

Real CompassDegrees(Real azimuthFromSouth) {
  // South (0) gives 180 and west (90) gives 270. std::fmod keeps the sign, so -270 gives -90,
  // which the next line lifts to 270.
  Real deg = std::fmod(azimuthFromSouth * math::RadToDeg + HalfCircleDegrees, FullCircleDegrees);
  if (deg < 0) deg += FullCircleDegrees;
  // Adding 360 to a tiny negative remainder can round to 360 itself, outside the half-open range.
  return deg >= FullCircleDegrees ? 0 : deg;
}

std::vector<TableRow> TableRows(const ShadowSetting& s) {
  std::vector<TableRow> rows;
  for (const TCalDate& date : s.Dates) {
    // StepMinutes must be positive or the loop never ends. 24:00 gets a row only when the step
    // divides 1440: a step of 7 ends at 1435.
    for (std::int32_t m = 0; m <= MinutesPerLocalDay; m += s.StepMinutes) {
      const SunAt sun = SunOnLocalClock(s, date, static_cast<Real>(m) / MinutesPerClockHour);
      if (SunIsUp(sun)) rows.push_back(TableRow{date, m, sun});
    }
  }
  return rows;
}

std::string TableCsv(const ShadowSetting& s, const std::vector<TableRow>& rows) {
  std::string csv = std::string(TableHeader) + "\n";
  for (const TableRow& r : rows) {
    const astro::UTMinute ut = astro::RoundToMinuteUT(r.Sun.JulianDay);
    const Real ratio = ShadowRatio(r.Sun.Altitude);
    const Real sunCompass = RoundedCompass(r.Sun.Azimuth);
    const Real shadowCompass = RoundedCompass(r.Sun.Azimuth + math::Pi);
    char numbers[160];
    std::snprintf(numbers, sizeof numbers, ",%.4Lf,%.4Lf,%.3Lf,%.3Lf,%.4Lf\n", sunCompass,
                  r.Sun.Altitude * math::RadToDeg, ratio * s.StickCm, ratio, shadowCompass);
    // The ut column names its date where the zone puts the row on another UT date (ISO 8601).
    const bool otherDate = ut.Date.Year != r.Date.Year || ut.Date.Month != r.Date.Month || ut.Date.Day != r.Date.Day;
    // With a clock one hour ahead of UT, a row begins "2015-06-21,00:30,2015-06-20T23:30".
    csv += DateTextOf(r.Date) + "," + ClockTextOf(r.LocalMinutes / MinutesPerClockHour, r.LocalMinutes % MinutesPerClockHour) + "," +
           (otherDate ? DateTextOf(ut.Date) + "T" : std::string()) + ClockTextOf(ut.Hours, ut.Minutes) + numbers;
  }
  return csv;
}

}  // namespace umbro::shadow

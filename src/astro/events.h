// Events of a day and of a year on the driver's positions: rise, transit and set of the Sun,
// the Moon and the planets, twilights, the equation of time, equinoxes and solstices, the
// Moon's phases, and the instants the Sun reaches an altitude, an azimuth or a shadow length.
// Positions are the driver's apparent topocentric places (light-time, aberration, nutation,
// the observer's parallax; apparent sidereal time) without refraction: the standard
// altitudes below include it. No dip of the horizon is added for the observer's height.
// Instants are Julian dates of UT. A day's rise, set, twilight, altitude, azimuth and transit
// searches run on the body's geocentric place interpolated through the day from four (the
// Sun: the day's ends and a day beyond each) or five (the others) of the driver's positions,
// within 1e-7 rad of the driver;
// each instant found is then polished on the driver's own position, and a day's sample that
// lies within 1e-6 rad of an event's altitude is judged on the driver too. The instants are
// those of the driver's positions to 0.01 s of time (over -2000 ... 5000 within 0.02 s of a
// search that evaluates the driver at every step).
// Against DE431: the Sun's crossings within 1 s from 1600 to 2400 where its altitude changes
// by 5"/s or more, else 5" over that rate; the Moon's and the planets' within 5 s inside
// their series' spans where it changes by 6"/s or more, else (the Moon) 30" over that rate;
// seasons and phases by era as the README's table (1900-2100: -17..+59 s and -8..+5 s).
#pragma once

#include <vector>

#include "astro/calendar.h"
#include "astro/ephemeris.h"

namespace umbro::astro {

// Altitudes of the centre of a body that define its events, radians (34' of refraction on
// the horizon; the Sun's 16' of semidiameter).
inline constexpr Real SunRiseAltitude = -50.0L / 60 * math::DegToRad;
inline constexpr Real PlanetRiseAltitude = -34.0L / 60 * math::DegToRad;
inline constexpr Real CivilTwilightAltitude = -6 * math::DegToRad;
inline constexpr Real NauticalTwilightAltitude = -12 * math::DegToRad;
inline constexpr Real AstronomicalTwilightAltitude = -18 * math::DegToRad;

// A day of the local clock as an interval of Julian dates of UT: [Start, End).
struct LocalDay {
  Real StartJdUT = 0;
  Real EndJdUT = 0;
};
// The day of a date for a clock zoneHours ahead of UT (east positive; -5 for EST).
LocalDay LocalDayOf(const TCalDate& date, Real zoneHours);

// How a day stands with respect to one altitude when it holds no crossing of it.
enum class NoCrossing {
  None,         // the day holds at least one crossing
  AlwaysAbove,  // polar day, circumpolar body, twilight that lasts all night
  AlwaysBelow,  // polar night, a body that stays down
};

// The crossings of one altitude in a local day, in time order: Rises upwards, Sets
// downwards (Julian dates of UT). A day may hold a rise without a set or two rises.
struct Crossings {
  std::vector<Real> Rises;
  std::vector<Real> Sets;
  NoCrossing Otherwise = NoCrossing::None;
  Real HoursAbove = 0;  // time spent above the altitude within the day, hours
};

// An upper transit: the instant the body crosses the meridian (topocentric hour angle 0),
// Julian date of UT, and its altitude there (radians, without refraction).
struct Transit {
  Real JdUT = 0;
  Real Altitude = 0;
};

// Rise, transit and set of one body over a local day.
struct BodyDay {
  Crossings Horizon;                // at the body's rise altitude
  std::vector<Transit> Transits;    // upper transits within the day (none, one, rarely two)
};

// The Sun's day: rise and set (centre at -0 deg 50'), true noon with its altitude, the day's
// length (hours above -0 deg 50'), civil, nautical and astronomical twilight (the centre at
// -6, -12, -18 deg: Rises are dawns, Sets are dusks), and the equation of time at the first
// transit (or at local noon when there is none), minutes, apparent minus mean solar time.
struct SunDay {
  BodyDay Day;
  Crossings Civil, Nautical, Astronomical;
  Real EquationOfTimeMinutes = 0;
};

// The Sun's events of a local day at a place.
SunDay SunEvents(const Observer& observer, const LocalDay& day);

// Rise, transit and set of a body over a local day: the Sun's centre at -0 deg 50', the
// Moon's upper limb at -34' (its topocentric semidiameter from its distance, its parallax in
// the topocentric place), a planet's centre at -34'.
BodyDay BodyEvents(Body body, const Observer& observer, const LocalDay& day);

// The crossings of a given altitude of the body's centre (radians, airless) in a local day.
Crossings AltitudeCrossings(Body body, const Observer& observer, const LocalDay& day,
                            Real altitude);

// The instants (Julian dates of UT, in order) the Sun's centre stands at an azimuth
// (radians from south towards west, as the driver's horizon) in a local day: none, one, or
// in the tropics up to three.
std::vector<Real> SunAzimuthInstants(const Observer& observer, const LocalDay& day, Real azimuth);

// The crossings of the altitude at which a vertical stick's shadow on level ground is
// `lengths` times the stick (the Sun's centre, airless): Rises where the shadow shortens
// to that length in the morning, Sets where it grows past it in the afternoon.
Crossings ShadowLengthCrossings(const Observer& observer, const LocalDay& day, Real lengths);

// The equation of time at an instant: apparent minus mean solar time, minutes
// (the Sun's apparent Greenwich hour angle minus that of the mean Sun).
Real EquationOfTimeMinutes(const TInstant& when);

// An instant given on both scales.
struct Season {
  enum Kind { MarchEquinox, JuneSolstice, SeptemberEquinox, DecemberSolstice } Which;
  TInstant When;
};
// The equinoxes and solstices inside a year of the calendar (astronomical numbering, 1 January
// 0 h UT to the next), in their order: the instants the Sun's apparent geocentric longitude
// of date is 0, 90, 180 and 270 deg, to 0.01 s. Four of them; far from the reform, where the
// calendar has drifted from the seasons, a year can also hold one kind twice or not at all.
std::vector<Season> SeasonsOf(std::int32_t year);

struct MoonPhase {
  enum Kind { NewMoon, FirstQuarter, FullMoon, LastQuarter } Which;
  TInstant When;
};
// The Moon's phases from one Julian date of UT to another (inclusive, in order): the instants
// the apparent geocentric longitude of the Moon exceeds the Sun's by 0, 90, 180, 270 deg.
std::vector<MoonPhase> MoonPhasesBetween(Real fromJdUT, Real toJdUT);

}  // namespace umbro::astro

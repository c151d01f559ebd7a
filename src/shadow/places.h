// The built-in places of observation, and the checks of a place's coordinates.
#pragma once

#include <array>
#include <string>

#include "math/vectors.h"
#include "shadow/limits.h"

namespace umbro::shadow {

using math::Real;
using math::TPolar;

struct City {
  const char* Name;
  TPolar Place;          // R 1, east longitude and north latitude in radians
  const char* TimeZone;  // the IANA time zone of its legal clock (the worksheet's hours)
};

// Wien 16 deg 22', 48.2 deg; Essen 7.0, 51.464; Belgrad 20 deg 28', 44 deg 49';
// Istanbul 28 deg 58', 41 deg 01' (the radian values are the stored ones).
inline constexpr std::array<City, 4> CityTable{{
    {"Wien", {1, 0.2856522209097386L, 0.8412486994612669L}, "Europe/Vienna"},
    {"Essen", {1, 0.1221730476396031L, 0.8982162462463618L}, "Europe/Berlin"},
    {"Belgrad", {1, 0.3572107202415061L, 0.7821983931021254L}, "Europe/Belgrade"},
    {"Istanbul", {1, 0.5055637066610241L, 0.7158758815263408L}, "Europe/Istanbul"},
}};

// Empty when the latitude (longitude) in degrees lies in its range, else what is expected.
std::string LatitudeRefusal(Real degrees);
std::string LongitudeRefusal(Real degrees);
// Empty for a zone in use (hours from -12 to 14 ahead of UT in quarter hours), else what is
// expected.
std::string ZoneRefusal(Real hours);
// Empty for a time step of at least one second, else what is expected: a step of 0 would
// stop the clock, a negative one run it backwards, and one of 1e-4950 minutes let the
// steps run for ever without the clock moving.
inline constexpr Real LeastIntervalMinutes = 1.0L / 60;
std::string IntervalRefusal(Real minutes);

// The row of CityTable whose name equals `name` exactly (case-sensitive), or nullptr.
const City* FindCity(const std::string& name);

}  // namespace umbro::shadow

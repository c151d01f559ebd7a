/*
 * Checks a place's coordinates, its zone and the time step, and looks up built-in cities. Each
 * check returns an empty text for a good value, else the rule it breaks, with the bounds taken
 * from the shared limits.
 */
#include "shadow/places.h"

#include <cmath>

#include "console/number_text.h"
#include "shadow/clock.h"
#include "texts/texts.h"

namespace umbro::shadow {

namespace {
std::string WholeNumber(Real value) { return console::FormatReal(value, 0); }

std::string RangeRefusal(const char* what, Real degrees, const Range<long double>& range) {
  if (range.Holds(degrees)) return {};
  return std::string(what) + _(" from ") + WholeNumber(range.Least) + _(" to ") + WholeNumber(range.Most);
}
}  // namespace

std::string LatitudeRefusal(Real degrees) { return RangeRefusal(_("a latitude"), degrees, LatitudeDegrees); }

std::string LongitudeRefusal(Real degrees) { return RangeRefusal(_("a longitude"), degrees, LongitudeDegrees); }

std::string ZoneRefusal(Real hours) {
  const Real minutes = hours * 60;  // exact for the quarter hours a decimal answer gives
  // The range test comes first: NaN fails it, and what passes fits the cast. Without the floor
  // test, 5.51 hours (330.6 minutes) would be cut to 330 and could pass.
  if (minutes >= ZoneMinutesInUse.Least && minutes <= ZoneMinutesInUse.Most && minutes == std::floor(minutes) &&
      static_cast<std::int32_t>(minutes) % ZoneMinutesStep == 0)
    return {};
  return ZoneMinutesRule();
}

std::string IntervalRefusal(Real minutes) {
  return minutes >= LeastIntervalMinutes ? std::string() : _("a time interval of at least 1/60 minute (one second)");
}

const City* FindCity(const std::string& name) {
  for (const City& city : CityTable) {
    if (name == city.Name) return &city;
  }
  return nullptr;
}

}  // namespace umbro::shadow

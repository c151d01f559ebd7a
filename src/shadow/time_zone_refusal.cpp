/*
 * Words the refusals of a --tz value, leaving the zone questions to IsKnownTimeZone and
 * ZoneSkipsDay.
 */
#include "console/option_values.h"
#include "shadow/day_texts.h"
#include "texts/texts.h"
#include "shadow/time_zone.h"

namespace umbro::shadow {

std::string TimeZoneRefusal(const std::string& zone) {
  if (IsKnownTimeZone(zone)) return {};
  return "--tz " + console::QuotedValue(zone) + _(": no time zone of that name (expected an IANA name such as Europe/Berlin)");
}

std::string TimeZoneRefusal(const std::string& zone, const TCalDate& date) {
  // The name is checked first: ZoneSkipsDay is false for an unknown zone too, so alone it would
  // let one through.
  if (std::string refusal = TimeZoneRefusal(zone); !refusal.empty()) return refusal;
  if (!ZoneSkipsDay(zone, date)) return {};
  return "--tz " + console::QuotedValue(zone) + ": " + DateTextOf(date) + _(" is a day this clock skipped (no hour of it was read there)");
}

}  // namespace umbro::shadow

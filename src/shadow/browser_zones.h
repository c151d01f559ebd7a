// The clocks of the IANA zones in the browser page, read from the browser's own zone data
// through Intl.DateTimeFormat with timeZone (so the page ships no zone database of its own).
// Used by the clock model (shadow/clock.h) in the WebAssembly build only.
#pragma once

#include <string>

#include "math/vectors.h"
#include "shadow/shadow_day.h"

namespace umbro::shadow {

using math::Real;

// The legal clock of `zone` at the instant `jdUT` (Julian date, UT): its offset in seconds
// ahead of UT (to the second, as the zone data has it: local mean time before a zone's first
// rule) and its short name ("ACDT", "CEST", "PDT"), taken from the first English locale whose
// data name that clock; empty where none does ("UT+5:45 h" in Kathmandu). Zero and no name for
// a zone the browser does not know.
DayClock BrowserZoneClockAt(const std::string& zone, Real jdUT);

// The offset of `zone`'s standard clock (summer time left out) at `jdUT`, seconds ahead of UT:
// the least of the offsets at that instant and on 1 January and 1 July of its year (UT), so
// that summer time north and south of the equator is dropped alike.
std::int32_t BrowserStandardOffsetAt(const std::string& zone, Real jdUT);

}  // namespace umbro::shadow

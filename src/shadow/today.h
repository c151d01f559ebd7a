// The date a class opening the program is offered first: today, on its own clock. No Qt.
#pragma once

#include <chrono>

#include "astro/calendar.h"
#include "shadow/presets.h"

namespace umbro::shadow {

// The local date (Gregorian) of the instant `now` on the clock the presets name: the zone of
// --tz with its summer time, else the fixed offset of --zone when the user gave one, else the
// system's local time (its TZ and /etc/localtime; in the browser the browser's own zone).
astro::TCalDate TodayOn(const Presets& presets, std::chrono::system_clock::time_point now);

// Offers `today`: the presets' year, month and day become today's, each unless the user
// named it (--year, --month, --day; ?year= ... on the page), so presets still win. Today's
// day in a chosen month that lacks it becomes the month's last day.
void OfferDate(Presets& presets, const astro::TCalDate& today);

}  // namespace umbro::shadow

// The worksheet's texts: the curves' date and hour labels, and the header's coordinates,
// clocks, stick, dates and the Sun's day of each date. UTF-8, in the process's language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "worksheet/sheet_parts.h"

namespace umbro::worksheet {

using astro::TCalDate;
using math::Real;
using math::TPolar;
using shadow::ShadowSetting;

// "21 Jun": the date beside its curve.
std::string DateLabelText(const TCalDate& d);
// "10h": the label of a full hour of the local clock.
std::string HourLabelText(std::int32_t hour);
// "51.45° N, 7.01° E" in the language's decimals.
std::string CoordinatesText(const TPolar& place);
// The clocks the hours read: "CEST, UT+2 h" (the chosen date's), then each other clock
// that some dates read: "CET, UT+1 h; CEST, UT+2 h".
std::string ClocksText(const ShadowSetting& s);
// "5 cm": the stick's height (also the noon shadow's length) in the language's decimals.
std::string StickText(Real cm);
// "Dates: ..." (a date on another clock than the first with that clock's name) and, after
// the list, the dates whose curve the page does not show and why.
std::string DatesText(const ShadowSetting& s, const std::vector<DayCurve>& curves);
// For each date: sunrise, true noon with the length of the noon shadow, and sunset on the
// local clock (the Sun's centre at -0 deg 50', apparent places), or polar day or night.
std::string SunDaysText(const ShadowSetting& s);
// The UTF-8 name cut after the letters one header line holds, with an ellipsis where it
// was cut.
std::string ShortPlaceName(const std::string& name);

}  // namespace umbro::worksheet

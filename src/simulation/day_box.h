// The Sun's day at a glance: a box over the picture with the local day's sunrise, true noon
// with the Sun's altitude and the stick's noon shadow, sunset, the day's length and civil
// dawn and dusk, on the picture's clock (the events of astro/events.h, as umbrograf-ephem
// --events gives them). Drawn into the raster, so every host shows the same box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "math/vectors.h"
#include "shadow/clock.h"
#include "simulation/day_box_state.h"

namespace umbro::simulation {

using math::Real;
using math::TPolar;

struct Program;

// The key that shows and hides the box ('t': "Tag", the day).
inline constexpr std::int32_t KeyDayBox = 't';

// The box's lines (Latin-1, the user's language) for the local date that the picture's
// clock reads at `jdUT` (Julian date, UT), at `location` (R 1, east longitude and north
// latitude, radians; 100 m above sea level). Times are hh:mm of the local clock, rounded
// from the whole second as umbrograf-ephem prints them; the noon altitude in degrees
// (geometric, to 0.1 deg) and the noon shadow in stick lengths (to 0.01).
std::vector<std::string> DayBoxLines(const TPolar& location, const shadow::Clock& clock, Real jdUT);

// Shows the box over the current picture, or takes it away and puts the picture back.
// Takes no time step.
void ToggleDayBox(Program& p);
// Before a step draws: puts the picture under the box back (the box stays up), so that a
// picture that keeps what was drawn (stroboscopic) keeps no old box.
void LiftDayBox(Program& p);
// Draws the box again over a freshly drawn step while it is up (the picture under it kept).
void RedrawDayBox(Program& p);
// Forgets the box without touching the picture (a new set-up draws a new picture).
void ForgetDayBox(Program& p);
// The box's text, one sentence per line, once after it was shown; empty otherwise.
std::string TakeDayBoxAnnouncement(Program& p);

}  // namespace umbro::simulation

// Set-up of a run (place, view, picture geometry, chart, first instant with the Sun up)
// and the time step (Sun position, marker, light ray, stick, traces).
#pragma once

#include "shadow/shadow_day.h"
#include "simulation/program.h"

namespace umbro::simulation {

using math::Real;

inline constexpr Real StickHeight = 0.03L;             // world units (the sky has radius 1)
// The first-trial search tries one day of instants, half an hh.mm unit apart.
inline constexpr int TrialsPerDay = 48;
inline constexpr Real TrialClockStep = 0.5L;

// Resolves the place, sets the view, world window and picture geometry, draws the chart,
// finds the first trial instant with the Sun more than 2.5 deg up (in the daily mode the
// first of the chosen local date; when there is none in a day it marks SunStaysDown and
// takes the chosen clock time of the 24-hour mode, or the highest Sun of the day), draws
// the first marker and shadow and starts single-step mode.
void SetupSimulation(Program& p);

// One time step: advances the Julian date by the step, finds the Sun, puts the chart back
// (unless stroboscopic), writes the status lines and draws marker, ray, stick and traces,
// and the day box over them while it is up.
// Does nothing (and says why in the caption and the bottom line) when the step would pass
// the local midnight that closes the chosen date in the daily mode, or leave the supported
// span of dates.
void SimulationStep(Program& p);


// The next zoom (1, 2, 3, 1, ...) chosen and the picture laid out for it again: the band,
// the chart, the status lines; the traces start afresh (their pixels belong to the old layout).
void StepZoom(Program& p);

// The picture laid out again for its zoom (PictureGeometry::Zoom from the presets or the
// screen): the font, the band and the world window, the chart and the status lines of the
// current step; the traces start afresh.
void LayOutAgain(Program& p);

// Universal Time clock (hh.mm) of the current step: the local clock less the zone.
Real UTClock(const SunStep& sun, const Answers& answers);


}  // namespace umbro::simulation

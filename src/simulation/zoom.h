// The picture's zoom for a large screen or a board seen from the back of a classroom: the
// status texts, the stick, the shadow's ray and trace, the Sun marker, the grid's lines and
// the labels scaled by a whole factor. At zoom 1 the picture is the classic one, pixel for
// pixel; the world window (and so where the Sun and the shadow stand) does not depend on it
// except where a taller status band pushes the zenith down.
#pragma once

#include <cstdint>

#include "simulation/program.h"

namespace umbro::simulation {

inline constexpr std::int32_t MostZoom = 3;
// Screens at least this many pixels wide get zoom 2 unless a zoom is chosen; twice as wide, 3.
inline constexpr std::int32_t ZoomScreenWidth = 1800;
// The key that steps through the zooms 1, 2, 3 (and back to 1); the step is taken too.
inline constexpr std::int32_t KeyZoom = 'z';

// The zoom of a screen `screenWidth` pixels wide when none is chosen: 1, 2 from 1800 px,
// 3 from 3600 px.
std::int32_t AutomaticZoom(std::int32_t screenWidth);

// The zoom a run draws with: the chosen one (presets.Zoom 1 ... 3), else the automatic one
// of the window's screen; the classic small picture and a canvas without a window (pictures
// from scripts) keep 1 unless a zoom is chosen.
std::int32_t PictureZoom(const console::Console& con, const Presets& presets, const Answers& answers);

}  // namespace umbro::simulation

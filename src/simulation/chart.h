// The horizon chart: blue sky with the azimuth/altitude grid in central perspective, grey
// ground with spokes, direction and altitude labels, the stick (with the shadow trace),
// the white status band and the key prompt. Drawn once and then put back from a copy.
#pragma once

#include <string>
#include <vector>

#include "simulation/program.h"
#include "texts/texts.h"

namespace umbro::simulation {

using math::Real;

// Grid arcs run through points 2 deg apart.
inline constexpr Real ArcStep = 0.034906585039886591538L;
inline constexpr int AltitudeCirclePoints = 181;  // azimuth -180 ... +180 deg
inline constexpr int AzimuthArcPoints = 47;       // altitude 90, 88, ..., 0, -2 deg
inline constexpr std::int32_t SkyPaletteIndex = 50;  // of the spectral palette: (0, 134, 255)

// The key prompt at the bottom: it names "a" in the 24-hour mode only.
inline constexpr const char* KeyPromptDaily =
    N_(" Press any key to continue ! (\"Esc\": new input, \"Strg-C\": exit program)");
inline constexpr const char* KeyPromptDayStep =
    N_(" Press any key to continue ! (\"a\": analemma on/off, \"Esc\": new input, \"Strg-C\": exit program)");

// The same on a touch screen: a tap on the picture, and the bar's buttons by their names.
inline constexpr const char* TouchPromptDaily = N_(" Tap the picture: one step (\"New input\": new questions)");
inline constexpr const char* TouchPromptDayStep =
    N_(" Tap the picture: one step (\"Sun's path\": analemma, \"New input\": new questions)");

// The key prompt of the run in the texts' language, in touch words on a touch screen.
std::string KeyPromptOf(const console::Console& con, const Answers& answers);
// `text` in the lines the picture's bottom shows it in: no wider than the picture (a word
// wider than that stands alone), one line on the classic small picture.
std::vector<std::string> BottomLinesOf(const raster::Canvas& canvas, const PictureGeometry& picture,
                                       const Answers& answers, const std::string& text);

// The key prompt's baseline stands this many pixels above the picture's bottom row.
inline constexpr std::int32_t KeyPromptAboveBottom = 5;

// Puts the cached chart back when it shows the current view; otherwise draws the chart
// and caches it.
void DrawHorizonChart(console::Console& con, View& view, const Answers& answers);

// Circle of the given altitude (radians) through 181 points; a segment is drawn where its
// end point is visible.
void DrawAltitudeCircle(console::Console& con, const View& view, std::int32_t color, Real altitude);
// Arc of the given azimuth (radians) from the zenith to 2 deg below the horizon, 47 points.
void DrawAzimuthArc(console::Console& con, const View& view, std::int32_t color, Real azimuth);

// The stick from its foot to its top, three pixels wide, in black.
void DrawStick(console::Console& con, const View& view);

// A small picture on a larger screen: paints the window outside the picture white, so that
// nothing the introduction page, the chart or a step drew there stays. Nothing to do when
// the picture fills the window.
void ClearOutsidePicture(console::Console& con, const View& view);

// Copy the picture into the chart bitmap, and back.
void SaveChart(console::Console& con, View& view);
void RestoreChart(console::Console& con, const View& view);

}  // namespace umbro::simulation

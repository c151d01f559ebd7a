// The view of the simulation: the picture's pixel geometry, the turn of the view, the world
// window, the central projection and the cached chart, and the projection of a world point
// to a pixel of the picture.
#pragma once

#include <cstdint>

#include "console/picture.h"
#include "math/vectors.h"
#include "plot/projection.h"
#include "plot/world_window.h"

namespace umbro::simulation {

using math::Real;
using math::TVector;

// Pixel geometry of the picture, fixed by the first-time set-up and each simulation set-up.
struct PictureGeometry {
  std::int32_t PicMaxX = 0, PicMaxY = 0;  // largest pixel coordinates of the picture
  std::int32_t MarkerRadius = 10;              // at zoom 1
  std::int32_t Zoom = 1;                      // scale of texts, stick, markers and lines (simulation/zoom.h)
  std::int32_t FootX = 0, FootY = 0;          // the stick's foot, the world origin
  std::int32_t StickTopX = 0, StickTopY = 0;  // the stick's top
  std::int32_t ZenithY = 0;
  std::int32_t StatusBottom = 0;              // bottom of the white status band
};

// What the cached chart shows besides the picture size: when any of it changes, the chart
// is drawn anew.
struct ChartKey {
  Real ViewAngle = 0;
  bool DrawTrace = false;
  bool DayStepMode = false;
  bool operator==(const ChartKey&) const = default;
};

// The view: the picture's geometry, the turn of the view, the world window, the projection
// and the cached chart.
struct View {
  PictureGeometry picture;
  Real ViewAngle = 0;          // radians; 0 faces south, pi faces north
  plot::WorldWindow window;
  plot::CentralProjection projection;
  console::Picture ChartBitmap;
  ChartKey chartKey;           // what ChartBitmap shows
  bool ChartCached = false;
};

// Pixel position of a world point (X south, Y west, Z zenith; the sky has radius 1)
// through the central projection and the world window; visible when in front of the eye.
struct PixelPoint {
  std::int32_t x = 0, y = 0;
  bool visible = false;
};
PixelPoint ProjectToPixel(const View& view, const TVector& point);

}  // namespace umbro::simulation

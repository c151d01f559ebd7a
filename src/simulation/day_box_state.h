// What the picture keeps of the Sun's day at a glance while the box is up (simulation/
// day_box.h draws it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/pixel_buffer.h"

namespace umbro::simulation {

// Whether the box is up, the picture under it (put back when it goes) and the text the page
// reads out once.
struct DayBox {
  bool Shown = false;
  std::int32_t X = 0, Y = 0, Width = 0, Height = 0;  // the covered rectangle, pixels
  std::vector<raster::Pixel> Under;                   // its pixels before the box, row by row
  std::string Announcement;                           // the lines, until the page has read them
};

}  // namespace umbro::simulation

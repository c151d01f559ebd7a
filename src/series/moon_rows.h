// The rows of the Moon's tables (series/moon_tables.h, series/moon_fixed_tables.h): the
// shapes the generated tables are written in, apart from the theory that sums them.
#pragma once

#include "math/vectors.h"

namespace umbro::series {

using math::Real;

// One row of a solar table: multiples p, q, r, s of l, l', F, D, and the coefficients of the
// longitude, the argument of latitude, the latitude amplitude and the parallax (arcseconds).
struct MoonSolarRow {
  int p, q, r, s;
  Real cLon, cArgLat, cIncl, cPar;
};

// One additive latitude row: multiples of l, l', F, D and the amplitude c (arcseconds).
struct MoonLatitudeRow {
  int p, q, r, s;
  Real c;
};

}  // namespace umbro::series

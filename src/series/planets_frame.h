// What the planet routines add to the common series machinery: Pluto's rows and term, which
// always form their own argument.
#pragma once

#include "series/series_frame.h"

namespace umbro::series::planets {

using math::Real;

// One row of Pluto's tables: like TermRow without a power of T.
struct PlutoRow {
  int K1, K2;
  Real LonCos, LonSin, RadCos, RadSin, LatCos, LatSin;
};

// Pluto's term: always forms its own argument, no power of T.
template <class Frame>
void PlutoTerm(Frame& f, const PlutoRow& r) {
  Real x, y;
  CosSinSum(f.COwn(r.K1), f.SOwn(r.K1), f.CPert(r.K2), f.SPert(r.K2), x, y);
  f.SumLon += r.LonCos * x + r.LonSin * y;
  f.SumRad += r.RadCos * x + r.RadSin * y;
  f.SumLat += r.LatCos * x + r.LatSin * y;
}

}  // namespace umbro::series::planets

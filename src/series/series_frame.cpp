/*
 * Reduces a linear phase to radians within one signed turn.
 */
#include "series/series_frame.h"

#include <cmath>

namespace umbro::series {

Real MeanArgument(Real c0, Real c1, Real T) {
  const Real turns = c0 + c1 * T;
  // Truncation takes -1.25 turns to -0.25.
  return SeriesTurn * (turns - std::trunc(turns));
}

}  // namespace umbro::series

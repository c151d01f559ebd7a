// Where each series is valid: the span of years in which its longitude and latitude stay
// within 30" of JPL's DE431, as measured by tools/reference/measure_spans.py.
#pragma once

#include <array>

#include "math/vectors.h"

namespace umbro::astro {

using math::Real;

// A span of whole years (TT): from 1 January of FirstYear to 31 December of LastYear.
struct TSeriesSpan {
  int FirstYear, LastYear;
};

// Indexed by body: Moon, Mercury, Venus, Sun, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto.
inline constexpr std::array<TSeriesSpan, 10> SeriesSpans = {{
    {1644, 2436},  // Moon
    {-94, 4277},   // Mercury
    {-312, 4529},  // Venus
    {112, 4876},   // Sun
    {1169, 2993},  // Mars
    {1474, 2538},  // Jupiter
    {1512, 2477},  // Saturn
    {1606, 2419},  // Uranus
    {1141, 2612},  // Neptune
    {1896, 2102},  // Pluto
}};

// True when a Julian date of TT lies within the body's span (body 0..9).
bool WithinSeriesSpan(int body, Real jdTT);

}  // namespace umbro::astro

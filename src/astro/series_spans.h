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
    {134, 4087},  // Mercury
    {349, 3794},  // Venus
    {112, 4876},  // Sun
    {1216, 2941},  // Mars
    {1491, 2577},  // Jupiter
    {1414, 2466},  // Saturn
    {1591, 2398},  // Uranus
    {1268, 2595},  // Neptune
    {1879, 2100},  // Pluto
}};

// True when a Julian date of TT lies within the body's span (body 0..9).
bool WithinSeriesSpan(int body, Real jdTT);

}  // namespace umbro::astro

// The fixed parts of the Moon's theory: mean arguments, long-period corrections, latitude and
// planetary terms. The three solar tables are fitted and live in moon_tables.h.
#pragma once

#include <array>

#include "series/moon.h"

namespace umbro::series {

// A quantity c0 + c1 T + c2 T^2 in revolutions (T in Julian centuries since J2000).
struct MoonTurnPolynomial {
  Real c0, c1, c2;
};

// Mean longitude, l, l', F, D in this order.
inline constexpr std::array<MoonTurnPolynomial, 5> MoonMeanArgumentRows = {{
    {0.60643382L, 1336.85522467L, -0.00000313L},
    {0.37489701L, 1325.55240982L, 0.00002565L},
    {0.99312619L, 99.99735956L, -0.00000044L},
    {0.25909118L, 1342.2278298L, -0.00000892L},
    {0.82736186L, 1236.85308708L, -0.00000397L},
}};

// The seven long-period arguments S1..S7 (revolutions: c0 + c1 T).
inline constexpr std::array<MoonTurnPolynomial, 7> MoonLongPeriodArgs = {{
    {0.19833L, 0.05611L, 0}, {0.27869L, 0.04508L, 0}, {0.16827L, -0.36903L, 0},
    {0.34734L, -5.37261L, 0}, {0.10498L, -5.37899L, 0}, {0.42681L, -0.41855L, 0},
    {0.14943L, -5.37511L, 0},
}};

// Amplitudes (arcseconds) of sin S1..S7 in the corrections of the mean longitude, l, l', F.
inline constexpr Real MoonLongPeriodAmplitudes[4][7] = {
    {0.84L, 0.31L, 14.27L, 7.26L, 0.28L, 0.24L, 0},
    {2.94L, 0.31L, 14.27L, 9.34L, 1.12L, 0.83L, 0},
    {-6.40L, 0, 0, 0, 0, -1.89L, 0},
    {0.21L, 0.31L, 14.27L, -88.70L, -15.30L, 0.24L, -1.86L},
};

// The latitude factor's long-period correction: amplitude (pure number) and argument.
struct MoonInclinationTerm {
  Real amplitude;
  MoonTurnPolynomial arg;
};
inline constexpr std::array<MoonInclinationTerm, 3> MoonInclinationTerms = {{
    {-0.000003332L, {0.59734L, -5.37261L, 0}},
    {-0.000000539L, {0.35498L, -5.37899L, 0}},
    {-0.000000064L, {0.39943L, -5.37511L, 0}},
}};

// Additive latitude terms, all rows in their order.
inline constexpr std::array<MoonLatitudeRow, 10> MoonLatitudeRows = {{
    {0, 0, 1, -2, -526.069L},
    {0, 0, 1, -4, -3.352L},
    {1, 0, 1, -2, 44.297L},
    {1, 0, 1, -4, -6.000L},
    {-1, 0, 1, 0, 20.599L},
    {-1, 0, 1, -2, -30.598L},
    {-2, 0, 1, 0, -24.649L},
    {-2, 0, 1, -2, -2.000L},
    {0, 1, 1, -2, -22.571L},
    {0, -1, 1, -2, 10.985L},
}};

// Planetary terms in longitude: amplitude (arcseconds) and argument (revolutions).
struct MoonPlanetaryTerm {
  Real amplitude;
  MoonTurnPolynomial arg;
};
inline constexpr std::array<MoonPlanetaryTerm, 11> MoonPlanetaryRows = {{
    {0.82L, {0.7736L, -62.5512L, 0}},  {0.31L, {0.0466L, -125.1025L, 0}},
    {0.35L, {0.5785L, -25.1042L, 0}},  {0.66L, {0.4591L, 1335.8075L, 0}},
    {0.64L, {0.313L, -91.568L, 0}},    {1.14L, {0.148L, 1331.2898L, 0}},
    {0.21L, {0.5918L, 1056.5859L, 0}}, {0.44L, {0.5784L, 1322.8595L, 0}},
    {0.24L, {0.2275L, -5.7374L, 0}},   {0.28L, {0.2965L, 2.6929L, 0}},
    {0.33L, {0.3132L, 6.3368L, 0}},
}};

}  // namespace umbro::series

// The Sun's series as published: its mean arguments, the perturbations of the Earth's orbit
// by Venus, Mars, Jupiter and Saturn (one row per term, in the order they are summed; a row
// with TPow 1 or 2 reuses the argument above it; longitude and latitude coefficients in
// arcseconds, radius coefficients in 1e-6 AU; K1 multiplies the Earth's mean anomaly, K2 the
// planet's), the Moon's terms, the long-period terms and the assembly constants.
#pragma once

#include <array>

#include "series/series_frame.h"

namespace umbro::series::sun_tables {

// A mean argument 2 pi frac(c0 + c1 T), c1 in revolutions per century.
struct MeanElement {
  Real c0, c1;
};
inline constexpr MeanElement VenusAnomaly{0.1387306L, 162.5485917L};
inline constexpr MeanElement EarthAnomaly{0.9931266L, 99.9973604L};
inline constexpr MeanElement MarsAnomaly{0.054325L, 53.1666028L};
inline constexpr MeanElement JupiterAnomaly{0.055175L, 8.4293972L};
inline constexpr MeanElement SaturnAnomaly{0.88165L, 3.3938722L};
inline constexpr MeanElement MoonElongation{0.8274L, 1236.8531L};
inline constexpr MeanElement MoonAnomaly{0.3749L, 1325.5524L};
inline constexpr MeanElement MoonArgLatitude{0.2591L, 1342.2278L};

// The Moon's pull, arcseconds and 1e-6 AU: longitude terms in sin D, sin(D - A), sin(D + A),
// sin(D - M3), sin(D + M3); radius terms in cos D, cos(D - A), cos(D + A), cos(D + M3),
// cos(D - M3); the latitude term in sin U.
inline constexpr std::array<Real, 5> MoonLongitudeTerms{6.45L, -0.42L, 0.18L, 0.17L, -0.06L};
inline constexpr std::array<Real, 5> MoonRadiusTerms{30.76L, -3.06L, 0.85L, -0.58L, 0.57L};
inline constexpr Real MoonLatitudeTerm = 0.576L;

// Long-period terms of the longitude: amplitude (arcseconds) * sin(2 pi (c0 + c1 T)).
struct LongPeriod {
  Real amplitude, c0, c1;
};
inline constexpr std::array<LongPeriod, 4> LongPeriodTerms{{
    {6.4L, 0.6983L, 0.0561L},
    {1.87L, 0.5764L, 0.4174L},
    {0.27L, 0.4189L, 0.3306L},
    {0.2L, 0.3581L, 2.4814L},
}};

inline constexpr Real MeanLongitudeTurns = 0.7859453L;  // mean longitude minus mean anomaly, turns
inline constexpr Real LongitudeRate = 6191.2L;          // arcseconds per century
inline constexpr Real LongitudeAcceleration = 1.1L;     // arcseconds per century^2
inline constexpr Real MeanDistance = 1.0001398L;        // AU
inline constexpr Real DistanceRate = -0.0000007L;       // AU per century

// Lowest multiple of each perturber's anomaly that its rows use.
inline constexpr int VenusLowest = -6, MarsLowest = -8, JupiterLowest = -4, SaturnLowest = -2;

inline constexpr std::array<TermRow, 23> Venus{{
    {1, 0, 0, -0.22L, 6892.76L, -16707.37L, -0.54L, 0.00L, 0.00L},
    {1, 0, 1, -0.06L, -17.35L, 42.04L, -0.15L, 0.00L, 0.00L},
    {1, 0, 2, -0.01L, -0.05L, 0.13L, -0.02L, 0.00L, 0.00L},
    {2, 0, 0, 0.00L, 71.98L, -139.57L, 0.00L, 0.00L, 0.00L},
    {2, 0, 1, 0.00L, -0.36L, 0.70L, 0.00L, 0.00L, 0.00L},
    {3, 0, 0, 0.00L, 1.04L, -1.75L, 0.00L, 0.00L, 0.00L},
    {0, -1, 0, 0.03L, -0.07L, -0.16L, -0.07L, 0.02L, -0.02L},
    {1, -1, 0, 2.35L, -4.23L, -4.75L, -2.64L, 0.00L, 0.00L},
    {1, -2, 0, -0.10L, 0.06L, 0.12L, 0.20L, 0.02L, 0.00L},
    {2, -1, 0, -0.06L, -0.03L, 0.20L, -0.01L, 0.01L, -0.09L},
    {2, -2, 0, -4.70L, 2.90L, 8.28L, 13.42L, 0.01L, -0.01L},
    {3, -2, 0, 1.80L, -1.74L, -1.44L, -1.57L, 0.04L, -0.06L},
    {3, -3, 0, -0.67L, 0.03L, 0.11L, 2.43L, 0.01L, 0.00L},
    {4, -2, 0, 0.03L, -0.03L, 0.10L, 0.09L, 0.01L, -0.01L},
    {4, -3, 0, 1.51L, -0.40L, -0.88L, -3.36L, 0.18L, -0.10L},
    {4, -4, 0, -0.19L, -0.09L, -0.38L, 0.77L, 0.00L, 0.00L},
    {5, -3, 0, 0.76L, -0.68L, 0.30L, 0.37L, 0.01L, 0.00L},
    {5, -4, 0, -0.14L, -0.04L, -0.11L, 0.43L, -0.03L, 0.00L},
    {5, -5, 0, -0.05L, -0.07L, -0.31L, 0.21L, 0.00L, 0.00L},
    {6, -4, 0, 0.15L, -0.04L, -0.06L, -0.21L, 0.01L, 0.00L},
    {6, -5, 0, -0.03L, -0.03L, -0.09L, 0.09L, -0.01L, 0.00L},
    {6, -6, 0, 0.00L, -0.04L, -0.18L, 0.02L, 0.00L, 0.00L},
    {7, -5, 0, -0.12L, -0.03L, -0.08L, 0.31L, -0.02L, -0.01L},
}};

inline constexpr std::array<TermRow, 13> Mars{{
    {1, -1, 0, -0.22L, 0.17L, -0.21L, -0.27L, 0.00L, 0.00L},
    {1, -2, 0, -1.66L, 0.62L, 0.16L, 0.28L, 0.00L, 0.00L},
    {2, -2, 0, 1.96L, 0.57L, -1.32L, 4.55L, 0.00L, 0.01L},
    {2, -3, 0, 0.40L, 0.15L, -0.17L, 0.46L, 0.00L, 0.00L},
    {2, -4, 0, 0.53L, 0.26L, 0.09L, -0.22L, 0.00L, 0.00L},
    {3, -3, 0, 0.05L, 0.12L, -0.35L, 0.15L, 0.00L, 0.00L},
    {3, -4, 0, -0.13L, -0.48L, 1.06L, -0.29L, 0.01L, 0.00L},
    {3, -5, 0, -0.04L, -0.20L, 0.20L, -0.04L, 0.00L, 0.00L},
    {4, -4, 0, 0.00L, -0.03L, 0.10L, 0.04L, 0.00L, 0.00L},
    {4, -5, 0, 0.05L, -0.07L, 0.20L, 0.14L, 0.00L, 0.00L},
    {4, -6, 0, -0.10L, 0.11L, -0.23L, -0.22L, 0.00L, 0.00L},
    {5, -7, 0, -0.05L, 0.00L, 0.01L, -0.14L, 0.00L, 0.00L},
    {5, -8, 0, 0.05L, 0.01L, -0.02L, 0.10L, 0.00L, 0.00L},
}};

inline constexpr std::array<TermRow, 12> Jupiter{{
    {-1, -1, 0, 0.01L, 0.07L, 0.18L, -0.02L, 0.00L, -0.02L},
    {0, -1, 0, -0.31L, 2.58L, 0.52L, 0.34L, 0.02L, 0.00L},
    {1, -1, 0, -7.21L, -0.06L, 0.13L, -16.27L, 0.00L, -0.02L},
    {1, -2, 0, -0.54L, -1.52L, 3.09L, -1.12L, 0.01L, -0.17L},
    {1, -3, 0, -0.03L, -0.21L, 0.38L, -0.06L, 0.00L, -0.02L},
    {2, -1, 0, -0.16L, 0.05L, -0.18L, -0.31L, 0.01L, 0.00L},
    {2, -2, 0, 0.14L, -2.73L, 9.23L, 0.48L, 0.00L, 0.00L},
    {2, -3, 0, 0.07L, -0.55L, 1.83L, 0.25L, 0.01L, 0.00L},
    {2, -4, 0, 0.02L, -0.08L, 0.25L, 0.06L, 0.00L, 0.00L},
    {3, -2, 0, 0.01L, -0.07L, 0.16L, 0.04L, 0.00L, 0.00L},
    {3, -3, 0, -0.16L, -0.03L, 0.08L, -0.64L, 0.00L, 0.00L},
    {3, -4, 0, -0.04L, -0.01L, 0.03L, -0.17L, 0.00L, 0.00L},
}};

inline constexpr std::array<TermRow, 4> Saturn{{
    {0, -1, 0, 0.00L, 0.32L, 0.01L, 0.00L, 0.00L, 0.00L},
    {1, -1, 0, -0.08L, -0.41L, 0.97L, -0.18L, 0.00L, -0.01L},
    {1, -2, 0, 0.04L, 0.10L, -0.23L, 0.10L, 0.00L, 0.00L},
    {2, -2, 0, 0.04L, 0.10L, -0.35L, 0.13L, 0.00L, 0.00L},
}};

}  // namespace umbro::series::sun_tables

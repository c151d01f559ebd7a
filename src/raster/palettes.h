// The console's two palettes: the 16 classic screen colours and a table of the visible
// spectrum. Plain data and arithmetic; installing them is the console's job.
#pragma once

#include <array>
#include <cstdint>

namespace umbro::raster {

// One palette colour as red, green, blue.
struct Rgb {
  std::int32_t Red, Green, Blue;
};

// The 16 classic screen colours in the 6-bit units (0 ... 63) of the old video DAC;
// installed scaled by 4.
inline constexpr std::array<Rgb, 16> VgaColors{{
    {0, 0, 0},    {0, 0, 40},   {0, 40, 0},   {0, 40, 40},  {40, 7, 7},   {40, 0, 40},
    {40, 30, 0},  {49, 49, 49}, {26, 26, 26}, {0, 0, 63},   {9, 63, 9},   {0, 63, 63},
    {63, 10, 10}, {44, 0, 63},  {63, 63, 18}, {63, 63, 63},
}};
inline constexpr std::int32_t VgaScale = 4;  // 6-bit DAC units to 8-bit channels

// Wavelength range of the spectral palette in nanometres: index 0 and index 255.
inline constexpr long double SpectrumFirstNm = 380.0L;
inline constexpr long double SpectrumSpanNm = 400.0L;

// Fixed entries of the spectral palette: black, the two greys and white.
inline constexpr std::int32_t SpectralBlackIndex = 0;
inline constexpr std::int32_t SpectralDarkGrayIndex = 253;
inline constexpr std::int32_t SpectralLightGrayIndex = 254;
inline constexpr std::int32_t SpectralWhiteIndex = 255;
inline constexpr std::int32_t SpectralDarkGrayLevel = 120;
inline constexpr std::int32_t SpectralLightGrayLevel = 180;

// Colour of spectral palette entry index (0 ... 255) from its wavelength
// 380 + index x 400 / 255 nm, each channel truncated towards zero.
Rgb SpectralColor(std::int32_t index);

}  // namespace umbro::raster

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

// The 16 named colour slots: the palette index each classic colour name stands for. The
// classic palette names its entries 0 ... 15 (VgaSlots); the spectral palette renames only
// black, the two greys and white, and leaves the other names as they were.
struct ColorSlots {
  std::int32_t Black = 0, Blue = 0, Green = 0, Cyan = 0, Red = 0, Magenta = 0, Brown = 0, LightGray = 0,
               DarkGray = 0, LightBlue = 0, LightGreen = 0, LightCyan = 0, LightRed = 0, LightMagenta = 0,
               Yellow = 0, White = 0;
};
inline constexpr ColorSlots VgaSlots{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Colour of spectral palette entry index (0 ... 255) from its wavelength
// 380 + index x 400 / 255 nm, each channel truncated towards zero.
Rgb SpectralColor(std::int32_t index);

}  // namespace umbro::raster

#include "raster/palettes.h"

namespace umbro::raster {
namespace {

constexpr long double FullChannel = 255.0L;
constexpr std::int32_t LastIndex = 255;

// Edges of the colour ramps in nanometres: violet, blue, cyan, green, yellow, red.
constexpr long double VioletEnd = 390.0L;
constexpr long double BlueStart = 440.0L;
constexpr long double CyanStart = 475.0L;
constexpr long double GreenStart = 510.0L;
constexpr long double YellowStart = 580.0L;
constexpr long double RedStart = 665.0L;

// A channel rising from 0 at `from` to full over `span` nm.
long double Rise(long double lambda, long double from, long double span) {
  return FullChannel * (lambda - from) / span;
}

// A channel falling from full at `from` to 0 over `span` nm.
long double Fall(long double lambda, long double from, long double span) {
  return FullChannel - FullChannel * (lambda - from) / span;
}

std::int32_t Channel(long double value) { return static_cast<std::int32_t>(value); }

}  // namespace

Rgb SpectralColor(std::int32_t index) {
  const long double lambda = SpectrumFirstNm + index * SpectrumSpanNm / LastIndex;
  if (lambda < VioletEnd) {
    const long double v = Rise(lambda, SpectrumFirstNm, VioletEnd - SpectrumFirstNm);
    return {Channel(v), 0, Channel(v)};
  }
  if (lambda < BlueStart) return {Channel(Fall(lambda, VioletEnd, BlueStart - VioletEnd)), 0, 255};
  if (lambda < CyanStart) return {0, Channel(Rise(lambda, BlueStart, CyanStart - BlueStart)), 255};
  if (lambda < GreenStart) return {0, 255, Channel(Fall(lambda, CyanStart, GreenStart - CyanStart))};
  if (lambda < YellowStart) return {Channel(Rise(lambda, GreenStart, YellowStart - GreenStart)), 255, 0};
  if (lambda < RedStart) return {255, Channel(Fall(lambda, YellowStart, RedStart - YellowStart)), 0};
  return {Channel(Fall(lambda, RedStart, SpectrumFirstNm + SpectrumSpanNm - RedStart)), 0, 0};
}

}  // namespace umbro::raster

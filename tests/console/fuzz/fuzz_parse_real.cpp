// libFuzzer target: ParseReal never crashes, never accepts a text without giving a finite
// value, and a value it accepts survives FormatReal with 9 decimals to within rounding.
#include "console/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr long double FormatNineDecimals = 0.9L;     // width 0, 9 decimals
constexpr long double LargestRoundTrip = 1e15L;      // beyond this 9 decimals exceed the precision
constexpr long double HalfLastDecimal = 0.5e-9L;     // rounding to 9 decimals
constexpr long double ConversionSlack = 1e-18L;      // relative error of two decimal conversions

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto result = umbro::console::ParseReal(text);
  if (result.ErrorPosition < 0 || static_cast<std::size_t>(result.ErrorPosition) > size + 1) std::abort();
  if (result.ErrorPosition != 0) return 0;
  if (!std::isfinite(result.Value)) std::abort();
  if (std::fabs(result.Value) < LargestRoundTrip) {
    const std::string written = umbro::console::FormatReal(result.Value, FormatNineDecimals);
    const auto back = umbro::console::ParseReal(written);
    if (back.ErrorPosition != 0) std::abort();
    const long double tolerance = HalfLastDecimal + ConversionSlack * std::fabs(result.Value);
    if (std::fabs(back.Value - result.Value) > tolerance) std::abort();
  }
  return 0;
}

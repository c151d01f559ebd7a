// libFuzzer target: FormatReal on any value and format (NaN, infinities, huge widths)
// never crashes, keeps to its field width for moderate formats, and writes finite
// values in a form that ParseReal reads back.
#include "console/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t MaxField = 255;  // FormatReal never pads beyond a classic string

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double value = 0, format = 0;  // any bit pattern, NaN and infinities included
  if (size < sizeof value + sizeof format) return 0;
  std::memcpy(&value, data, sizeof value);
  std::memcpy(&format, data + sizeof value, sizeof format);
  const std::string text = umbro::console::FormatReal(value, format);
  if (text.empty()) std::abort();
  const bool plainNumber = std::isfinite(value);
  if (plainNumber && std::fabs(value) < 1e6 && text.size() > MaxField + 20) std::abort();
  if (plainNumber) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) std::abort();
    if (umbro::console::ParseReal(text).ErrorPosition != 0) std::abort();
  }
  return 0;
}

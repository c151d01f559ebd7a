// libFuzzer target: ParseInt never crashes, reports a position inside the text (or just
// past it), and what it accepts is read back the same from its decimal form.
#include "console/number_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto result = umbro::console::ParseInt(text);
  if (result.ErrorPosition < 0 || static_cast<std::size_t>(result.ErrorPosition) > size + 1) std::abort();
  if (result.ErrorPosition == 0) {
    if (text.empty()) std::abort();
    const auto again = umbro::console::ParseInt(std::to_string(result.Value));
    if (again.ErrorPosition != 0 || again.Value != result.Value) std::abort();
  }
  return 0;
}

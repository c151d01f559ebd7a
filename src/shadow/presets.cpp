/*
 * Turns a preset's text into a real number, with a comma read as the decimal point.
 */
#include "shadow/presets.h"

#include <algorithm>

#include "console/number_text.h"

namespace umbro::shadow {

bool ReadsAsReal(const std::string& text, long double* value) {
  std::string copy = text;
  std::replace(copy.begin(), copy.end(), ',', '.');
  const auto r = console::ParseReal(copy);
  // The value is stored even on failure; only the result tells.
  if (value) *value = r.Value;
  return r.ErrorPosition == 0;
}

long double PresetReal(const std::string& text) {
  long double value = 0;
  ReadsAsReal(text, &value);
  return value;
}

}  // namespace umbro::shadow

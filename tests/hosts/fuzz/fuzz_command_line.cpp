// libFuzzer target: the desktop program's and the browser page's options over a whole
// argument vector (the input split at NUL bytes; "--name" takes the next item as its value,
// as the Qt parser hands them on): ApplyOption and CheckCommandLine never crash, every
// refusal is one line, and accepted presets keep the zone and the interval in their bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/number_text.h"
#include "hosts/command_line.h"
#include "shadow/limits.h"
#include "shadow/presets.h"

namespace {

void CheckOneLine(const std::string& message) {
  if (message.empty()) std::abort();
  for (const char c : message) {
    if (static_cast<unsigned char>(c) < 0x20) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> items(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) items.emplace_back();
    else items.back().push_back(static_cast<char>(data[i]));
  }
  umbro::hosts::CommandLine cl;
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    const std::string& name = items[i];
    if (name.rfind("--", 0) != 0) return 0;  // the parser refuses it before any value is read
    const std::string error = umbro::hosts::ApplyOption(cl, name.substr(2), items[i + 1]);
    if (!error.empty()) {
      CheckOneLine(error);
      return 0;
    }
  }
  const std::string error = umbro::hosts::CheckCommandLine(cl);
  if (!error.empty()) {
    CheckOneLine(error);
    return 0;
  }
  const std::int32_t zone = umbro::console::ParseInt(cl.presets.ZoneText).Value;
  if (!umbro::shadow::ZoneHoursInUse.Holds(zone)) std::abort();
  if (!(umbro::shadow::PresetReal(cl.presets.StepText) > 0)) std::abort();
  return 0;
}

#include "console/program_files.h"

namespace umbro::console {
namespace {

// Index where the file name starts: after the last folder separator of either kind.
std::size_t FileNameStart(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? 0 : separator + 1;
}

// Index of the dot that starts the extension, or npos when the file name has none.
// A leading dot (a hidden file such as ".profile") is not an extension.
std::size_t ExtensionDot(const std::string& path) {
  const std::size_t start = FileNameStart(path);
  const std::size_t dot = path.find_last_of('.');
  return dot == std::string::npos || dot <= start ? std::string::npos : dot;
}

}  // namespace

std::string ProgramNameOf(const std::string& executablePath) {
  const std::size_t start = FileNameStart(executablePath);
  const std::size_t dot = ExtensionDot(executablePath);
  return executablePath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

std::string WithExtension(const std::string& path, const std::string& extension) {
  const std::size_t dot = ExtensionDot(path);
  return (dot == std::string::npos ? path : path.substr(0, dot)) + "." + extension;
}

}  // namespace umbro::console

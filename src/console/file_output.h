// Writing a file so that its failure names the real cause: the open (or, for a new file,
// the name already taken), the writer's own result, and the close, which flushes and may
// fail on a full disk.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"

namespace umbro::console {

// Opens `fileName` for writing ("wb"), or only when no file of that name exists ("wbx":
// created atomically, so two programs never share one), and hands it to
// `write(file, error)`. On failure `error` holds the cause.
template <typename Writer>
Console::NewFileResult WriteFile(const std::string& fileName, bool exclusive, std::string& error, Writer write) {
  using Outcome = Console::NewFileResult;
  std::FILE* file = std::fopen(fileName.c_str(), exclusive ? "wbx" : "wb");
  if (!file) {
    if (exclusive && errno == EEXIST) return Outcome::NameTaken;
    error = std::strerror(errno);
    return Outcome::Failed;
  }
  bool ok = write(file, error);
  if (std::fclose(file) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  return ok ? Outcome::Written : Outcome::Failed;
}

}  // namespace umbro::console

// Writing a file of the console so that its failure names the real cause and no failed
// write ever takes the place of a file: the content is finished beside the target first.
#pragma once

#include <string>

#include "console/console.h"
#include "console/finished_file.h"

namespace umbro::console {

// Writes `fileName` through `write(file, error)` as a finished file: over an existing file,
// or with `exclusive` only when no file of that name exists (so two programs never share
// one). On failure `error` holds the cause and an existing file is left as it was.
template <typename Writer>
Console::NewFileResult WriteFile(const std::string& fileName, bool exclusive, std::string& error, Writer write) {
  using Outcome = Console::NewFileResult;
  switch (WriteFinishedFile(fileName, !exclusive, error, write)) {
    case FinishedFile::Outcome::Written: return Outcome::Written;
    case FinishedFile::Outcome::NameTaken: return Outcome::NameTaken;
    case FinishedFile::Outcome::Failed: break;
  }
  return Outcome::Failed;
}

}  // namespace umbro::console

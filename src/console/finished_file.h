// Files replaced only by a finished file: the content goes to a temporary file beside the
// target, every write and the final flush and close are checked, and only then the file
// takes the target's name. On failure the target stays as it was, the temporary file is
// removed and the cause (the system's own words, "No space left on device") is kept.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace umbro::console {

// Writes the content to `file`; false with the cause in `why` when a write fails.
using ContentWriter = std::function<bool(std::FILE* file, std::string& why)>;

class FinishedFile {
 public:
  enum class Outcome { Written, NameTaken, Failed };

  // Writes the content for `fileName` into a temporary file in the same folder. A target
  // that is a device (/dev/null, /dev/full) is written directly, and so is every file of
  // the browser's memory file system; a symbolic link is followed, so that the link stays
  // and its file is replaced.
  FinishedFile(const std::string& fileName, const ContentWriter& write);
  ~FinishedFile();  // removes the temporary file unless it took its name
  FinishedFile(const FinishedFile&) = delete;
  FinishedFile& operator=(const FinishedFile&) = delete;

  bool Finished() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  // Gives the finished file its name: over an existing file (as cp does) with `replace`,
  // else only when the name is free (NameTaken otherwise, checked at the moment of naming).
  Outcome Place(bool replace);

 private:
  std::string target_, temporary_, error_;
  bool direct_ = false;  // written straight into a device
};

// Whether a file, folder or device of that name exists (a dangling link counts).
bool NameExists(const std::string& fileName);

// The content written as one finished file: Place(replace) after a successful write, the
// cause in `error` on failure. A taken name with replace false is NameTaken, unwritten.
FinishedFile::Outcome WriteFinishedFile(const std::string& fileName, bool replace, std::string& error,
                                        const ContentWriter& write);

// Standard output held to the same checks as a file: `text` written, false once any write
// has failed (the first failure's cause is kept and later writes are skipped).
bool WriteStandardOutput(std::string_view text);

// Flushes and closes standard output (std::cout as well): false with the cause of the first
// failed write, "No space left on device", in `error`. Nothing may be written afterwards.
bool CloseStandardOutput(std::string& error);

}  // namespace umbro::console

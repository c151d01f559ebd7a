// Files replaced only by a finished file: the content goes to a temporary file beside the
// target, every write and the final flush and close are checked, and only then the file
// takes the target's name. On failure the target stays as it was, the temporary file is
// removed and the cause (the system's own words, "No space left on device") is kept.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace umbro::console {

// What became of a file the program writes, the one shape of every file's result: written,
// left unwritten because the name was taken (only where the file had to be new), or failed
// with the cause in the system's own words ("No space left on device").
struct FileOutcome {
  enum class Kind { Written, NameTaken, Failed };
  Kind kind = Kind::Written;
  std::string cause;  // why it failed; empty unless Failed

  static FileOutcome Taken() { return {Kind::NameTaken, {}}; }
  static FileOutcome Failure(std::string cause) { return {Kind::Failed, std::move(cause)}; }
  bool Written() const { return kind == Kind::Written; }
  bool Failed() const { return kind == Kind::Failed; }
};

// Writes the content to `file`: Written, or Failed with the cause when a write fails (an
// empty cause stands for an input/output error).
using ContentWriter = std::function<FileOutcome(std::FILE* file)>;

class FinishedFile {
 public:
  // Writes the content for `fileName` into a temporary file in the same folder. A target
  // that is a device (/dev/null, /dev/full) is written directly, and so is every file of
  // the browser's memory file system; a symbolic link is followed, so that the link stays
  // and its file is replaced.
  FinishedFile(const std::string& fileName, const ContentWriter& write);
  ~FinishedFile();  // removes the temporary file unless it took its name
  FinishedFile(const FinishedFile&) = delete;
  FinishedFile& operator=(const FinishedFile&) = delete;

  // Written when the content is finished under the temporary name, else Failed with the cause.
  FileOutcome Finished() const { return error_.empty() ? FileOutcome{} : FileOutcome::Failure(error_); }

  // Gives the finished file its name: over an existing file (as cp does) with `replace`,
  // else only when the name is free (NameTaken otherwise, checked at the moment of naming);
  // Failed with the cause of the write or of the naming.
  FileOutcome Place(bool replace);

 private:
  std::string target_, temporary_, error_;
  bool direct_ = false;  // written straight into a device
};

// Whether a file, folder or device of that name exists (a dangling link counts).
bool NameExists(const std::string& fileName);

// The content written as one finished file: Place(replace) after a successful write. A taken
// name with replace false is NameTaken, unwritten.
FileOutcome WriteFinishedFile(const std::string& fileName, bool replace, const ContentWriter& write);

// Standard output held to the same checks as a file: `text` written, false once any write
// has failed (the first failure's cause is kept and later writes are skipped).
bool WriteStandardOutput(std::string_view text);

// Flushes and closes standard output (std::cout as well): Written, or Failed with the cause
// of the first failed write, "No space left on device". Nothing may be written afterwards.
FileOutcome CloseStandardOutput();

}  // namespace umbro::console

#include "console/finished_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "texts/texts.h"

namespace umbro::console {
namespace {

#ifdef __EMSCRIPTEN__
// The browser's memory file system is read by nothing but the download that follows and
// cannot fill a disk: its files are written in place.
constexpr bool WriteInPlace = true;
#else
constexpr bool WriteInPlace = false;
#endif

// Permissions a new file gets: read and write for all, less the process's umask.
constexpr mode_t NewFileMode = 0666;

std::string Cause(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Closes `file` after its last write: the flush may be what finds the disk full.
bool CloseChecked(std::FILE* file, std::string& error) {
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const int flushError = errno;
  const bool closed = std::fclose(file) == 0;
  if (error.empty() && !flushed) error = Cause(flushError);
  if (error.empty() && !closed) error = Cause(errno);
  return error.empty();
}

bool WriteAndClose(std::FILE* file, const ContentWriter& write, std::string& error) {
  const FileOutcome written = write(file);
  if (!written.Written()) error = written.cause.empty() ? Cause(EIO) : written.cause;
  return CloseChecked(file, error);
}

// The errno of the first write to standard output that failed; 0 while all went out.
int standardOutputError = 0;

void KeepStandardOutputError(int error) {
  if (standardOutputError == 0) standardOutputError = error != 0 ? error : EIO;
}

}  // namespace

bool WriteStandardOutput(std::string_view text) {
  if (standardOutputError != 0) return false;
  errno = 0;
  // A write that fills the buffer sends it on: its failure shows here, with its errno.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::ferror(stdout))
    KeepStandardOutputError(errno);
  return standardOutputError == 0;
}

FileOutcome CloseStandardOutput() {
  // std::cout shares the buffer of stdout (synchronised with stdio): one flush sends both,
  // and its errno is read before the stream's own bookkeeping can change it.
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) KeepStandardOutputError(errno);
  if (std::cout.flush().bad()) KeepStandardOutputError(0);
  // Closing finds what a file system reports only then (NFS, a full quota).
  errno = 0;
  if (std::fclose(stdout) != 0) KeepStandardOutputError(errno);
  if (standardOutputError == 0) return {};
  return FileOutcome::Failure(Cause(standardOutputError));
}

bool NameExists(const std::string& fileName) {
  struct stat info {};
  return lstat(fileName.c_str(), &info) == 0;
}

FinishedFile::FinishedFile(const std::string& fileName, const ContentWriter& write) : target_(fileName) {
  struct stat info {};
  const bool exists = stat(fileName.c_str(), &info) == 0;
  if (!exists && NameExists(fileName)) {
    // A link whose file is missing: cp does not write through it, nor is it replaced by a
    // file of its own (the link may name a file on a disk not mounted now).
    error_ = _("the name is a symbolic link to a file that does not exist");
    return;
  }
  if (exists && S_ISDIR(info.st_mode)) {
    error_ = Cause(EISDIR);
    return;
  }
  if (exists && S_ISREG(info.st_mode) && access(fileName.c_str(), W_OK) != 0) {
    // A file the user may not write (made read-only) is kept, as cp keeps it.
    error_ = Cause(errno);
    return;
  }
  if (WriteInPlace || (exists && !S_ISREG(info.st_mode))) {
    direct_ = true;
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) error_ = Cause(errno);
    else WriteAndClose(file, write, error_);
    return;
  }
  if (exists) {
    // A symbolic link stays a link: its file is the one replaced.
    if (char* real = realpath(fileName.c_str(), nullptr)) {
      target_ = real;
      std::free(real);
    }
  }
  std::string pattern = FolderOf(target_) + "/.umbrograf-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error_ = Cause(errno);
    return;
  }
  temporary_ = pattern;
  fchmod(fd, exists ? (info.st_mode & 07777) : (NewFileMode & ~CurrentUmask()));
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    error_ = Cause(errno);
    close(fd);
    return;
  }
  WriteAndClose(file, write, error_);
}

FinishedFile::~FinishedFile() {
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

FileOutcome FinishedFile::Place(bool replace) {
  if (!error_.empty()) return FileOutcome::Failure(error_);
  if (direct_) return {};
  if (replace) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      error_ = Cause(errno);
      return FileOutcome::Failure(error_);
    }
    temporary_.clear();
    return {};
  }
  // A second name for the finished file, only if the target's name is free; then the
  // temporary name goes.
  if (link(temporary_.c_str(), target_.c_str()) == 0) return {};
  if (errno == EEXIST) return FileOutcome::Taken();
  // A file system without links (FAT): the name is checked, then taken by renaming; a
  // real fault shows in the rename.
  if (NameExists(target_)) return FileOutcome::Taken();
  return Place(true);
}

FileOutcome WriteFinishedFile(const std::string& fileName, bool replace, const ContentWriter& write) {
  if (!replace && NameExists(fileName)) return FileOutcome::Taken();
  FinishedFile file(fileName, write);
  return file.Place(replace);
}

}  // namespace umbro::console

// A small tmpfs mounted on a folder for the tests of full and read-only disks (the tests run
// as root, for whom a mode of 0555 stops nothing: only a read-only mount refuses a write).
// Filled: what it holds is written before; ReadOnly() remounts it read-only. A user without
// mount rights gets them in a user and mount namespace of the test's own (as `unshare -rm`
// gives); a test whose disk cannot be mounted fails (Mounted() false), it is never skipped.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace umbro::testing {

// The process made root of a user and mount namespace of its own, mapped to the user who
// runs it; mounts made there are seen by its children and by no one else. False when the
// system allows no such namespace (or the process has threads already).
inline bool EnterOwnMountNamespace() {
  const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  auto put = [](const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return close(fd) == 0 && written;
  };
  put("/proc/self/setgroups", "deny");  // absent on old kernels; the maps below decide
  return put("/proc/self/uid_map", "0 " + uid + " 1\n") && put("/proc/self/gid_map", "0 " + gid + " 1\n") &&
         mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

class SmallDisk {
 public:
  SmallDisk(const std::string& folder, const std::string& size) {
    std::filesystem::create_directories(folder);
    folder_ = std::filesystem::absolute(folder).string();
    mounted_ = Mount(size) || (EnterOwnMountNamespace() && Mount(size));
  }
  ~SmallDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  bool ReadOnly() { return mount("tmpfs", folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
  // Whether a temporary file of a failed write is left in the folder.
  bool HoldsLeftovers() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().filename().string().rfind(".umbrograf-", 0) == 0) return true;
    }
    return false;
  }

 private:
  bool Mount(const std::string& size) const {
    return mount("tmpfs", folder_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
  }

  std::string folder_;
  bool mounted_ = false;
};

// The start of a command line that runs a program as a user who may not write a file of
// mode 0444: root (also the root of a user namespace) loses every capability, so that the
// file's mode decides as for anyone else.
inline std::string AsUserWithoutRights() {
  return geteuid() == 0 ? "setpriv --bounding-set=-all --inh-caps=-all " : "";
}

}  // namespace umbro::testing

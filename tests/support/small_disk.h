// A small tmpfs mounted on a folder for the tests of full and read-only disks (the tests run
// as root, for whom a mode of 0555 stops nothing: only a read-only mount refuses a write).
// Filled: what it holds is written before; ReadOnly() remounts it read-only.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace umbro::testing {

class SmallDisk {
 public:
  SmallDisk(const std::string& folder, const std::string& size) {
    std::filesystem::create_directories(folder);
    folder_ = std::filesystem::absolute(folder).string();
    mounted_ = std::system(("mount -t tmpfs -o size=" + size + " tmpfs '" + folder_ + "' 2>/dev/null").c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) std::system(("umount '" + folder_ + "'").c_str());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  bool ReadOnly() { return std::system(("mount -o remount,ro '" + folder_ + "'").c_str()) == 0; }
  // Whether a temporary file of a failed write is left in the folder.
  bool HoldsLeftovers() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      if (entry.path().filename().string().rfind(".umbrograf-", 0) == 0) return true;
    }
    return false;
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};

}  // namespace umbro::testing

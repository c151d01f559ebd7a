// --render on the headless host: the picture files are written, and no Qt library is in
// the process (its memory map, /proc/self/maps, names every shared library loaded).
#include "hosts/headless/render.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using umbro::shadow::Presets;
using umbro::simulation::RenderRequest;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HeadlessHost, RendersWithoutAnyQtLibrary) {
  struct Case {
    const char* name;
    char small;
    const char* signature;  // first bytes of the file format
  };
  const Case cases[] = {{"run.png", 'n', "\x89PNG\r\n\x1a\n"}, {"run.bmp", 'y', "BM"}};
  const fs::path dir = fs::temp_directory_path() / ("umbro_headless_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const Case& c : cases) {
    Presets presets;
    presets.SmallAnswer = c.small;
    const RenderRequest request{(dir / c.name).string(), 320, 240, "a", 3};
    std::ostringstream errors;
    ASSERT_EQ(umbro::hosts::headless::RenderPicture(presets, request, errors), 0) << errors.str();
    EXPECT_EQ(FileBytes(dir / c.name).rfind(c.signature, 0), 0u) << c.name;
  }
  // A format without an encoder is refused with its cause, status 2.
  RenderRequest gif;
  gif.FileName = (dir / "run.gif").string();
  std::ostringstream errors;
  EXPECT_EQ(umbro::hosts::headless::RenderPicture(Presets{}, gif, errors), 2);
  EXPECT_NE(errors.str().find("could not be encoded"), std::string::npos) << errors.str();
  fs::remove_all(dir);

  const std::string maps = FileBytes("/proc/self/maps");
  ASSERT_NE(maps.find("libc"), std::string::npos) << "the memory map lists no libraries at all";
  EXPECT_EQ(maps.find("libQt"), std::string::npos) << "a Qt library is loaded";
}

}  // namespace

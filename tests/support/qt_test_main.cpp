// Main of the Qt-driven tests (console and app): pins the platform, the scaling and the font
// resolution so pixels are the same on every machine, gives Qt a private runtime folder, runs
// in it as a scratch folder (screenshots land there) and starts one application object for
// all cases.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// Returns the private runtime folder, empty if it could not be made.
std::string PinEnvironment() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  setenv("QT_SCALE_FACTOR", "1", 1);
  setenv("QT_FONT_DPI", "96", 1);
  // mkdtemp makes the folder with mode 0700, as Qt wants its runtime folder.
  static std::string runtimeDir = "/tmp/umbro-qt-test-XXXXXX";
  if (mkdtemp(runtimeDir.data()) == nullptr) return {};
  setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
  return runtimeDir;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path scratch = PinEnvironment();
  if (scratch.empty()) {
    std::perror("cannot make a private runtime folder");
    return 1;
  }
  std::filesystem::current_path(scratch);
  QApplication application(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  std::filesystem::remove_all(scratch);
  return status;
}

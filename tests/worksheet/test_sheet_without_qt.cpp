// The worksheet's table and layout need no painting library: the --table file is written
// and the page laid out and painted through the painter interface in a process with no Qt
// library loaded (its memory map, /proc/self/maps, names every shared library).
#include "worksheet/sheet_files.h"
#include "worksheet/sheet_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace umbro::worksheet;
using namespace umbro::shadow;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts what a page asks of its painter.
struct CountingPainter : SheetPainter {
  int lines = 0, polylines = 0, circles = 0, dots = 0, arrows = 0, texts = 0;
  void Line(const PagePoint&, const PagePoint&, const Stroke&) override { ++lines; }
  void Polyline(const std::vector<PagePoint>& points, const Stroke&) override { polylines += points.size() > 1; }
  void Circle(const PagePoint&, double, const Stroke&) override { ++circles; }
  void Dot(const PagePoint&, double, const SheetColour&) override { ++dots; }
  void Arrowhead(const Arrow&, const SheetColour&) override { ++arrows; }
  void Text(const TextBox&, const SheetColour&) override { ++texts; }
};

TEST(SheetWithoutQt, WritesTheTableAndPaintsThePage) {
  const fs::path csv = fs::temp_directory_path() / ("umbro_sheet_" + std::to_string(::getpid()) + ".csv");
  Presets presets;
  presets.CityName = "Essen";
  presets.Year = 2026;
  SheetRequest request;
  request.CsvFile = csv.string();
  std::ostringstream errors;
  ASSERT_EQ(WriteSheetFiles(request, presets, errors), 0) << errors.str();
  const std::string table = FileBytes(csv);
  fs::remove(csv);
  EXPECT_GT(std::count(table.begin(), table.end(), '\n'), 10) << table;

  ShadowSetting s;
  ASSERT_EQ(ResolveShadowSetting(request, presets, s), "");
  CountingPainter painter;
  PaintWorksheet(LayOutWorksheet(s, Paper::A4), painter);
  EXPECT_EQ(painter.circles, 1);  // the stick's foot
  EXPECT_GE(painter.polylines, 1);
  EXPECT_GE(painter.dots, 5);     // hour marks of a day in Essen
  EXPECT_GE(painter.texts, 8);    // header, compass letters, labels, scale, footer

  const std::string maps = FileBytes("/proc/self/maps");
  ASSERT_NE(maps.find("libc"), std::string::npos) << "the memory map lists no libraries at all";
  EXPECT_EQ(maps.find("libQt"), std::string::npos) << "a Qt library is loaded";
}

}  // namespace

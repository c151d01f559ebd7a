// Number conversions, palette arithmetic and file names: the Qt-free parts of the console.
#include "console/number_text.h"
#include "raster/palettes.h"
#include "console/program_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace umbro::console {
namespace {

struct IntCase {
  const char* text;
  std::int32_t value;
  std::int32_t errorPosition;
};

TEST(ParseInt, ReadsDecimalAndHexadecimalAndReportsTheFirstBadCharacter) {
  const IntCase cases[] = {
      {"12", 12, 0},         {"  12", 12, 0},      {"-7", -7, 0},          {"+7", 7, 0},
      {"$1F", 31, 0},        {"x1f", 31, 0},       {"X1F", 31, 0},         {"0x1F", 31, 0},
      {"0X10", 16, 0},       {"-$10", -16, 0},     {"007", 7, 0},          {"0", 0, 0},
      {"2147483647", 2147483647, 0},               {"-2147483648", -2147483647 - 1, 0},
      {"$7FFFFFFF", 2147483647, 0},
      {"", 0, 1},            {"   ", 0, 4},        {"-", 0, 2},            {"$", 0, 2},
      {"0x", 0, 3},          {"1,5", 0, 2},        {"12 ", 0, 3},          {"1F", 0, 2},
      {"$1G", 0, 3},         {"1.0", 0, 2},        {"--1", 0, 2},          {"0x1x", 0, 4},
      // Past 32 bits: fails at the digit that overflows, never wraps.
      {"2147483648", 0, 10}, {"-2147483649", 0, 11}, {"99999999999", 0, 10}, {"$80000000", 0, 9},
      {"$FFFFFFFF", 0, 9},
  };
  for (const IntCase& c : cases) {
    const auto result = ParseInt(c.text);
    EXPECT_EQ(result.ErrorPosition, c.errorPosition) << '"' << c.text << '"';
    if (c.errorPosition == 0) {
      EXPECT_EQ(result.Value, c.value) << '"' << c.text << '"';
    }
  }
}

struct RealCase {
  const char* text;
  long double value;
  std::int32_t errorPosition;
};

TEST(ParseReal, ReadsFixedAndExponentFormsAndRejectsOverflow) {
  const RealCase cases[] = {
      {"51.6", 51.6L, 0},    {" -33.9", -33.9L, 0}, {"+1", 1.0L, 0},     {"1.", 1.0L, 0},
      {".5", 0.5L, 0},       {"1e3", 1000.0L, 0},   {"2.5E-2", 0.025L, 0}, {"1e+2", 100.0L, 0},
      {"0", 0.0L, 0},        {"1e-5000", 0.0L, 0},
      {"", 0, 1},            {"-", 0, 2},           {".", 0, 2},         {"51,6", 0, 3},
      {"1e", 0, 3},          {"1e+", 0, 4},         {"abc", 0, 1},       {"1.5 ", 0, 4},
      {"nan", 0, 1},         {"inf", 0, 1},         {"1e5000", 0, 1},    {"  -1e5000", 0, 3},
  };
  for (const RealCase& c : cases) {
    const auto result = ParseReal(c.text);
    EXPECT_EQ(result.ErrorPosition, c.errorPosition) << '"' << c.text << '"';
    if (c.errorPosition == 0) {
      // The decimal text converts to the nearest extended-precision value: compare
      // with the compiler's own conversion of the same literal, to one unit in the last place.
      // In long double throughout: EXPECT_NEAR would round both to double first.
      EXPECT_LE(std::fabs(result.Value - c.value), std::fabs(c.value) * std::numeric_limits<long double>::epsilon())
          << '"' << c.text << "\": " << static_cast<double>((result.Value - c.value) / c.value) << " relative";
      EXPECT_TRUE(std::isfinite(result.Value));
    }
  }
}

struct FormatCase {
  long double value;
  long double format;
  const char* text;
};

TEST(FormatReal, WritesTheFieldsOfTheStatusLines) {
  const FormatCase cases[] = {
      {7, 2, " 7"},          {2015, 2, "2015"},     {12.5L, 2.2L, " 12.50"}, {123.4L, 3.1L, " 123.4"},
      {45.67L, 2.1L, " 45.7"}, {8.3L, 2.2L, "  8.30"}, {-120.25L, 3.1L, "-120.2"}, {23, 2.0L, "23"},
      // Integers: a half goes to the even neighbour, and no "-0".
      {2.5L, 2, " 2"},       {3.5L, 2, " 4"},       {-0.4L, 2, " 0"},        {-2.5L, 3, " -2"},
      // Format edge cases: no width, negative width.
      {5, 0, "5"},           {5, -3, "5"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatReal(c.value, c.format), c.text) << static_cast<double>(c.value) << " with "
                                                     << static_cast<double>(c.format);
  }
}

TEST(FormatReal, SurvivesValuesAndFormatsBeyondAnyField) {
  EXPECT_EQ(FormatReal(1, std::numeric_limits<long double>::infinity()), "1");
  EXPECT_EQ(FormatReal(1, std::numeric_limits<long double>::quiet_NaN()), "1");
  EXPECT_EQ(FormatReal(1, 1e30L).size(), 255u);
  EXPECT_GT(FormatReal(1e4000L, 2.2L).size(), 4000u);
}

TEST(SpectralColor, MatchesTheSampleEntries) {
  const struct {
    std::int32_t index;
    Rgb colour;
  } cases[] = {{0, {0, 0, 0}},   {50, {0, 134, 255}}, {100, {97, 255, 0}},
               {150, {255, 149, 0}}, {200, {191, 0, 0}}, {255, {0, 0, 0}}};
  for (const auto& c : cases) {
    const Rgb got = SpectralColor(c.index);
    EXPECT_EQ(got.Red, c.colour.Red) << c.index;
    EXPECT_EQ(got.Green, c.colour.Green) << c.index;
    EXPECT_EQ(got.Blue, c.colour.Blue) << c.index;
  }
}

TEST(ProgramFiles, ReplaceAnExtensionOrAppendOne) {
  const struct {
    const char* path;
    const char* name;
    const char* text;
  } cases[] = {
      {"/opt/u/umbrograf", "umbrograf", "/opt/u/umbrograf.txt"},
      {"C:\\u\\Umbrograf.exe", "Umbrograf", "C:\\u\\Umbrograf.txt"},
      {"/opt/u.d/umbrograf", "umbrograf", "/opt/u.d/umbrograf.txt"},
      {"umbrograf.bin", "umbrograf", "umbrograf.txt"},
      {"/home/.hidden", ".hidden", "/home/.hidden.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgramNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(WithExtension(c.path, "txt"), c.text) << c.path;
  }
}

}  // namespace
}  // namespace umbro::console

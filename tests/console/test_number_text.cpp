// Number conversions and file names: the Qt-free parts of the console.
#include "console/number_text.h"
#include "console/option_values.h"
#include "console/program_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace umbro::console {
namespace {

struct IntCase {
  const char* text;
  std::int32_t value;
  // Counted from 1, with 0 for a text read completely. A text that ends too soon reports the place
  // after its last character: "" gives 1 and "0x" gives 3.
  std::int32_t errorPosition;
};

// Leading spaces are skipped but a trailing one is an error, and a sign comes before the
// hexadecimal prefix. Overflow is found digit by digit: in "2147483648" the first nine digits fit
// and the tenth does not, hence position 10; with a minus sign in front, which counts as a
// character, "-2147483649" fails at 11. Hexadecimal has the same signed limit, so "$80000000" is
// refused instead of turning negative.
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
    // For a failed text the table's 0 is only a filler; what Value holds then is not checked.
    if (c.errorPosition == 0) {
      EXPECT_EQ(result.Value, c.value) << '"' << c.text << '"';
    }
  }
}

struct RealCase {
  const char* text;
  long double value;
  // Unlike whole numbers, a real that is too large reports where the number starts, not a digit:
  // "1e5000" gives 1, and "  -1e5000" gives 3, the sign after two spaces. Too small a number is no
  // error and reads as 0.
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
  // The whole part is the width before the point and the first decimal is the number of places.
  // With places, the field also has room for the point and a sign: 2.2 makes 2 + 1 + 2 + 1 = 6
  // characters, as in "  8.30". Without places the width is the whole field, so 7 with 2 gives "
  // 7". A number too long for its field is written in full, as 2015 is with 2.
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

// A format that is infinite or not a number counts as no width, and a huge one is capped at 255
// characters. The value itself has no such cap: 1e4000 has 4001 digits before the point, so the
// result must not go through a buffer of fixed size.
TEST(FormatReal, SurvivesValuesAndFormatsBeyondAnyField) {
  EXPECT_EQ(FormatReal(1, std::numeric_limits<long double>::infinity()), "1");
  EXPECT_EQ(FormatReal(1, std::numeric_limits<long double>::quiet_NaN()), "1");
  EXPECT_EQ(FormatReal(1, 1e30L).size(), 255u);
  EXPECT_GT(FormatReal(1e4000L, 2.2L).size(), 4000u);
}

// Only a dot in the last path component starts an extension, with both "/" and "\" as separators:
// the dot in "/opt/u.d/" is left alone. A dot that begins the name belongs to it, so ".hidden"
// becomes ".hidden.txt".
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

// Option values: decimal whatever the leading zeros, nothing empty, no hexadecimal, and a
// text of any length refused without being converted.
TEST(OptionValues, DecimalOnlyNothingEmptyAnyLength) {
  struct WholeCase { std::string text; ValueStatus status; std::int64_t value; } wholes[] = {
      {"010", ValueStatus::Read, 10},          {"08", ValueStatus::Read, 8},
      {"-0012", ValueStatus::Read, -12},       {"", ValueStatus::NotANumber, 0},
      {"0x10", ValueStatus::NotANumber, 0},    {"$10", ValueStatus::NotANumber, 0},
      {" 1", ValueStatus::NotANumber, 0},      {"1e3", ValueStatus::NotANumber, 0},
      {"-", ValueStatus::NotANumber, 0},       {"1000001", ValueStatus::OutOfRange, 0},
      {std::string(400, '9'), ValueStatus::OutOfRange, 0},
      {std::string(400, '0') + "7", ValueStatus::Read, 7},
  };
  // The limits are inclusive bounds of a million, so "1000001" is just outside. Length alone
  // decides nothing: 400 nines are out of range, yet 400 zeros and a 7 read as 7.
  for (const WholeCase& c : wholes) {
    std::int64_t value = 0;
    EXPECT_EQ(ReadWhole(c.text, -1000000, 1000000, value), c.status) << c.text;
    if (c.status == ValueStatus::Read) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  struct RealCase { std::string text; bool comma; ValueStatus status; long double value; } reals[] = {
      {"-33.9", false, ValueStatus::Read, -33.9L},   {"-33,9", true, ValueStatus::Read, -33.9L},
      {"-33,9", false, ValueStatus::NotANumber, 0},  {".5", false, ValueStatus::Read, 0.5L},
      {"1e2", false, ValueStatus::Read, 100},        {"", false, ValueStatus::NotANumber, 0},
      {".", false, ValueStatus::NotANumber, 0},      {"1e", false, ValueStatus::NotANumber, 0},
      {"inf", false, ValueStatus::NotANumber, 0},    {"nan", false, ValueStatus::NotANumber, 0},
      {"0x1p3", false, ValueStatus::NotANumber, 0},  {"1e5000", false, ValueStatus::OutOfRange, 0},
      {"1" + std::string(400, '0'), false, ValueStatus::OutOfRange, 0},
      {std::string(30000, '1') + ",5", true, ValueStatus::OutOfRange, 0},
      {std::string(30000, '1') + "x", true, ValueStatus::NotANumber, 0},
  };
  // The form is judged before the size: 30000 ones with ",5" are out of range, but with an "x" at
  // the end they are no number at all. The comma counts as decimal sign only when the flag is set.
  for (const RealCase& c : reals) {
    long double value = 0;
    EXPECT_EQ(ReadReal(c.text, -1e6L, 1e6L, value, c.comma), c.status) << c.text;
    if (c.status == ValueStatus::Read) {
      // This comparison is made in double, where neighbours near 33.9 lie about 7e-15 apart, so
      // that value must round to the very same double.
      EXPECT_NEAR(value, c.value, 1e-15L) << c.text;
    }
  }
}

// A quoted value is one line: control characters escaped, cut after 40 characters (never
// inside a letter); the console's text keeps Latin-1 letters and shows the rest as '?'.
TEST(OptionValues, QuotedValuesAndConsoleLetters) {
  EXPECT_EQ(QuotedValue("1\nx\t\x01\x7f\"\\"), "\"1\\nx\\t\\x01\\x7F\\\"\\\\\"");
  // The length is given because a string built from the bare literal would end at the zero byte.
  EXPECT_EQ(QuotedValue(std::string("a\0b", 3)), "\"a\\x00b\"");
  EXPECT_EQ(QuotedValue(std::string(39, 'x') + "\u00FC" + "yz"), "\"" + std::string(39, 'x') + "...\"");
  EXPECT_EQ(QuotedValue("Z\u00FCrich"), "\"Z\u00FCrich\"");
  EXPECT_EQ(OneLine("a\nb"), "a\\nb");
  EXPECT_EQ(Latin1Text("Z\u00FCrich"), "Z\xFCrich");
  // Each letter becomes one '?', however many bytes it has, whereas in the invalid text below each
  // stray byte gets its own.
  EXPECT_EQ(Latin1Text("\u6771\u4EAC \U0001F600"), "?? ?");
  EXPECT_EQ(Latin1Text("a\xFF\xC3"), "a??");  // bytes that are no UTF-8
}

}  // namespace
}  // namespace umbro::console

// The town table packed for the browser page and read back: the same rows, names and other
// names as the compiled-in table (reference: the generated table itself), and damaged bytes
// refused rather than read past their end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "places/town_table.h"

namespace umbro::places {
namespace {

TEST(TownTable, PackedTableReadsBackAsTheCompiledOne) {
  const TownTable& compiled = Towns();
  const std::string packed = PackTowns(compiled, "a first line");
  ASSERT_EQ(packed.compare(0, 13, "a first line "), 0);  // padded to align the rows
  TownTable read;
  std::vector<table::OtherName> others;
  ASSERT_TRUE(UnpackTowns(packed, read, others));
  ASSERT_EQ(read.TownCount, compiled.TownCount);
  EXPECT_EQ(std::memcmp(read.Towns, compiled.Towns, sizeof(table::Town) * static_cast<std::size_t>(compiled.TownCount)), 0);
  EXPECT_EQ(read.Names, compiled.Names);
  ASSERT_EQ(read.OtherCount, compiled.OtherCount);
  for (std::size_t k = 0; k < compiled.OtherCount; ++k) {
    EXPECT_EQ(read.OtherNames[k].Row, compiled.OtherNames[k].Row) << k;
    EXPECT_STREQ(read.OtherNames[k].Language, compiled.OtherNames[k].Language) << k;
    EXPECT_STREQ(read.OtherNames[k].Name, compiled.OtherNames[k].Name) << k;
  }
}

TEST(TownTable, DamagedBytesAreRefused) {
  const std::string packed = PackTowns(Towns(), "umbrograf towns");
  const std::size_t counts = packed.find('\n') + 1;
  std::string countsTooLarge = packed;
  countsTooLarge[counts + 3] = '\x7F';  // a town count beyond the bytes
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"no first line", "umbrograf towns"},
      {"cut short in the other names", packed.substr(0, packed.size() - 1)},
      {"cut short in the rows", packed.substr(0, counts + 12 + 100)},
      {"a byte too many", packed + '\0'},
      {"counts beyond the bytes", countsTooLarge},
  };
  for (const auto& c : cases) {
    TownTable read;
    std::vector<table::OtherName> others;
    EXPECT_FALSE(UnpackTowns(c.bytes, read, others)) << c.what;
  }
}

}  // namespace
}  // namespace umbro::places

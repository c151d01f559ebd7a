// The palettes' arithmetic: entries of the spectral palette against sample values.
#include "raster/palettes.h"

#include <gtest/gtest.h>

namespace umbro::raster {
namespace {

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

}  // namespace
}  // namespace umbro::raster

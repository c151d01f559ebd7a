// World-to-pixel mapping: the simulation's window for a 640 x 480 picture, and the rounding
// and clamping of far points.
#include <gtest/gtest.h>

#include <limits>

#include "plot/world_window.h"

namespace {

using umbro::plot::FarPixel;
using umbro::plot::Real;
using umbro::plot::RoundToPixel;
using umbro::plot::WorldWindow;

// The window the simulation sets for a picture whose largest pixel coordinates are 639, 479.
WorldWindow SmallPictureWindow() {
  WorldWindow w;
  w.SetViewport(0, 639, 0, 479);
  w.SetWorldWindow(-2.5L, 2.5L, 2.5L * -0.5L / 639 * 479, 2.5L * 1.5L / 639 * 479);
  return w;
}

TEST(WorldWindow, SmallPictureEdgesAndScales) {
  const WorldWindow w = SmallPictureWindow();
  EXPECT_EQ(w.WorldToPixelX(-2.5L), 0);
  EXPECT_EQ(w.WorldToPixelX(2.5L), 639);
  EXPECT_EQ(w.WorldToPixelX(0), 320);  // 319.5 rounds to the even 320
  EXPECT_EQ(w.WorldToPixelY(0), 359);  // 3.75 * 479 / 5 = 359.25
  EXPECT_EQ(w.WorldToPixelY(2.5L * 1.5L / 639 * 479), 0);
  EXPECT_EQ(w.WorldToPixelY(2.5L * -0.5L / 639 * 479), 479);
  // Both axes share one scale: 639 pixels over 5 world units.
  EXPECT_NEAR(static_cast<double>(w.ScaleX()), 127.8, 1e-12);
  EXPECT_NEAR(static_cast<double>(w.ScaleY()), 127.8, 1e-12);
}

TEST(WorldWindow, RoundsHalfToEvenAndClampsFarPoints) {
  struct Case { Real v; std::int32_t pixel; };
  const Case cases[] = {
      {10.5L, 10}, {11.5L, 12}, {-0.5L, 0}, {-1.5L, -2}, {10.49L, 10}, {10.51L, 11},
      {-3.0e9L, FarPixel}, {3.0e9L, FarPixel}, {2147483647.0L, FarPixel},
      {2147483646.4L, 2147483646}, {-2147483646.6L, -2147483647},
      {std::numeric_limits<Real>::quiet_NaN(), FarPixel},
      {std::numeric_limits<Real>::infinity(), FarPixel},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundToPixel(c.v), c.pixel) << static_cast<double>(c.v);
}

TEST(WorldWindow, ViewportAloneKeepsTheScales) {
  WorldWindow w = SmallPictureWindow();
  w.SetViewport(100, 200, 0, 10);
  EXPECT_NEAR(static_cast<double>(w.ScaleX()), 127.8, 1e-12);
  // The new left edge applies at once; the scale waits for SetWorldWindow.
  EXPECT_EQ(w.WorldToPixelX(-2.5L), 100);
}

}  // namespace

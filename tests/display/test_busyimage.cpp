#include <gtest/gtest.h>

#include <cstdint>

#include "display/busyimage.h"
#include "display/screenpaint.h"

namespace {

constexpr uint32_t kBack = 0x3060A0;

TEST(BusyImage, IsAnHourglassOf16ColoursWithAMaskOfItsSize) {
  const cBusyImage busy = MakeBusyImage();
  ASSERT_TRUE(busy.image && busy.image->header());
  ASSERT_TRUE(busy.mask && busy.mask->header());
  EXPECT_EQ(busy.image->Width(), 32);
  EXPECT_EQ(busy.image->Height(), 48);
  EXPECT_EQ(busy.image->BitCount(), 4);
  EXPECT_EQ(busy.image->colourCount(), 16u);
  EXPECT_EQ(busy.mask->Width(), 32);
  EXPECT_EQ(busy.mask->Height(), 48);
  EXPECT_EQ(busy.mask->BitCount(), 1);
}

// Drawn over a background through its mask: the background stays around the hourglass, the
// hourglass covers it elsewhere, and the picture is symmetric left to right.
TEST(BusyImage, MaskKeepsTheBackgroundAroundTheHourglass) {
  const cBusyImage busy = MakeBusyImage();
  cMemoryPaintSurface surface(32, 48, kBack);
  cScreenPaintContext context;
  context.Attach(&surface);
  context.SetBusyImage(busy.image, busy.mask);
  context.ShowBusyImage();
  EXPECT_EQ(surface.Pixel(0, 0), kBack);        // corner
  EXPECT_EQ(surface.Pixel(7, 20), kBack);       // between post and glass
  EXPECT_EQ(surface.Pixel(1, 0), 0x000000u);    // outline of the top plate
  EXPECT_EQ(surface.Pixel(10, 14), 0xE6C35Au);  // sand in the upper bulb
  EXPECT_EQ(surface.Pixel(15, 30), 0xE6C35Au);  // falling sand
  int covered = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 16; ++x) {
      covered += surface.Pixel(x, y) != kBack;
      ASSERT_EQ(surface.Pixel(x, y) == kBack, surface.Pixel(31 - x, y) == kBack) << x << " " << y;
    }
  EXPECT_GT(covered, 400);
}

}  // namespace

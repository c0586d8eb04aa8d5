// The stored size of a picture for the display: halving until it fits, the formats the chain
// and the store get, the reduced decode a reader is asked for, and the readers' allowance.
#include <gtest/gtest.h>

#include <cstdint>

#include "display/targetformat.h"

namespace {

TEST(TargetFormat, HalvesUntilThePictureFits) {
  struct cCase {
    int32_t width, height;
    uint32_t maxPixels;
    int32_t expectWidth, expectHeight;
    bool halved;
  };
  const cCase cases[] = {
      {100, 50, 5000, 100, 50, false},         // exactly at the limit
      {101, 50, 5000, 50, 25, true},           // one pixel row more
      {40000, 10, 0xA000000, 20000, 5, true},  // a side above 32512
      {32512, 3, 0xA000000, 32512, 3, false},
      {5, 3, 1, 1, 1, true},                   // sides below 2 become 1
      {65536, 65536, 0xA000000, 8192, 8192, true},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " / " << c.maxPixels);
    const cTargetFormats f = ComputeTargetFormat(cPicFormat{c.width, c.height, 24, 0}, c.maxPixels);
    EXPECT_EQ(f.targetFormat.width, c.expectWidth);
    EXPECT_EQ(f.targetFormat.height, c.expectHeight);
    EXPECT_EQ(f.chainFormat.width, c.expectWidth);
    EXPECT_EQ(f.halved, c.halved);
    EXPECT_EQ(f.targetFormat.bits, 24);
  }
}

TEST(TargetFormat, FlagsOfChainAndStore) {
  struct cCase {
    int32_t bits, flags;
    uint32_t maxPixels;
    int32_t chainFlags, targetFlags;
  };
  const int32_t all = PF_TRANSPOSE | PF_REVERSE_LINES | PF_MIRROR;
  const cCase cases[] = {
      // Palette lines are mirrored while they are expanded, 24-bit lines only when halved.
      {8, all, 100000, PF_TRANSPOSE | PF_REVERSE_LINES | PF_BGR, PF_REVERSE_LINES | PF_BGR},
      {4, all, 100000, all | PF_BGR, PF_REVERSE_LINES | PF_BGR},
      {24, all, 100000, all | PF_BGR, PF_REVERSE_LINES | PF_BGR},
      {24, all, 100, PF_TRANSPOSE | PF_REVERSE_LINES | PF_BGR, PF_REVERSE_LINES | PF_BGR},
      {24, PF_BGR, 100000, PF_BGR, PF_BGR},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, limit " << c.maxPixels);
    const cTargetFormats f = ComputeTargetFormat(cPicFormat{30, 20, c.bits, c.flags}, c.maxPixels);
    EXPECT_EQ(f.chainFormat.flags, c.chainFlags);
    EXPECT_EQ(f.targetFormat.flags, c.targetFlags);
  }
}

TEST(TargetFormat, ReductionAskedOfTheReader) {
  EXPECT_EQ(DisplayReduction(100, 50, 5000), 0);
  EXPECT_EQ(DisplayReduction(101, 50, 5000), -2);
  EXPECT_EQ(DisplayReduction(400, 200, 5000), -4);
  EXPECT_EQ(DisplayReduction(404, 200, 5000), -8);
  EXPECT_EQ(DisplayReduction(40000, 2, 0xA000000), -2);
  // Even 1 x 1 does not fit into nothing.
  EXPECT_EQ(DisplayReduction(10, 10, 0), -65536);
}

TEST(TargetFormat, AllowanceIsThreeTimesTheLimitLessThePicture) {
  EXPECT_EQ(ReadAllowance(cPicFormat{100, 10, 24, 0}, 1000), 0);
  EXPECT_EQ(ReadAllowance(cPicFormat{10, 10, 24, 0}, 1000), 3000 - 300);
  EXPECT_EQ(ReadAllowance(cPicFormat{10, 10, 8, 0}, 1000), 3000 - 100);
}

}  // namespace

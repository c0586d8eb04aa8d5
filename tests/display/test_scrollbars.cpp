/*
 * Tests the scroll bar helpers: the shift that brings large scroll values into 15 bits, which bars
 * a virtual size needs when one bar's thickness can force the other, and the values each bar is
 * given.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "display/scrollbars.h"

namespace {

// ScrollShift returns how many bits to drop so the value fits 15 bits: 32767 needs none, 65536
// needs two.
TEST(ScrollBars, ValuesBeyond15BitsAreShifted) {
  EXPECT_EQ(ScrollShift(0), 0);
  EXPECT_EQ(ScrollShift(32767), 0);
  EXPECT_EQ(ScrollShift(32768), 1);
  EXPECT_EQ(ScrollShift(40000), 1);
  EXPECT_EQ(ScrollShift(65535), 1);
  EXPECT_EQ(ScrollShift(65536), 2);
  EXPECT_EQ(ScrollShift(std::numeric_limits<int32_t>::max()), 16);
}

struct cBarsCase {
  int32_t virtW, virtH;
  cScrollBarsShown expected;
};

TEST(ScrollBars, OneBarCanMakeTheOtherNecessary) {
  // Window 1000 x 800, bars 16 thick.
  const cBarsCase cases[] = {
      {900, 700, {false, false}}, {1000, 800, {false, false}},
      {1200, 700, {true, false}},                            // 700 still fits above the bar
      {1200, 790, {true, true}},                             // 790 does not
      {980, 900, {false, true}},  {990, 900, {true, true}},  // 990 does not fit beside the bar
      {1200, 900, {true, true}},
  };
  const cScreenMetrics metrics{1024, 768, 16, 16};
  for (const cBarsCase& c : cases) {
    EXPECT_EQ(ScrollBarsNeeded(1000, 800, c.virtW, c.virtH, metrics), c.expected)
        << c.virtW << " x " << c.virtH;
  }
}

TEST(ScrollBars, RangePageAndPositionAreShiftedAlike) {
  // 40000 needs a shift of one, so the range becomes 20000, the page 1000 becomes 500 and the
  // position 19500 becomes 9750.
  EXPECT_EQ(ScrollBarValues(40000, 1000, 19500, 40000),
            (cScrollBarValues{true, 1, 20000, 500, 9750}));
  EXPECT_EQ(ScrollBarValues(3000, 1000, 777, 3000), (cScrollBarValues{true, 0, 3000, 1000, 777}));
  // Nothing to scroll: disabled, not hidden.
  EXPECT_EQ(ScrollBarValues(900, 1000, 0, 900), (cScrollBarValues{false, 0, 900, 1000, 0}));
}

}  // namespace

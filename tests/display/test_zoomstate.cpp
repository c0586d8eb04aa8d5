/*
 * These tests cover the zoom arithmetic helpers and cZoomState. Scale and MulDiv are checked for
 * rounding, for a zero denominator and for clamping to the integer range. Each cZoomState case
 * sets up the state in a fixed order: SetSource, then SetAspect, then one sizing call. It then
 * checks the resulting dstW, dstH and the reduced zoomNum/zoomDen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "display/zoomstate.h"

namespace {

// These bounds check that out-of-range results clamp to the limit rather than wrap.
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// One Scale input, a * n / d, with its expected rounded int32 result.
struct cScaleCase {
  int64_t a, n, d;
  int32_t expected;
};

// The 1<<40 case forms 2^80 before dividing by 2^50, giving 2^30. It only passes if the product is
// held wider than 64 bits. kMax64 * kMax64 clamps to kMax32.
TEST(ZoomArithmetic, ScaleRoundsHalvesAwayFromZeroAndSaturates) {
  const cScaleCase cases[] = {
      {3, 1, 2, 2},        // 1.5
      {5, 1, 2, 3},        // 2.5
      {-3, 1, 2, -2},      // -1.5
      {3, 1, -2, -2},      // the sign of the denominator counts too
      {7, 1, 3, 2},        // 2.33
      {8, 1, 3, 3},        // 2.67
      {-8, 1, 3, -3},      //
      {4000, 1, 4, 1000},  //
      {10, 1, 0, 10},      // a zero denominator counts as 1
      {kMax32, 2, 1, kMax32},
      {kMin32, 2, 1, kMin32},
      {int64_t{1} << 40, int64_t{1} << 40, int64_t{1} << 50, 1 << 30},  // beyond 64 bits
      {kMax64, kMax64, 1, kMax32},
  };
  for (const cScaleCase& c : cases) {
    EXPECT_EQ(lm::Scale(c.a, c.n, c.d), c.expected) << c.a << " * " << c.n << " / " << c.d;
  }
}

// Unlike Scale, MulDiv drops the fraction toward zero. In the 64-bit form, kMin64 * -1 has no
// int64 value, so it clamps to kMax64, whichever operand carries the sign.
TEST(ZoomArithmetic, MulDivTruncatesAndSaturates) {
  EXPECT_EQ(lm::MulDiv(7, 3, 2), 10);    // 10.5
  EXPECT_EQ(lm::MulDiv(-7, 3, 2), -10);  // toward zero
  EXPECT_EQ(lm::MulDiv(5, 5, 0), 25);
  EXPECT_EQ(lm::MulDiv(kMax32, 4, 2), kMax32);
  EXPECT_EQ(lm::MulDiv(kMin32, 4, 2), kMin32);
  EXPECT_EQ(lm::MulDiv(int64_t{1} << 40, int64_t{1} << 40, int64_t{1} << 60), 1 << 20);
  EXPECT_EQ(lm::MulDiv64(kMin64, -1, 1), kMax64);
  EXPECT_EQ(lm::MulDiv64(kMin64, 1, -1), kMax64);
}

struct cRatioCase {
  const char* name;
  int32_t srcW, srcH;
  int32_t aspectNum, aspectDen;
  bool onHeight;
  int64_t n, d;
  int32_t dstW, dstH;
  int64_t zoomNum, zoomDen;
};

// For "lowest terms", 1512/1200 reduces to 63/50, and 640 * 63/50 = 806.4 rounds to 806 while 480
// * 63/50 = 604.8 rounds to 605. For "width distorted", 640 * 1.5 / 2 = 480, but the height is
// only halved, to 240. For "never below 1", 640/100000 rounds to 0, which is raised to 1.
TEST(ZoomState, SetRatioZoomsBothSidesAndDistortsOne) {
  const cRatioCase cases[] = {
      {"plain", 640, 480, 1, 1, false, 3, 2, 960, 720, 3, 2},
      {"halves round up", 101, 33, 1, 1, false, 1, 2, 51, 17, 1, 2},
      {"lowest terms", 640, 480, 1, 1, false, 1512, 1200, 806, 605, 63, 50},
      {"width distorted", 640, 480, 150, 100, false, 1, 2, 480, 240, 1, 2},
      {"height distorted", 640, 480, 100, 150, true, 1, 2, 320, 360, 1, 2},
      {"zero denominator", 640, 480, 1, 1, false, 2, 0, 1280, 960, 2, 1},
      {"never below 1", 640, 480, 1, 1, false, 1, 100000, 1, 1, 1, 100000},
      {"saturated", 40000, 30000, 1, 1, false, 100000, 1, kMax32, kMax32, 100000, 1},
  };
  for (const cRatioCase& c : cases) {
    SCOPED_TRACE(c.name);
    cZoomState z;
    z.SetSource(c.srcW, c.srcH);
    z.SetAspect(c.aspectNum, c.aspectDen, c.onHeight);
    z.SetRatio(c.n, c.d);
    EXPECT_EQ(z.dstW, c.dstW);
    EXPECT_EQ(z.dstH, c.dstH);
    EXPECT_EQ(z.zoomNum, c.zoomNum);
    EXPECT_EQ(z.zoomDen, c.zoomDen);
  }
}

// Selects which cZoomState sizing call a case exercises.
enum class eFit { kWidth, kHeight, kStretch, kInto };

struct cFitCase {
  const char* name;
  int32_t srcW, srcH;
  int32_t aspectNum, aspectDen;
  bool onHeight;
  eFit fit;
  int32_t w, h;
  int32_t dstW, dstH;
  int64_t zoomNum, zoomDen;
};

// For "height", 800/3000 reduces to 4/15, and 4000 * 4/15 = 1066.7 rounds to 1067. Stretch sets
// both sides exactly. In these cases its ratio comes from the undistorted side when there is
// distortion ("width distorted": 100/300 = 1/3). Otherwise it comes from the longer side ("tall":
// 100/400 = 1/4). FitWidth(0) still yields 1 x 1, with ratio 1/400.
TEST(ZoomState, FitsSetTheFittedSideAndTheRatioOfTheUndistortedOne) {
  const cFitCase cases[] = {
      {"width", 4000, 3000, 1, 1, false, eFit::kWidth, 1000, 0, 1000, 750, 1, 4},
      {"height", 4000, 3000, 1, 1, false, eFit::kHeight, 0, 800, 1067, 800, 4, 15},
      {"into, width limits", 4000, 3000, 1, 1, false, eFit::kInto, 1000, 800, 1000, 750, 1, 4},
      {"into, height limits", 4000, 3000, 1, 1, false, eFit::kInto, 1000, 600, 800, 600, 1, 5},
      {"into, enlarging", 300, 200, 1, 1, false, eFit::kInto, 1000, 800, 1000, 667, 10, 3},
      // The width is shown twice as wide: 1000 = 400 * 2 * 5/4.
      {"width, distorted", 400, 300, 200, 100, false, eFit::kWidth, 1000, 0, 1000, 375, 5, 4},
      {"height, distorted", 400, 300, 200, 100, false, eFit::kHeight, 0, 600, 1600, 600, 2, 1},
      {"into, distorted", 400, 300, 200, 100, false, eFit::kInto, 1000, 600, 1000, 375, 5, 4},
      // Turned: the height carries the distortion, 1000 = 400 * 2 * 5/4.
      {"height, turned", 300, 400, 100, 200, true, eFit::kHeight, 0, 1000, 375, 1000, 5, 4},
      {"stretch, wide", 400, 300, 1, 1, false, eFit::kStretch, 500, 100, 500, 100, 5, 4},
      {"stretch, tall", 300, 400, 1, 1, false, eFit::kStretch, 500, 100, 500, 100, 1, 4},
      {"stretch, width distorted", 400, 300, 200, 100, false, eFit::kStretch, 500, 100, 500, 100, 1,
       3},
      {"stretch, turned", 300, 400, 100, 200, true, eFit::kStretch, 500, 100, 500, 100, 5, 3},
      {"zero width", 400, 300, 1, 1, false, eFit::kWidth, 0, 0, 1, 1, 1, 400},
  };
  for (const cFitCase& c : cases) {
    SCOPED_TRACE(c.name);
    cZoomState z;
    z.SetSource(c.srcW, c.srcH);
    z.SetAspect(c.aspectNum, c.aspectDen, c.onHeight);
    switch (c.fit) {
      case eFit::kWidth:
        z.FitWidth(c.w);
        break;
      case eFit::kHeight:
        z.FitHeight(c.h);
        break;
      case eFit::kStretch:
        z.Stretch(c.w, c.h);
        break;
      case eFit::kInto:
        z.FitInto(c.w, c.h);
        break;
    }
    EXPECT_EQ(z.dstW, c.dstW);
    EXPECT_EQ(z.dstH, c.dstH);
    EXPECT_EQ(z.zoomNum, c.zoomNum);
    EXPECT_EQ(z.zoomDen, c.zoomDen);
  }
}

// Values below 1 are raised to 1, so a 0:-3 aspect reads as undistorted. A ratio of 3 then gives 3
// x 3.
TEST(ZoomState, SourceAndAspectBelowOneCountAsOne) {
  cZoomState z;
  z.SetSource(0, -5);
  z.SetAspect(0, -3, false);
  EXPECT_EQ(z.srcW, 1);
  EXPECT_EQ(z.srcH, 1);
  EXPECT_FALSE(z.Distorted());
  z.SetRatio(3, 1);
  EXPECT_EQ(z.dstW, 3);
  EXPECT_EQ(z.dstH, 3);
}

// Units expresses the zoom in 1200ths, so 1/4 is 300. Percent rounds to nearest, so 1904/1200 =
// 158.67 % gives 159. A 2^50 zoom clamps to kMax32.
TEST(ZoomState, UnitsAndPercent) {
  cZoomState z;
  z.SetRatio(1904, 1200);
  EXPECT_EQ(z.Units(), 1904);
  EXPECT_EQ(z.Percent(), 159);  // 158.67 %
  z.SetRatio(849, 1200);
  EXPECT_EQ(z.Percent(), 71);  // 70.75 %
  z.SetRatio(1, 4);
  EXPECT_EQ(z.Units(), 300);
  EXPECT_EQ(z.Percent(), 25);
  z.SetRatio(int64_t{1} << 50, 1);
  EXPECT_EQ(z.Percent(), kMax32);
}

}  // namespace

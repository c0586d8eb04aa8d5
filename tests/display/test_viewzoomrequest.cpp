#include <gtest/gtest.h>

#include <cstdint>

#include "display/viewzoomrequest.h"

namespace {

const cScreenMetrics kMetrics{1920, 1080, 16, 16};

cViewZoomRequest Request(int32_t mode, int32_t srcW, int32_t srcH, int32_t fullW, int32_t fullH) {
  cViewZoomRequest r;
  r.mode = mode;
  r.srcW = srcW;
  r.srcH = srcH;
  r.boundW = r.fullW = fullW;
  r.boundH = r.fullH = fullH;
  return r;
}

cViewZoomRequest Ratio(int32_t mode, int32_t num, int32_t den, int32_t srcW, int32_t srcH,
                       int32_t fullW, int32_t fullH) {
  cViewZoomRequest r = Request(mode, srcW, srcH, fullW, fullH);
  r.num = num;
  r.den = den;
  return r;
}

cViewZoomRequest Distorted(cViewZoomRequest r, int32_t num, int32_t den, bool swapped) {
  r.aspectNum = num;
  r.aspectDen = den;
  r.swapped = swapped;
  return r;
}

cViewZoomRequest Bound(cViewZoomRequest r, int32_t boundW, int32_t boundH) {
  r.boundW = boundW;
  r.boundH = boundH;
  return r;
}

struct cModeCase {
  const char* name;
  cViewZoomRequest request;
  int32_t dstW, dstH;
  int64_t zoomNum, zoomDen;
};

// Expected values worked out by hand from the rules of each mode.
TEST(ViewZoomRequest, EachModeGivesItsSize) {
  const cModeCase cases[] = {
      {"original", Request(VIEW_ZOOM_ORIGINAL, 640, 480, 1000, 800), 640, 480, 1, 1},
      {"unknown mode as original", Request(3, 640, 480, 1000, 800), 640, 480, 1, 1},
      {"fit, large picture", Request(VIEW_ZOOM_FIT, 4000, 3000, 1000, 800), 1000, 750, 1, 4},
      {"fit, small picture", Request(VIEW_ZOOM_FIT, 300, 200, 1000, 800), 1000, 667, 10, 3},
      // Between the title bands: 700 = 3000 * 7/30, 4000 * 7/30 = 933.3.
      {"fit between bands", Bound(Request(VIEW_ZOOM_FIT, 4000, 3000, 1000, 800), 1000, 700), 933,
       700, 7, 30},
      {"fit if larger, small", Request(VIEW_ZOOM_FIT_IF_LARGER, 300, 200, 1000, 800), 300, 200, 1,
       1},
      {"fit if larger, large", Request(VIEW_ZOOM_FIT_IF_LARGER, 4000, 3000, 1000, 800), 1000, 750,
       1, 4},
      // 1000 x 800: A = 480000 - 200 * 160000 / 1600 = 460000; sqrt(460000 / 307200) * 1200 =
      // 1468.4; 640 * 1468 / 1200 = 782.9, 480 * 1468 / 1200 = 587.2.
      {"half area", Request(VIEW_ZOOM_HALF_AREA, 640, 480, 1000, 800), 783, 587, 367, 300},
      // Square: 60 % of 1000000; sqrt(0.6) * 1200 = 929.5.
      {"half area, square", Request(VIEW_ZOOM_HALF_AREA, 1000, 1000, 1000, 1000), 774, 774, 929,
       1200},
      // 2:1: 50 % of 2000000, exactly half the size of a 2000 x 2000 picture.
      {"half area, 2:1", Request(VIEW_ZOOM_HALF_AREA, 2000, 2000, 2000, 1000), 1000, 1000, 1, 2},
      // 3:1: 40 %; sqrt(1200000 / 2000000) * 1200 = 929.5; 2000 * 929 / 1200 = 1548.3.
      {"half area, 3:1", Request(VIEW_ZOOM_HALF_AREA, 2000, 1000, 3000, 1000), 1548, 774, 929,
       1200},
      // 4:1 stays at 40 % (the line would give 30 %): sqrt(1600000 / 2000000) * 1200 = 1073.3.
      {"half area, 4:1", Request(VIEW_ZOOM_HALF_AREA, 2000, 1000, 4000, 1000), 1788, 894, 1073,
       1200},
      // Too large for the window after all: fitted.
      {"half area, fitted", Bound(Request(VIEW_ZOOM_HALF_AREA, 100, 1000, 1000, 800), 1000, 400),
       40, 400, 2, 5},
      // 1.2 * 700 = 840 wide at 1:1; sqrt(460000 / 504000) = 95.5 % lies within 89..111.
      {"half area, distorted near 1:1",
       Distorted(Request(VIEW_ZOOM_HALF_AREA, 700, 600, 1000, 800), 120, 100, false), 840, 600, 1,
       1},
      // Fills the width less the vertical bar (984) and scrolls vertically.
      {"window size, tall", Request(VIEW_ZOOM_WINDOW_SIZE, 500, 2000, 1000, 800), 984, 3936, 246,
       125},
      // Too low for that: fills the height less the horizontal bar (784), scrolls horizontally.
      {"window size, wide", Request(VIEW_ZOOM_WINDOW_SIZE, 4000, 500, 1000, 800), 6272, 784, 196,
       125},
      // Needs neither: fitted.
      {"window size, fitting", Request(VIEW_ZOOM_WINDOW_SIZE, 500, 400, 1000, 800), 1000, 800, 2,
       1},
      // 98400000 high is capped at 4194304; 4194304 / 100000 = 41.9 wide.
      {"window size, capped", Request(VIEW_ZOOM_WINDOW_SIZE, 1, 100000, 1000, 800), 42, 4194304,
       131072, 3125},
      {"fixed", Ratio(VIEW_ZOOM_FIXED, 250, 100, 1000, 800, 1000, 800), 2500, 2000, 5, 2},
      // 1000 times is more than the window both ways: 512 times.
      {"fixed, limited", Ratio(VIEW_ZOOM_FIXED, 100000, 100, 10, 10, 1000, 800), 5120, 5120, 512,
       1},
      // Only as high as the window: not limited.
      {"fixed, one way", Ratio(VIEW_ZOOM_FIXED, 100000, 100, 1, 10, 1000, 800), 1000, 10000, 1000,
       1},
      {"explicit ratio", Ratio(VIEW_ZOOM_RATIO, 3, 7, 700, 700, 1000, 800), 300, 300, 3, 7},
      {"explicit ratio, zero denominator", Ratio(VIEW_ZOOM_RATIO, 2, 0, 70, 70, 1000, 800), 140,
       140, 2, 1},
      {"distorted width",
       Distorted(Request(VIEW_ZOOM_ORIGINAL, 640, 480, 1000, 800), 150, 100, false), 960, 480, 1,
       1},
      // Turned, the picture's own width is upright: the distortion goes to the height.
      {"distorted, turned",
       Distorted(Request(VIEW_ZOOM_ORIGINAL, 300, 400, 1000, 800), 150, 100, true), 300, 600, 1, 1},
  };
  for (const cModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const cZoomState z = ZoomForRequest(c.request, kMetrics, false);
    EXPECT_EQ(z.dstW, c.dstW);
    EXPECT_EQ(z.dstH, c.dstH);
    EXPECT_EQ(z.zoomNum, c.zoomNum);
    EXPECT_EQ(z.zoomDen, c.zoomDen);
  }
}

TEST(ViewZoomRequest, AZoomJustAbove100PercentSnapsUnlessTheSectionIsKept) {
  // 1000 / 960 = 104.2 %.
  const cViewZoomRequest fit = Request(VIEW_ZOOM_FIT, 960, 600, 1000, 800);
  cZoomState z = ZoomForRequest(fit, kMetrics, false);
  EXPECT_EQ(z.dstW, 960);
  EXPECT_EQ(z.dstH, 600);
  EXPECT_EQ(z.zoomNum, 1);
  EXPECT_EQ(z.zoomDen, 1);

  z = ZoomForRequest(fit, kMetrics, true);
  EXPECT_EQ(z.dstW, 1000);
  EXPECT_EQ(z.dstH, 625);

  // 1000 / 943 = 106.04 %: beyond the snap.
  z = ZoomForRequest(Request(VIEW_ZOOM_FIT, 943, 600, 1000, 800), kMetrics, false);
  EXPECT_EQ(z.dstW, 1000);

  // A distorted zoom is left alone: 620 / 600 = 103.3 %.
  z = ZoomForRequest(Distorted(Request(VIEW_ZOOM_FIT, 960, 600, 2000, 620), 104, 100, false),
                     kMetrics, false);
  EXPECT_EQ(z.dstH, 620);
  EXPECT_EQ(z.dstW, 1032);

  // Reductions never snap.
  z = ZoomForRequest(Request(VIEW_ZOOM_FIT, 1040, 600, 1000, 800), kMetrics, false);
  EXPECT_EQ(z.dstW, 1000);
}

TEST(ViewZoomRequest, AutomaticModes) {
  EXPECT_FALSE(IsAutomaticZoomMode(VIEW_ZOOM_ORIGINAL));
  EXPECT_TRUE(IsAutomaticZoomMode(VIEW_ZOOM_FIT));
  EXPECT_TRUE(IsAutomaticZoomMode(VIEW_ZOOM_FIT_IF_LARGER));
  EXPECT_TRUE(IsAutomaticZoomMode(VIEW_ZOOM_HALF_AREA));
  EXPECT_TRUE(IsAutomaticZoomMode(VIEW_ZOOM_WINDOW_SIZE));
  EXPECT_FALSE(IsAutomaticZoomMode(VIEW_ZOOM_FIXED));
  EXPECT_FALSE(IsAutomaticZoomMode(VIEW_ZOOM_RATIO));
}

}  // namespace

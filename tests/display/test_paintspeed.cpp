/*
 * Tests the paint-speed model. It estimates a paint from the source area in kilopixels, scaled by
 * its learnt milliseconds per kilopixels and a cost factor that grows as the target nears the
 * source width. Only large, unturned, untiled convert reductions that take measurable time add to
 * its two sums. When the sums pass a limit, both are halved. Reset restores the first figures of
 * 1024 kilopixels in 30 ms. CombineEstimates merges a read time and a paint time by processor
 * count.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "display/paintrequest.h"
#include "display/paintspeed.h"

namespace {

// A reduction of a srcW x srcH picture to picW wide, resampled as a whole.
cPaintGeometry Reduction(int srcW, int srcH, int picW) {
  // Both source rectangles are srcW x srcH. The target height keeps the aspect by integer
  // division, and every other field keeps its default.
  cPaintGeometry g;
  g.SrcPicRect = g.SrcDibRect = cRect{0, 0, srcW, srcH};
  g.PicRect = g.VirtPicRect = cRect{0, 0, picW, picW * srcH / srcW};
  return g;
}

TEST(PaintSpeedModel, EstimateFollowsAreaAndCostFactor) {
  const cPaintSpeedModel model;  // 1024 kilopixels in 30 ms
  // Traces: 4096 x 4096 shifted right by 10 gives 16384 kilopixels, and t = 16384 * 30 / 1024 =
  // 480. f = 7 + 64 * 9 / 256 = 9, so E = 270. For 8000 x 6000, t = 46875 * 30 / 1024 = 1373 and E
  // = 7 * 1373 / 16 = 600. For 10 x 10, 100 >> 10 is 0, so E is 0 whatever f is.
  struct {
    int srcW, srcH, picW;
    int64_t f;
    uint32_t ms;
  } cases[] = {
      // f = 7 + (picW / 16) * 9 / (srcW / 16); t = (area >> 10) * 30 / 1024; E = f * t / 16.
      {4096, 4096, 1024, 9, 9 * (16384 * 30 / 1024) / 16},    // a quarter: f 9, t 480
      {4096, 4096, 4096, 16, 16 * (16384 * 30 / 1024) / 16},  // same size: f 16
      {8000, 6000, 800, 7, 7 * (46875 * 30 / 1024) / 16},     // (800/16)*9/(8000/16) = 0
      {10, 10, 200, 7, 0},                                    // narrower than 16: f 7
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.srcW);
    const cPaintGeometry g = Reduction(c.srcW, c.srcH, c.picW);
    EXPECT_EQ(cPaintSpeedModel::CostFactor(g), c.f);
    EXPECT_EQ(model.EstimateMs(g), c.ms);
  }
}

TEST(PaintSpeedModel, TiledPaintsAreNotEstimated) {
  const cPaintSpeedModel model;
  // A tiled paint estimates 0 even for an 8000 x 8000 reduction.
  for (int32_t tile : {TILE_STRETCH, TILE_RESAMPLE}) {
    cPaintGeometry g = Reduction(8000, 8000, 2000);
    g.tileMode = tile;
    EXPECT_EQ(model.EstimateMs(g), 0u);
  }
}

TEST(PaintSpeedModel, LargeUnturnedReductionsTeachTheModel) {
  cPaintSpeedModel model;
  const cPaintGeometry g = Reduction(4096, 4096, 1024);  // 16384 kilopixels, f 9
  model.Record(g, 0, PAINT_KIND_CONVERT, 900);
  EXPECT_EQ(model.Kilopixels(), 1024 + 16384);
  // The 900 ms is scaled to factor 16 as 900 * 16 / 9 = 1600, giving 30 + 1600 = 1630 ms over
  // 17408 kilopixels. The new estimate is then 16384 * 1630 / 17408 = 1534, and 9 * 1534 / 16 =
  // 862.
  EXPECT_EQ(model.Milliseconds(), 30 + 900 * 16 / 9);
  // The learnt speed now drives the estimate.
  EXPECT_EQ(model.EstimateMs(g), static_cast<uint32_t>(9 * (16384 * 1630 / 17408) / 16));
}

TEST(PaintSpeedModel, OtherPaintsTeachNothing) {
  const cPaintGeometry reduction = Reduction(4096, 4096, 1024);
  cPaintGeometry tiled = reduction;
  tiled.tileMode = TILE_RESAMPLE;
  struct {
    const char* what;
    cPaintGeometry g;
    int32_t rotation, kind;
    uint32_t ms;
  } cases[] = {
      {"too quick to measure", reduction, 0, PAINT_KIND_CONVERT, 50},
      {"turned", reduction, 1, PAINT_KIND_CONVERT, 900},
      {"direct", reduction, 0, PAINT_KIND_DIRECT, 900},
      {"tiled", tiled, 0, PAINT_KIND_CONVERT, 900},
      {"an enlargement", Reduction(2048, 2048, 4096), 0, PAINT_KIND_CONVERT, 900},
      {"the same size", Reduction(4096, 4096, 4096), 0, PAINT_KIND_CONVERT, 900},
      {"only 1024 kilopixels", Reduction(1024, 1024, 512), 0, PAINT_KIND_CONVERT, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cPaintSpeedModel model;
    model.Record(c.g, c.rotation, c.kind, c.ms);
    EXPECT_EQ(model.Kilopixels(), 1024);
    EXPECT_EQ(model.Milliseconds(), 30);
  }
}

TEST(PaintSpeedModel, BothFiguresAreHalvedPastTheLimit) {
  cPaintSpeedModel model;
  const cPaintGeometry g = Reduction(16384, 16384, 1024);  // 262144 kilopixels, f 7
  // Trace: the sums would be 1024 + 262144 = 263168 kilopixels and 30 + 7000 * 16 / 7 = 16030 ms.
  // Both are halved to 131584 and 8015, which keeps the speed nearly unchanged.
  model.Record(g, 0, PAINT_KIND_CONVERT, 7000);
  EXPECT_EQ(model.Kilopixels(), (1024 + 262144) / 2);
  EXPECT_EQ(model.Milliseconds(), (30 + 7000 * 16 / 7) / 2);
  model.Reset();
  EXPECT_EQ(model.Kilopixels(), 1024);
  EXPECT_EQ(model.Milliseconds(), 30);
}

TEST(PaintSpeedModel, ReadAndPaintAddUpOnOneProcessorOnly) {
  // On one processor, or with count 0, the times add. With more processors the larger time wins.
  // 0xFFFFFFF0 + 0x100 would overflow 32 bits, so the result stops at 0xFFFFFFFF.
  EXPECT_EQ(CombineEstimates(300, 400, 1), 700u);
  EXPECT_EQ(CombineEstimates(300, 400, 0), 700u);  // unknown counts as one
  EXPECT_EQ(CombineEstimates(300, 400, 2), 400u);
  EXPECT_EQ(CombineEstimates(500, 400, 8), 500u);
  EXPECT_EQ(CombineEstimates(0xFFFFFFF0u, 0x100, 1), 0xFFFFFFFFu);
}

}  // namespace

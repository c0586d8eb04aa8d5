/*
 * Tests how a zoomed picture is painted. DecideTiles chooses between one whole picture, stretched
 * blocks and resampled blocks, and it gives the virtual size for a 1000 x 800 window on a 1024 x
 * 768 screen. TileAxis picks a block pair for one axis. TiledSize adds the whole blocks to the
 * scaled rest. TileSpan finds the blocks that cover a visible range. The block pairs read as
 * source and destination width, then source and destination height, as in {42, 126, 42, 126}.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "display/tiling.h"

namespace {

// Four screens are 4 * 786432 = 3145728 pixels, two 1572864.
const cScreenMetrics kScreen{1024, 768, 16, 16};

// Builds a zoom state for a srcW x srcH picture at the ratio n:d.
cZoomState Zoom(int32_t srcW, int32_t srcH, int64_t n, int64_t d) {
  cZoomState z;
  z.SetSource(srcW, srcH);
  z.SetRatio(n, d);
  return z;
}

// One DecideTiles case: the expected painting mode, the block sizes and the virtual size that the
// scroll bars work with.
struct cTileCase {
  const char* name;
  cZoomState zoom;
  bool smoothing;
  int32_t tileMode;
  cZoomSizes tileBlock;
  int32_t virtualW, virtualH;
};

TEST(Tiling, TheWayAZoomIsPaintedAndItsTileBlocks) {
  // Window 1000 x 800: a direction is tiled beyond 1128 and 928.
  const cTileCase cases[] = {
      {"unzoomed", Zoom(5000, 4000, 1, 1), true, TILE_NONE, {5000, 5000, 4000, 4000}, 5000, 4000},
      {"smoothed within four screens",
       Zoom(1000, 750, 2, 1),
       true,
       TILE_NONE,
       {1000, 2000, 750, 1500},
       2000,
       1500},
      // 1:3 makes blocks of 42 -> 126; 1000 = 23 * 42 + 34, 34 * 3 = 102 -> 2898 + 102.
      {"smoothed beyond four screens",
       Zoom(1000, 750, 3, 1),
       true,
       TILE_RESAMPLE,
       {42, 126, 42, 126},
       3000,
       2250},
      {"enlarged without smoothing",
       Zoom(100, 100, 2, 1),
       false,
       TILE_STRETCH,
       {100, 200, 100, 200},
       200,
       200},
      {"reduced without smoothing, within two screens",
       Zoom(4000, 3000, 1, 4),
       false,
       TILE_NONE,
       {4000, 1000, 3000, 750},
       1000,
       750},
      // 2:1 makes blocks of 256 -> 128.
      {"reduced without smoothing, beyond two screens",
       Zoom(4000, 3000, 1, 2),
       false,
       TILE_STRETCH,
       {256, 128, 256, 128},
       2000,
       1500},
      {"reduced with smoothing, beyond four screens",
       Zoom(8000, 6000, 1, 2),
       true,
       TILE_RESAMPLE,
       {256, 128, 256, 128},
       4000,
       3000},
      // 900 high stays within 928: one block of the whole height.
      {"one direction tiled",
       Zoom(2000, 300, 3, 1),
       true,
       TILE_RESAMPLE,
       {42, 126, 300, 900},
       6000,
       900},
      // 1:2 makes blocks of 64 -> 128.
      {"wider than 32512", Zoom(20000, 5, 2, 1), true, TILE_RESAMPLE, {64, 128, 5, 10}, 40000, 10},
      // 600 times a tiny picture: 2400 + 1800 within three screens' sides (5376).
      {"tiny picture, moderate result",
       Zoom(4, 3, 600, 1),
       true,
       TILE_NONE,
       {4, 2400, 3, 1800},
       2400,
       1800},
      // 1000 times: 7000 is too much; blocks of one pixel to at most 512.
      {"tiny picture, large result",
       Zoom(4, 3, 1000, 1),
       true,
       TILE_RESAMPLE,
       {1, 512, 1, 512},
       2048,
       1536},
  };
  for (const cTileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Smoothing decides between resampled and stretched blocks, as the paired cases show. Without
    // tiling, the block is the whole zoom, e.g. 5000 -> 5000 for the unzoomed case.
    const cTileDecision d = DecideTiles(c.zoom, 1000, 800, kScreen, c.smoothing);
    EXPECT_EQ(d.tileMode, c.tileMode);
    EXPECT_EQ(d.tileBlock, c.tileBlock);
    EXPECT_EQ(d.virtualW, c.virtualW);
    EXPECT_EQ(d.virtualH, c.virtualH);
  }
}

struct cAxisCase {
  int32_t src, dst;
  cTileAxis expected;
};

// Each case gives the source and destination length of one axis. The expected pair is a source
// block and its destination block, and the destination stays at most 512 when one source pixel
// grows further.
TEST(Tiling, TileBlocksKeepTheRatioWhereTheyCan) {
  const cAxisCase cases[] = {
      {1000, 3000, {42, 126}},   // 1:3 whole
      {2000, 3000, {84, 126}},   // 2:3 whole
      {8000, 4000, {256, 128}},  // 2:1 whole
      {300, 1000, {36, 120}},    // 3:10 twelve times
      {1000, 2999, {42, 125}},   // 128 * 1000 / 2999 = 42, 42 * 2999 / 1000 = 125.96
      {3001, 1000, {384, 128}},  // 128 * 3001 / 1000 = 384.1
      {4, 4000, {1, 512}},       // one pixel to 1000, at most 512
  };
  for (const cAxisCase& c : cases) {
    EXPECT_EQ(TileAxis(c.src, c.dst), c.expected) << c.src << " -> " << c.dst;
  }
}

// Whole blocks plus the scaled rest: 1000 = 23 * 42 + 34, so 23 * 126 + 34 * 126 / 42 = 2898 + 102
// = 3000.
TEST(Tiling, TiledSizeIsWholeBlocksAndTheScaledRest) {
  EXPECT_EQ(TiledSize(1000, {42, 126}), 3000);
  EXPECT_EQ(TiledSize(1000, {42, 125}), 2976);  // 23 * 125 + 34 * 125 / 42
  EXPECT_EQ(TiledSize(750, {42, 126}), 2250);   // 17 * 126 + 36 * 3
  EXPECT_EQ(TiledSize(300, {300, 900}), 900);
}

struct cSpanCase {
  const char* name;
  int32_t begin, end, margin;
  cTileSpan expected;
};

// TileSpan takes the source length, the block pair, the tiled length, a visible destination range
// and a margin in blocks. It returns source begin, source end, destination begin and destination
// end. For 1000..2000, blocks 7 to 15 are hit: source 7 * 42 = 294 to 16 * 42 = 672, destination
// 882 to 2016. A margin of one widens each side by one block, clipped at 0 and at the picture's
// end. An empty range still yields the block that holds it.
TEST(Tiling, ASpanCoversTheVisibleRangeWithWholeBlocks) {
  // 1000 source pixels in blocks of 42 -> 126: 24 blocks, the last one 34 -> 102.
  const cSpanCase cases[] = {
      {"inside", 1000, 2000, 0, {294, 672, 882, 2016}},
      {"with margin", 1000, 2000, 1, {252, 714, 756, 2142}},
      {"at the start", 0, 1000, 1, {0, 378, 0, 1134}},
      {"at the end", 2000, 3000, 1, {588, 1000, 1764, 3000}},
      {"exactly one block", 126, 252, 0, {42, 84, 126, 252}},
      {"empty range", 500, 500, 0, {126, 168, 378, 504}},
  };
  for (const cSpanCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TileSpan(1000, {42, 126}, 3000, c.begin, c.end, c.margin), c.expected);
  }
}

}  // namespace

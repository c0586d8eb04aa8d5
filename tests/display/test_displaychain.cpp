/*
 * Tests cDisplayChain, which Build assembles from a paint context, the format of the incoming
 * lines, a paint geometry and two flags. Build either returns kBuilt with a Head writer or returns
 * kNothingToConvert with no head. Lines from a cDibLineSource go into Head(), and Finish() paints
 * the result onto the attached surface. Afterwards the chain can hand out the resampled or turned
 * picture as a 24-bit copy. ZoomerMinimumDepth and DisplayDepth decide the depth at which
 * resampling is done.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "display/diblinesource.h"
#include "display/displaychain.h"
#include "paintfixtures.h"

namespace {

using painttest::cGrid;

// No zoom needs only 1 bit, nearest-neighbour zoom needs 8, and every smoothing type needs 24.
TEST(DisplayChain, ZoomerMinimumDepthFollowsTheSmoothing) {
  EXPECT_EQ(ZoomerMinimumDepth(painttest::Unzoomed(4, 3, 0, 0)), 1);
  EXPECT_EQ(ZoomerMinimumDepth(painttest::Zoomed(4, 3, 2, 0, 0, ZOOM_TYPE_NONE)), 8);
  for (int32_t type : {ZOOM_TYPE_BILINEAR, ZOOM_TYPE_HERMITE, ZOOM_TYPE_SHARP_SOFT, ZOOM_TYPE_SOFT})
    EXPECT_EQ(ZoomerMinimumDepth(painttest::Zoomed(4, 3, 2, 0, 0, type)), 24) << type;
  // Stretched directly by the surface: nothing to resample.
  cPaintGeometry stretched = painttest::Zoomed(4, 3, 2, 0, 0, ZOOM_TYPE_BILINEAR);
  stretched.tileMode = TILE_STRETCH;
  EXPECT_EQ(ZoomerMinimumDepth(stretched), 1);
}

// The result is the larger of the required and the source depth, kept within 8..24. For example,
// required 8 with a 4-bit source gives 8, and required 32 with an 8-bit source gives 24.
TEST(DisplayChain, DepthBeforeTheZoomerIsTheNeedHeldBetweenEightAnd24) {
  struct {
    int32_t required, source, depth;
  } cases[] = {
      {1, 1, 8},   {1, 4, 8},   {1, 8, 8},   {1, 24, 24},   // nothing resampled
      {8, 1, 8},   {8, 4, 8},   {8, 8, 8},   {8, 24, 24},   // nearest neighbour
      {24, 1, 24}, {24, 4, 24}, {24, 8, 24}, {24, 24, 24},  // smoothing
      {32, 8, 24},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayDepth(c.required, c.source), c.depth) << c.required << " " << c.source;
}

const cGrid kIndices = {{1, 2, 3}, {4, 5, 6}};

// Maps palette indices to the fixture palette colours, so the surface can be compared with what
// the indices stand for.
cGrid ColoursOf(const cGrid& indices) {
  cGrid out = indices;
  for (auto& row : out)
    for (auto& v : row) v = painttest::PaletteColour(v);
  return out;
}

// Sources of every depth, zoomed twice with and without smoothing: the zoomer gets the depth
// the rule gives, and the window shows the picture.
TEST(DisplayChain, EveryDepthIsZoomedAtItsDepthAndShown) {
  for (int bits : {1, 4, 8, 24}) {
    for (int32_t type : {ZOOM_TYPE_NONE, ZOOM_TYPE_BILINEAR}) {
      SCOPED_TRACE(testing::Message() << bits << " bits, zoom type " << type);
      // The one-bit case needs indices 0 and 1 only.
      const cGrid indices = bits == 1 ? cGrid{{1, 0, 0}, {1, 1, 0}} : kIndices;
      const auto dib = bits == 24 ? painttest::Dib24(painttest::kColours3x2)
                                  : painttest::PaletteDib(indices, bits);
      const cGrid colours = bits == 24 ? painttest::kColours3x2 : ColoursOf(indices);
      // A 3x2 picture zoomed twice, which gives the 6x4 resampled copy checked below.
      const cPaintGeometry g = painttest::Zoomed(3, 2, 2, 1, 1, type);
      cMemoryPaintSurface surface(10, 8, 0x000001);
      cScreenPaintContext context;
      context.Attach(&surface);
      cDibLineSource source;
      ASSERT_TRUE(source.Init(*dib, TRAVERSE_ROWS));
      cDisplayChain chain;
      ASSERT_EQ(chain.Build(context, source.OutputFormat(), false, g, false),
                cDisplayChain::eBuild::kBuilt);
      EXPECT_TRUE(chain.HasZoomer());
      EXPECT_FALSE(chain.HasStore());
      // This matches DisplayDepth with the need that ZoomerMinimumDepth gives: 8 or 24 for nearest
      // neighbour, and 24 for smoothing.
      const int32_t want = type == ZOOM_TYPE_NONE ? (bits == 24 ? 24 : 8) : 24;
      EXPECT_EQ(chain.ZoomDepth(), want);
      source.FeedAll(*chain.Head());
      chain.Finish();
      // Only the unsmoothed zoom is compared pixel by pixel, since each source pixel then becomes
      // a plain 2x2 block.
      if (type == ZOOM_TYPE_NONE) {
        EXPECT_EQ(painttest::SurfaceGrid(surface, g.DisplayRect), painttest::Enlarged(colours, 2));
      }
      // The copy is 24 bits even when the zoomer worked at 8.
      const lm::cSharedDib copy = chain.ResampledCopy();
      ASSERT_TRUE(copy);
      EXPECT_EQ(copy->Width(), 6);
      EXPECT_EQ(copy->Height(), 4);
      EXPECT_EQ(copy->BitCount(), 24);
    }
  }
}

// An 8-bit picture that is neither turned nor resampled gives Build nothing to do, and it leaves
// no head.
TEST(DisplayChain, NothingToConvertWithoutTurningOrResampling) {
  cScreenPaintContext context;
  cDisplayChain chain;
  EXPECT_EQ(
      chain.Build(context, cPicFormat{3, 2, 8, 0}, false, painttest::Unzoomed(3, 2, 0, 0), false),
      cDisplayChain::eBuild::kNothingToConvert);
  EXPECT_EQ(chain.Head(), nullptr);
}

// A turned palette picture is expanded before the store, which keeps 24-bit rows only.
TEST(DisplayChain, TurnedPalettePictureIsStoredIn24Bits) {
  const auto dib = painttest::PaletteDib(kIndices, 8);
  cMemoryPaintSurface surface(6, 6, 0x000001);
  cScreenPaintContext context;
  context.Attach(&surface);
  cDibLineSource source;
  // Flag 1 turns the 3x2 picture into 2 wide by 3 tall, the size the geometry below uses.
  ASSERT_TRUE(source.Init(*dib, cDibLineSource::TraversalForRotation(1)));
  const cPaintGeometry g = painttest::Unzoomed(2, 3, 1, 1);
  cDisplayChain chain;
  // With the third argument true the chain holds a store; without resampling it has no zoomer.
  ASSERT_EQ(chain.Build(context, source.OutputFormat(), true, g, false),
            cDisplayChain::eBuild::kBuilt);
  EXPECT_TRUE(chain.HasStore());
  EXPECT_FALSE(chain.HasZoomer());
  source.FeedAll(*chain.Head());
  chain.Finish();
  EXPECT_EQ(painttest::SurfaceGrid(surface, g.DisplayRect),
            painttest::Rotated(ColoursOf(kIndices), 1));
  // The turned copy keeps the turned size of 2x3.
  const lm::cSharedDib turned = chain.TurnedCopy();
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->Width(), 2);
  EXPECT_EQ(turned->Height(), 3);
}

TEST(DisplayChain, FinishesOnce) {
  const auto dib = painttest::Dib24(painttest::kColours3x2);
  cMemoryPaintSurface surface(10, 8, 0x000001);
  cScreenPaintContext context;
  context.Attach(&surface);
  const cPaintGeometry g = painttest::Zoomed(3, 2, 2, 1, 1, ZOOM_TYPE_NONE);
  cDibLineSource source;
  ASSERT_TRUE(source.Init(*dib, TRAVERSE_ROWS));
  cDisplayChain chain;
  // With the last flag true, the first Finish marks the whole 10x8 surface dirty. A second Finish
  // marks nothing, so the chain paints only once.
  ASSERT_EQ(chain.Build(context, source.OutputFormat(), false, g, true),
            cDisplayChain::eBuild::kBuilt);
  source.FeedAll(*chain.Head());
  chain.Finish();
  EXPECT_EQ(context.TakeDirty(), (cRect{0, 0, 10, 8}));  // deferred: the border erased too
  chain.Finish();
  EXPECT_TRUE(context.TakeDirty().IsEmpty());
}

}  // namespace

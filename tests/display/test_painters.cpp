/*
 * Tests the clear, direct and convert painters, each drawing into an in-memory window from a
 * geometry and a paint request, and then checks the pixels and the copies the painter hands back.
 * The convert painter's choices (complete after Init, clear first, show the busy image) come from
 * its time estimate, and that estimate reads the process-wide paint-speed model. The fixture
 * resets that model around every test, so figures that one test records never reach another.
 * Geometries come from the shared fixtures or are set field by field where tiling or a long
 * estimate is needed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "display/busyimage.h"
#include "display/convertpainter.h"
#include "display/diblinesource.h"
#include "display/painter.h"
#include "display/paintspeed.h"
#include "paintfixtures.h"

namespace {

using painttest::cGrid;
using painttest::cWindow;
using painttest::kBack;
using painttest::kOld;


// Builds a request that owns its bitmap through the shared pointer. The tests pass kind as a plain
// number: 1 in the direct-painter tests and 2 in the convert-painter tests.
cPaintRequest Request(lm::cSharedDib dib, int32_t kind, int32_t rotation = 0, int32_t flags = 0) {
  cPaintRequest r;
  r.dib = std::move(dib);
  r.kind = kind;
  r.rotation = rotation;
  r.requestFlags = flags;
  return r;
}

// Counts the bitmaps combined through a mask.
class cRecordingSurface : public cMemoryPaintSurface {
 public:
  using cMemoryPaintSurface::cMemoryPaintSurface;
  // Counts only AND draws, which is how the busy image's mask arrives in the last test. It then
  // draws as the base surface does, so the pixel checks still hold.
  void DrawDib(int x, int y, const cRect& src, const lm::cDib& dib, eRasterOp op) override {
    if (op == eRasterOp::kAnd) ++masks;
    cMemoryPaintSurface::DrawDib(x, y, src, dib, op);
  }
  int masks = 0;
};

// Each test starts from the model's first figures.
class Painters : public testing::Test {
 protected:
  // Both SetUp and TearDown reset the model. A Record such as the one in the busy-image test would
  // otherwise slow the model for every later estimate, and so change the complete, clear and busy
  // answers.
  void SetUp() override { ThePaintSpeedModel().Reset(); }
  void TearDown() override { ThePaintSpeedModel().Reset(); }
  const cOptions options_;
};

TEST_F(Painters, ClearPainterFillsTheBackground) {
  cWindow w(8, 6);
  cClearPainter painter;
  // Needs no geometry and no request: the painter is complete right after Init, and its single
  // Paint fills all 8 x 6 pixels.
  painter.Init(w.context, cPaintGeometry{}, cPaintRequest{}, options_);
  EXPECT_TRUE(painter.IsComplete());
  painter.Paint();
  EXPECT_EQ(painttest::SurfaceGrid(w.surface, cRect{0, 0, 8, 6}),
            cGrid(6, std::vector<uint32_t>(8, kBack)));
}

TEST_F(Painters, DirectPainterDrawsTheBitmapWithTheBorderErased) {
  cWindow w(7, 5);
  cDibDirectPainter painter;
  // Places the 3 x 2 picture inside the 7 x 5 window, so corners (0,0) and (6,4) lie outside the
  // display rectangle and must come out as background.
  const cPaintGeometry g = painttest::Unzoomed(3, 2, 2, 1);
  painter.Init(w.context, g, Request(painttest::Dib24(painttest::kColours3x2), 1), options_);
  painter.Paint();
  EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect), painttest::kColours3x2);
  EXPECT_EQ(w.surface.Pixel(0, 0), kBack);
  EXPECT_EQ(w.surface.Pixel(6, 4), kBack);

  // Without a bitmap the area is cleared.
  painter.Init(w.context, g, Request(nullptr, 1), options_);
  painter.Paint();
  // The painter is initialised a second time. Pixel (3,1) held a picture colour after the first
  // pass, so finding background there shows that the second pass drew.
  EXPECT_EQ(w.surface.Pixel(3, 1), kBack);
}

TEST_F(Painters, DirectPainterHandsOnThePaletteOfPaletteBitmaps) {
  cWindow w(7, 5);
  cDibDirectPainter painter;
  const cGrid indices = {{1, 2, 3}, {4, 5, 6}};
  painter.Init(w.context, painttest::Unzoomed(3, 2, 0, 0),
               Request(painttest::PaletteDib(indices, 8), 1), options_);
  painter.Paint();
  // A palette bitmap makes the surface receive its palette exactly once, and index 2 at (1,0) must
  // come out as that palette's colour 2.
  EXPECT_EQ(w.surface.PaletteCount(), 1);
  EXPECT_EQ(w.surface.Pixel(1, 0), painttest::PaletteColour(2));
}

// Every rotation of the picture at 1:1: rotation flags 12 paint like a half turn, and so on.
TEST_F(Painters, ConvertPainterPaintsEveryRotation) {
  const auto dib = painttest::Dib24(painttest::kColours3x2);
  // Flags 0 to 15 cover every combination of the four rotation bits. Each pass builds a fresh
  // window and painter, so no pass sees an earlier pass's pixels.
  for (int32_t flags = 0; flags < 16; ++flags) {
    SCOPED_TRACE(flags);
    const cGrid want = painttest::Rotated(painttest::kColours3x2, flags);
    // The target size is taken from the expected grid, because a quarter turn makes the 3 x 2
    // picture 2 x 3.
    const int tw = static_cast<int>(want[0].size()), th = static_cast<int>(want.size());
    cWindow w(6, 6);
    const cPaintGeometry g = painttest::Unzoomed(tw, th, 1, 2);
    cDibConvertPainter painter;
    painter.Init(w.context, g, Request(dib, 2, flags), options_);
    painter.Paint();
    EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect), want);
    // Turned without resampling: no copies for later.
    EXPECT_FALSE(painter.Request().rotDibOut);
    EXPECT_FALSE(painter.Request().paintDibOut);
  }
  // Both mirrors are the half turn.
  EXPECT_EQ(painttest::Rotated(painttest::kColours3x2, 12),
            painttest::Rotated(painttest::kColours3x2, 2));
}

TEST_F(Painters, ConvertPainterHandsOutCopiesOnlyWhenItResampled) {
  const auto dib = painttest::Dib24(painttest::kColours3x2);
  // Turned a quarter and zoomed twice: the turned copy is 2 x 3, the zoomed one 4 x 6.
  {
    cWindow w(8, 8);
    const cPaintGeometry g = painttest::Zoomed(2, 3, 2, 1, 1, ZOOM_TYPE_NONE);
    cDibConvertPainter painter;
    painter.Init(w.context, g, Request(dib, 2, 1), options_);
    painter.Paint();
    const cGrid turned = painttest::Rotated(painttest::kColours3x2, 1);
    EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect), painttest::Enlarged(turned, 2));
    const cPaintRequest& out = painter.Request();
    ASSERT_TRUE(out.rotDibOut);
    ASSERT_TRUE(out.paintDibOut);
    EXPECT_EQ(out.rotDibOut->Width(), 2);
    EXPECT_EQ(out.rotDibOut->Height(), 3);
    EXPECT_EQ(out.paintDibOut->Width(), 4);
    EXPECT_EQ(out.paintDibOut->Height(), 6);
    // The copies outlive the painter's chain and hold the picture.
    const uint8_t* top = out.rotDibOut->DisplayRow(0);
    // Rebuilds 0xRRGGBB from the three bytes of the copy's first row, lowest byte first. It must
    // equal the turned grid's top-left colour, which shows that the copy really holds the turned
    // picture.
    EXPECT_EQ(uint32_t{top[2]} << 16 | uint32_t{top[1]} << 8 | top[0], turned[0][0]);
  }
  // Zoomed without turning: only the resampled copy.
  {
    cWindow w(8, 8);
    const cPaintGeometry g = painttest::Zoomed(3, 2, 2, 0, 0, ZOOM_TYPE_NONE);
    cDibConvertPainter painter;
    painter.Init(w.context, g, Request(dib, 2), options_);
    painter.Paint();
    EXPECT_FALSE(painter.Request().rotDibOut);
    ASSERT_TRUE(painter.Request().paintDibOut);
    // 6 is the 3-pixel-wide picture zoomed by two.
    EXPECT_EQ(painter.Request().paintDibOut->Width(), 6);
  }
  // Neither turned nor zoomed: painted as it is, no copies.
  {
    cWindow w(8, 8);
    cDibConvertPainter painter;
    painter.Init(w.context, painttest::Unzoomed(3, 2, 0, 0), Request(dib, 2), options_);
    painter.Paint();
    // Without turn or zoom, the painted area is the source grid itself.
    EXPECT_EQ(painttest::SurfaceGrid(w.surface, cRect{0, 0, 3, 2}), painttest::kColours3x2);
    EXPECT_FALSE(painter.Request().paintDibOut);
  }
}

// Only the visible tiles are resampled: the source is clipped to SrcDibRect.
TEST_F(Painters, ConvertPainterResamplesOnlyTheTilesInView) {
  // Every cell has a different colour, so resampling the wrong cells would show in the comparison.
  const cGrid picture = {{0xF01000, 0x20E030, 0x4050D0, 0x900860},
                         {0x1070B0, 0xC8C828, 0x603010, 0x30A050},
                         {0x80F0A0, 0x502070, 0xE0B010, 0x107020}};
  cPaintGeometry g;
  g.tileMode = TILE_RESAMPLE;
  g.SrcPicRect = g.PicRect = cRect{0, 0, 4, 3};
  g.VirtPicRect = cRect{0, 0, 12, 9};
  // Columns 1 and 2 of rows 1 and 2 hold 0xC8C828, 0x603010, 0x502070 and 0xE0B010. finalZoom
  // takes 2 to 6 on each axis, so each cell fills 3 x 3 of the 6 x 6 display.
  g.SrcDibRect = cRect{1, 1, 3, 3};
  g.DisplayRect = cRect{0, 0, 6, 6};
  g.DibRect = cRect{0, 0, 6, 6};
  g.finalZoom = cZoomSizes{2, 6, 2, 6};
  g.zoomType = ZOOM_TYPE_NONE;
  cWindow w(6, 6);
  cDibConvertPainter painter;
  painter.Init(w.context, g, Request(painttest::Dib24(picture), 2), options_);
  painter.Paint();
  EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect),
            painttest::Enlarged(cGrid{{0xC8C828, 0x603010}, {0x502070, 0xE0B010}}, 3));
}

// A large geometry makes a long estimate with the model's first figures.
cPaintGeometry LongPaint() {
  // Trace: 8000 x 8000 is 64,000,000 pixels, shifted right by 10 gives 62500. Then t = 62500 * 30
  // / 1024 = 1831 and f = 7 + (800/16) * 9 / (8000/16) = 7 + 450/500 = 7. So E = 7 * 1831 / 16 =
  // 801.
  cPaintGeometry g;
  g.SrcPicRect = g.SrcDibRect = cRect{0, 0, 8000, 8000};          // 62500 kilopixels: t = 1831
  g.PicRect = g.VirtPicRect = g.DibRect = cRect{0, 0, 800, 800};  // f 7: E = 801
  g.DisplayRect = cRect{0, 0, 800, 800};
  g.finalZoom = cZoomSizes{8000, 800, 8000, 800};
  return g;
}

cPaintGeometry MiddlePaint() {
  cPaintGeometry g = LongPaint();
  // Trace: 5000 x 5000 shifted right by 10 gives 24414 kilopixels, and t = 24414 * 30 / 1024 =
  // 715. f = 7 + 450/312 = 8, so E = 8 * 715 / 16 = 357.
  g.SrcPicRect = g.SrcDibRect = cRect{0, 0, 5000, 5000};  // f 8, t 715: E = 357
  g.finalZoom = cZoomSizes{5000, 800, 5000, 800};
  return g;
}

TEST_F(Painters, ConvertPainterDecidesFromItsEstimate) {
  cOptions onlyComplete;
  onlyComplete.showOnlyWhenComplete = 1;
  // Read down the table: with a new layout, 801 ms shows the busy image and 357 ms does not.
  // Without a layout it is never shown. PAINT_NEW_PICTURE alone leaves the painter incomplete and
  // clearing first. Adding PAINT_NEW_LAYOUT makes it complete again, and busy when the paint is
  // long, turned, or set to show only when complete.
  struct {
    const char* what;
    cPaintGeometry g;
    int32_t rotation, flags;
    const cOptions* options;
    bool complete, clearFirst, busy;
  } cases[] = {
      {"layout, long", LongPaint(), 0, PAINT_NEW_LAYOUT, &options_, true, false, true},
      {"layout, middle", MiddlePaint(), 0, PAINT_NEW_LAYOUT, &options_, true, false, false},
      {"no layout, long", LongPaint(), 0, 0, &options_, true, false, false},
      {"first paint", LongPaint(), 0, PAINT_FIRST | PAINT_NEW_LAYOUT, &options_, true, true, true},
      {"new picture, long", LongPaint(), 0, PAINT_NEW_PICTURE, &options_, false, true, false},
      {"new picture, middle", MiddlePaint(), 0, PAINT_NEW_PICTURE, &options_, false, true, false},
      {"new picture, short", painttest::Zoomed(3, 2, 2, 0, 0, ZOOM_TYPE_NONE), 0,
       PAINT_NEW_PICTURE | PAINT_NEW_LAYOUT, &options_, true, false, false},
      {"new picture, turned", LongPaint(), 1, PAINT_NEW_PICTURE | PAINT_NEW_LAYOUT, &options_, true,
       false, true},
      {"new picture, only complete", LongPaint(), 0, PAINT_NEW_PICTURE | PAINT_NEW_LAYOUT,
       &onlyComplete, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cWindow w(4, 4);
    cDibConvertPainter painter;
    // The checks run on Init alone, before any Paint, so a null bitmap is enough.
    painter.Init(w.context, c.g, Request(nullptr, 2, c.rotation, c.flags), *c.options);
    EXPECT_EQ(painter.IsComplete(), c.complete);
    EXPECT_EQ(painter.ClearsFirst(), c.clearFirst);
    EXPECT_EQ(painter.ShowsBusy(), c.busy);
  }
  cDibConvertPainter painter;
  cWindow w(4, 4);
  painter.Init(w.context, LongPaint(), Request(nullptr, 2), options_);
  // The same trace as LongPaint: 7 * 1831 / 16 = 801 ms.
  EXPECT_EQ(painter.EstimateMs(), 7u * (62500 * 30 / 1024) / 16);
}

TEST_F(Painters, ConvertPainterShowsTheBusyImageBeforeALongPaint) {
  // Teach the model a very slow machine, so that even a small picture takes long.
  cPaintGeometry slow;
  slow.SrcPicRect = slow.SrcDibRect = cRect{0, 0, 4096, 4096};
  slow.PicRect = cRect{0, 0, 1024, 1024};
  // 4096 x 4096 reduced to 1024 wide is 16384 kilopixels at cost factor 9. At 10,000,000 ms this
  // teaches a speed slow enough that even a 32 x 32 picture is estimated at over 500 ms.
  ThePaintSpeedModel().Record(slow, 0, PAINT_KIND_CONVERT, 10000000);

  const cBusyImage busy = MakeBusyImage();
  const cGrid picture(32, std::vector<uint32_t>(32, 0xF01000));
  const cPaintGeometry g = painttest::Unzoomed(32, 32, 0, 0);
  for (bool layout : {true, false}) {
    SCOPED_TRACE(layout);
    cRecordingSurface surface(100, 100);
    cScreenPaintContext context;
    context.Attach(&surface);
    context.SetBusyImage(busy.image, busy.mask);
    cDibConvertPainter painter;
    // PAINT_FIRST is set in both passes and only the layout flag differs. So ShowsBusy, and the
    // single mask draw, follow the layout flag.
    const int32_t flags = PAINT_FIRST | (layout ? PAINT_NEW_LAYOUT : 0);
    painter.Init(context, g, Request(painttest::Dib24(picture), 2, 2, flags), options_);
    EXPECT_GT(painter.EstimateMs(), 500u);
    EXPECT_EQ(painter.ShowsBusy(), layout);
    painter.Paint();
    // The hourglass was drawn through its mask before the picture came.
    EXPECT_EQ(surface.masks, layout ? 1 : 0);
    // (10,10) lies inside the 32 x 32 picture: the picture is still painted after the busy image.
    EXPECT_EQ(surface.Pixel(10, 10), 0xF01000u);
  }
}

}  // namespace

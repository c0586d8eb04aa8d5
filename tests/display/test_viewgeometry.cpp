/*
 * Drives cViewGeometry the way a view controller does. The steps are: set metrics and window, set
 * the picture, build a zoom request from the settings and optionally adjust it to a saved view,
 * apply it, decide the tile mode, position, fit the scroll bars and lay out. The tests then check
 * the derived rectangles, the zoom steps and their limits, and points kept under an anchor. They
 * also cover turns and mirrors through RotateView, scrolling beyond 15-bit ranges, clearance from
 * the title bands, tiled painting, the section carried to the next picture, menu availability and
 * reset. The options live in two cOptions objects that the tests change between steps; the
 * geometry sees those changes when it next builds a request.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "display/viewgeometry.h"
#include "display/viewrotation.h"
#include "shell/options.h"

namespace {

// Thickness of both scroll bars. Windows made kBar larger than the client leave exactly 1000 x 800
// once both bars are shown, as asserted at the start of ScrolledPictureTest.
constexpr int32_t kBar = 16;

// A geometry driven the way the view controller drives it, in a window whose scroll bars take
// kBar pixels each.
class ViewGeometryTest : public ::testing::Test {
 protected:
  // Defaults: natural size, step set 1, no width distortion, title bands not kept clear, section
  // not kept, and a 1920 x 1080 screen. With smoothingMethod -2 a reduction is resampled
  // bilinearly; TiledPictureTest turns this off with -1.
  ViewGeometryTest() : g(picture, global) {
    picture.autoZoomMode = 0;
    picture.zoomStepSet = 1;
    picture.smoothingMethod = -2;
    picture.smoothingMask = 7;
    picture.widthDistortOn = 0;
    picture.titleAlwaysVisible = 0;
    global.keepSection = 0;
    g.SetMetrics(cScreenMetrics{1920, 1080, kBar, kBar});
  }

  // The window with room for both bars; none shown yet.
  void SetWindow(int32_t w, int32_t h, int32_t top = 0, int32_t bottom = 0) {
    // The window and band sizes are kept so that FitBars can pass them again after it shrinks the
    // client.
    window_ = cRect{0, 0, w, h};
    top_ = top;
    bottom_ = bottom;
    // The client and the window start out equal: no bar has been subtracted yet.
    g.SetWindow(window_, window_, top, bottom);
  }

  // Shows the bars the picture needs and takes them off the client area.
  void FitBars() {
    // The bars the picture needs at the current client size. The client loses their thickness,
    // while the full window and the bands are passed unchanged. Show and Relayout call this after
    // the zoom and tile mode are set and before Position and Layout.
    const cScrollBarsShown bars = g.NeededScrollBars();
    cRect client = window_;
    if (bars.vertical) client.right -= g.Metrics().vScrollWidth;
    if (bars.horizontal) client.bottom -= g.Metrics().hScrollHeight;
    g.SetWindow(client, window_, top_, bottom_);
  }

  // A new picture, zoomed as the settings say or keeping the section of saved.
  void Show(int32_t w, int32_t h, const cSavedView* saved = nullptr) {
    // The third argument comes back as the request's swapped flag (see TheRequestOfTheSettings).
    g.SetPicture(w, h, false);
    cViewZoomRequest r = g.RequestFromSettings();
    // KeepSection may turn the settings' request into a ratio matching the saved view. An invalid
    // saved view leaves the request as it is (checked at the end of TheKeptSectionRequest).
    if (saved) g.KeepSection(*saved, r);
    g.ApplyRequest(r);
    g.DecideTileMode();
    // A valid saved view also restores the position rectangle; otherwise the default position is
    // used.
    if (saved && saved->valid) {
      g.SetPosition(saved->PosRect);
    } else {
      g.DefaultPosition();
    }
    g.RememberPosition();
    FitBars();
    g.Position();
    g.Layout();
  }

  // After a zoom, turn or size change.
  void Relayout() {
    // The same tail as Show, without a new request. The wheel tests show that Position here keeps
    // an anchored picture point in place, or the client centre when there is no anchor.
    g.RememberPosition();
    g.DecideTileMode();
    FitBars();
    g.Position();
    g.Layout();
  }

  // The picture pixel shown at client point x, y, in pixels of the unzoomed picture. Positions
  // are truncated, so a kept point may move by up to one pixel.
  double PictureX(int32_t x) const {
    // Maps a client x to an unzoomed picture x through PosRect and the zoom ratio. With
    // PosRect.left -527 at 2827 / 2000, client 250 gives 777 * 2000 / 2827 ≈ 549.7.
    return double(x - g.PosRect.left) * g.zoom.srcW / g.zoom.dstW;
  }
  double PictureY(int32_t y) const { return double(y - g.PosRect.top) * g.zoom.srcH / g.zoom.dstH; }

  cViewZoomRequest RatioRequest(int32_t num, int32_t den) const {
    // Starts from the settings' request so that the sizes and the swap are filled in, then forces
    // the plain ratio num:den.
    cViewZoomRequest r = g.RequestFromSettings();
    r.mode = VIEW_ZOOM_RATIO;
    r.num = num;
    r.den = den;
    return r;
  }

  // Options of the picture. The geometry reads them when it builds a request, so tests change them
  // between steps.
  cOptions picture;
  // Global options; only keepSection is used here.
  cOptions global;
  // Declared after picture and global, so both exist when g is constructed from them.
  cViewGeometry g;
  cRect window_;
  int32_t top_ = 0;
  int32_t bottom_ = 0;
};

// 4000 x 3000 fitted into 1000 x 800 is 25 %, giving 1000 x 750, centred at (800 - 750) / 2 = 25.
// The whole picture is visible, so no bars and no tiling are needed, and the reduction is
// resampled.
TEST_F(ViewGeometryTest, ALargePictureFitsTheWindowCentred) {
  picture.autoZoomMode = -1;
  SetWindow(1000, 800);
  Show(4000, 3000);
  EXPECT_EQ(g.ZoomPercent(), 25);
  EXPECT_EQ(g.finalZoom, (cZoomSizes{4000, 1000, 3000, 750}));
  EXPECT_EQ(g.ClientRect, (cRect{0, 0, 1000, 800}));
  EXPECT_EQ(g.PosRect, (cRect{0, 25, 1000, 775}));
  EXPECT_EQ(g.DisplayRect, (cRect{0, 25, 1000, 775}));
  EXPECT_EQ(g.VirtDibRect, (cRect{0, 0, 1000, 750}));
  EXPECT_EQ(g.DibRect, (cRect{0, 0, 1000, 750}));
  EXPECT_EQ(g.SrcDibRect, (cRect{0, 0, 4000, 3000}));
  EXPECT_EQ(g.tileMode, TILE_NONE);
  EXPECT_TRUE(g.NeedsResample());
  EXPECT_EQ(g.zoomType, ZOOM_TYPE_BILINEAR);
}

// A settings combination and the zoom request it is expected to produce.
struct cSettingsCase {
  const char* name;
  int32_t autoZoomMode, zoomFactorPercent, distortOn, distortPercent;
  int32_t mode, num, aspectNum, aspectDen;
};

// autoZoomMode -1..-4 select fit, fit if larger, half area and fixed; 0 and unknown values mean
// natural size. The factor stays within 1..1638400 over a denominator of 100. Width distortion
// yields aspect 150:100 only when it is switched on and is neither 100 nor negative.
TEST_F(ViewGeometryTest, TheRequestOfTheSettings) {
  const cSettingsCase cases[] = {
      {"window", -1, 100, 0, 100, VIEW_ZOOM_FIT, 100, 1, 1},
      {"window if too large", -2, 100, 0, 100, VIEW_ZOOM_FIT_IF_LARGER, 100, 1, 1},
      {"half area", -3, 100, 0, 100, VIEW_ZOOM_HALF_AREA, 100, 1, 1},
      {"fixed", -4, 250, 0, 100, VIEW_ZOOM_FIXED, 250, 1, 1},
      {"natural", 0, 100, 0, 100, VIEW_ZOOM_ORIGINAL, 100, 1, 1},
      {"unknown", 5, 100, 0, 100, VIEW_ZOOM_ORIGINAL, 100, 1, 1},
      {"factor 0", -4, 0, 0, 100, VIEW_ZOOM_FIXED, 1, 1, 1},
      {"factor too large", -4, 2000000, 0, 100, VIEW_ZOOM_FIXED, 1638400, 1, 1},
      {"distorted", 0, 100, 1, 150, VIEW_ZOOM_ORIGINAL, 100, 150, 100},
      {"distortion off", 0, 100, 0, 150, VIEW_ZOOM_ORIGINAL, 100, 1, 1},
      {"distortion of 100 %", 0, 100, 1, 100, VIEW_ZOOM_ORIGINAL, 100, 1, 1},
      {"negative distortion", 0, 100, 1, -5, VIEW_ZOOM_ORIGINAL, 100, 1, 1},
  };
  SetWindow(1000, 800);
  g.SetPicture(640, 480, true);
  for (const cSettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    picture.autoZoomMode = c.autoZoomMode;
    picture.zoomFactorPercent = c.zoomFactorPercent;
    picture.widthDistortOn = c.distortOn;
    picture.widthDistortPercent = c.distortPercent;
    const cViewZoomRequest r = g.RequestFromSettings();
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.num, c.num);
    EXPECT_EQ(r.den, 100);
    EXPECT_EQ(r.aspectNum, c.aspectNum);
    EXPECT_EQ(r.aspectDen, c.aspectDen);
    EXPECT_TRUE(r.swapped);
    EXPECT_FALSE(r.anchor.IsSet());
  }
}

// DimBoundWin loses both bands (800 - 20 - 30 = 750), but the request bounds use it only while
// titleAlwaysVisible is set; fullH keeps the whole height. FillRequestSizes refreshes the sizes
// from the changed option.
TEST_F(ViewGeometryTest, TheBoundSizeLeavesTheTitleBandsFreeOnlyWhenTheyStayVisible) {
  SetWindow(1000, 800, 20, 30);
  g.SetPicture(640, 480, false);
  EXPECT_EQ(g.DimWin, (cDim{1000, 800}));
  EXPECT_EQ(g.DimBoundWin, (cDim{1000, 750}));
  cViewZoomRequest r = g.RequestFromSettings();
  EXPECT_EQ(r.srcW, 640);
  EXPECT_EQ(r.srcH, 480);
  EXPECT_EQ(r.boundH, 800);
  EXPECT_EQ(r.fullH, 800);
  picture.titleAlwaysVisible = 1;
  g.FillRequestSizes(r);
  EXPECT_EQ(r.boundW, 1000);
  EXPECT_EQ(r.boundH, 750);
  EXPECT_EQ(r.fullH, 800);
}

// Window sizes and picture sides below 1 become 1, and a negative band becomes 0. Bands taller
// than the window leave a bound height of 1.
TEST_F(ViewGeometryTest, SizesBelowOneAreRaised) {
  g.SetWindow(cRect{0, 0, 0, -5}, cRect{}, -3, 0);
  EXPECT_EQ(g.DimWin, (cDim{1, 1}));
  EXPECT_EQ(g.DimBoundWin, (cDim{1, 1}));
  EXPECT_EQ(g.topBand, 0);
  g.SetWindow(cRect{0, 0, 1000, 40}, cRect{0, 0, 1000, 40}, 20, 30);
  EXPECT_EQ(g.DimBoundWin, (cDim{1000, 1}));
  g.SetPicture(0, -3, false);
  EXPECT_EQ(g.DimBasePic, (cDim{1, 1}));
  EXPECT_EQ(g.SrcPicRect, (cRect{0, 0, 1, 1}));
  g.SetWindow(cRect{}, cRect{}, 0, 0);
  g.DefaultPosition();
  EXPECT_EQ(g.PosRect, (cRect{0, 0, 2, 2}));
}

// Step set 2 counts 1200 units as 100 %. Each step is about 1.26 times the last (1512 / 1200, 1904
// / 1512, ...), so three steps double the size. Each step becomes a ratio request of units / 1200.
TEST_F(ViewGeometryTest, MediumStepsInFromOriginalSize) {
  picture.zoomStepSet = 2;
  SetWindow(1000, 800);
  Show(400, 300);
  const int32_t units[] = {1512, 1904, 2400, 3024};
  const int32_t percents[] = {126, 159, 200, 252};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{}));
    EXPECT_EQ(g.zoom.Units(), units[i]);
    EXPECT_EQ(g.ZoomPercent(), percents[i]);
    EXPECT_EQ(g.request.mode, VIEW_ZOOM_RATIO);
    EXPECT_EQ(g.request.num, units[i]);
    EXPECT_EQ(g.request.den, 1200);
  }
}

// The coarse step out goes from 1200 to 849 units, about 1 / 1.41, and 4000 * 849 / 1200 = 2830.
// Two steps halve the size.
TEST_F(ViewGeometryTest, CoarseStepsOutFromOriginalSize) {
  SetWindow(1000, 800);
  Show(4000, 3000);
  ASSERT_TRUE(g.Zoom(ZOOM_OP_OUT, cAnchor{}));
  EXPECT_EQ(g.zoom.Units(), 849);  // 70.8 %
  EXPECT_EQ(g.zoom.dstW, 2830);
  ASSERT_TRUE(g.Zoom(ZOOM_OP_OUT, cAnchor{}));
  EXPECT_EQ(g.ZoomPercent(), 50);
  // Back in: 100 % is the size of the settings, so the step ends there with its request.
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{}));
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{}));
  EXPECT_EQ(g.request.mode, VIEW_ZOOM_ORIGINAL);
  EXPECT_EQ(g.ZoomPercent(), 100);
}

// At 1600 % the step in is refused and leaves the zoom and request alone; the anchor it was given
// is not stored.
TEST_F(ViewGeometryTest, NothingBeyond1600Percent) {
  picture.autoZoomMode = -4;
  picture.zoomFactorPercent = 1600;
  SetWindow(1000, 800);
  Show(10, 10);
  const cZoomState before = g.zoom;
  EXPECT_FALSE(g.Zoom(ZOOM_OP_IN, cAnchor{500, 400}));
  EXPECT_EQ(g.zoom, before);
  EXPECT_EQ(g.request.mode, VIEW_ZOOM_FIXED);
  EXPECT_FALSE(g.anchor.IsSet());
}

TEST_F(ViewGeometryTest, AStepStopsAtTheWindowFitAndKeepsItsRequest) {
  // 800 x 600 shows at 100 %; fitting the window is 125 %, between 100 % and the step of 126 %.
  picture.autoZoomMode = -2;
  picture.zoomStepSet = 2;
  SetWindow(1000, 800);
  Show(800, 600);
  EXPECT_EQ(g.ZoomPercent(), 100);
  // The step takes the settings' FIT request instead of a ratio, so the zoom follows later window
  // changes.
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{}));
  EXPECT_EQ(g.request.mode, VIEW_ZOOM_FIT);
  EXPECT_EQ(g.zoom.dstW, 1000);
  EXPECT_EQ(g.zoom.dstH, 750);
  // The window grows: the picture is fitted again.
  SetWindow(1200, 900);
  // RefreshZoom re-evaluates the kept FIT request: 800 x 600 fills 1200 x 900 exactly.
  g.RefreshZoom();
  EXPECT_EQ(g.zoom.dstW, 1200);
  EXPECT_EQ(g.zoom.dstH, 900);
}

// With coarse steps the fit at 125 % is passed over: 100 % goes straight to 1696 / 1200, about 141
// %.
TEST_F(ViewGeometryTest, CoarseStepsDoNotStopAtTheWindowFit) {
  picture.autoZoomMode = -2;
  SetWindow(1000, 800);
  Show(800, 600);
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{}));
  EXPECT_EQ(g.request.mode, VIEW_ZOOM_RATIO);
  EXPECT_EQ(g.zoom.Units(), 1696);
}

TEST_F(ViewGeometryTest, AtTheLimitAStepStillReachesTheAutomaticSize) {
  // The settings fit 10 x 8 into the window at 10000 %.
  picture.autoZoomMode = -1;
  SetWindow(1000, 800);
  Show(10, 8);
  // Forces 1600 %, 160 x 128. The next step would pass the limit but still reaches the settings'
  // fit of 1000 x 800, after which nothing further is allowed.
  g.ApplyRequest(RatioRequest(16, 1));
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{}));
  EXPECT_EQ(g.request.mode, VIEW_ZOOM_FIT);
  EXPECT_EQ(g.zoom.dstW, 1000);
  EXPECT_FALSE(g.Zoom(ZOOM_OP_IN, cAnchor{}));
}

// Fitting 960 x 600 into 1000 x 800 would be 1000 / 960 ≈ 104 %. Normally that gives 100 %; with
// keepSection set, the fit is exact.
TEST_F(ViewGeometryTest, AFitOf104PercentSnapsTo100UnlessTheSectionIsKept) {
  picture.autoZoomMode = -1;
  SetWindow(1000, 800);
  Show(960, 600);
  EXPECT_EQ(g.zoom.dstW, 960);
  EXPECT_EQ(g.ZoomPercent(), 100);
  global.keepSection = 1;
  g.RefreshZoom();
  EXPECT_EQ(g.zoom.dstW, 1000);
  EXPECT_EQ(g.ZoomPercent(), 104);
}

// ORIGINAL, AUTO (here the settings' fit) and WINDOW each set their own request.
TEST_F(ViewGeometryTest, ZoomCommandsTakeTheirRequests) {
  picture.autoZoomMode = -1;
  SetWindow(1000, 800);
  Show(4000, 3000);
  ASSERT_TRUE(g.Zoom(ZOOM_OP_ORIGINAL, cAnchor{}));
  EXPECT_EQ(g.request.mode, VIEW_ZOOM_ORIGINAL);
  EXPECT_EQ(g.zoom.dstW, 4000);
  ASSERT_TRUE(g.Zoom(ZOOM_OP_AUTO, cAnchor{}));
  EXPECT_EQ(g.zoom.dstW, 1000);
  picture.autoZoomMode = 0;
  ASSERT_TRUE(g.Zoom(ZOOM_OP_WINDOW, cAnchor{}));
  EXPECT_EQ(g.request.mode, VIEW_ZOOM_FIT);
  EXPECT_EQ(g.zoom.dstW, 1000);

  // A step out stores the anchor it was given; the following ORIGINAL with no anchor clears it.
  ASSERT_TRUE(g.Zoom(ZOOM_OP_OUT, cAnchor{10, 20}));
  EXPECT_EQ(g.anchor, (cAnchor{10, 20}));
  ASSERT_TRUE(g.Zoom(ZOOM_OP_ORIGINAL, cAnchor{}));
  EXPECT_FALSE(g.anchor.IsSet());

  const cZoomState before = g.zoom;
  // 7 is no zoom operation: it is refused and the zoom is unchanged.
  EXPECT_FALSE(g.Zoom(7, cAnchor{}));
  EXPECT_EQ(g.zoom, before);
}

// A width distortion of 150 % shows 400 x 300 as 600 x 300. After the quarter turn (300 x 400,
// swapped) the stretch applies to the height, 300 x 600.
TEST_F(ViewGeometryTest, TheDistortionFollowsTheTurn) {
  picture.widthDistortOn = 1;
  picture.widthDistortPercent = 150;
  SetWindow(1000, 800);
  Show(400, 300);
  EXPECT_EQ(g.zoom.dstW, 600);
  EXPECT_EQ(g.zoom.dstH, 300);
  g.SetPicture(300, 400, true);
  g.RefreshZoom();
  EXPECT_EQ(g.zoom.dstW, 300);
  EXPECT_EQ(g.zoom.dstH, 600);
}

// 2000 x 1500 at 100 % in a 1000 x 800 client, scrolled so that the client centre (500, 400)
// shows the picture point (800, 600).
class ScrolledPictureTest : public ViewGeometryTest {
 protected:
  // The 2000 x 1500 picture at 100 % needs both bars, leaving a 1000 x 800 client. ScrollTo puts
  // the visible origin at (300, 200), so PosRect moves by the negative.
  void SetUp() override {
    SetWindow(1000 + kBar, 800 + kBar);
    Show(2000, 1500);
    ASSERT_EQ(g.ClientRect, (cRect{0, 0, 1000, 800}));
    g.ScrollTo(300, 200);
    ASSERT_EQ(g.PosRect, (cRect{-300, -200, 1700, 1300}));
  }
};

TEST_F(ScrolledPictureTest, WheelZoomKeepsThePointUnderTheMouse) {
  // Coarse step: 1696 / 1200 makes 2827 x 2120. The mouse at (250, 400) is over (550, 600).
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{250, 400}));
  // Only after Relayout does PosRect reflect the anchor kept by the zoom.
  Relayout();
  EXPECT_EQ(g.tileMode, TILE_NONE);
  // 250 - 550 * 2827 / 2000 = 250 - 777; 400 - 600 * 2120 / 1500 = 400 - 848.
  EXPECT_EQ(g.PosRect, (cRect{-527, -448, 2300, 1672}));
  EXPECT_NEAR(PictureX(250), 550, 1.0);
  EXPECT_NEAR(PictureY(400), 600, 1.0);

  // Stepping back restores 2000 wide, and the point under the mouse is kept within the one pixel
  // lost to truncation.
  ASSERT_TRUE(g.Zoom(ZOOM_OP_OUT, cAnchor{250, 400}));
  Relayout();
  EXPECT_EQ(g.zoom.dstW, 2000);
  EXPECT_NEAR(PictureX(250), 550, 1.0);
  EXPECT_NEAR(PictureY(400), 600, 1.0);
}

// x 1005 lies on the vertical bar, right of the 1000-wide client. The right edge stays at 1700,
// while the vertical placement follows y 400 as in the wheel test (-448).
TEST_F(ScrolledPictureTest, AWheelOnTheScrollBarKeepsTheFarEdge) {
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{1005, 400}));
  Relayout();
  EXPECT_EQ(g.PosRect.right, 1700);
  EXPECT_EQ(g.PosRect.top, -448);
}

TEST_F(ScrolledPictureTest, WithoutAnchorTheClientCentreStays) {
  // An anchor outside the window counts as none.
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{2000, 400}));
  Relayout();
  // 500 - 800 * 2827 / 2000 = 500 - 1130; 400 - 848.
  EXPECT_EQ(g.PosRect, (cRect{-630, -448, 2197, 1672}));
  EXPECT_NEAR(PictureX(500), 800, 1.0);
  EXPECT_NEAR(PictureY(400), 600, 1.0);
}

// No bars are needed, so the picture is centred in the whole 1016 x 816 window: (216 / 2, 216 /
// 2).
TEST_F(ViewGeometryTest, AWheelBesideTheSmallerPictureAlignsTheNearEdge) {
  SetWindow(1000 + kBar, 800 + kBar);
  Show(800, 600);
  ASSERT_EQ(g.PosRect, (cRect{108, 108, 908, 708}));
  // 1131 x 848 needs both bars. Left of the picture: left edge at 0. Down: 400 - 292 * 848 / 600.
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{50, 400}));
  Relayout();
  EXPECT_EQ(g.PosRect, (cRect{0, -12, 1131, 836}));

  // Right of it: 990 - 882 * 1131 / 800 would leave a gap at the right; the right edge aligns.
  Show(800, 600);
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{990, 400}));
  Relayout();
  EXPECT_EQ(g.PosRect, (cRect{-131, -12, 1000, 836}));
}

TEST_F(ViewGeometryTest, APictureGrownBeyondTheClientShowsItsMiddle) {
  SetWindow(1000 + kBar, 800 + kBar);
  Show(800, 600);
  ASSERT_TRUE(g.Zoom(ZOOM_OP_IN, cAnchor{}));
  Relayout();
  // -(1131 - 1000) / 2, -(848 - 800) / 2.
  EXPECT_EQ(g.PosRect, (cRect{-65, -24, 1066, 824}));
}

// A position far off is pulled back so no gap is left: left to 0, bottom to the client's 800, so
// top = 800 - 1500. VirtDibRect is the visible part in zoomed picture coordinates, x 0..1000 and y
// 700..1500.
TEST_F(ViewGeometryTest, LayoutLeavesNoGapBesideALargePicture) {
  SetWindow(1000 + kBar, 800 + kBar);
  Show(2000, 1500);
  g.SetPosition(cRect{50, -2000, 2050, -500});
  g.Layout();
  EXPECT_EQ(g.PosRect, (cRect{0, -700, 2000, 800}));
  EXPECT_EQ(g.VirtDibRect, (cRect{0, 700, 1000, 1500}));
  EXPECT_EQ(g.DibRect, g.VirtDibRect);
}

// A turn command, whether it exchanges the sides, and where (800, 600) must land.
struct cTurnCase {
  int32_t command;
  bool swapped;
  int32_t x, y;  // the picture point at the client centre afterwards
};

// Each case restarts from the same scrolled position with rotation 0. After the turn, the client
// centre (500, 400) must show the old centre point wherever the turn takes it; a right turn, for
// example, maps (x, y) to (1500 - y, x).
TEST_F(ScrolledPictureTest, TurningKeepsTheCentredDetailCentred) {
  // (800, 600) of the 2000 x 1500 picture, wherever the turn takes it.
  const cTurnCase cases[] = {
      {CMD_ROTATE_RIGHT, true, 1500 - 600, 800},
      {CMD_ROTATE_LEFT, true, 600, 2000 - 800},
      {CMD_ROTATE_HALF, false, 2000 - 800, 1500 - 600},
      {CMD_MIRROR_HORIZONTAL, false, 2000 - 800, 600},
      {CMD_MIRROR_VERTICAL, false, 800, 1500 - 600},
  };
  const cRect start = g.PosRect;
  for (const cTurnCase& c : cases) {
    SCOPED_TRACE(c.command);
    g.SetPosition(start);
    g.SetPicture(2000, 1500, false);
    const int32_t rotation = RotateView(c.command, 0, g);
    // An odd number of quarter turns exchanges width and height.
    ASSERT_EQ((rotation & ROTATE_TURNS) % 2 == 1, c.swapped);
    g.SetPicture(c.swapped ? 1500 : 2000, c.swapped ? 2000 : 1500, c.swapped);
    g.RefreshZoom();
    Relayout();
    EXPECT_EQ(500 - g.PosRect.left, c.x);
    EXPECT_EQ(400 - g.PosRect.top, c.y);
  }
}

// A rotation value before and after one command.
struct cFlagsCase {
  int32_t command;
  int32_t before;
  int32_t after;
};

// The quarter turns count modulo 4 (right adds 1, left 3, half 2), and the two mirrors are 4 and
// 8. A quarter turn exchanges the mirrors: mirror 4 turned right gives 1 | 8 = 9.
// ORIGINAL_ORIENTATION clears everything, and an unknown command returns the value unchanged.
TEST_F(ViewGeometryTest, TurnCommandsChangeTheRotationFlags) {
  const cFlagsCase cases[] = {
      {CMD_ROTATE_RIGHT, 0, 1},
      {CMD_ROTATE_RIGHT, 3, 0},
      {CMD_ROTATE_LEFT, 0, 3},
      {CMD_ROTATE_HALF, 1, 3},
      {CMD_ROTATE_HALF, 4, 6},
      {CMD_MIRROR_HORIZONTAL, 0, 4},
      {CMD_MIRROR_HORIZONTAL, 4, 0},
      {CMD_MIRROR_VERTICAL, 1, 9},
      {CMD_ROTATE_RIGHT, 4, 9},  // the mirrors exchange with a quarter turn
      {CMD_ROTATE_LEFT, 8, 7},
      {CMD_ORIGINAL_ORIENTATION, 13, 0},
      {1000, 5, 5},
  };
  SetWindow(1000, 800);
  Show(2000, 1500);
  for (const cFlagsCase& c : cases) {
    EXPECT_EQ(RotateView(c.command, c.before, g), c.after) << c.command << " " << c.before;
  }
}

// A half turn moves the centre point (800, 600) to (1200, 900), so left = 500 - 1200 and top = 400
// - 900. Two left turns must give the same rectangle.
TEST_F(ScrolledPictureTest, AHalfTurnIsTwoQuarterTurns) {
  const cRect start = g.PosRect;
  g.RotatePosition(VIEW_TURN_HALF);
  const cRect half = g.PosRect;
  EXPECT_EQ(half, (cRect{-700, -500, 1300, 1000}));
  g.SetPosition(start);
  g.RotatePosition(VIEW_TURN_LEFT);
  g.RotatePosition(VIEW_TURN_LEFT);
  EXPECT_EQ(g.PosRect, half);
}

// Three changes, then ORIGINAL_ORIENTATION returns 0 and restores PosRect exactly.
TEST_F(ScrolledPictureTest, OriginalOrientationUndoesTurnsAndMirrors) {
  const cRect start = g.PosRect;
  int32_t rotation = RotateView(CMD_ROTATE_RIGHT, 0, g);
  rotation = RotateView(CMD_MIRROR_HORIZONTAL, rotation, g);
  rotation = RotateView(CMD_MIRROR_VERTICAL, rotation, g);
  ASSERT_NE(g.PosRect, start);
  EXPECT_EQ(RotateView(CMD_ORIGINAL_ORIENTATION, rotation, g), 0);
  EXPECT_EQ(g.PosRect, start);
}

// One Scroll call, its expected result, and the visible origin afterwards.
struct cScrollCase {
  const char* name;
  int32_t direction, type, position;
  cScrollResult result;
  int32_t x, y;  // the visible origin afterwards
};

// A 40000-wide picture has a horizontal shift of one. The cases run in order, each starting where
// the previous one ended. The result's shift is the old origin minus the new one: the thumb at
// 15000 means origin 30000, so 19500 - 30000 = -10500. Thumb values past the end stop at 40000 -
// 1000 = 39000, and the vertical origin stops at 1000 - 800 = 200. At either end a line step
// returns kNothing.
TEST_F(ViewGeometryTest, ScrollingAPictureWiderThan32767) {
  SetWindow(1000 + kBar, 800 + kBar);
  Show(40000, 1000);
  ASSERT_EQ(g.ClientRect, (cRect{0, 0, 1000, 800}));
  g.ScrollTo(19500, 100);
  EXPECT_EQ(g.ScrollBar(SCROLL_HORIZONTAL), (cScrollBarValues{true, 1, 20000, 500, 9750}));
  EXPECT_EQ(g.ScrollBar(SCROLL_VERTICAL), (cScrollBarValues{true, 0, 1000, 800, 100}));

  using enum eScrollRepaint;
  const cScrollCase cases[] = {
      {"thumb",
       SCROLL_HORIZONTAL,
       SCROLL_THUMB_TRACK,
       15000,
       {kScrollContents, -10500, 0},
       30000,
       100},
      {"thumb beyond the end",
       SCROLL_HORIZONTAL,
       SCROLL_THUMB_POSITION,
       20000,
       {kScrollContents, -9000, 0},
       39000,
       100},
      {"line at the end", SCROLL_HORIZONTAL, SCROLL_LINE_FORWARD, 0, {kNothing, 0, 0}, 39000, 100},
      {"line back", SCROLL_HORIZONTAL, SCROLL_LINE_BACK, 0, {kScrollContents, 16, 0}, 38984, 100},
      {"page back", SCROLL_HORIZONTAL, SCROLL_PAGE_BACK, 0, {kScrollContents, 938, 0}, 38046, 100},
      {"page down to the end",
       SCROLL_VERTICAL,
       SCROLL_PAGE_FORWARD,
       0,
       {kScrollContents, 0, -100},
       38046,
       200},
      {"to the start", SCROLL_VERTICAL, SCROLL_TO_START, 0, {kScrollContents, 38046, 200}, 0, 0},
      {"line up at the start", SCROLL_VERTICAL, SCROLL_LINE_BACK, 0, {kNothing, 0, 0}, 0, 0},
      {"to the end",
       SCROLL_HORIZONTAL,
       SCROLL_TO_END,
       0,
       {kScrollContents, -39000, -200},
       39000,
       200},
      {"unknown kind", SCROLL_HORIZONTAL, 9, 0, {kNothing, 0, 0}, 39000, 200},
  };
  for (const cScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(g.Scroll(c.direction, c.type, c.position), c.result);
    EXPECT_EQ(g.VirtDibRect.left, c.x);
    EXPECT_EQ(g.VirtDibRect.top, c.y);
    EXPECT_EQ(g.PosRect.left, -c.x);
  }
  // The final origin 39000, shifted by one, gives 19500.
  EXPECT_EQ(g.ScrollBar(SCROLL_HORIZONTAL).position, 19500);
}

// With no bars and a 10-pixel client, a line forward moves 10, no more than the client width.
TEST_F(ViewGeometryTest, ALineIsAtMostTheClientWidth) {
  g.SetMetrics(cScreenMetrics{1920, 1080, 0, 0});
  SetWindow(10, 10);
  Show(100, 100);
  g.ScrollTo(0, 0);
  EXPECT_EQ(g.Scroll(SCROLL_HORIZONTAL, SCROLL_LINE_FORWARD, 0),
            (cScrollResult{eScrollRepaint::kScrollContents, -10, 0}));
}

// The title bands of the window and the expected top of a picture with the given height.
struct cBandCase {
  const char* name;
  int32_t top, bottom, height;
  int32_t expectedTop;
};

// The picture is centred at (800 - height) / 2 unless it would reach under a band. At 745 high it
// would start at 27 and end at 772, past the bottom band's 770, so it moves up to 25. When it
// cannot clear both bands it stays centred.
TEST_F(ViewGeometryTest, APictureBetweenTheTitleBandsKeepsClearOfThem) {
  const cBandCase cases[] = {
      {"both bands", 20, 30, 745, 25},         // centred at 27 it would reach under the bottom one
      {"bottom band", 0, 40, 750, 10},         // ends just above it
      {"top band, clear", 40, 0, 700, 50},     // centred is clear
      {"top band", 40, 0, 750, 40},            // starts just below it
      {"too high for both", 20, 30, 780, 10},  // stays centred
      {"no bands", 0, 0, 750, 25},
  };
  for (const cBandCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetWindow(1000, 800, c.top, c.bottom);
    Show(500, c.height);
    EXPECT_EQ(g.PosRect.top, c.expectedTop);
    EXPECT_EQ(g.PosRect.Height(), c.height);
  }
}

// A fixed 300 % on a 1024 x 768 screen with bars, as the comment below derives.
class TiledPictureTest : public ViewGeometryTest {
 protected:
  // 1000 x 750 at 300 %: 3000 x 2250, more than four screens of 1024 x 768.
  void ShowTiled() {
    g.SetMetrics(cScreenMetrics{1024, 768, kBar, kBar});
    picture.autoZoomMode = -4;
    picture.zoomFactorPercent = 300;
    SetWindow(1000 + kBar, 800 + kBar);
    Show(1000, 750);
  }
};

TEST_F(TiledPictureTest, WithSmoothingTheVisibleBlocksAreResampled) {
  ShowTiled();
  EXPECT_EQ(g.tileMode, TILE_RESAMPLE);
  EXPECT_EQ(g.tileBlock, (cZoomSizes{42, 126, 42, 126}));
  EXPECT_EQ(g.VirtPicRect, (cRect{0, 0, 3000, 2250}));
  EXPECT_TRUE(g.NeedsResample());

  // A resampled tiling is repainted whole when scrolled; its contents are not shifted.
  EXPECT_EQ(g.ScrollTo(1000, 500), (cScrollResult{eScrollRepaint::kRepaintAll, 0, 0}));
  EXPECT_EQ(g.VirtDibRect, (cRect{1000, 500, 2000, 1300}));
  // Blocks 7..15 across and 3..10 down are visible, one more on each side for the filter.
  EXPECT_EQ(g.SrcDibRect, (cRect{252, 84, 714, 504}));
  // Blocks 6..16 across, margin included, give 6 * 126 - 1000 = -244 to 17 * 126 - 1000 = 1142.
  // Down, blocks 2..11 give 252 - 500 to 1512 - 500.
  EXPECT_EQ(g.DisplayRect, (cRect{-244, -248, 1142, 1012}));
  // The resampled area is those blocks only: 11 * 126 by 10 * 126. finalZoom maps their source,
  // 714 - 252 = 462, onto 1386.
  EXPECT_EQ(g.PicRect, (cRect{0, 0, 1386, 1260}));
  EXPECT_EQ(g.DibRect, (cRect{0, 0, 1386, 1260}));
  EXPECT_EQ(g.finalZoom, (cZoomSizes{462, 1386, 420, 1260}));

  // At the far corner the last, partial blocks end where the picture ends.
  g.Scroll(SCROLL_HORIZONTAL, SCROLL_TO_END, 0);
  EXPECT_EQ(g.SrcDibRect, (cRect{588, 420, 1000, 750}));
  EXPECT_EQ(g.DisplayRect, (cRect{-236, -190, 1000, 800}));
  EXPECT_EQ(g.finalZoom, (cZoomSizes{412, 1236, 330, 990}));
}

// Stretching takes the visible blocks without margin: 7..15 across is source 294..672 and display
// 882 - 1000 to 2016 - 1000. The source itself serves as the DIB, PicRect keeps the picture size,
// and a scroll shifts the contents.
TEST_F(TiledPictureTest, WithoutSmoothingTheVisibleBlocksAreStretched) {
  picture.smoothingMethod = -1;
  ShowTiled();
  EXPECT_EQ(g.tileMode, TILE_STRETCH);
  EXPECT_EQ(g.zoomType, ZOOM_TYPE_NONE);
  EXPECT_FALSE(g.NeedsResample());
  EXPECT_EQ(g.PicRect, (cRect{0, 0, 1000, 750}));

  const cScrollResult r = g.ScrollTo(1000, 500);
  EXPECT_EQ(r.repaint, eScrollRepaint::kScrollContents);
  EXPECT_EQ(g.SrcDibRect, (cRect{294, 126, 672, 462}));
  EXPECT_EQ(g.DibRect, g.SrcDibRect);
  EXPECT_EQ(g.DisplayRect, (cRect{-118, -122, 1016, 886}));
  // Exactly three times the source rectangle.
  EXPECT_EQ(g.DisplayRect.Width(), 3 * g.DibRect.Width());
  EXPECT_EQ(g.DisplayRect.Height(), 3 * g.DibRect.Height());
}

// 150 % gives 1500 x 1125, which is not tiled. The whole picture again serves as source and zoom,
// though it was scrolled while tiled.
TEST_F(TiledPictureTest, BackToAWholeResampleRestoresTheWholeZoom) {
  ShowTiled();
  g.ScrollTo(1000, 500);
  picture.zoomFactorPercent = 150;
  ASSERT_TRUE(g.Zoom(ZOOM_OP_AUTO, cAnchor{}));
  Relayout();
  EXPECT_EQ(g.tileMode, TILE_NONE);
  EXPECT_EQ(g.finalZoom, (cZoomSizes{1000, 1500, 750, 1125}));
  EXPECT_EQ(g.PicRect, (cRect{0, 0, 1500, 1125}));
  EXPECT_EQ(g.SrcDibRect, (cRect{0, 0, 1000, 750}));
  EXPECT_EQ(g.DibRect, g.VirtDibRect);
}

TEST_F(ViewGeometryTest, TheNextPictureKeepsTheShownSize) {
  g.SetMetrics(cScreenMetrics{1024, 768, kBar, kBar});
  picture.autoZoomMode = -4;
  picture.zoomFactorPercent = 50;
  SetWindow(1000, 800);
  Show(1000, 800);
  // SaveView records the request mode, the zoom sizes and the position: 50 % of 1000 x 800 is 500
  // x 400, centred at (250, 200).
  const cSavedView saved = g.SaveView();
  ASSERT_TRUE(saved.valid);
  EXPECT_EQ(saved.mode, VIEW_ZOOM_FIXED);
  EXPECT_EQ(saved.sizes, (cZoomSizes{1000, 500, 800, 400}));
  EXPECT_EQ(saved.PosRect, (cRect{250, 200, 750, 600}));

  // 500 + 400 shown before; 2000 + 1000 now: 900 / 3000.
  Show(2000, 1000, &saved);
  EXPECT_EQ(g.request.mode, VIEW_ZOOM_RATIO);
  EXPECT_EQ(g.request.num, 900);
  EXPECT_EQ(g.request.den, 3000);
  EXPECT_EQ(g.zoom.dstW, 600);
  EXPECT_EQ(g.zoom.dstH, 300);
}

// A saved view, the new picture's size, and the request KeepSection should make of it.
struct cKeepCase {
  const char* name;
  cSavedView saved;
  int32_t srcW, srcH;
  int32_t mode, num, den;
};

// A ratio request keeps the sum of the shown sides over the sum of the new ones, e.g. fixed 50 %:
// (500 + 400) / (1000 + 800) = 900 / 1800. The cap is the larger of 512 times and three screens'
// sides: 5376 / 3 for 2 + 1, but 512 for 12 + 6. A fit or window request survives while the new
// shape stays close enough, as 4030 x 3000 does and 4040 x 3000 does not; the latter gets (1000 +
// 750) / (4040 + 3000).
TEST_F(ViewGeometryTest, TheKeptSectionRequest) {
  g.SetMetrics(cScreenMetrics{1024, 768, kBar, kBar});  // three screens: 5376
  const cKeepCase cases[] = {
      // 14000 / 3 is far beyond 512 times; three screens are more than 512 * 3.
      {"three screens",
       {true, VIEW_ZOOM_RATIO, 1, 1, {}, {4000, 8000, 3000, 6000}},
       2,
       1,
       VIEW_ZOOM_RATIO,
       5376,
       3},
      // 512 * 18 = 9216 is more than three screens.
      {"512 times",
       {true, VIEW_ZOOM_RATIO, 1, 1, {}, {4000, 8000, 3000, 6000}},
       12,
       6,
       VIEW_ZOOM_RATIO,
       512,
       1},
      {"fitted, same shape",
       {true, VIEW_ZOOM_FIT, 1, 1, {}, {4000, 1000, 3000, 750}},
       2000,
       1500,
       VIEW_ZOOM_FIT,
       1,
       1},
      {"fitted, shape 10 off",
       {true, VIEW_ZOOM_FIT, 1, 1, {}, {4000, 1000, 3000, 750}},
       4030,
       3000,
       VIEW_ZOOM_FIT,
       1,
       1},
      {"fitted, shape 13 off",
       {true, VIEW_ZOOM_FIT, 1, 1, {}, {4000, 1000, 3000, 750}},
       4040,
       3000,
       VIEW_ZOOM_RATIO,
       1750,
       7040},
      {"window size",
       {true, VIEW_ZOOM_WINDOW_SIZE, 1, 1, {}, {400, 984, 300, 738}},
       800,
       600,
       VIEW_ZOOM_WINDOW_SIZE,
       1,
       1},
      {"fitted if larger, zoomed",
       {true, VIEW_ZOOM_FIT_IF_LARGER, 1, 1, {}, {4000, 1000, 3000, 750}},
       2000,
       1500,
       VIEW_ZOOM_FIT_IF_LARGER,
       1,
       1},
      // Shown at its natural size, the last picture was not fitted: its size counts.
      {"fitted if larger, natural",
       {true, VIEW_ZOOM_FIT_IF_LARGER, 1, 1, {}, {800, 800, 600, 600}},
       400,
       300,
       VIEW_ZOOM_RATIO,
       1400,
       700},
      {"fixed",
       {true, VIEW_ZOOM_FIXED, 50, 100, {}, {1000, 500, 800, 400}},
       1000,
       800,
       VIEW_ZOOM_RATIO,
       900,
       1800},
  };
  SetWindow(1000, 800);
  for (const cKeepCase& c : cases) {
    SCOPED_TRACE(c.name);
    g.SetPicture(c.srcW, c.srcH, false);
    cViewZoomRequest r = g.RequestFromSettings();
    g.KeepSection(c.saved, r);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.num, c.num);
    EXPECT_EQ(r.den, c.den);
  }

  g.SetPicture(640, 480, false);
  const cViewZoomRequest settings = g.RequestFromSettings();
  cViewZoomRequest r = settings;
  // An invalid saved view leaves the settings' request untouched.
  g.KeepSection(cSavedView{}, r);
  EXPECT_EQ(r, settings);
}

// A picture, a forced ratio and a setting, with whether zoom in and out are offered.
struct cMenuCase {
  const char* name;
  int32_t w, h, num, den, autoZoomMode;
  bool in, out;
};

// At the 1600 % and 6.25 % limits a step is still offered when the settings' automatic size lies
// beyond. A 1 x 1 picture offers no step out.
TEST_F(ViewGeometryTest, ZoomCommandAvailability) {
  const cMenuCase cases[] = {
      {"100 %", 400, 300, 1, 1, 0, true, true},
      {"1600 %, fits, natural size set", 10, 10, 16, 1, 0, false, true},
      {"1600 %, fits, window size set", 10, 10, 16, 1, -1, true, true},
      {"1600 %, too large", 100, 100, 16, 1, -1, false, true},
      {"6.25 %, too large, natural size set", 16000, 16000, 1, 16, 0, true, false},
      {"6.25 %, too large, automatic", 16000, 16000, 1, 16, -2, true, true},
      {"6.25 %, fits", 1600, 1600, 1, 16, -2, true, false},
      {"one pixel", 1, 1, 1, 1, -1, true, false},
  };
  SetWindow(1000, 800);
  for (const cMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    picture.autoZoomMode = c.autoZoomMode;
    g.SetPicture(c.w, c.h, false);
    g.ApplyRequest(RatioRequest(c.num, c.den));
    EXPECT_EQ(g.CanZoomIn(), c.in);
    EXPECT_EQ(g.CanZoomOut(), c.out);
  }
}

// Reset clears every rectangle, the anchor, the zoom, the request, the bands and the tile mode,
// and sets the sizes back to 1 x 1.
TEST_F(ViewGeometryTest, ResetForgetsEverything) {
  picture.autoZoomMode = -1;
  SetWindow(1000, 800, 20, 0);
  Show(4000, 3000);
  g.Zoom(ZOOM_OP_IN, cAnchor{5, 5});
  g.Reset();
  EXPECT_EQ(g.tileMode, TILE_NONE);
  for (const cRect* r :
       {&g.SrcPicRect, &g.SrcDibRect, &g.PicRect, &g.VirtPicRect, &g.DibRect, &g.DisplayRect,
        &g.ClientRect, &g.WindowRect, &g.PosRect, &g.PrevPosRect, &g.VirtDibRect}) {
    EXPECT_TRUE(r->IsEmpty());
  }
  EXPECT_FALSE(g.anchor.IsSet());
  EXPECT_EQ(g.zoom, cZoomState{});
  EXPECT_EQ(g.DimBasePic, (cDim{1, 1}));
  EXPECT_EQ(g.DimWin, (cDim{1, 1}));
  EXPECT_EQ(g.request, cViewZoomRequest{});
  EXPECT_EQ(g.topBand, 0);
  EXPECT_FALSE(g.NeedsResample());
}

// Without a picture, Layout paints nothing and SaveView is invalid, so the next picture keeps no
// section.
TEST_F(ViewGeometryTest, WithoutAPictureNothingIsPainted) {
  SetWindow(1000, 800);
  Show(4000, 3000);
  g.ClearPicture();
  EXPECT_TRUE(g.SrcPicRect.IsEmpty());
  EXPECT_TRUE(g.PicRect.IsEmpty());
  EXPECT_TRUE(g.VirtPicRect.IsEmpty());
  EXPECT_FALSE(g.NeedsResample());
  g.Layout();
  EXPECT_TRUE(g.DisplayRect.IsEmpty());
  EXPECT_FALSE(g.SaveView().valid);
}

}  // namespace

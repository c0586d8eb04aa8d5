#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>

#include "display/busyimage.h"
#include "display/filepainter.h"
#include "display/painter.h"
#include "display/paintspeed.h"
#include "paintfixtures.h"

namespace {

using painttest::cGrid;
using painttest::cWindow;
using painttest::kBack;
using painttest::kOld;

constexpr uint32_t kUnread = 0x7F7F7F;  // rows of the display copy not yet written

// A reading the test drives: it writes rows of a picture into the display copy and reports
// them, as the worker thread does.
class cFakeReading : public cReadProgress {
 public:
  explicit cFakeReading(const cGrid& picture, int32_t lineFlags = PF_BGR) : picture_(picture) {
    const int w = static_cast<int>(picture[0].size());
    const int h = static_cast<int>(picture.size());
    job_.lineFormat = cPicFormat{w, h, 24, lineFlags};
    job_.targetFormat = cPicFormat{w, h, 24, PF_BGR};
    job_.dib = painttest::Dib24(cGrid(h, std::vector<uint32_t>(w, kUnread)));
  }

  // Rows up to end-1 arrive (top to bottom in display order).
  void Deliver(int end) {
    const auto full = painttest::Dib24(picture_);
    for (int y = lastLine_ + 1; y < end; ++y)
      std::memcpy(job_.dib->DisplayRow(y), full->DisplayRow(y),
                  static_cast<size_t>(full->RowStride()));
    lastLine_.store(end - 1, std::memory_order_release);
  }
  void Complete() {
    Deliver(static_cast<int>(picture_.size()));
    dataDone_.store(true, std::memory_order_release);
  }

  const cReadJobData& Job() const override { return job_; }
  int32_t LastLine() const override { return lastLine_.load(std::memory_order_acquire); }
  bool DataDone() const override { return dataDone_.load(std::memory_order_acquire); }
  uint32_t ElapsedMs() const override { return elapsedMs; }
  uint32_t EstimateRemainingMs() const override { return remainingMs; }
  void SetYieldMode(bool waits) override {
    ++yieldModeCalls;
    yieldWaits = waits;
  }
  void WaitForData() override {
    ++waitForDataCalls;
    if (!DataDone()) waitedUnfinished = true;
  }
  bool WaitForDataMs(uint32_t) override {
    ++timedWaits;
    return DataDone();
  }

  cReadJobData& JobData() { return job_; }

  uint32_t elapsedMs = 0;
  uint32_t remainingMs = 2000;  // a slow read unless a test says otherwise
  int yieldModeCalls = 0;
  bool yieldWaits = false;
  int waitForDataCalls = 0;
  int timedWaits = 0;
  bool waitedUnfinished = false;

 private:
  cGrid picture_;
  cReadJobData job_;
  std::atomic<int32_t> lastLine_{-1};
  std::atomic<bool> dataDone_{false};
};

// Six rows of four, every pixel its own colour (red over green over blue ...).
cGrid Picture4x6() {
  cGrid g;
  for (uint32_t y = 0; y < 6; ++y) {
    g.emplace_back();
    for (uint32_t x = 0; x < 4; ++x)
      g.back().push_back(0xF00000 - y * 0x200000 + x * 0x003010 + 0x000800 * y);
  }
  return g;
}

cPaintRequest Request(int32_t kind, int32_t flags = PAINT_NEW_PICTURE | PAINT_NEW_LAYOUT,
                      int32_t rotation = 0) {
  cPaintRequest r;
  r.kind = kind;
  r.requestFlags = flags;
  r.rotation = rotation;
  r.reason = PAINT_REASON_NEW_PICTURE;
  return r;
}

class FilePainter : public testing::Test {
 protected:
  void SetUp() override { ThePaintSpeedModel().Reset(); }
  const cOptions options_;
};

// A slow read painted 1:1: every step paints exactly the rows that arrived since the last one,
// top to bottom, and the rest when the data is done.
TEST_F(FilePainter, EachStepPaintsTheNewRowsInOrder) {
  const cGrid picture = Picture4x6();
  cFakeReading reading(picture);
  cWindow w(10, 10);
  const cPaintGeometry g = painttest::Unzoomed(4, 6, 3, 2);
  cFilePainterAsync painter(reading);
  painter.Init(w.context, g, Request(PAINT_KIND_DIRECT), options_);
  EXPECT_FALSE(painter.WaitsForComplete());
  EXPECT_FALSE(painter.ShowsWhole());

  painter.Paint();  // prepares: the area is cleared for the rows
  EXPECT_EQ(painter.Mode(), 1);
  EXPECT_EQ(w.context.TakeDirty(), (cRect{0, 0, 10, 10}));
  EXPECT_EQ(w.surface.Pixel(4, 3), kBack);
  EXPECT_EQ(reading.yieldModeCalls, 1);
  EXPECT_FALSE(reading.yieldWaits);

  struct {
    int delivered;
    cRect band;
  } steps[] = {{2, {3, 2, 7, 4}}, {2, {}}, {5, {3, 4, 7, 7}}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.delivered);
    reading.Deliver(s.delivered);
    painter.Paint();
    EXPECT_EQ(w.context.TakeDirty(), s.band);
    EXPECT_EQ(painter.NextLine(), s.delivered);
    EXPECT_FALSE(painter.IsComplete());
    const cGrid shown = painttest::SurfaceGrid(w.surface, cRect{3, 2, 7, 2 + s.delivered});
    EXPECT_EQ(shown, cGrid(picture.begin(), picture.begin() + s.delivered));
    EXPECT_EQ(w.surface.Pixel(3, 2 + s.delivered), kBack);  // nothing below yet
  }
  reading.Complete();
  painter.Paint();
  EXPECT_EQ(w.context.TakeDirty(), (cRect{3, 7, 7, 8}));
  EXPECT_TRUE(painter.IsComplete());
  EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect), picture);
  EXPECT_EQ(reading.waitForDataCalls, 1);
  EXPECT_FALSE(reading.waitedUnfinished);
  EXPECT_EQ(reading.timedWaits, 0);  // a step never waits

  painter.Paint();  // nothing left
  EXPECT_TRUE(w.context.TakeDirty().IsEmpty());
  EXPECT_EQ(reading.waitForDataCalls, 1);
}

// Rows that arrive are resampled as they come: the zoomed bands follow one another downwards.
TEST_F(FilePainter, ZoomedRowsArePaintedAsTheyArrive) {
  const cGrid picture = Picture4x6();
  cFakeReading reading(picture);
  cWindow w(12, 16);
  const cPaintGeometry g = painttest::Zoomed(4, 6, 2, 2, 2, ZOOM_TYPE_NONE);
  cFilePainterAsync painter(reading);
  painter.Init(w.context, g, Request(PAINT_KIND_CONVERT), options_);
  painter.Paint();
  EXPECT_EQ(painter.Mode(), 2);
  w.context.TakeDirty();
  int bottom = g.DisplayRect.top;
  for (int delivered : {1, 3, 4}) {
    reading.Deliver(delivered);
    painter.Paint();
    const cRect band = w.context.TakeDirty();
    ASSERT_FALSE(band.IsEmpty()) << delivered;
    EXPECT_EQ(band.top, bottom) << delivered;  // continues where the last band ended
    EXPECT_LE(band.bottom, g.DisplayRect.top + 2 * delivered);
    bottom = band.bottom;
  }
  reading.Complete();
  painter.Paint();
  EXPECT_TRUE(painter.IsComplete());
  EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect), painttest::Enlarged(picture, 2));
  // The zoomer's copy is kept for the paints that follow.
  ASSERT_TRUE(painter.Request().paintDibOut);
  EXPECT_EQ(painter.Request().paintDibOut->Width(), 8);
  EXPECT_FALSE(painter.Request().rotDibOut);
}

// With "show only when complete" nothing of the picture appears before its data is complete.
TEST_F(FilePainter, ShowOnlyWhenCompletePaintsNothingBeforeTheEnd) {
  cOptions onlyComplete;
  onlyComplete.showOnlyWhenComplete = 1;
  const cGrid picture = Picture4x6();
  for (int32_t kind : {PAINT_KIND_DIRECT, PAINT_KIND_CONVERT}) {
    SCOPED_TRACE(kind);
    cFakeReading reading(picture);
    cWindow w(12, 16);
    const cPaintGeometry g = kind == PAINT_KIND_DIRECT
                                 ? painttest::Unzoomed(4, 6, 2, 2)
                                 : painttest::Zoomed(4, 6, 2, 2, 2, ZOOM_TYPE_NONE);
    cFilePainterAsync painter(reading);
    painter.Init(w.context, g, Request(kind), onlyComplete);
    EXPECT_TRUE(painter.WaitsForComplete());
    EXPECT_TRUE(painter.ShowsWhole());  // no first paint: the old content stays meanwhile
    for (int delivered : {0, 2, 6}) {
      reading.Deliver(delivered);
      painter.Paint();
      EXPECT_TRUE(w.context.TakeDirty().IsEmpty()) << delivered;
      EXPECT_EQ(w.surface.Pixel(3, 3), kOld);
    }
    EXPECT_TRUE(reading.yieldWaits);
    reading.Complete();
    painter.Paint();
    EXPECT_TRUE(painter.IsComplete());
    EXPECT_EQ(w.context.TakeDirty(), (cRect{0, 0, 12, 16}));  // the border erased with it
    const cGrid want = kind == PAINT_KIND_DIRECT ? picture : painttest::Enlarged(picture, 2);
    EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect), want);
  }
}

// A bottom-up picture delivers its rows last first: it is painted once complete.
TEST_F(FilePainter, LinesOutOfOrderArePaintedWhenComplete) {
  const cGrid picture = Picture4x6();
  for (int32_t flags : {PF_BGR | PF_REVERSE_LINES, PF_BGR | PF_TRANSPOSE}) {
    SCOPED_TRACE(flags);
    cFakeReading reading(picture, flags);
    cWindow w(10, 10);
    const cPaintGeometry g = painttest::Unzoomed(4, 6, 3, 2);
    cFilePainterAsync painter(reading);
    painter.Init(w.context, g, Request(PAINT_KIND_DIRECT), options_);
    EXPECT_TRUE(painter.LinesOutOfOrder());
    painter.Paint();
    reading.Deliver(3);
    painter.Paint();
    EXPECT_TRUE(w.context.TakeDirty().IsEmpty());
    EXPECT_FALSE(painter.IsComplete());
    reading.Complete();
    painter.Paint();
    EXPECT_TRUE(painter.IsComplete());
    EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect), picture);
  }
}

// Init's decision from the time taken (A) and the time still expected (B).
TEST_F(FilePainter, InitDecidesFromTheReadingTimes) {
  cOptions onlyComplete;
  onlyComplete.showOnlyWhenComplete = 1;
  struct {
    const char* what;
    uint32_t elapsed, remaining;
    int32_t lineFlags;
    const cOptions* options;
    int32_t requestFlags;
    bool whole, waits, clearFirst, busy;
  } cases[] = {
      {"short in all", 100, 230, PF_BGR, &options_, PAINT_FIRST, true, true, false, false},
      {"little left", 5000, 200, PF_BGR, &options_, PAINT_FIRST, true, true, false, false},
      {"progressive", 100, 400, PF_BGR, &options_, PAINT_FIRST, false, false, false, false},
      {"progressive, long", 100, 900, PF_BGR, &options_, PAINT_FIRST, false, false, false, false},
      {"out of order, first", 100, 400, PF_BGR | PF_REVERSE_LINES, &options_, PAINT_FIRST, false,
       true, true, false},
      {"out of order, long", 100, 501, PF_BGR | PF_REVERSE_LINES, &options_, PAINT_FIRST, false,
       true, true, true},
      {"out of order, not first", 100, 900, PF_BGR | PF_REVERSE_LINES, &options_, 0, true, true,
       false, true},
      {"only complete, long", 0, 600, PF_BGR, &onlyComplete, PAINT_FIRST, false, true, true, true},
      {"only complete, 500", 0, 500, PF_BGR, &onlyComplete, PAINT_FIRST, false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cFakeReading reading(Picture4x6(), c.lineFlags);
    reading.elapsedMs = c.elapsed;
    reading.remainingMs = c.remaining;
    cWindow w(10, 10);
    cFilePainterAsync painter(reading);
    painter.Init(w.context, painttest::Unzoomed(4, 6, 0, 0),
                 Request(PAINT_KIND_DIRECT, c.requestFlags), *c.options);
    EXPECT_EQ(painter.ShowsWhole(), c.whole);
    EXPECT_EQ(painter.WaitsForComplete(), c.waits);
    EXPECT_EQ(painter.ClearsFirst(), c.clearFirst);
    EXPECT_EQ(painter.ShowsBusy(), c.busy);
    EXPECT_FALSE(painter.IsComplete());
  }
}

// A convert paint adds its own estimate to the reading's: the larger of the two on several
// processors, both on one.
TEST_F(FilePainter, ConvertPaintTimeCountsInTheWait) {
  cFakeReading reading(Picture4x6());
  reading.remainingMs = 150;
  cPaintGeometry g = painttest::Zoomed(4, 6, 2, 0, 0, ZOOM_TYPE_NONE);
  g.SrcPicRect = g.SrcDibRect = cRect{0, 0, 8000, 8000};  // E = 7 * 1831 / 16 = 801
  g.PicRect = cRect{0, 0, 800, 800};
  cWindow w(10, 10);
  cFilePainterAsync painter(reading);
  painter.Init(w.context, g, Request(PAINT_KIND_CONVERT), options_);
  EXPECT_EQ(painter.RemainingMs(), CombineEstimates(150, 801, std::thread::hardware_concurrency()));
  EXPECT_FALSE(painter.ShowsWhole());
  g.tileMode = TILE_RESAMPLE;  // tiled paints are not estimated
  painter.Init(w.context, g, Request(PAINT_KIND_CONVERT), options_);
  EXPECT_EQ(painter.RemainingMs(), 150u);
  EXPECT_TRUE(painter.ShowsWhole());
}

// The busy image is drawn over the cleared area for a long wait, and not for a short one.
TEST_F(FilePainter, BusyImageOnlyForLongWaits) {
  const cBusyImage busy = MakeBusyImage();
  for (uint32_t remaining : {501u, 450u}) {
    SCOPED_TRACE(remaining);
    cFakeReading reading(Picture4x6(), PF_BGR | PF_REVERSE_LINES);
    reading.remainingMs = remaining;
    cWindow w(100, 100);
    w.context.SetBusyImage(busy.image, busy.mask);
    cFilePainterAsync painter(reading);
    painter.Init(w.context, painttest::Unzoomed(4, 6, 0, 0),
                 Request(PAINT_KIND_DIRECT, PAINT_FIRST | PAINT_NEW_PICTURE | PAINT_NEW_LAYOUT),
                 options_);
    painter.Paint();
    EXPECT_EQ(w.surface.Pixel(10, 10), kBack);                                // cleared
    EXPECT_EQ(w.surface.Pixel(44, 40), remaining > 500 ? 0xE6C35Au : kBack);  // the sand
    reading.Complete();
    painter.Paint();
    EXPECT_TRUE(painter.IsComplete());
    EXPECT_EQ(w.surface.Pixel(44, 40), kBack);  // the picture erased the rest
  }
}

// A turn asked of a picture still being read waits for all its rows, then paints it turned
// and keeps both copies when it was zoomed too.
TEST_F(FilePainter, TurnedPictureIsPaintedTurnedWhenComplete) {
  const cGrid picture = Picture4x6();
  cFakeReading reading(picture);
  cWindow w(16, 12);
  const cPaintGeometry g = painttest::Zoomed(6, 4, 2, 1, 1, ZOOM_TYPE_NONE);
  cFilePainterAsync painter(reading);
  painter.Init(w.context, g, Request(PAINT_KIND_CONVERT, PAINT_NEW_PICTURE, 1), options_);
  EXPECT_TRUE(painter.LinesOutOfOrder());
  painter.Paint();
  reading.Deliver(4);
  painter.Paint();
  EXPECT_TRUE(w.context.TakeDirty().IsEmpty());
  reading.Complete();
  painter.Paint();
  ASSERT_TRUE(painter.IsComplete());
  EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect),
            painttest::Enlarged(painttest::Rotated(picture, 1), 2));
  ASSERT_TRUE(painter.Request().rotDibOut);
  EXPECT_EQ(painter.Request().rotDibOut->Width(), 6);
  ASSERT_TRUE(painter.Request().paintDibOut);
  EXPECT_EQ(painter.Request().paintDibOut->Width(), 12);
}

// Stretched directly by the surface (an enlargement without smoothing in tiles): the bands of
// a slow read give exactly the pixels the whole stretch gives.
TEST_F(FilePainter, StretchedBandsMatchTheWholeStretch) {
  const cGrid picture = Picture4x6();
  cPaintGeometry g;
  g.tileMode = TILE_STRETCH;
  g.SrcPicRect = g.PicRect = cRect{0, 0, 4, 6};
  g.VirtPicRect = cRect{0, 0, 10, 15};
  g.DibRect = cRect{0, 1, 4, 6};
  g.DisplayRect = cRect{0, 0, 10, 13};
  cWindow whole(10, 13);
  cDibDirectPainter direct;
  cPaintRequest r = Request(PAINT_KIND_DIRECT);
  r.dib = painttest::Dib24(picture);
  direct.Init(whole.context, g, r, options_);
  direct.Paint();

  cFakeReading reading(picture);
  cWindow w(10, 13);
  cFilePainterAsync painter(reading);
  painter.Init(w.context, g, Request(PAINT_KIND_DIRECT), options_);
  painter.Paint();
  for (int delivered : {1, 2, 4, 5}) {
    reading.Deliver(delivered);
    painter.Paint();
  }
  reading.Complete();
  painter.Paint();
  EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect),
            painttest::SurfaceGrid(whole.surface, g.DisplayRect));
}

TEST_F(FilePainter, WithoutDisplayCopyTheAreaIsCleared) {
  cFakeReading reading(Picture4x6());
  reading.JobData().dib.reset();
  cWindow w(6, 6);
  cFilePainterAsync painter(reading);
  painter.Init(w.context, painttest::Unzoomed(4, 6, 0, 0), Request(PAINT_KIND_DIRECT), options_);
  painter.Paint();
  EXPECT_TRUE(painter.IsComplete());
  EXPECT_EQ(w.surface.Pixel(2, 2), kBack);
}

// A second Init (a new layout while the picture loads) starts painting afresh.
TEST_F(FilePainter, InitAgainStartsAfresh) {
  const cGrid picture = Picture4x6();
  cFakeReading reading(picture);
  cWindow w(10, 10);
  cFilePainterAsync painter(reading);
  painter.Init(w.context, painttest::Unzoomed(4, 6, 0, 0), Request(PAINT_KIND_DIRECT), options_);
  painter.Paint();
  reading.Deliver(3);
  painter.Paint();
  const cPaintGeometry moved = painttest::Unzoomed(4, 6, 5, 1);
  painter.Init(w.context, moved, Request(PAINT_KIND_DIRECT), options_);
  EXPECT_EQ(painter.NextLine(), 0);
  painter.Paint();
  painter.Paint();
  EXPECT_EQ(painttest::SurfaceGrid(w.surface, cRect{5, 1, 9, 4}),
            cGrid(picture.begin(), picture.begin() + 3));
}

// A reading on its own thread: the window steps while rows arrive, and the picture ends whole.
TEST_F(FilePainter, StepsWhileAWorkerDeliversRows) {
  cGrid picture;
  for (uint32_t y = 0; y < 64; ++y) {
    picture.emplace_back();
    for (uint32_t x = 0; x < 48; ++x) picture.back().push_back(0x800000 + y * 0x010200 + x * 3);
  }
  cFakeReading reading(picture);
  cWindow w(60, 80);
  const cPaintGeometry g = painttest::Unzoomed(48, 64, 4, 6);
  cFilePainterAsync painter(reading);
  painter.Init(w.context, g, Request(PAINT_KIND_DIRECT), options_);
  std::thread worker([&reading] {
    for (int end = 1; end <= 64; ++end) {
      reading.Deliver(end);
      std::this_thread::yield();
    }
    reading.Complete();
  });
  int steps = 0;
  int lastBottom = 0;
  while (!painter.IsComplete()) {
    painter.Paint();
    const cRect band = w.context.TakeDirty();
    if (!band.IsEmpty() && steps > 0) {
      EXPECT_GE(band.top, lastBottom);  // never back up
      lastBottom = band.bottom;
    }
    ++steps;
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(painttest::SurfaceGrid(w.surface, g.DisplayRect), picture);
  EXPECT_EQ(reading.waitForDataCalls, 1);
  EXPECT_FALSE(reading.waitedUnfinished);
}

}  // namespace

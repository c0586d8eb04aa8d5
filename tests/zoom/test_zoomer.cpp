// The zoomer as a converter in a sink chain: pass choice per axis, transposed lines, palette
// lines, flat areas, line numbering, sizes from 1 to primes, extreme ratios, stray lines.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "zoom/blpasses.h"
#include "zoom/nnpasses.h"
#include "zoom/splpasses.h"
#include "zoom/zoomer.h"
#include "zoomreference.h"
#include "zoomtesting.h"

namespace {

using zoomtest::Axis;
using zoomtest::Line;

// Smoothing types of the five settings and the one no setting gives.
constexpr int32_t kTypes[] = {ZOOM_TYPE_NONE,   ZOOM_TYPE_BILINEAR,   ZOOM_TYPE_HERMITE,
                              ZOOM_TYPE_SPLINE, ZOOM_TYPE_SHARP_SOFT, ZOOM_TYPE_SOFT};

struct cSetup {
  cPicFormat format;
  cZoomAxis x, y;
  cZoomParams params;
};

cSetup Prepare(int32_t srcW, int32_t srcH, int32_t dstW, int32_t dstH, int32_t type,
               int32_t bits = 24, int32_t flags = PF_BGR) {
  cSetup s;
  s.format = cPicFormat{srcW, srcH, bits, flags};
  PrepareZoom(cZoomRequest{srcW, dstW, srcH, dstH, bits, type}, &s.x, &s.y, &s.params);
  return s;
}

// The zoomer's output against the transcription of the rules, for delivered lines `lines`.
void ExpectAsTheRules(const cSetup& s, const std::vector<Line>& lines) {
  const zoomtest::cRun run = zoomtest::RunZoomer(s.format, s.x, s.y, s.params, lines);
  ASSERT_TRUE(run.initialised);
  const bool t = s.format.IsTransposed();
  const auto want = zoomref::Zoom(t ? s.y : s.x, t ? s.x : s.y, s.params, lines);
  ASSERT_EQ(run.lines.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(run.lines[i].first, want[i].first) << "output " << i;
    ASSERT_EQ(run.lines[i].second, want[i].second) << "output line " << i;
  }
  ASSERT_TRUE(zoomtest::EachOnceInOrder(run.lines, run.format.LineCount()));
}

std::string Describe(const cSetup& s) {
  return std::to_string(s.x.srcSize) + "x" + std::to_string(s.y.srcSize) + " -> " +
         std::to_string(s.x.dstSize) + "x" + std::to_string(s.y.dstSize) + " kind " +
         std::to_string(s.params.kind) + " method " + std::to_string(s.params.method) + " bytes " +
         std::to_string(s.x.bytesPerPixel);
}

TEST(Zoomer, EqualSizesCopyEveryLineUnchanged) {
  for (int32_t type : kTypes) {
    const cSetup s = Prepare(5, 3, 5, 3, type);
    zoomer z;
    ASSERT_TRUE(z.Init(s.format, s.x, s.y, s.params));
    EXPECT_NE(dynamic_cast<cZoomRowCopy*>(z.RowPass()), nullptr);
    EXPECT_NE(dynamic_cast<cZoomColCopy*>(z.ColumnPass()), nullptr);
    const auto lines = zoomtest::RandomLines(3, 15, 9);
    const auto run = zoomtest::RunZoomer(s.format, s.x, s.y, s.params, lines);
    ASSERT_TRUE(zoomtest::EachOnceInOrder(run.lines, 3));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run.lines[i].second, lines[i]);
  }
}

TEST(Zoomer, EachAxisGetsItsOwnPass) {
  struct Case {
    int32_t srcW, srcH, dstW, dstH, type, bits;
    const std::type_info& row;
    const std::type_info& column;
  } cases[] = {
      // the row pass shrinks by 5 (below a quarter: exact weights), the column pass stretches
      {1000, 1000, 200, 1500, ZOOM_TYPE_BILINEAR, 24, typeid(cZoomRowBlTinyShrink),
       typeid(cZoomColBlStretch2B)},
      {1000, 1000, 300, 300, ZOOM_TYPE_BILINEAR, 24, typeid(cZoomRowBlShrink2B),
       typeid(cZoomColBlShrink2B)},
      {1000, 1000, 200, 200, ZOOM_TYPE_HERMITE, 24, typeid(cZoomRowBlTinyShrink),
       typeid(cZoomColBlTinyShrink)},
      {100, 100, 300, 50, ZOOM_TYPE_SHARP_SOFT, 24, typeid(cZoomRowSplClipStretch),
       typeid(cZoomColBlShrink2B)},
      {100, 100, 300, 300, ZOOM_TYPE_SOFT, 24, typeid(cZoomRowSplStretch),
       typeid(cZoomColSplStretch)},
      // a picture only two pixels wide: two taps, smoothstep
      {2, 100, 20, 300, ZOOM_TYPE_SOFT, 24, typeid(cZoomRowBlStretch2B),
       typeid(cZoomColSplStretch)},
      {100, 1, 300, 30, ZOOM_TYPE_SOFT, 24, typeid(cZoomRowSplStretch), typeid(cZoomColNnStretch)},
      {100, 100, 300, 30, ZOOM_TYPE_NONE, 24, typeid(cZoomRowNnStretch), typeid(cZoomColNnShrink)},
      // palette lines: always nearest neighbour
      {100, 100, 300, 30, ZOOM_TYPE_SHARP_SOFT, 8, typeid(cZoomRowNnStretch),
       typeid(cZoomColNnShrink)},
      {100, 100, 30, 300, ZOOM_TYPE_BILINEAR, 8, typeid(cZoomRowNnShrink),
       typeid(cZoomColNnStretch)},
  };
  for (const Case& c : cases) {
    const cSetup s = Prepare(c.srcW, c.srcH, c.dstW, c.dstH, c.type, c.bits);
    zoomer z;
    ASSERT_TRUE(z.Init(s.format, s.x, s.y, s.params));
    EXPECT_EQ(typeid(*z.RowPass()), c.row) << Describe(s);
    EXPECT_EQ(typeid(*z.ColumnPass()), c.column) << Describe(s);
    EXPECT_EQ(z.OutputFormat(), (cPicFormat{c.dstW, c.dstH, c.bits, PF_BGR}));
  }
}

TEST(Zoomer, TransposedLinesUseTheYAxisAlongTheLine) {
  // A 6 x 4 picture delivered as 6 columns of 4 pixels, shown at 15 x 9.
  for (int32_t type : kTypes) {
    for (int32_t flags : {int32_t{PF_TRANSPOSE}, PF_TRANSPOSE | PF_REVERSE_LINES | PF_MIRROR}) {
      cSetup s = Prepare(6, 4, 15, 9, type, 24, flags);
      zoomer z;
      ASSERT_TRUE(z.Init(s.format, s.x, s.y, s.params));
      EXPECT_EQ(z.RowPass()->InputCount(), 4);
      EXPECT_EQ(z.RowPass()->OutputCount(), 9);
      EXPECT_EQ(z.ColumnPass()->InputCount(), 6);
      EXPECT_EQ(z.ColumnPass()->OutputCount(), 15);
      EXPECT_EQ(z.OutputFormat(), (cPicFormat{15, 9, 24, flags}));
      ExpectAsTheRules(s, zoomtest::RandomLines(6, 4 * 3, 77));
    }
  }
}

// Without mixing, zooming the delivered columns is zooming the picture: the result is the
// transposed result of zooming the rows.
TEST(Zoomer, TransposedNearestNeighbourIsTheTransposedZoom) {
  const int w = 7, h = 5, dw = 16, dh = 3;
  const auto rows = zoomtest::RandomLines(h, w * 3, 5);
  std::vector<Line> columns(w, Line(h * 3));
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      for (int b = 0; b < 3; ++b) columns[x][y * 3 + b] = rows[y][x * 3 + b];
  const cSetup plain = Prepare(w, h, dw, dh, ZOOM_TYPE_NONE);
  const cSetup turned = Prepare(w, h, dw, dh, ZOOM_TYPE_NONE, 24, PF_TRANSPOSE | PF_BGR);
  const auto a = zoomtest::RunZoomer(plain.format, plain.x, plain.y, plain.params, rows);
  const auto b = zoomtest::RunZoomer(turned.format, turned.x, turned.y, turned.params, columns);
  ASSERT_EQ(a.lines.size(), size_t{dh});
  ASSERT_EQ(b.lines.size(), size_t{dw});
  for (int x = 0; x < dw; ++x)
    for (int y = 0; y < dh; ++y)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(b.lines[x].second[y * 3 + c], a.lines[y].second[x * 3 + c]) << x << "," << y;
}

TEST(Zoomer, PaletteLinesAreNeverMixed) {
  // Indexes 0 ... 19 in a 5 x 4 picture; every output index must be one of them, at the pixel
  // the nearest-neighbour rule picks.
  Line index(20);
  for (int i = 0; i < 20; ++i) index[i] = static_cast<uint8_t>(3 * i + 1);
  std::vector<Line> lines;
  for (int y = 0; y < 4; ++y) lines.emplace_back(index.begin() + 5 * y, index.begin() + 5 * y + 5);
  for (int32_t type : kTypes) {
    for (auto [dw, dh] : {std::pair{13, 9}, std::pair{2, 3}, std::pair{11, 2}}) {
      const cSetup s = Prepare(5, 4, dw, dh, type, 8, 0);
      const auto run = zoomtest::RunZoomer(s.format, s.x, s.y, s.params, lines);
      ASSERT_TRUE(zoomtest::EachOnceInOrder(run.lines, dh));
      const cSetup none = Prepare(5, 4, dw, dh, ZOOM_TYPE_NONE, 8, 0);
      const auto reference = zoomtest::RunZoomer(none.format, none.x, none.y, none.params, lines);
      EXPECT_EQ(run.lines, reference.lines) << Describe(s);
      for (const auto& [i, l] : run.lines)
        for (uint8_t v : l) EXPECT_EQ(v % 3, 1) << Describe(s);
    }
  }
}

TEST(Zoomer, PaletteAndFinishArePassedOn) {
  const cSetup s = Prepare(4, 4, 9, 2, ZOOM_TYPE_NONE, 8, 0);
  zoomer z;
  z.Init(s.format, s.x, s.y, s.params);
  auto* recorder = new lmtest::cCaptureWriter(size_t{9});
  z.SetNext(std::unique_ptr<pic_cPicWriter>(recorder));
  const uint8_t palette[6] = {1, 2, 3, 4, 5, 6};
  z.SetPalette(palette, 2, PAL_RGB);
  z.Finish();
  EXPECT_EQ(recorder->paletteCount, 2);
  EXPECT_EQ(recorder->finishes, 1);
}

// A flat colour stays flat when copied, picked or enlarged; the area average may lose what its
// truncations imply, never gain.
TEST(Zoomer, FlatAreasStayFlat) {
  const Line colour = {200, 30, 255};  // blue, green, red: not the same with red and blue swapped
  struct Ratio {
    int src, dst;
  } ratios[] = {{7, 7}, {3, 1}, {4, 1}, {10, 3}, {6, 5}, {40, 9}, {9, 40}, {2, 9}, {5, 16}};
  for (int32_t type : kTypes) {
    for (const Ratio& rx : ratios) {
      for (const Ratio& ry : ratios) {
        const cSetup s = Prepare(rx.src, ry.src, rx.dst, ry.dst, type);
        const auto run = zoomtest::RunZoomer(s.format, s.x, s.y, s.params,
                                             zoomtest::FlatLines(ry.src, rx.src, colour));
        ASSERT_TRUE(zoomtest::EachOnceInOrder(run.lines, ry.dst)) << Describe(s);
        // Truncation per output: one unit for the row sums, one per pair of lines (plain) or
        // one 256th per line (exact) for the column sums.
        const bool rowShrinks = rx.dst < rx.src && s.params.method != 0;
        const bool colShrinks = ry.dst < ry.src && s.params.method != 0;
        const int lines = (ry.src + ry.dst - 1) / ry.dst + 1;
        int loss = rowShrinks && s.params.method == ZOOM_METHOD_AREA ? 1 : 0;
        if (colShrinks)
          loss += s.params.method == ZOOM_METHOD_AREA ? (lines + 1) / 2 : lines / 256 + 1;
        for (const auto& [i, l] : run.lines)
          for (int x = 0; x < rx.dst; ++x)
            for (int c = 0; c < 3; ++c) {
              const int v = l[3 * x + c];
              ASSERT_LE(v, colour[c]) << Describe(s);
              ASSERT_GE(v, colour[c] - loss) << Describe(s) << " line " << i << " pixel " << x;
            }
      }
    }
  }
}

TEST(Zoomer, SmallSizesAndPrimesInBothDirections) {
  const int sizes[] = {1, 2, 3, 4, 5, 7, 13, 31};
  uint32_t seed = 1;
  for (int32_t type : kTypes) {
    for (int sw : sizes)
      for (int dw : sizes) {
        // the height runs through the sizes too, shifted against the width
        const int sh = sizes[(sw + dw) % 8], dh = sizes[(sw * 3 + dw) % 8];
        const cSetup s = Prepare(sw, sh, dw, dh, type);
        SCOPED_TRACE(Describe(s));
        ExpectAsTheRules(s, zoomtest::RandomLines(sh, sw * 3, seed++));
        const cSetup p = Prepare(sh, sw, dh, dw, type, 8, 0);
        SCOPED_TRACE(Describe(p));
        ExpectAsTheRules(p, zoomtest::RandomLines(sw, sh, seed++));
      }
  }
}

TEST(Zoomer, PhotographSizesEqualTheRulesWithAndWithoutVectorLoops) {
  // Long lines with tails of every length for the whole-line loops.
  struct Case {
    int sw, sh, dw, dh;
  } cases[] = {{600, 40, 150, 10},  {600, 40, 120, 8},   {150, 10, 600, 40},
               {333, 31, 1000, 93}, {1001, 17, 999, 61}, {97, 101, 389, 23}};
  for (bool scalar : {false, true}) {
    zoomtest::cScalarRows rows(scalar);
    uint32_t seed = 900;
    for (int32_t type : kTypes)
      for (const Case& c : cases) {
        const cSetup s = Prepare(c.sw, c.sh, c.dw, c.dh, type);
        SCOPED_TRACE(Describe(s) + (scalar ? " scalar" : ""));
        ExpectAsTheRules(s, zoomtest::RandomLines(c.sh, c.sw * 3, seed++));
      }
  }
}

// Heap in use (0 where a sanitizer keeps its own heap).
size_t HeapInUse() {
  return mallinfo2().uordblks;
}

// Records how many lines arrive, the last one, and the largest heap seen while they do.
class cCountingWriter : public pic_cPicWriter {
 public:
  explicit cCountingWriter(size_t lineBytes) : lineBytes_(lineBytes) {}
  void WriteLine(int index, const uint8_t* data) override {
    if (index != count) ++misplaced;
    ++count;
    last.assign(data, data + lineBytes_);
    peakHeap = std::max(peakHeap, HeapInUse());
  }
  int count = 0, misplaced = 0;
  Line last;
  size_t peakHeap = 0;

 private:
  size_t lineBytes_;
};

TEST(Zoomer, ExtremeRatiosStayLinearInTimeAndMemory) {
  struct Case {
    int sw, sh, dw, dh;
  } cases[] = {{1, 1, 64000, 1},   {1, 1, 1, 64000},     {64000, 1, 1, 1}, {1, 64000, 1, 1},
               {1, 1, 1024000, 1}, {64000, 2, 1, 64000}, {2, 64000, 3, 2}, {4, 4, 256000, 4}};
  // Hermite and the plain spline use the passes of bilinear and "weicher" again.
  for (int32_t type : {ZOOM_TYPE_NONE, ZOOM_TYPE_BILINEAR, ZOOM_TYPE_SHARP_SOFT, ZOOM_TYPE_SOFT}) {
    for (const Case& c : cases) {
      const cSetup s = Prepare(c.sw, c.sh, c.dw, c.dh, type);
      SCOPED_TRACE(Describe(s));
      const size_t before = HeapInUse();
      zoomer z;
      ASSERT_TRUE(z.Init(s.format, s.x, s.y, s.params));
      auto* sink = new cCountingWriter(static_cast<size_t>(c.dw) * 3);
      z.SetNext(std::unique_ptr<pic_cPicWriter>(sink));
      // A flat line whose first byte differs: 30, then 90 everywhere.
      std::vector<Line> lines(c.sh, Line(static_cast<size_t>(c.sw) * 3, 90));
      for (Line& l : lines) l[0] = 30;
      for (int i = 0; i < c.sh; ++i) z.WriteLine(i, lines[i].data());
      EXPECT_EQ(sink->count, c.dh);
      EXPECT_EQ(sink->misplaced, 0);
      // Line buffers, tables and the recorded line: a few bytes per output pixel, no more.
      const size_t lineBytes = static_cast<size_t>(c.dw) * 3;
      EXPECT_LE(sink->peakHeap - std::min(before, sink->peakHeap), 12 * lineBytes + (8u << 20));
      ASSERT_EQ(sink->last.size(), lineBytes);
      if (c.dw >= c.sw && c.dh >= c.sh) {
        // Enlarging repeats the edge pixels (and a single pixel everywhere).
        if (c.sw == 1) {
          EXPECT_EQ(sink->last.front(), 30);
        }
        EXPECT_EQ(sink->last.back(), 90);
      } else {
        const auto want = zoomref::Zoom(s.x, s.y, s.params, lines);
        EXPECT_EQ(sink->last, want.back().second);
      }
    }
  }
}

TEST(Zoomer, StrayLinesAreIgnored) {
  struct Case {
    int sw, sh, dw, dh;
  } cases[] = {{6, 6, 3, 3}, {6, 6, 17, 14}, {6, 6, 6, 6}, {6, 9, 6, 4}, {6, 4, 6, 9}};
  for (int32_t type : kTypes)
    for (const Case& c : cases) {
      const cSetup s = Prepare(c.sw, c.sh, c.dw, c.dh, type);
      SCOPED_TRACE(Describe(s));
      const auto lines = zoomtest::RandomLines(c.sh, c.sw * 3, 3);
      zoomer z;
      z.Init(s.format, s.x, s.y, s.params);
      auto* recorder = new lmtest::cCaptureWriter(static_cast<size_t>(c.dw) * 3);
      z.SetNext(std::unique_ptr<pic_cPicWriter>(recorder));
      const Line wrong(c.sw * 3, 0);
      for (int index : {-1, c.sh, c.sh + 5, -1000000}) z.WriteLine(index, wrong.data());
      EXPECT_TRUE(recorder->received.empty());
      for (int i = 0; i < c.sh; ++i) z.WriteLine(i, lines[i].data());
      // After the last output line, lines in range are ignored too.
      for (int i = 0; i < c.sh; ++i) z.WriteLine(i, wrong.data());
      const auto clean = zoomtest::RunZoomer(s.format, s.x, s.y, s.params, lines);
      EXPECT_EQ(zoomtest::Numbered(*recorder), clean.lines);
      EXPECT_TRUE(zoomtest::EachOnceInOrder(zoomtest::Numbered(*recorder), c.dh));
    }
}

}  // namespace

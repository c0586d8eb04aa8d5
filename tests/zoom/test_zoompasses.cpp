// The passes one by one: the cases the zoom rules spell out, and every pass against the plain
// transcription of its rule on random lines of many lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "zoom/blpasses.h"
#include "zoom/nnpasses.h"
#include "zoom/splpasses.h"
#include "zoom/zoomer.h"
#include "zoomreference.h"
#include "zoomtesting.h"

namespace {

using zoomtest::Axis;
using zoomtest::Kind;
using zoomtest::Line;

// One line through a row pass; the output buffer has the margin of the column passes.
Line RowOf(eZoomPass pass, const cZoomAxis& axis, const cZoomParams& p, const Line& in) {
  auto row = MakeRowPass(pass);
  const int32_t n = row->InitRow(axis, p);
  Line out(static_cast<size_t>(n) * axis.bytesPerPixel + kShrinkLineMargin, 0xEE);
  EXPECT_EQ(row->ResampleRow(out.data(), in.data()), out.data());
  out.resize(static_cast<size_t>(n) * axis.bytesPerPixel);
  return out;
}

// Lines of one byte per pixel through a column pass with a copying row pass; returns the
// (output index, input byte) pairs, the input byte naming the line.
std::vector<std::pair<int, int>> ColumnOf(eZoomPass pass, const cZoomAxis& axis,
                                          const cZoomParams& p, const std::vector<int>& indexes,
                                          const std::vector<uint8_t>& values) {
  auto column = MakeColumnPass(pass);
  cZoomRowCopy row;
  row.InitRow(Axis(1, 1, 1), p);
  column->InitColumn(axis, p, 1);
  lmtest::cCaptureWriter recorder(size_t{1});
  for (int index : indexes) {
    const uint8_t v = index >= 0 && index < static_cast<int>(values.size()) ? values[index] : 0;
    column->ProcessLine(index, &v, &row, &recorder);
  }
  std::vector<std::pair<int, int>> out;
  for (const auto& l : recorder.received) out.emplace_back(l.index, l.bytes[0]);
  return out;
}

std::vector<int> Upto(int n) {
  std::vector<int> v(n);
  for (int i = 0; i < n; ++i) v[i] = i;
  return v;
}

// ---- copy and nearest neighbour ----

TEST(ZoomNearest, RowStretchAndShrinkPickTheRuleSPixels) {
  struct Case {
    int src, dst;
    eZoomPass pass;
    std::vector<uint8_t> want;  // input pixel numbers
  } cases[] = {
      {1, 3, eZoomPass::kNnStretch, {0, 0, 0}},
      {2, 3, eZoomPass::kNnStretch, {0, 0, 1}},
      {2, 4, eZoomPass::kNnStretch, {0, 0, 1, 1}},
      {3, 7, eZoomPass::kNnStretch, {0, 0, 1, 1, 1, 2, 2}},
      {3, 1, eZoomPass::kNnShrink, {1}},
      {5, 2, eZoomPass::kNnShrink, {1, 3}},
      {7, 3, eZoomPass::kNnShrink, {1, 3, 5}},
      {4, 4, eZoomPass::kCopy, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    for (int bpp : {1, 3}) {
      // Pixel j is j + 10 (and j + 40, j + 70 for the other bytes).
      Line in;
      for (int j = 0; j < c.src; ++j)
        for (int b = 0; b < bpp; ++b) in.push_back(static_cast<uint8_t>(10 + 30 * b + j));
      Line want;
      for (uint8_t j : c.want)
        for (int b = 0; b < bpp; ++b) want.push_back(static_cast<uint8_t>(10 + 30 * b + j));
      EXPECT_EQ(RowOf(c.pass, Axis(c.src, c.dst, bpp), Kind(0, 0), in), want)
          << c.src << " -> " << c.dst << " bpp " << bpp;
    }
  }
}

TEST(ZoomNearest, ColumnPassesEmitTheRuleSLines) {
  struct Case {
    cZoomAxis axis;
    eZoomPass pass;
    std::vector<std::pair<int, int>> want;  // (output line, input line)
  } cases[] = {
      {Axis(2, 3, 1), eZoomPass::kNnStretch, {{0, 0}, {1, 0}, {2, 1}}},
      {Axis(3, 1, 1), eZoomPass::kNnShrink, {{0, 1}}},
      {Axis(3, 7, 1),
       eZoomPass::kNnStretch,
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
      {Axis(7, 3, 1), eZoomPass::kNnShrink, {{0, 1}, {1, 3}, {2, 5}}},
      {Axis(4, 4, 1), eZoomPass::kCopy, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> values;
    for (int i = 0; i < c.axis.srcCount; ++i) values.push_back(static_cast<uint8_t>(i));
    EXPECT_EQ(ColumnOf(c.pass, c.axis, Kind(0, 0), Upto(c.axis.srcCount), values), c.want)
        << c.axis.srcSize << " -> " << c.axis.dstSize;
  }
}

TEST(ZoomNearest, ColumnCopyDropsLinesBeyondTheOutputCount) {
  cZoomAxis a = Axis(5, 5, 1);
  a.dstCount = 4;
  EXPECT_EQ(ColumnOf(eZoomPass::kCopy, a, Kind(0, 0), Upto(5), {7, 8, 9, 10, 11}),
            (std::vector<std::pair<int, int>>{{0, 7}, {1, 8}, {2, 9}, {3, 10}}));
}

// Nearest-neighbour columns decide from the index alone: lines arriving out of order (an
// interlaced picture) still land on their output lines.
TEST(ZoomNearest, ColumnLinesOutOfOrderLandOnTheirOutputLines) {
  const std::vector<int> order = {0, 4, 2, 6, 1, 3, 5};
  std::vector<uint8_t> values = {10, 11, 12, 13, 14, 15, 16};
  auto got = ColumnOf(eZoomPass::kNnStretch, Axis(7, 14, 1), Kind(0, 0), order, values);
  ASSERT_EQ(got.size(), 14u);
  for (const auto& [out, value] : got) EXPECT_EQ(value - 10, out / 2) << out;
}

// ---- area average ----

TEST(ZoomArea, RowCasesOfTheRule) {
  struct Case {
    eZoomPass pass;
    Line in, want;
  } cases[] = {
      // c = 349525, 3c = 2^20 - 1: a flat 255 loses one unit; the exact variant keeps it.
      {eZoomPass::kBlShrink2B, {255, 255, 255}, {254}},
      {eZoomPass::kBlTinyShrink, {255, 255, 255}, {255}},
      {eZoomPass::kBlShrink2B, {10, 20, 30, 40}, {15, 35}},
      {eZoomPass::kBlTinyShrink, {10, 20, 30, 40}, {15, 35}},
      // 3 : 2, the middle pixel shared. The exact variant gives the missing unit of 2^-20 to
      // the last pixel touched: to 30 in the first output (69.99... stays 69), to 120 in the
      // second (90 exactly), where the plain one stays just below.
      {eZoomPass::kBlShrink2B, {90, 30, 120}, {69, 89}},
      {eZoomPass::kBlTinyShrink, {90, 30, 120}, {69, 90}},
  };
  for (const Case& c : cases) {
    const int src = static_cast<int>(c.in.size()), dst = static_cast<int>(c.want.size());
    EXPECT_EQ(RowOf(c.pass, Axis(src, dst, 1), Kind(1, 1), c.in), c.want)
        << src << " -> " << dst << " pass " << static_cast<int>(c.pass);
  }
}

TEST(ZoomArea, ColumnPlainVariantTruncatesEachPairOfLines) {
  struct Case {
    eZoomPass pass;
    std::vector<uint8_t> lines;
    std::vector<std::pair<int, int>> want;
  } cases[] = {
      // (2c x 255) >> 20 = 169, then (c x 255) >> 20 = 84: 253
      {eZoomPass::kBlShrink2B, {255, 255, 255}, {{0, 253}}},
      // each line's share truncated to 1/256: 3 x 21759 + 0 = 65277 -> 254
      {eZoomPass::kBlTinyShrink, {255, 255, 255}, {{0, 254}}},
      // 2 : 1, each output one pair
      {eZoomPass::kBlShrink2B, {10, 20, 30, 40}, {{0, 15}, {1, 35}}},
      {eZoomPass::kBlTinyShrink, {10, 20, 30, 40}, {{0, 15}, {1, 35}}},
      // 4 : 1: two pairs, 2 x ((2 x 2^18 x 255) >> 20) = 2 x 127
      {eZoomPass::kBlShrink2B, {255, 255, 255, 255}, {{0, 254}}},
      // 7 : 1: every line's share truncated to 1/256: 7 x 9325 = 65275 -> 254
      {eZoomPass::kBlTinyShrink, {255, 255, 255, 255, 255, 255, 255}, {{0, 254}}},
  };
  for (const Case& c : cases) {
    const int src = static_cast<int>(c.lines.size()), dst = static_cast<int>(c.want.size());
    EXPECT_EQ(ColumnOf(c.pass, Axis(src, dst, 1), Kind(1, 1), Upto(src), c.lines), c.want)
        << src << " -> " << dst << " pass " << static_cast<int>(c.pass);
  }
}

// ---- interpolation ----

TEST(ZoomInterpolation, RowCasesOfTheRule) {
  struct Case {
    int dst;
    int kind;
    Line in, want;
  } cases[] = {
      {4, 1, {0, 100}, {0, 50, 100, 100}},
      // 1 : 4, lead 1, linear and smoothstep weights of n = 4
      {8, 1, {0, 255}, {0, 0, 63, 127, 191, 255, 255, 255}},
      {8, 3, {0, 255}, {0, 0, 39, 127, 215, 255, 255, 255}},
      // a spline setting on a line of two pixels: smoothstep
      {8, 6, {0, 255}, {0, 0, 39, 127, 215, 255, 255, 255}},
      {6, 1, {0, 90, 30}, {0, 45, 90, 60, 30, 30}},
  };
  for (const Case& c : cases) {
    const cZoomAxis a = Axis(static_cast<int>(c.in.size()), c.dst, 1);
    const cZoomParams p = Kind(c.kind, 1);
    EXPECT_EQ(ChooseZoomPass(Axis(static_cast<int>(c.in.size()), c.dst, 3), p),
              eZoomPass::kBlStretch2B);
    EXPECT_EQ(RowOf(eZoomPass::kBlStretch2B, a, p, c.in), c.want) << c.dst << " kind " << c.kind;
  }
}

TEST(ZoomInterpolation, ColumnWithASingleInputLineFillsEveryOutputLine) {
  for (eZoomPass pass : {eZoomPass::kBlStretch2B, eZoomPass::kSplStretch}) {
    auto got = ColumnOf(pass, Axis(1, 6, 1), Kind(1, 1), {0}, {77});
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{
                       {0, 77}, {1, 77}, {2, 77}, {3, 77}, {4, 77}, {5, 77}}));
  }
}

TEST(ZoomInterpolation, ColumnMatchesTheRowOnTheSameData) {
  // The stretching arithmetic is the same across lines as along them.
  const Line in = {12, 200, 34, 90, 250, 0, 7};
  for (int kind : {1, 3, 4, 5, 6}) {
    for (int dst : {8, 13, 21, 40}) {
      const cZoomAxis a = Axis(7, dst, 1);
      const cZoomParams p = Kind(kind, 1, kind == 5 ? 341 : 0, kind >= 5 ? 300 : 0);
      const eZoomPass pass = ChooseZoomPass(Axis(7, dst, 3), p);
      const Line row = RowOf(pass, a, p, in);
      auto column = ColumnOf(pass, a, p, Upto(7), in);
      ASSERT_EQ(static_cast<int>(column.size()), dst);
      for (int i = 0; i < dst; ++i) {
        EXPECT_EQ(column[i].first, i);
        EXPECT_EQ(column[i].second, row[i]) << "kind " << kind << " dst " << dst << " line " << i;
      }
    }
  }
}

// ---- splines ----

TEST(ZoomSpline, WithoutSharpnessAndSoftnessThePixelsThemselvesComeBack) {
  const Line in = {0, 200, 17, 255, 90, 91, 3, 128};
  const Line out = RowOf(eZoomPass::kSplStretch, Axis(8, 24, 1), Kind(6, 1, 0, 0), in);
  // 1 : 3, lead 1: pixel j is output 1 + 3j
  for (int j = 0; j < 8; ++j) EXPECT_EQ(out[1 + 3 * j], in[j]) << j;
}

TEST(ZoomSpline, UniformBSplineSpreadsABrightPixel) {
  Line in(8, 0);
  in[3] = 240;
  // 1 : 2, no lead: pixel j is output 2j; weights 170, 683, 171 there.
  const Line out = RowOf(eZoomPass::kSplStretch, Axis(8, 16, 1), Kind(4, 1), in);
  EXPECT_EQ(out[6], 160);
  EXPECT_EQ(out[4], 40);
  EXPECT_EQ(out[8], 39);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[12], 0);
}

TEST(ZoomSpline, SharpEdgeOvershootsAndTheClipVariantClampsIt) {
  const Line in = {0, 0, 0, 0, 255, 255, 255, 255};
  const cZoomAxis a = Axis(8, 32, 1);  // 1 : 4, lead 1
  const cZoomParams p = Kind(5, 1, 512, 0);
  const Line clipped = RowOf(eZoomPass::kSplClipStretch, a, p, in);
  const Line plain = RowOf(eZoomPass::kSplStretch, a, p, in);
  // The undershoot lies before the edge (outputs 10 ... 12), the overshoot after it.
  int under = 0, over = 0;
  for (size_t i = 0; i < clipped.size(); ++i) {
    if (plain[i] == clipped[i]) continue;
    if (clipped[i] == 0 && plain[i] > 128)
      ++under;
    else if (clipped[i] == 255 && plain[i] < 128)
      ++over;
    else
      ADD_FAILURE() << "output " << i << ": " << int(plain[i]) << " / " << int(clipped[i]);
  }
  EXPECT_GT(under, 0);
  EXPECT_GT(over, 0);
  EXPECT_EQ(clipped[10 + 3], 0);
  EXPECT_EQ(clipped[17 + 3], 255);
}

TEST(ZoomSpline, FourLinesEnlargedThreeTimesStartAboveTheFirstLine) {
  const cZoomAxis a = Axis(4, 12, 1);  // lead 1
  const cZoomParams p = Kind(4, 1);    // softness 1024
  const std::vector<uint8_t> lines = {40, 200, 90, 10};
  auto got = ColumnOf(eZoomPass::kSplStretch, a, p, Upto(4), lines);
  ASSERT_EQ(got.size(), 12u);
  const cStretchGeometry g = MakeStretchGeometry(4, 12);
  const int w = SplineWeights(g.n, 0, 1024).v2[1];
  EXPECT_GT(w, 0);
  EXPECT_EQ(got[0].second, (w * 200 + (1024 - w) * 40) >> 10);
  EXPECT_NE(got[0].second, 40);
  // Below the picture the last line stands in for the missing ones: the last output lies a
  // third of a line below it and mixes only the last two lines.
  EXPECT_EQ(got[11].first, 11);
  const cFourTap last = FourTapWeights(SplineWeights(g.n, 0, 1024), g, 1);
  EXPECT_EQ(got[11].second, (last.w[0] * 90 + (1024 - last.w[0]) * 10) >> 10);
  EXPECT_NE(got[11].second, 10);
}

// ---- every pass against the transcription of its rule ----

struct cFamily {
  eZoomPass pass;
  cZoomParams params;
};

std::vector<cFamily> Families(bool stretch) {
  if (!stretch)
    return {{eZoomPass::kNnShrink, Kind(0, 0)},
            {eZoomPass::kBlShrink2B, Kind(1, 1)},
            {eZoomPass::kBlTinyShrink, Kind(1, 2)}};
  return {{eZoomPass::kNnStretch, Kind(0, 0)},
          {eZoomPass::kBlStretch2B, Kind(1, 1)},
          {eZoomPass::kBlStretch2B, Kind(3, 1)},
          {eZoomPass::kSplStretch, Kind(4, 1)},
          {eZoomPass::kSplStretch, Kind(6, 1, 0, 512)},
          {eZoomPass::kSplClipStretch, Kind(5, 1, 341, 68)},
          {eZoomPass::kSplClipStretch, Kind(5, 1, 1024, 0)}};
}

zoomref::Pass RefPass(eZoomPass p) {
  switch (p) {
    case eZoomPass::kCopy:
      return zoomref::Pass::Copy;
    case eZoomPass::kNnStretch:
      return zoomref::Pass::NnStretch;
    case eZoomPass::kNnShrink:
      return zoomref::Pass::NnShrink;
    case eZoomPass::kBlStretch2B:
      return zoomref::Pass::BlStretch2B;
    case eZoomPass::kBlShrink2B:
      return zoomref::Pass::BlShrink2B;
    case eZoomPass::kBlTinyShrink:
      return zoomref::Pass::BlTinyShrink;
    case eZoomPass::kSplStretch:
      return zoomref::Pass::Spl;
    case eZoomPass::kSplClipStretch:
      return zoomref::Pass::SplClip;
  }
  return zoomref::Pass::Copy;
}

TEST(ZoomReference, RowPassesEqualTheRuleWithAndWithoutVectorLoops) {
  const std::pair<int, int> sizes[] = {
      {4, 5},      {4, 8},       {5, 17},   {7, 64},    {13, 1000},
      {31, 1024},  {31, 1025},   {97, 101}, {100, 350}, {333, 1000},
      {640, 1920}, {1500, 6000}, {4, 4096}, {6, 7},     {1001, 1999},
      // Reductions by 4.3 to 4.9: area windows of six pixels.
      {1383, 6000}, {7, 31},     {205, 1000},
  };
  for (bool scalar : {false, true}) {
    zoomtest::cScalarRows rows(scalar);
    uint32_t seed = 1;
    for (const auto& [small, large] : sizes) {
      for (bool stretch : {true, false}) {
        const int src = stretch ? small : large, dst = stretch ? large : small;
        for (const cFamily& f : Families(stretch)) {
          for (int bpp : {3, 1}) {
            const cZoomAxis a = Axis(src, dst, bpp);
            const Line in = zoomtest::RandomLines(1, static_cast<size_t>(src) * bpp, seed++)[0];
            const Line want = zoomref::Row(RefPass(f.pass), a, f.params, in);
            ASSERT_EQ(RowOf(f.pass, a, f.params, in), want)
                << src << " -> " << dst << " pass " << static_cast<int>(f.pass) << " bpp " << bpp
                << (scalar ? " scalar" : "");
          }
        }
      }
    }
  }
}

TEST(ZoomReference, ColumnPassesEqualTheRule) {
  const std::pair<int, int> sizes[] = {{4, 5},   {4, 8},    {5, 17},  {7, 64}, {13, 100},
                                       {31, 99}, {97, 101}, {10, 35}, {6, 7},  {4, 1025}};
  uint32_t seed = 100;
  for (const auto& [small, large] : sizes) {
    for (bool stretch : {true, false}) {
      const int src = stretch ? small : large, dst = stretch ? large : small;
      for (const cFamily& f : Families(stretch)) {
        // Lines of 37 pixels, copied by the row pass.
        const cZoomAxis rowAxis = Axis(37, 37, 3);
        const cZoomAxis a = Axis(src, dst, 3);
        const auto lines = zoomtest::RandomLines(src, 37 * 3, seed++);
        const auto want = zoomref::Zoom(rowAxis, a, f.params, lines);
        auto column = MakeColumnPass(f.pass);
        cZoomRowCopy row;
        row.InitRow(rowAxis, f.params);
        column->InitColumn(a, f.params, 37);
        lmtest::cCaptureWriter recorder(size_t{37 * 3});
        for (int i = 0; i < src; ++i) column->ProcessLine(i, lines[i].data(), &row, &recorder);
        ASSERT_EQ(zoomtest::Numbered(recorder), want)
            << src << " -> " << dst << " pass " << static_cast<int>(f.pass);
      }
    }
  }
}

}  // namespace

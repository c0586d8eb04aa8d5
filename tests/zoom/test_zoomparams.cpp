// Zoom requests, axis records, pass choice, geometry and weight tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "zoom/zoomer.h"
#include "zoom/zoomgeometry.h"
#include "zoom/zoomparams.h"
#include "zoomreference.h"
#include "zoomtesting.h"

namespace {

using zoomtest::Axis;
using zoomtest::Kind;

// Set clamps the source size to 1 ... 64000 and the destination size to 1 ... 1024000. For
// example, 0 and -5 become 1, 70000 becomes 64000 and 2000000 becomes 1024000. It copies the
// clamped sizes into the counts and stores the bytes per pixel.
TEST(ZoomAxis, SizesAreClampedAndCountsFollowThem) {
  struct Case {
    int32_t src, dst, bytes;
    int32_t wantSrc, wantDst;
  } cases[] = {
      {0, 0, 3, 1, 1},         {-5, 2000000, 3, 1, 1024000},
      {70000, 5, 1, 64000, 5}, {64000, 1024000, 3, 64000, 1024000},
      {17, 4, 1, 17, 4},
  };
  for (const Case& c : cases) {
    cZoomAxis a;
    // The offsets are preset to 9 so that their reset to 0 by Set can be seen.
    a.srcOffset = a.dstOffset = 9;
    a.Set(c.src, c.dst, c.bytes);
    EXPECT_EQ(a.srcSize, c.wantSrc) << c.src;
    EXPECT_EQ(a.dstSize, c.wantDst) << c.dst;
    EXPECT_EQ(a.srcCount, c.wantSrc);
    EXPECT_EQ(a.dstCount, c.wantDst);
    EXPECT_EQ(a.srcOffset, 0);
    EXPECT_EQ(a.dstOffset, 0);
    EXPECT_EQ(a.bytesPerPixel, c.bytes);
  }
}

// Ramp interpolates linearly between (x0, y0) and (x1, y1) and clamps x outside that range. For
// example, x = 300 on 250 ... 500 over 0 ... 341 gives 341 · 50 / 250 = 68.2, so 68. The last case
// gives -3.33, so -3 rather than -4, which shows truncation towards zero. When x0 equals x1, x at
// or below x0 gives y0 and anything above gives y1.
TEST(ZoomRamp, ClampsOutsideAndDividesTowardsZeroBetween) {
  struct Case {
    int32_t x0, y0, x1, y1, x, want;
  } cases[] = {
      {250, 0, 500, 341, 300, 68},
      {250, 0, 500, 341, 600, 341},
      {250, 0, 500, 341, 250, 0},
      {250, 0, 500, 341, 500, 341},
      {250, 0, 500, 341, 100, 0},
      {100, 0, 400, 1024, 250, 512},
      {100, 341, 400, 341, 50, 341},
      {5, 7, 5, 9, 5, 7},
      {5, 7, 5, 9, 4, 7},
      {5, 7, 5, 9, 6, 9},
      {0, 100, 10, 0, 3, 70},
      {0, 0, 3, -10, 1, -3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ramp(c.x0, c.y0, c.x1, c.y1, c.x), c.want)
        << c.x0 << " " << c.y0 << " " << c.x1 << " " << c.y1 << " " << c.x;
}

// The returned value is the smaller of the two axis scales in 1024ths, truncated: 1000 to 200
// gives 204 and 100 to 300 gives 3072. Method 2 appears once that value drops below 256: 250/1000
// gives 256 and method 1, while 249/1000 gives 254 and method 2. Softness follows the enlargement:
// type 6 gives Ramp(250, 0, 500, 341, 300) = 68 at 300 %, and type 7 gives 1024 at 400 % wide even
// with 50 % high. Types 1, 2 and 9 give kind 0 with everything else 0.
TEST(PrepareZoom, ParametersFollowTheSmoothingTypeAndTheScale) {
  struct Case {
    int32_t srcW, dstW, srcH, dstH, type;
    int32_t kind, sharpness, softness, method, smaller;
  } cases[] = {
      // bilinear: the area average turns exact below a quarter
      {1000, 200, 1000, 1500, 3, 1, 0, 0, 2, 204},
      {1000, 300, 1000, 300, 3, 1, 0, 0, 1, 307},
      {1000, 200, 1000, 200, 3, 1, 0, 0, 2, 204},
      {1000, 250, 1000, 250, 3, 1, 0, 0, 1, 256},
      {1000, 249, 1000, 249, 3, 1, 0, 0, 2, 254},
      {100, 300, 100, 300, 3, 1, 0, 0, 1, 3072},
      // Hermite and the plain spline
      {100, 50, 100, 50, 4, 3, 0, 0, 1, 512},
      {100, 300, 100, 300, 5, 4, 0, 0, 1, 3072},
      // "scharf bis weich": always sharpness 341, softness from 250 % to 500 %
      {100, 300, 100, 300, 6, 5, 341, 68, 1, 3072},
      {100, 600, 100, 600, 6, 5, 341, 341, 1, 6144},
      {100, 100, 100, 100, 6, 5, 341, 0, 1, 1024},
      {100, 50, 100, 50, 6, 5, 341, 0, 1, 512},
      {100, 10, 100, 10, 6, 5, 341, 0, 2, 102},
      // "weicher": no sharpness, softness from 100 % to 400 %
      {100, 250, 100, 250, 7, 6, 0, 512, 1, 2560},
      {100, 50, 100, 50, 7, 6, 0, 0, 1, 512},
      {100, 400, 100, 50, 7, 6, 0, 1024, 1, 512},
      {100, 20, 100, 20, 7, 6, 0, 0, 2, 204},
      // no smoothing, and types no setting gives
      {100, 300, 100, 20, 2, 0, 0, 0, 0, 204},
      {100, 300, 100, 20, 9, 0, 0, 0, 0, 204},
      {100, 300, 100, 20, 1, 0, 0, 0, 0, 204},
  };
  for (const Case& c : cases) {
    cZoomRequest r{c.srcW, c.dstW, c.srcH, c.dstH, 24, c.type};
    cZoomAxis x, y;
    cZoomParams p;
    // The reserved field is preset to 5 to check that PrepareZoom clears it.
    p.reserved = 5;
    const int32_t smaller = PrepareZoom(r, &x, &y, &p);
    SCOPED_TRACE(testing::Message() << c.srcW << "x" << c.srcH << " -> " << c.dstW << "x" << c.dstH
                                    << " type " << c.type);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.sharpness, c.sharpness);
    EXPECT_EQ(p.softness, c.softness);
    EXPECT_EQ(p.method, c.method);
    EXPECT_EQ(p.reserved, 0);
    EXPECT_EQ(smaller, c.smaller);
    EXPECT_EQ(x.srcSize, c.srcW);
    EXPECT_EQ(x.dstSize, c.dstW);
    EXPECT_EQ(y.srcSize, c.srcH);
    EXPECT_EQ(y.dstSize, c.dstH);
  }
}

// Up to 8 bits a pixel is one byte, a palette index; 24 bits take three bytes. The sizes clamp as
// in cZoomAxis::Set.
TEST(PrepareZoom, PixelSizeComesFromTheBitsAndSizesAreClamped) {
  for (int32_t bits : {1, 4, 8, 24}) {
    cZoomRequest r{0, 5000000, 70000, 3, bits, 3};
    cZoomAxis x, y;
    cZoomParams p;
    PrepareZoom(r, &x, &y, &p);
    EXPECT_EQ(x.bytesPerPixel, bits <= 8 ? 1 : 3);
    EXPECT_EQ(y.bytesPerPixel, bits <= 8 ? 1 : 3);
    EXPECT_EQ(x.srcSize, 1);
    EXPECT_EQ(x.dstSize, 1024000);
    EXPECT_EQ(y.srcSize, 64000);
    EXPECT_EQ(y.dstCount, 3);
  }
}

// Under mask 7, methods -1 to -6 give types 2, 3, 4, 7, 6 and 7. Mask 0 gives type 2 whatever the
// method, and the non-negative methods tested here give 3.
TEST(ZoomTypeForSetting, FollowsTheSmoothingSetting) {
  struct Case {
    int32_t method, mask, type;
  } cases[] = {{-1, 7, 2}, {-2, 7, 3}, {-3, 7, 4}, {-4, 7, 7}, {-5, 7, 6},
               {-6, 7, 7}, {-2, 0, 2}, {-6, 0, 2}, {0, 7, 3},  {3, 7, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(ZoomTypeForSetting(c.method, c.mask), c.type) << c.method << " " << c.mask;
}

// Equal sizes copy. One-byte pixels and kind 0 always use nearest neighbour. A shrink uses the
// tiny-shrink pass under method 2, the two-buffer pass otherwise. A stretch from one source pixel
// uses nearest neighbour, and kind 2 does too. Kinds 1 and 3, and spline kinds with only two or
// three source pixels, use the two-tap stretch. Kinds 4 to 6 from four pixels up use the spline
// stretch, and its clipping variant when sharpness is set.
TEST(ZoomPassChoice, FollowsScaleSmoothingAndPixelSize) {
  using P = eZoomPass;
  struct Case {
    int32_t src, dst, bytes, kind, method, sharpness;
    P want;
  } cases[] = {
      {10, 10, 3, 1, 1, 0, P::kCopy},         {10, 10, 1, 0, 0, 0, P::kCopy},
      {10, 5, 3, 1, 1, 0, P::kBlShrink2B},    {10, 5, 3, 5, 2, 341, P::kBlTinyShrink},
      {10, 5, 3, 0, 0, 0, P::kNnShrink},      {10, 5, 1, 1, 1, 0, P::kNnShrink},
      {10, 5, 1, 1, 2, 0, P::kNnShrink},      {5, 10, 3, 1, 1, 0, P::kBlStretch2B},
      {5, 10, 3, 3, 1, 0, P::kBlStretch2B},   {5, 10, 3, 0, 0, 0, P::kNnStretch},
      {5, 10, 1, 1, 1, 0, P::kNnStretch},     {5, 10, 1, 5, 1, 341, P::kNnStretch},
      {1, 10, 3, 1, 1, 0, P::kNnStretch},     {1, 10, 3, 5, 1, 341, P::kNnStretch},
      {2, 10, 3, 4, 1, 0, P::kBlStretch2B},   {3, 10, 3, 6, 1, 0, P::kBlStretch2B},
      {3, 10, 3, 5, 1, 341, P::kBlStretch2B}, {4, 10, 3, 6, 1, 0, P::kSplStretch},
      {4, 10, 3, 4, 1, 0, P::kSplStretch},    {4, 10, 3, 5, 1, 341, P::kSplClipStretch},
      {4, 10, 3, 5, 1, 0, P::kSplStretch},    {4, 10, 3, 2, 1, 0, P::kNnStretch},
  };
  for (const Case& c : cases) {
    const cZoomAxis a = Axis(c.src, c.dst, c.bytes);
    const cZoomParams p = Kind(c.kind, c.method, c.sharpness);
    EXPECT_EQ(ChooseZoomPass(a, p), c.want)
        << c.src << " -> " << c.dst << " bytes " << c.bytes << " kind " << c.kind;
  }
}

// The ratio is reduced by the greatest common divisor: 6000:1500 becomes 4:1 and 1536:1024 becomes
// 3:2. Coprime pairs such as 97:101 stay as they are.
TEST(ZoomGeometry, ReducedRatio) {
  struct Case {
    int32_t src, dst, s, d;
  } cases[] = {{6000, 1500, 4, 1},   {4000, 800, 5, 1},  {12, 18, 2, 3},     {1, 64000, 1, 64000},
               {64000, 1, 64000, 1}, {1536, 1024, 3, 2}, {97, 101, 97, 101}, {7, 7, 1, 1},
               {1500, 6000, 1, 4},   {48, 36, 4, 3}};
  for (const Case& c : cases) {
    const cReducedRatio r = ReduceRatio(c.src, c.dst);
    EXPECT_EQ(r.s, c.s) << c.src << ":" << c.dst;
    EXPECT_EQ(r.d, c.d) << c.src << ":" << c.dst;
  }
}

// n is the reduced destination count, shifted right until it is at most 1024. 1000:3500 reduces to
// 2:7, so n is 7. 1:1025 needs shift 1 and gives n 512. 1:64000 needs shift 6 and gives n 1000.
// Lead grows with the stretch: 1:3 gives 1, 1:5 gives 2 and 1:1024 gives 511.
TEST(ZoomGeometry, LeadAndTableShift) {
  struct Case {
    int32_t src, dst, lead, shift, n;
  } cases[] = {{1, 2, 0, 0, 2},         {1, 3, 1, 0, 3},         {1, 4, 1, 0, 4},
               {1, 5, 2, 0, 5},         {2, 7, 1, 0, 7},         {1000, 3500, 1, 0, 7},
               {1, 1024, 511, 0, 1024}, {1, 1025, 512, 1, 512},  {1, 64000, 31999, 6, 1000},
               {3, 2, 0, 0, 2},         {1023, 2048, 0, 1, 1024}};
  for (const Case& c : cases) {
    const cStretchGeometry g = MakeStretchGeometry(c.src, c.dst);
    EXPECT_EQ(g.lead, c.lead) << c.src << ":" << c.dst;
    EXPECT_EQ(g.shift, c.shift) << c.src << ":" << c.dst;
    EXPECT_EQ(g.n, c.n) << c.src << ":" << c.dst;
  }
}

// The tables are indexed by t · 1024 over 0 ... 1024. h is 1024 minus smoothstep: smoothstep(0.25)
// = 0.15625, which is 160, so h[256] = 864. t1 is t³, with 0.125 · 1024 = 128 at the midpoint. t2
// is t³ − t², whose minimum of −4/27 times 1024 (about −151.7) is stored as −151.
TEST(ZoomTables, HermiteAndCubicTables) {
  const auto& h = HermiteTable();
  const auto& t1 = CubeTable();
  const auto& t2 = CubeMinusSquareTable();
  EXPECT_EQ(h[0], 1024);
  EXPECT_EQ(h[256], 864);
  EXPECT_EQ(h[512], 512);
  EXPECT_EQ(h[768], 160);
  EXPECT_EQ(h[1024], 0);
  EXPECT_EQ(t1[0], 0);
  EXPECT_EQ(t1[512], 128);
  EXPECT_EQ(t1[1024], 1024);
  EXPECT_EQ(t2[0], 0);
  EXPECT_EQ(t2[512], -128);
  EXPECT_EQ(t2[1024], 0);
  EXPECT_EQ(*std::min_element(t2.begin(), t2.end()), -151);
  // The same values as the rules' floating-point formulas.
  EXPECT_EQ(std::vector<int>(h.begin(), h.end()), zoomref::Hermite());
  EXPECT_EQ(std::vector<int>(t1.begin(), t1.end()), zoomref::T1());
  EXPECT_EQ(std::vector<int>(t2.begin(), t2.end()), zoomref::T2());
  for (int k = 1; k <= 1024; ++k) {
    EXPECT_LE(h[k], h[k - 1]) << k;
    // h is symmetric around its midpoint, so mirrored entries add up to 1024.
    EXPECT_EQ(h[k] + h[1024 - k], 1024) << k;
  }
}

// Linear weights are k · 1024 / n rounded to nearest: for n = 3, 682.67 becomes 683. The
// non-linear weights are smoothstep values, 160, 512 and 864 for n = 4. Every table runs from 0 to
// 1024.
TEST(ZoomTables, InterpolationWeights) {
  EXPECT_EQ(InterpolationWeights(4, true), (std::vector<int32_t>{0, 256, 512, 768, 1024}));
  EXPECT_EQ(InterpolationWeights(3, true), (std::vector<int32_t>{0, 341, 683, 1024}));
  EXPECT_EQ(InterpolationWeights(1, true), (std::vector<int32_t>{0, 1024}));
  EXPECT_EQ(InterpolationWeights(4, false), (std::vector<int32_t>{0, 160, 512, 864, 1024}));
  for (int32_t n = 1; n <= 1024; ++n) {
    for (bool linear : {true, false}) {
      const std::vector<int32_t> w = InterpolationWeights(n, linear);
      const std::vector<int> ref = zoomref::TwoTapTable(n, linear);
      ASSERT_EQ(std::vector<int>(w.begin(), w.end()), ref) << n << " linear " << linear;
      if (n % 2 == 0) {
        EXPECT_EQ(w[n / 2], 512);
      }
    }
  }
}

// Covers the edge values 0 and 1024 for sharpness and softness, and table sizes from 1 to 1024.
TEST(ZoomTables, SplineWeightsMatchTheRule) {
  for (int32_t n : {1, 2, 3, 4, 5, 7, 8, 100, 512, 1000, 1024})
    for (int32_t b : {0, 1, 341, 512, 1024})
      for (int32_t c : {0, 1, 2, 3, 68, 341, 512, 1023, 1024}) {
        const cSplineTables t = SplineWeights(n, b, c);
        const zoomref::SplineTables ref = zoomref::MakeSpline(n, b, c);
        ASSERT_EQ(std::vector<int>(t.v.begin(), t.v.end()), ref.v) << n << " " << b << " " << c;
        ASSERT_EQ(std::vector<int>(t.v2.begin(), t.v2.end()), ref.v2) << n << " " << b << " " << c;
      }
}

// Each set of four weights sums to 1024, for example 170 + 683 + 171 or −64 + 576 + 576 − 64. With
// softness C = 600 a pixel gets (100, 824, 100), but a table of 6 reaches t = 1 only nearly and
// gives 99 and 101.
TEST(ZoomTables, FourTapWeightsAtSamplePointsAndHalfway) {
  struct Case {
    int32_t src, dst, sharpness, softness, phase;
    int32_t w0, w1, w2, w3;
  } cases[] = {
      {1, 4, 0, 1024, 0, 170, 683, 171, 0},   // the uniform B-spline at a pixel
      {1, 4, 0, 0, 0, 0, 1024, 0, 0},         // smoothstep: the pixel itself
      {1, 4, 0, 0, 2, 0, 512, 512, 0},        // smoothstep halfway
      {1, 2, 512, 0, 1, -64, 576, 576, -64},  // Catmull-Rom halfway
      {1, 8, 0, 600, 0, 100, 824, 100, 0},    // (C/6, 1024 - C/3, C/6)
      {1, 6, 0, 600, 0, 99, 824, 101, 0},     // ... where the table reaches t = 1 only nearly
  };
  for (const Case& c : cases) {
    const cStretchGeometry g = MakeStretchGeometry(c.src, c.dst);
    const cFourTap w = FourTapWeights(SplineWeights(g.n, c.sharpness, c.softness), g, c.phase);
    EXPECT_EQ(w.w[0], c.w0) << c.sharpness << " " << c.softness;
    EXPECT_EQ(w.w[1], c.w1) << c.sharpness << " " << c.softness;
    EXPECT_EQ(w.w[2], c.w2) << c.sharpness << " " << c.softness;
    EXPECT_EQ(w.w[3], c.w3) << c.sharpness << " " << c.softness;
  }
}

// Without sharpness no weight is negative, so the plain spline passes cannot leave 0 ... 255
// and need no clamping.
TEST(ZoomTables, WithoutSharpnessNoWeightIsNegative) {
  // Checks every phase of every 1:d geometry at every softness from 0 to 1024, with sharpness 0.
  for (int32_t d : {2, 3, 7, 64, 1000, 1024}) {
    const cStretchGeometry g = MakeStretchGeometry(1, d);
    for (int32_t c = 0; c <= 1024; ++c) {
      const cSplineTables t = SplineWeights(g.n, 0, c);
      for (int32_t f = 0; f < g.d; ++f) {
        const cFourTap w = FourTapWeights(t, g, f);
        ASSERT_TRUE(w.w[0] >= 0 && w.w[1] >= 0 && w.w[2] >= 0 && w.w[3] >= 0)
            << "d " << d << " softness " << c << " phase " << f;
      }
    }
  }
}

TEST(ZoomTables, StretchWalkStartsWithTheLeadAndEndsItAtTheFirstPixel) {
  const cStretchGeometry g = MakeStretchGeometry(1, 5);  // lead 2
  cStretchWalk walk(g);
  // With lead 2 and d = 5, the walk starts lead steps early at interval −1, phase 3. It reaches
  // interval 0, phase 0 after two steps, runs through phases 0 ... 4, and then moves on to
  // interval 1.
  const int32_t want[][2] = {{-1, 3}, {-1, 4}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}};
  for (const auto& w : want) {
    EXPECT_EQ(walk.Interval(), w[0]);
    EXPECT_EQ(walk.Phase(), w[1]);
    walk.Advance();
  }
}

}  // namespace

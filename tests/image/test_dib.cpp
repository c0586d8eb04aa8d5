#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "image/framework/dib.h"

namespace {

using lm::cDib;

TEST(Dib, TwentyFourBitHeaderAndLayout) {
  cDib dib(3, 2, 24);
  const lm::BITMAPINFOHEADER* h = dib.header();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->biSize, 40u);
  EXPECT_EQ(h->biWidth, 3);
  EXPECT_EQ(h->biHeight, 2);  // positive: bottom-up
  EXPECT_EQ(h->biPlanes, 1);
  EXPECT_EQ(h->biBitCount, 24);
  EXPECT_EQ(h->biCompression, lm::BI_RGB);
  EXPECT_EQ(h->biSizeImage, 24u);  // two rows of 9 bytes padded to 12
  EXPECT_EQ(h->biXPelsPerMeter, 3937);
  EXPECT_EQ(h->biYPelsPerMeter, 3937);
  EXPECT_EQ(h->biClrUsed, 0u);
  EXPECT_EQ(h->biClrImportant, 0u);
  EXPECT_EQ(dib.palette(), nullptr);
  EXPECT_EQ(dib.masks(), nullptr);
  EXPECT_EQ(dib.colourCount(), 0u);
  // Rows follow the header directly; the top row lies last.
  EXPECT_EQ(dib.bits(), reinterpret_cast<uint8_t*>(dib.header()) + 40);
  EXPECT_EQ(dib.RowStride(), 12);
  EXPECT_EQ(dib.DisplayRow(1), dib.bits());
  EXPECT_EQ(dib.DisplayRow(0), dib.bits() + 12);
  EXPECT_EQ(dib.BlockSize(), 64u);
  EXPECT_EQ(dib.TotalSize(), 64);
}

struct DepthCase {
  int32_t requested;
  int32_t depth;
  uint32_t colours;
  int64_t stride;  // of a 5-pixel row
};

class DibDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DibDepth, RoundsUpAndSizesPaletteAndRows) {
  const DepthCase& c = GetParam();
  cDib dib(5, 3, c.requested);
  ASSERT_NE(dib.header(), nullptr);
  EXPECT_EQ(dib.BitCount(), c.depth);
  EXPECT_EQ(dib.colourCount(), c.colours);
  EXPECT_EQ(dib.header()->biClrUsed, c.colours);
  EXPECT_EQ(dib.RowStride(), c.stride);
  EXPECT_EQ(dib.header()->biSizeImage, static_cast<uint32_t>(c.stride * 3));
  EXPECT_EQ(dib.TotalSize(), c.stride * 3 + 4 * c.colours + 40);
  EXPECT_EQ(dib.BlockSize(), static_cast<size_t>(40 + 4 * c.colours + c.stride * 3));
  if (c.colours == 0) {
    EXPECT_EQ(dib.palette(), nullptr);
    return;
  }
  // The palette lies between header and rows and starts all zero.
  ASSERT_NE(dib.palette(), nullptr);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(dib.palette()),
            reinterpret_cast<uint8_t*>(dib.header()) + 40);
  EXPECT_EQ(dib.bits(), reinterpret_cast<uint8_t*>(dib.palette()) + 4 * c.colours);
  for (uint32_t i = 0; i < c.colours; ++i) {
    const lm::RGBQUAD& q = dib.palette()[i];
    EXPECT_EQ(q.rgbBlue | q.rgbGreen | q.rgbRed | q.rgbReserved, 0) << "entry " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, DibDepth,
                         ::testing::Values(DepthCase{1, 1, 2, 4}, DepthCase{2, 4, 16, 4},
                                           DepthCase{3, 4, 16, 4}, DepthCase{4, 4, 16, 4},
                                           DepthCase{5, 8, 256, 8}, DepthCase{8, 8, 256, 8},
                                           DepthCase{9, 24, 0, 16}, DepthCase{16, 24, 0, 16},
                                           DepthCase{24, 24, 0, 16}));

TEST(Dib, RoundBitsOutsideTheDepthsGivesZero) {
  EXPECT_EQ(cDib::RoundBits(0), 0);
  EXPECT_EQ(cDib::RoundBits(-1), 0);
  EXPECT_EQ(cDib::RoundBits(25), 0);
  EXPECT_EQ(cDib::RoundBits(32), 0);
}

TEST(Dib, ImpossibleSizesLeaveANullHeader) {
  // More than 4 GB of rows, and negative sizes: no block, and every accessor stays harmless.
  for (const auto& [w, h] : {std::pair{40000, 40000}, std::pair{-3, 2}, std::pair{3, -2}}) {
    cDib dib(w, h, 24);
    EXPECT_EQ(dib.header(), nullptr) << w << " x " << h;
    EXPECT_EQ(dib.bits(), nullptr);
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_EQ(dib.RowStride(), 0);
    EXPECT_EQ(dib.TotalSize(), 0);
  }
}

// The padding at the end of each row is zero even where the memory held something before, so
// that a bitmap saved twice gives the same bytes.
TEST(Dib, RowPaddingIsClearedInReusedMemory) {
  struct cCase {
    int32_t width;
    int32_t bits;
    int64_t used;  // bytes of pixels in a row
  };
  for (const cCase c : {cCase{97, 24, 291}, cCase{5, 8, 5}, cCase{7, 4, 4}, cCase{9, 1, 2}}) {
    for (int round = 0; round < 2; ++round) {
      cDib dib(c.width, 6, c.bits);
      ASSERT_NE(dib.bits(), nullptr);
      const int64_t stride = dib.RowStride();
      for (int32_t y = 0; y < 6; ++y)
        for (int64_t x = c.used; x < stride; ++x)
          EXPECT_EQ(dib.bits()[y * stride + x], 0)
              << c.width << " x " << c.bits << " bit, row " << y << ", byte " << x;
      // The next round gets the same size again, which the allocator tends to hand back.
      std::memset(dib.bits(), 0xA5, static_cast<size_t>(stride * 6));
    }
  }
}

}  // namespace

/*
 * Builds a packed bitmap in one large block: the 40-byte header, a zeroed palette for depths up to
 * 8, then the rows. A failed check returns early with every pointer still null, which Width,
 * Height and TotalSize read as zero.
 */
#include "image/framework/dib.h"

#include "platform/core/largeblock.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace lm {

// E.g. 2 becomes 4 and 16 becomes 24; 0, negatives and values above 24 give 0.
int32_t cDib::RoundBits(int32_t bits) {
  if (bits <= 0 || bits > 24) return 0;
  if (bits <= 1) return 1;
  if (bits <= 4) return 4;
  if (bits <= 8) return 8;
  return 24;
}

cDib::cDib(int32_t width, int32_t height, int32_t bits) {
  const int32_t depth = RoundBits(bits);
  if (width < 0 || height < 0) return;
  const int64_t image = Stride(width, depth) * height;
  if (image > std::numeric_limits<uint32_t>::max()) return;
  // Only depths 1, 4 and 8 carry a palette, of 2, 16 or 256 entries of 4 bytes each.
  const uint32_t colours = depth > 0 && depth <= 8 ? (1u << depth) : 0;
  const uint64_t size = 40 + 4ull * colours + static_cast<uint64_t>(image);
  if (size > std::numeric_limits<size_t>::max()) return;
  block_ = AllocateLargeBlock(static_cast<size_t>(size));
  if (!block_) return;
  blockSize_ = static_cast<size_t>(size);
  header_ = static_cast<BITMAPINFOHEADER*>(block_);
  *header_ = BITMAPINFOHEADER{
      40,   width, height,  1, static_cast<uint16_t>(depth), BI_RGB, static_cast<uint32_t>(image),
      3937, 3937,  colours, 0};
  colourCount_ = colours;
  auto* after = static_cast<uint8_t*>(block_) + 40;
  if (colours > 0) {
    palette_ = reinterpret_cast<RGBQUAD*>(after);
    std::memset(palette_, 0, 4 * colours);
  }
  bits_ = after + 4 * colours;
  // The bytes after the last pixel of each row carry no picture. They are cleared, so that a
  // saved bitmap never holds what happened to be in the memory before.
  const int64_t stride = Stride(width, depth);
  // E.g. width 10 at 4 bits: the stride is 8 bytes and 5 are used, so 3 bytes per row are cleared.
  const int64_t used = (int64_t{width} * depth + 7) / 8;
  if (stride > used) {
    for (int32_t y = 0; y < height; ++y)
      std::memset(bits_ + y * stride + used, 0, static_cast<size_t>(stride - used));
  }
}

cDib::~cDib() {
  FreeLargeBlock(block_, blockSize_);
}

// Counts the same parts the constructor sized the block with, so for a bitmap made there it equals
// BlockSize.
int64_t cDib::TotalSize() const {
  if (!header_) return 0;
  return static_cast<int64_t>(header_->biSizeImage) + 4 * int64_t{header_->biClrUsed} + 40;
}

}  // namespace lm

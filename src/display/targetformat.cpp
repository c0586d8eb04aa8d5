/*
 * Works out the size and line formats at which a picture is stored for display.
 * ComputeTargetFormat halves both sides until FitsDisplayCopy accepts them, then derives the
 * converters' 24-bit format and the upright stored format. DisplayReduction puts the same test to
 * the reader's reduced decode, and ReadAllowance gives the memory left for reader buffers.
 */
#include "display/targetformat.h"

#include <algorithm>

namespace {

constexpr int64_t kLargestSide = 32512;

int32_t Half(int32_t side) {
  return std::max(1, side / 2);
}

}  // namespace

bool FitsDisplayCopy(int64_t width, int64_t height, uint32_t maxPixels) {
  if (width > kLargestSide || height > kLargestSide) return false;
  const int64_t pixels = width * height;
  // The 32-bit check comes first, so a product too large for the bitmap never passes on maxPixels
  // alone.
  return pixels <= int64_t{UINT32_MAX} && pixels <= int64_t{maxPixels};
}

int32_t ReducedLineFlags(const cPicFormat& lineFormat, bool reduced) {
  int32_t flags = lineFormat.flags | PF_BGR;
  if (lineFormat.bits == 8 || (lineFormat.bits == 24 && reduced)) flags &= ~PF_MIRROR;
  return flags;
}

cTargetFormats ComputeTargetFormat(const cPicFormat& lineFormat, uint32_t maxPixels) {
  cTargetFormats result;
  int32_t width = std::max(1, lineFormat.width);
  int32_t height = std::max(1, lineFormat.height);
  while (!FitsDisplayCopy(width, height, maxPixels)) {
    width = Half(width);
    height = Half(height);
    result.halved = true;
  }
  const int32_t flags = ReducedLineFlags(lineFormat, result.halved);
  result.chainFormat = cPicFormat{width, height, 24, flags};
  result.targetFormat =
      cPicFormat{width, height, 24, (flags & ~(PF_TRANSPOSE | PF_MIRROR)) | PF_BGR};
  return result;
}

int DisplayReduction(int width, int height, uint32_t maxPixels) {
  return ReductionWhere(width, height, [maxPixels](int64_t w, int64_t h) {
    return FitsDisplayCopy(w, h, maxPixels);
  });
}

int64_t ReadAllowance(const cPicFormat& target, uint32_t maxPixels) {
  const int64_t bytesPerPixel = target.bits <= 8 ? 1 : 3;
  // Three bytes per budget pixel minus the stored picture's bytes, never below 0: maxPixels 1000
  // and a 24-bit 20 x 30 target leave 3000 - 1800 = 1200.
  return std::max<int64_t>(0, 3 * int64_t{maxPixels} -
                                  int64_t{target.width} * target.height * bytesPerPixel);
}

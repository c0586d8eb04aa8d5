// The size a picture is stored at for the display: it must fit the memory budget's pixel limit
// and the largest bitmap side, and is halved until it does (or decoded reduced by the reader).
#pragma once

#include <cstdint>

#include "image/framework/picformat.h"

// A stored picture of width x height fits: no side above 32512, and the pixel count within
// 32 bits and within maxPixels.
bool FitsDisplayCopy(int64_t width, int64_t height, uint32_t maxPixels);

struct cTargetFormats {
  cPicFormat chainFormat;   // what the reduction converters produce
  cPicFormat targetFormat;  // the stored display copy: upright, 24 bits, blue, green, red
  bool halved = false;
};

// The flags of the 24-bit lines the reduced-read converters make from lineFormat: blue, green,
// red always; palette lines are mirrored while they are expanded and 24-bit lines while pixels
// of a reduced picture are picked, so those lose PF_MIRROR.
int32_t ReducedLineFlags(const cPicFormat& lineFormat, bool reduced);

// Halves the size of lineFormat until it fits (a side below 2 becomes 1).
cTargetFormats ComputeTargetFormat(const cPicFormat& lineFormat, uint32_t maxPixels);

// The reduced decode a reader is asked for when a picture must fit: 0 when fits(width, height),
// else -(2^k) for the smallest k in 1 ... 16 whose halved-k-times size (each side at least 1)
// fits, -65536 when none does.
template <class tFits>
int ReductionWhere(int width, int height, tFits fits) {
  if (fits(int64_t{width}, int64_t{height})) return 0;
  for (int k = 1; k <= 16; ++k) {
    const int64_t w = width >> k > 1 ? width >> k : 1;
    const int64_t h = height >> k > 1 ? height >> k : 1;
    if (fits(w, h)) return -(1 << k);
  }
  return -65536;
}

// The reduced decode for the display: the picture must fit FitsDisplayCopy.
int DisplayReduction(int width, int height, uint32_t maxPixels);

// The reader buffers' spare memory beside a stored picture of the target format.
int64_t ReadAllowance(const cPicFormat& target, uint32_t maxPixels);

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

// Halves the size of lineFormat until it fits (a side below 2 becomes 1).
cTargetFormats ComputeTargetFormat(const cPicFormat& lineFormat, uint32_t maxPixels);

// The reduced decode a reader is asked for: 0 when the picture fits, else -(2^k) for the
// smallest k in 1 ... 16 whose result fits, -65536 when none does.
int DisplayReduction(int width, int height, uint32_t maxPixels);

// The reader buffers' spare memory beside a stored picture of the target format.
int64_t ReadAllowance(const cPicFormat& target, uint32_t maxPixels);

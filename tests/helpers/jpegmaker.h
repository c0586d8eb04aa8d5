// JPEG files made by the tests through libjpeg, and reference decodes of them by the same
// library, so that a reader's lines can be compared with what the library itself delivers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "helpers/pngref.h"

namespace lmtest {

// How a picture is encoded.
struct cJpegSettings {
  int quality = 95;
  bool progressive = false;
  int restartRows = 0;      // a restart marker after every this many rows of blocks (0: none)
  bool subsampled = false;  // 4:2:0 instead of full colour resolution
  // Colour space of the samples: 1 grey, 3 red-green-blue, 4 CMYK (as Adobe programs store it,
  // inverted: 255 is no ink).
  int components = 3;
  // Stored colour space: for 3 components YCbCr unless rgb, for 4 CMYK unless ycck.
  bool rgb = false;
  bool ycck = false;
  std::vector<std::vector<uint8_t>> app1 = {};  // payloads of APP1 markers, in this order
};

// Encodes samples of width x height pixels (settings.components bytes each, top row first).
std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& samples, int width, int height,
                                const cJpegSettings& settings);

// Encodes a colour picture with the settings (3 components).
std::vector<uint8_t> EncodeJpeg(const cRgbImage& picture, const cJpegSettings& settings = {});

// The library's own decode as red, green, blue (grey replicated), reduced by denominator 1, 2,
// 4 or 8. CMYK pictures are left out (empty). A message in *error when the data is refused.
cRgbImage DecodeJpegReference(const std::vector<uint8_t>& file, int denominator = 1,
                              std::string* error = nullptr);

// A red upper half over a green lower half with a blue ramp from left to right: exchanged
// channels, flipped rows and mirrored lines all show.
cRgbImage RedOverGreenRamp(int width, int height);

}  // namespace lmtest

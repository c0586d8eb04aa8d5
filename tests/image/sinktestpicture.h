// Small pictures for the sink and converter tests: a picture in display orientation and the
// lines a reader delivers for it in each of the eight orientations.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "helpers/capturewriter.h"
#include "image/framework/dib.h"
#include "image/framework/picformat.h"

namespace sinktest {

using lmtest::DisplayPos;

// A picture as shown, one 0xRRGGBB value per pixel, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;

  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// A picture of up to 16 x 14 pixels whose colours all differ, and differ from every colour
// with red and blue exchanged.
inline Picture Distinct(int width, int height) {
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t r = 0x80 + 8 * x;
      const uint32_t g = 0x10 + 16 * y;
      const uint32_t b = 0x20 + 4 * x + y;
      p.rgb.push_back(r << 16 | g << 8 | b);
    }
  return p;
}

// The 24-bit lines of a picture for a line format's flags (red first unless PF_BGR).
inline std::vector<std::vector<uint8_t>> Lines24(const Picture& p, int32_t flags) {
  const bool transposed = (flags & PF_TRANSPOSE) != 0;
  const int count = transposed ? p.width : p.height;
  const int length = transposed ? p.height : p.width;
  std::vector<std::vector<uint8_t>> lines(count, std::vector<uint8_t>(3 * length));
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < length; ++j) {
      const auto [x, y] = DisplayPos(p.width, p.height, flags, i, j);
      const uint32_t c = p.At(x, y);
      uint8_t* px = &lines[i][3 * j];
      const uint8_t r = c >> 16, g = c >> 8, b = c;
      px[0] = (flags & PF_BGR) ? b : r;
      px[1] = g;
      px[2] = (flags & PF_BGR) ? r : b;
    }
  return lines;
}

// The packed palette-index lines (1, 4 or 8 bits) of a width x height index picture.
inline std::vector<std::vector<uint8_t>> LinesIndexed(int width, int height,
                                                      const std::vector<uint8_t>& index, int bits,
                                                      int32_t flags) {
  const bool transposed = (flags & PF_TRANSPOSE) != 0;
  const int count = transposed ? width : height;
  const int length = transposed ? height : width;
  const size_t bytes = (static_cast<size_t>(length) * bits + 7) / 8;
  std::vector<std::vector<uint8_t>> lines(count, std::vector<uint8_t>(bytes, 0));
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < length; ++j) {
      const auto [x, y] = DisplayPos(width, height, flags, i, j);
      const uint8_t v = index[static_cast<size_t>(y) * width + x];
      if (bits == 8)
        lines[i][j] = v;
      else if (bits == 4)
        lines[i][j / 2] |= (j % 2 == 0) ? v << 4 : v;
      else
        lines[i][j / 8] |= v << (7 - j % 8);
    }
  return lines;
}

// Pixel x of row y (from the top) of a 24-bit bitmap, 0xRRGGBB.
inline uint32_t DibPixel(const lm::cDib& dib, int x, int y) {
  const uint8_t* p = dib.DisplayRow(y) + 3 * x;
  return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

// The pixels of a blue, green, red line as 0xRRGGBB.
inline std::vector<uint32_t> BgrPixels(const std::vector<uint8_t>& line) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i + 2 < line.size(); i += 3)
    out.push_back(uint32_t{line[i + 2]} << 16 | uint32_t{line[i + 1]} << 8 | line[i]);
  return out;
}

}  // namespace sinktest

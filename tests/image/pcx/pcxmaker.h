// Builds PCX files in memory for the tests: the 128-byte header, the plane lines of each
// layout, their run-length encoding, and the 256-colour palette at the end.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace pcxtest {

using cBytes = std::vector<uint8_t>;

struct cPcxHeader {
  uint8_t manufacturer = 10;
  uint8_t version = 5;
  uint8_t encoding = 1;
  uint8_t bitsPerPixel = 8;
  int16_t xMin = 0;
  int16_t yMin = 0;
  int16_t xMax = 0;
  int16_t yMax = 0;
  uint8_t palette[48] = {};  // 16 entries: red, green, blue
  uint8_t planes = 1;
  uint16_t bytesPerLine = 0;
};

inline void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

inline cBytes HeaderBytes(const cPcxHeader& h) {
  cBytes out(128, 0);
  out[0] = h.manufacturer;
  out[1] = h.version;
  out[2] = h.encoding;
  out[3] = h.bitsPerPixel;
  PutLe16(&out[4], static_cast<uint16_t>(h.xMin));
  PutLe16(&out[6], static_cast<uint16_t>(h.yMin));
  PutLe16(&out[8], static_cast<uint16_t>(h.xMax));
  PutLe16(&out[10], static_cast<uint16_t>(h.yMax));
  PutLe16(&out[12], 72);
  PutLe16(&out[14], 72);
  std::memcpy(&out[16], h.palette, sizeof h.palette);
  out[65] = h.planes;
  PutLe16(&out[66], h.bytesPerLine);
  return out;
}

// A header for a width x height picture of the layout, with the shortest even plane line.
inline cPcxHeader Header(int width, int height, int bitsPerPixel, int planes, int version = 5) {
  cPcxHeader h;
  h.version = static_cast<uint8_t>(version);
  h.bitsPerPixel = static_cast<uint8_t>(bitsPerPixel);
  h.planes = static_cast<uint8_t>(planes);
  h.xMax = static_cast<int16_t>(width - 1);
  h.yMax = static_cast<int16_t>(height - 1);
  const int bytes = (width * bitsPerPixel + 7) / 8;
  h.bytesPerLine = static_cast<uint16_t>(bytes + (bytes & 1));
  return h;
}

// Run-length encodes bytes: equal bytes in runs of up to 63, single bytes below 0xC0 as they
// are. Runs end where the data ends, so encoding line by line never crosses a line end.
inline void Encode(const uint8_t* bytes, size_t n, cBytes& out) {
  for (size_t i = 0; i < n;) {
    size_t run = 1;
    while (i + run < n && run < 63 && bytes[i + run] == bytes[i]) ++run;
    if (run == 1 && bytes[i] < 0xC0) {
      out.push_back(bytes[i]);
    } else {
      out.push_back(static_cast<uint8_t>(0xC0 | run));
      out.push_back(bytes[i]);
    }
    i += run;
  }
}

// The header, the encoded lines (each holds all its planes), and an end palette when given.
inline cBytes MakePcx(const cPcxHeader& h, const std::vector<cBytes>& lines,
                      const cBytes* endPalette = nullptr, uint8_t marker = 12) {
  cBytes out = HeaderBytes(h);
  for (const cBytes& line : lines) Encode(line.data(), line.size(), out);
  if (endPalette) {
    out.push_back(marker);
    out.insert(out.end(), endPalette->begin(), endPalette->end());
  }
  return out;
}

// Plane lines of an index picture (one index per pixel, top row first): bitsPerPixel 1 with 1 or
// 4 planes (plane p holds bit p of each index, most significant bit first), or 8 with 1 plane.
inline std::vector<cBytes> IndexLines(const std::vector<uint8_t>& index, int width, int height,
                                      int bitsPerPixel, int planes, int bytesPerLine) {
  std::vector<cBytes> lines;
  for (int y = 0; y < height; ++y) {
    cBytes line(static_cast<size_t>(bytesPerLine) * planes, 0);
    for (int x = 0; x < width; ++x) {
      const uint8_t v = index[static_cast<size_t>(y) * width + x];
      if (bitsPerPixel == 8) {
        line[x] = v;
        continue;
      }
      for (int p = 0; p < planes; ++p)
        if ((v >> p) & 1) line[static_cast<size_t>(p) * bytesPerLine + x / 8] |= 0x80 >> (x % 8);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Plane lines of an RGB picture (red, green, blue per pixel, top row first): three planes.
inline std::vector<cBytes> RgbLines(const std::vector<uint8_t>& rgb, int width, int height,
                                    int bytesPerLine) {
  std::vector<cBytes> lines;
  for (int y = 0; y < height; ++y) {
    cBytes line(3 * static_cast<size_t>(bytesPerLine), 0);
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c)
        line[static_cast<size_t>(c) * bytesPerLine + x] =
            rgb[(static_cast<size_t>(y) * width + x) * 3 + c];
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace pcxtest

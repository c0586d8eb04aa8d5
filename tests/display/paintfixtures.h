// Small pictures, sinks and geometries shared by the painting tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "display/paintgeometry.h"
#include "display/screenpaint.h"
#include "image/framework/dib.h"
#include "image/framework/picwriter.h"

namespace painttest {

using cGrid = std::vector<std::vector<uint32_t>>;  // rows top-down of 0xRRGGBB or indices

// Red over green and so on: no two colours map onto each other when red and blue are
// exchanged, and no row equals another flipped.
inline const cGrid kColours3x2 = {
    {0xF01000, 0x20E030, 0x4050D0},
    {0x900860, 0x1070B0, 0xC8C828},
};

// A 24-bit bitmap of the grid.
inline std::shared_ptr<lm::cDib> Dib24(const cGrid& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  auto dib = std::make_shared<lm::cDib>(w, h, 24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = dib->DisplayRow(y) + 3 * x;
      p[0] = rows[y][x] & 0xFF;
      p[1] = (rows[y][x] >> 8) & 0xFF;
      p[2] = rows[y][x] >> 16;
    }
  return dib;
}

// A palette bitmap of 1, 4 or 8 bits of the grid's indices; palette entry i is colour(i).
inline uint32_t PaletteColour(uint32_t index) {
  static const uint32_t kInks[] = {0x102030, 0xF01000, 0x20E030, 0x4050D0,
                                   0x900860, 0x1070B0, 0xC8C828, 0x603010};
  return kInks[index % 8];
}

inline std::shared_ptr<lm::cDib> PaletteDib(const cGrid& rows, int bits) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  auto dib = std::make_shared<lm::cDib>(w, h, bits);
  for (uint32_t i = 0; i < dib->colourCount(); ++i) {
    const uint32_t c = PaletteColour(i);
    dib->palette()[i] = lm::RGBQUAD{static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                                    static_cast<uint8_t>(c >> 16), 0};
  }
  for (int y = 0; y < h; ++y) {
    uint8_t* row = dib->DisplayRow(y);
    std::fill(row, row + dib->RowStride(), 0);
    for (int x = 0; x < w; ++x) {
      const unsigned v = rows[y][x];
      if (bits == 8) row[x] = static_cast<uint8_t>(v);
      if (bits == 4) row[x / 2] |= static_cast<uint8_t>(v << ((x & 1) ? 0 : 4));
      if (bits == 1) row[x / 8] |= static_cast<uint8_t>(v << (7 - x % 8));
    }
  }
  return dib;
}

// What a surface shows inside r.
inline cGrid SurfaceGrid(const cMemoryPaintSurface& s, const cRect& r) {
  cGrid rows;
  for (int y = r.top; y < r.bottom; ++y) {
    rows.emplace_back();
    for (int x = r.left; x < r.right; ++x) rows.back().push_back(s.Pixel(x, y));
  }
  return rows;
}

// Each pixel repeated factor times across and down.
inline cGrid Enlarged(const cGrid& g, int factor) {
  cGrid out;
  for (const auto& row : g) {
    std::vector<uint32_t> wide;
    for (uint32_t v : row)
      for (int i = 0; i < factor; ++i) wide.push_back(v);
    for (int i = 0; i < factor; ++i) out.push_back(wide);
  }
  return out;
}

// Quarter turn clockwise, and the two mirrors.
inline cGrid TurnedClockwise(const cGrid& g) {
  const size_t h = g.size(), w = g[0].size();
  cGrid out(w, std::vector<uint32_t>(h));
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x) out[x][h - 1 - y] = g[y][x];
  return out;
}
inline cGrid MirroredLeftRight(cGrid g) {
  for (auto& row : g) std::reverse(row.begin(), row.end());
  return g;
}
inline cGrid FlippedUpDown(cGrid g) {
  std::reverse(g.begin(), g.end());
  return g;
}

// A picture with rotation flags applied: the quarter turns first, then the mirrors.
inline cGrid Rotated(cGrid g, int32_t flags) {
  for (int i = 0; i < (flags & 3); ++i) g = TurnedClockwise(g);
  if (flags & 4) g = MirroredLeftRight(g);
  if (flags & 8) g = FlippedUpDown(g);
  return g;
}

// Shown 1:1 at (left, top) of the client area.
inline cPaintGeometry Unzoomed(int w, int h, int left, int top) {
  cPaintGeometry g;
  g.SrcPicRect = g.SrcDibRect = g.PicRect = g.VirtPicRect = g.DibRect = cRect{0, 0, w, h};
  g.DisplayRect = cRect{left, top, left + w, top + h};
  g.finalZoom = cZoomSizes{w, w, h, h};
  return g;
}

// Resampled as a whole by factor, shown whole at (left, top).
inline cPaintGeometry Zoomed(int w, int h, int factor, int left, int top, int32_t zoomType) {
  cPaintGeometry g = Unzoomed(w, h, left, top);
  const int zw = w * factor, zh = h * factor;
  g.PicRect = g.VirtPicRect = g.DibRect = cRect{0, 0, zw, zh};
  g.DisplayRect = cRect{left, top, left + zw, top + zh};
  g.finalZoom = cZoomSizes{w, zw, h, zh};
  g.zoomType = zoomType;
  return g;
}

// The background colour of the test window, and what it showed before a paint.
constexpr uint32_t kBack = 0x203040;
constexpr uint32_t kOld = 0x0A0B0C;

// A window: its surface showing kOld, painted through a context with the background kBack.
struct cWindow {
  cWindow(int w, int h) : surface(w, h, kOld) {
    context.Attach(&surface);
    context.SetBackColour(kBack);
  }
  cMemoryPaintSurface surface;
  cScreenPaintContext context;
};

}  // namespace painttest

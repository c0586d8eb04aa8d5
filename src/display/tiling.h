// Whether a zoomed picture is resampled once as a whole, stretched directly from the source for
// every paint, or resampled tile block by tile block for the visible part only; and which whole
// tile blocks a visible part needs.
#pragma once

#include <cstdint>

#include "display/paintgeometry.h"
#include "display/screenmetrics.h"
#include "display/zoomstate.h"

// Zoomed sizes up to this are resampled as a whole.
inline constexpr int32_t kMaxResampledSide = 32512;
// A direction is tiled when its zoomed size exceeds the window by more than this.
inline constexpr int32_t kTileOverhang = 128;

// One direction of a tile block: srcTile source pixels become dstTile destination pixels.
struct cTileAxis {
  int32_t srcTile = 1;
  int32_t dstTile = 1;
  bool operator==(const cTileAxis&) const = default;
};

struct cTileDecision {
  int32_t tileMode = TILE_NONE;
  cZoomSizes tileBlock;  // source and destination tile of each direction
  int32_t virtualW = 1;  // the zoomed size as the tile blocks make it
  int32_t virtualH = 1;
};

// The way a zoom of a picture is painted in a window of windowW × windowH.
cTileDecision DecideTiles(const cZoomState& zoom, int32_t windowW, int32_t windowH,
                          const cScreenMetrics& screen, bool smoothing);

// The tile block of a tiled direction: whole multiples of the reduced ratio of src to dst within
// 128 destination pixels; for a longer reduced destination 128 destination pixels, or for an
// enlargement of two and more the whole source tile's share, at most 512.
cTileAxis TileAxis(int32_t src, int32_t dst);
// The zoomed size of src pixels in whole tile blocks and the scaled rest.
int32_t TiledSize(int32_t src, const cTileAxis& axis);

// Whole tile blocks along one direction: source pixels and their destination pixels.
struct cTileSpan {
  int32_t srcBegin = 0;
  int32_t srcEnd = 0;
  int32_t dstBegin = 0;
  int32_t dstEnd = 0;
  bool operator==(const cTileSpan&) const = default;
};

// The blocks that cover the visible range [begin, end) of the zoomed size virtualSize, with
// margin more blocks on each side, within the picture of src pixels.
cTileSpan TileSpan(int32_t src, const cTileAxis& axis, int32_t virtualSize, int32_t begin,
                   int32_t end, int32_t margin);

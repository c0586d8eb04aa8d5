/*
 * Chooses how a zoomed picture is painted: resampled once as a whole, or in tile blocks per
 * direction. DecideTiles decides the mode and, when it tiles, builds each direction's block with
 * TileAxis and the resulting virtual size with TiledSize. TileSpan then maps a visible destination
 * range to the whole blocks, in source and destination pixels, that must be made for it.
 */
#include "display/tiling.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

constexpr int64_t kTileWidth = 128;
constexpr int64_t kSmallSourceTile = 64;
constexpr int64_t kMaxDestinationTile = 512;
constexpr int32_t kTinyPictureZoom = 512;

cTileAxis AxisFor(int32_t src, int32_t dst, int32_t window) {
  // A direction no more than 128 pixels wider than the window stays one block covering the whole
  // picture.
  if (int64_t{dst} > int64_t{window} + kTileOverhang) return TileAxis(src, dst);
  return cTileAxis{src, dst};  // the whole direction is one block
}

}  // namespace

cTileAxis TileAxis(int32_t src, int32_t dst) {
  const int64_t s = std::max(1, src);
  const int64_t d = std::max(1, dst);
  const int64_t g = std::gcd(s, d);
  const int64_t sr = s / g;
  const int64_t dr = d / g;
  // Example: 300 to 400 reduces to 3:4, and 128 / 4 gives 32 ratios, so a block is 96 source to
  // 128 destination pixels.
  if (dr <= kTileWidth) {
    // As many whole ratios as fit into 128 destination pixels: the blocks keep the ratio exactly.
    const int64_t ratios = kTileWidth / dr;
    return cTileAxis{lm::Saturate32(ratios * sr), lm::Saturate32(ratios * dr)};
  }
  int64_t dstTile = kTileWidth;
  // Example: 7 to 1000 gives 128 * 7 / 1000 = 0, raised to 1; as that is at most 64, the
  // destination becomes 1000 / 7 = 142, within 1 ... 512.
  const int64_t srcTile = std::max<int64_t>(1, kTileWidth * sr / dr);
  if (srcTile <= kSmallSourceTile) {
    dstTile = std::clamp<int64_t>(srcTile * dr / sr, 1, kMaxDestinationTile);
  }
  return cTileAxis{lm::Saturate32(srcTile), lm::Saturate32(dstTile)};
}

int32_t TiledSize(int32_t src, const cTileAxis& axis) {
  const int64_t s = std::max(1, src);
  const int64_t srcTile = std::max(1, axis.srcTile);
  const int64_t dstTile = std::max(1, axis.dstTile);
  // Whole blocks plus the scaled rest: 300 pixels with 96/128 blocks give 3 * 128 + 12 * 128 / 96
  // = 400.
  return lm::Saturate32((s % srcTile) * dstTile / srcTile +
                        std::max<int64_t>(1, s / srcTile) * dstTile);
}

cTileSpan TileSpan(int32_t src, const cTileAxis& axis, int32_t virtualSize, int32_t begin,
                   int32_t end, int32_t margin) {
  const int64_t s = std::max(1, src);
  const int64_t srcTile = std::max(1, axis.srcTile);
  const int64_t dstTile = std::max(1, axis.dstTile);
  // Index of the last block, counting a partial one: 300 pixels with 96-pixel blocks give 3.
  const int64_t last = std::max<int64_t>(0, (s + srcTile - 1) / srcTile - 1);
  // An empty or reversed range still covers the block at begin.
  const int64_t visibleEnd = std::max<int64_t>(end, int64_t{begin} + 1);
  const int64_t firstNeeded = std::clamp<int64_t>(begin / dstTile - margin, 0, last);
  // Example: 96/128 blocks, begin 200, end 300, margin 0 give blocks 1 to 2, source 96 ... 288 and
  // destination 128 ... 384.
  const int64_t lastNeeded =
      std::clamp<int64_t>((visibleEnd - 1) / dstTile + margin, firstNeeded, last);
  cTileSpan span;
  span.srcBegin = lm::Saturate32(firstNeeded * srcTile);
  span.srcEnd = lm::Saturate32(std::min(s, (lastNeeded + 1) * srcTile));
  span.dstBegin = lm::Saturate32(firstNeeded * dstTile);
  // The last block may be partial: it ends where the zoomed size ends.
  span.dstEnd = lastNeeded == last ? virtualSize : lm::Saturate32((lastNeeded + 1) * dstTile);
  return span;
}

cTileDecision DecideTiles(const cZoomState& zoom, int32_t windowW, int32_t windowH,
                          const cScreenMetrics& screen, bool smoothing) {
  cTileDecision d;
  d.tileBlock = cZoomSizes{zoom.srcW, zoom.dstW, zoom.srcH, zoom.dstH};
  d.virtualW = zoom.dstW;
  d.virtualH = zoom.dstH;
  const bool sameSize = zoom.dstW == zoom.srcW && zoom.dstH == zoom.srcH;
  // No zoom, a ratio of one or a ratio that is not positive: the whole picture is one block and no
  // tiling.
  if (sameSize || zoom.zoomNum == zoom.zoomDen || zoom.zoomNum <= 0 || zoom.zoomDen <= 0) {
    return d;
  }

  const bool enlarging = zoom.zoomDen < zoom.zoomNum;
  // Nearest-neighbour enlargements are always stretched directly: that costs no memory.
  if (smoothing || !enlarging) {
    const int64_t screenW = std::max(1, screen.screenWidth);
    const int64_t screenH = std::max(1, screen.screenHeight);
    // Smoothed zooms may cover four screens of area as a whole, nearest-neighbour reductions two.
    const int64_t screens = smoothing ? 4 : 2;
    if (zoom.dstW <= kMaxResampledSide && zoom.dstH <= kMaxResampledSide &&
        int64_t{zoom.dstW} * zoom.dstH <= screens * screenW * screenH) {
      return d;
    }
    // Zooms of 512 and more in either direction are still resampled whole while the sum of the
    // sides stays within three screens' sides and 32512.
    const bool tinyPicture =
        zoom.dstW / zoom.srcW >= kTinyPictureZoom || zoom.dstH / zoom.srcH >= kTinyPictureZoom;
    if (tinyPicture && int64_t{zoom.dstW} + zoom.dstH <=
                           std::min<int64_t>(3 * (screenW + screenH), kMaxResampledSide)) {
      return d;
    }
  }

  d.tileMode = smoothing ? TILE_RESAMPLE : TILE_STRETCH;
  const cTileAxis x = AxisFor(zoom.srcW, zoom.dstW, windowW);
  const cTileAxis y = AxisFor(zoom.srcH, zoom.dstH, windowH);
  d.tileBlock = cZoomSizes{x.srcTile, x.dstTile, y.srcTile, y.dstTile};
  // The virtual size follows the blocks, so it can differ from dstW when a block does not keep the
  // ratio exactly.
  d.virtualW = TiledSize(zoom.srcW, x);
  d.virtualH = TiledSize(zoom.srcH, y);
  return d;
}

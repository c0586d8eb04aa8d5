// What a painter needs of the view: which part of the picture is painted where, and how it is
// zoomed. cViewGeometry computes it; the painters only read it.
#pragma once

#include <cstdint>

#include "image/framework/rect.h"
#include "zoom/zoomparams.h"

// Source and destination sizes of a zoom.
struct cZoomSizes {
  int32_t srcW = 1;
  int32_t dstW = 1;
  int32_t srcH = 1;
  int32_t dstH = 1;
  bool operator==(const cZoomSizes&) const = default;
};

// How the zoomed picture is produced for a paint.
enum : int32_t {
  TILE_NONE = 0,     // resampled as a whole once (or shown 1:1)
  TILE_STRETCH = 2,  // stretched directly from the source for every paint
  TILE_RESAMPLE = 5  // only the visible tile blocks are resampled for every paint
};

struct cPaintGeometry {
  int32_t tileMode = TILE_NONE;
  // (0, 0, source width, source height) of the picture being zoomed (after rotation).
  cRect SrcPicRect;
  // The part of the source a tiled paint needs.
  cRect SrcDibRect;
  // (0, 0, zoomed width, zoomed height); with TILE_RESAMPLE the size of the painted area.
  cRect PicRect;
  // (0, 0, virtual width, virtual height): the zoomed size scrolling works with.
  cRect VirtPicRect;
  // The part of the painted bitmap that is drawn (with TILE_STRETCH: of the source).
  cRect DibRect;
  // The part of the client area the picture covers. Tiled, where the whole source blocks of the
  // paint land: that may reach beyond the client area, and it keeps their exact ratio.
  cRect DisplayRect;
  // The zoom of the paint: the whole picture, or with TILE_RESAMPLE SrcDibRect to DisplayRect.
  cZoomSizes finalZoom;
  // The smoothing type of the zoom request (ZOOM_TYPE_...).
  int32_t zoomType = ZOOM_TYPE_NONE;

  bool IsTiled() const { return tileMode == TILE_STRETCH || tileMode == TILE_RESAMPLE; }
  // A zoomer is needed: the zoomed size differs from the source and nothing stretches directly.
  bool NeedsResample() const {
    return !(SrcPicRect == VirtPicRect) && tileMode != TILE_STRETCH;
  }
  // The zoom request of a paint whose lines have bits per pixel.
  cZoomRequest ZoomRequest(int32_t bits) const {
    return cZoomRequest{finalZoom.srcW, finalZoom.dstW, finalZoom.srcH, finalZoom.dstH, bits,
                        zoomType};
  }
};

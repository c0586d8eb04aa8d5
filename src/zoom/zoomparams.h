// What a zoom is asked to do: the zoom request of the display side or the thumbnail builder,
// the axis records and the smoothing parameters derived from it.
#pragma once

#include <cstdint>

// One direction of a zoom. Sizes are clamped when the record is set up; the counts (how many
// source pixels or lines are supplied, how many output ones are produced) equal the sizes.
struct cZoomAxis {
  static constexpr int32_t kMaxSource = 64000;
  static constexpr int32_t kMaxDestination = 1024000;

  int32_t srcSize = 1;
  int32_t dstSize = 1;
  int32_t srcOffset = 0;
  int32_t dstOffset = 0;
  int32_t srcCount = 1;
  int32_t dstCount = 1;
  int32_t bytesPerPixel = 1;  // 1 for palette lines, 3 for 24-bit lines

  // Clamps the sizes and sets the counts to them; offsets become 0.
  void Set(int32_t source, int32_t destination, int32_t bytes);
};

// Smoothing kinds.
enum : int32_t {
  ZOOM_KIND_NONE = 0,        // copy or nearest neighbour only
  ZOOM_KIND_BILINEAR = 1,    // linear weights
  ZOOM_KIND_HERMITE = 3,     // smoothstep weights
  ZOOM_KIND_SPLINE = 4,      // spline, softness 1024, no sharpness
  ZOOM_KIND_SPLINE_SS = 5,   // spline with sharpness and softness
  ZOOM_KIND_SPLINE_SOFT = 6  // spline with softness only
};

// Shrinking methods for 24-bit lines.
enum : int32_t {
  ZOOM_METHOD_NEAREST = 0,
  ZOOM_METHOD_AREA = 1,       // area average
  ZOOM_METHOD_AREA_EXACT = 2  // area average whose weights sum to exactly 1.0
};

struct cZoomParams {
  int32_t kind = ZOOM_KIND_NONE;
  int32_t sharpness = 0;  // 0 ... 1024
  int32_t softness = 0;   // 0 ... 1024
  int32_t method = ZOOM_METHOD_NEAREST;
  int32_t reserved = 0;
};

// Smoothing types of a zoom request, from the user's smoothing setting.
enum : int32_t {
  ZOOM_TYPE_NONE = 2,        // smoothing off, or "keine Glättung"
  ZOOM_TYPE_BILINEAR = 3,    // "normal  (bilinear, schnell)"
  ZOOM_TYPE_HERMITE = 4,     // "schärfer  (Hermite, schnell)"
  ZOOM_TYPE_SPLINE = 5,      // no setting gives it
  ZOOM_TYPE_SHARP_SOFT = 6,  // "scharf bis weich (größenabhängig)"
  ZOOM_TYPE_SOFT = 7         // "weicher (größenabhängig)"
};

struct cZoomRequest {
  int32_t srcWidth = 0;
  int32_t dstWidth = 0;
  int32_t srcHeight = 0;
  int32_t dstHeight = 0;
  int32_t bits = 24;  // bits per pixel of the lines entering the zoomer
  int32_t type = ZOOM_TYPE_NONE;
};

// The smoothing type for a smoothingMethod setting and the smoothingMask switch.
int32_t ZoomTypeForSetting(int32_t smoothingMethod, int32_t smoothingMask);

// y0 left of x0, y1 right of x1, linear (integer division) between.
int32_t Ramp(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x);

// Fills the two axis records and the parameters for a request; returns the smaller of the two
// scales (1024 = 100 %).
int32_t PrepareZoom(const cZoomRequest& request, cZoomAxis* xAxis, cZoomAxis* yAxis,
                    cZoomParams* params);

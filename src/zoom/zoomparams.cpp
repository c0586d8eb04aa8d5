/*
 * Turns a zoom request into clamped axis records and smoothing parameters. PrepareZoom sets both
 * axes first and derives each direction's scale as a fixed-point value where 1024 means 100 %. It
 * uses the larger scale, in percent, to pick size-dependent sharpness and softness through Ramp.
 * The smaller scale decides between the two area methods and is returned.
 */
#include "zoom/zoomparams.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// 1024 = 100 %.
int32_t Scale(const cZoomAxis& axis) {
  // srcSize is at least 1 after Set, so the division is always defined; 800 to 1200 gives 1536.
  return Saturate(int64_t{axis.dstSize} * 1024 / axis.srcSize);
}

}  // namespace

void cZoomAxis::Set(int32_t source, int32_t destination, int32_t bytes) {
  srcSize = std::clamp(source, 1, kMaxSource);
  dstSize = std::clamp(destination, 1, kMaxDestination);
  srcOffset = dstOffset = 0;
  srcCount = srcSize;
  dstCount = dstSize;
  bytesPerPixel = bytes;
}

int32_t ZoomTypeForSetting(int32_t smoothingMethod, int32_t smoothingMask) {
  // A zero mask means no smoothing whatever the method; methods not listed fall back to bilinear.
  if (smoothingMask == 0) return ZOOM_TYPE_NONE;
  switch (smoothingMethod) {
    case -1:
      return ZOOM_TYPE_NONE;
    case -2:
      return ZOOM_TYPE_BILINEAR;
    case -3:
      return ZOOM_TYPE_HERMITE;
    case -5:
      return ZOOM_TYPE_SHARP_SOFT;
    case -4:
    case -6:
      return ZOOM_TYPE_SOFT;
    default:
      return ZOOM_TYPE_BILINEAR;
  }
}

int32_t Ramp(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x) {
  if (x < x0) return y0;
  if (x > x1) return y1;
  // This line is reached only when x equals both ends, and it keeps the division below from
  // dividing by zero. Ramp(250, 0, 500, 341, 375) gives 42625 / 250, truncated to 170.
  if (x0 == x1) return y0;
  return Saturate(y0 + int64_t{x - x0} * (y1 - y0) / (x1 - x0));
}

int32_t PrepareZoom(const cZoomRequest& request, cZoomAxis* xAxis, cZoomAxis* yAxis,
                    cZoomParams* params) {
  const int32_t bytes = request.bits <= 8 ? 1 : 3;
  xAxis->Set(request.srcWidth, request.dstWidth, bytes);
  yAxis->Set(request.srcHeight, request.dstHeight, bytes);
  const int32_t xScale = Scale(*xAxis);
  const int32_t yScale = Scale(*yAxis);
  const int32_t larger = std::max(xScale, yScale);
  const int32_t smaller = std::min(xScale, yScale);
  // Both 640 to 1280 and 480 to 960 give 2048, so zoomPercent is 200.
  const int32_t zoomPercent = Saturate(int64_t{larger} * 100 / 1024);

  cZoomParams p;
  switch (request.type) {
    case ZOOM_TYPE_BILINEAR:
      p.kind = ZOOM_KIND_BILINEAR;
      p.method = ZOOM_METHOD_AREA;
      break;
    case ZOOM_TYPE_HERMITE:
      p.kind = ZOOM_KIND_HERMITE;
      p.method = ZOOM_METHOD_AREA;
      break;
    case ZOOM_TYPE_SPLINE:
      p.kind = ZOOM_KIND_SPLINE;
      p.method = ZOOM_METHOD_AREA;
      break;
    case ZOOM_TYPE_SHARP_SOFT:
      p.method = ZOOM_METHOD_AREA;
      p.sharpness = Ramp(100, 341, 400, 341, zoomPercent);
      p.softness = Ramp(250, 0, 500, 341, zoomPercent);
      // At 200 %, sharpness is 341 and softness is 0, because 200 lies below the softness ramp's
      // start of 250.
      p.kind = p.sharpness != 0 ? ZOOM_KIND_SPLINE_SS : ZOOM_KIND_SPLINE_SOFT;
      if (p.sharpness <= 0 && p.softness <= 0) {
        p.kind = ZOOM_KIND_HERMITE;
        p.sharpness = p.softness = 0;
      }
      break;
    case ZOOM_TYPE_SOFT:
      p.method = ZOOM_METHOD_AREA;
      // Both ends of this ramp are 0, so sharpness is always 0 and the kind is SPLINE_SOFT. At 200
      // %, softness is 100 × 1024 / 300 = 341.
      p.sharpness = Ramp(100, 0, 400, 0, zoomPercent);
      p.softness = Ramp(100, 0, 400, 1024, zoomPercent);
      p.kind = p.sharpness != 0 ? ZOOM_KIND_SPLINE_SS : ZOOM_KIND_SPLINE_SOFT;
      break;
    default:
      // NONE and unknown types keep kind NONE and the nearest method, which the area check below
      // leaves unchanged.
      break;
  }
  // Below a quarter in either direction the area average needs exact weights.
  if (p.method == ZOOM_METHOD_AREA && smaller < 256) p.method = ZOOM_METHOD_AREA_EXACT;
  *params = p;
  return smaller;
}

#include "display/viewzoomrequest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

bool FitsInto(const cZoomState& zoom, int32_t w, int32_t h) {
  return zoom.dstW <= w && zoom.dstH <= h;
}

// The zoom at which the picture covers about half the window: 60 % of a square window's area,
// falling linearly to 40 % at a side ratio of 3:1 and never below.
void ZoomToHalfArea(cZoomState& zoom, const cViewZoomRequest& r, int32_t boundW, int32_t boundH) {
  const int64_t fullW = std::max(1, r.fullW);
  const int64_t fullH = std::max(1, r.fullH);
  const int64_t s = std::min(fullW, fullH);
  const int64_t l = std::max(fullW, fullH);
  const int64_t area = fullW * fullH;
  const int64_t low = area * 40 / 100;
  const int64_t high = area * 60 / 100;
  int64_t target = low;
  if (l - s < 2 * s) target = std::max(low, high + lm::MulDiv64(l - s, low - high, 2 * s));

  zoom.SetRatio(1, 1);
  const int64_t natural = std::max<int64_t>(1, int64_t{zoom.dstW} * zoom.dstH);
  const double factor =
      std::sqrt(static_cast<double>(std::max<int64_t>(target, 1)) / static_cast<double>(natural));
  // At least 1/1200: a ratio of 0 would leave no zoom to step from.
  const int64_t units = std::max<int64_t>(1, static_cast<int64_t>(factor * 1200.0));
  zoom.SetRatio(units, 1200);
  if (zoom.Distorted()) {
    const int64_t percent = lm::MulDiv64(zoom.zoomNum, 100, zoom.zoomDen);
    if (percent >= 89 && percent <= 111) zoom.SetRatio(1, 1);
  }
  if (!FitsInto(zoom, boundW, boundH)) zoom.FitInto(boundW, boundH);
}

// Fills the width and scrolls vertically, or fills the height and scrolls horizontally; a
// picture that needs neither is fitted into the window.
void ZoomToWindowSize(cZoomState& zoom, const cViewZoomRequest& r, int32_t boundW, int32_t boundH,
                      const cScreenMetrics& metrics) {
  const int32_t fullW = std::max(1, r.fullW);
  const int32_t fullH = std::max(1, r.fullH);
  zoom.FitWidth(std::max(1, fullW - std::max(0, metrics.vScrollWidth)));
  if (zoom.dstH <= fullH) {
    zoom.FitHeight(std::max(1, fullH - std::max(0, metrics.hScrollHeight)));
    if (zoom.dstW <= fullW) zoom.FitInto(boundW, boundH);
  }
  if (zoom.dstW > kMaxFittedSize || zoom.dstH > kMaxFittedSize) {
    zoom.FitInto(kMaxFittedSize, kMaxFittedSize);
  }
}

}  // namespace

bool IsAutomaticZoomMode(int32_t mode) {
  return mode == VIEW_ZOOM_FIT || mode == VIEW_ZOOM_FIT_IF_LARGER || mode == VIEW_ZOOM_HALF_AREA ||
         mode == VIEW_ZOOM_WINDOW_SIZE;
}

cZoomState ZoomForRequest(const cViewZoomRequest& r, const cScreenMetrics& metrics,
                          bool keepSection) {
  cZoomState zoom;
  zoom.SetSource(r.srcW, r.srcH);
  // Turned by a quarter, the picture's width is shown upright: the distortion moves to the height.
  if (r.swapped) {
    zoom.SetAspect(r.aspectDen, r.aspectNum, true);
  } else {
    zoom.SetAspect(r.aspectNum, r.aspectDen, false);
  }
  const int32_t boundW = std::max(1, r.boundW);
  const int32_t boundH = std::max(1, r.boundH);

  switch (r.mode) {
    case VIEW_ZOOM_FIT:
      zoom.FitInto(boundW, boundH);
      break;
    case VIEW_ZOOM_FIT_IF_LARGER:
      zoom.SetRatio(1, 1);
      if (!FitsInto(zoom, boundW, boundH)) zoom.FitInto(boundW, boundH);
      break;
    case VIEW_ZOOM_HALF_AREA:
      ZoomToHalfArea(zoom, r, boundW, boundH);
      break;
    case VIEW_ZOOM_WINDOW_SIZE:
      ZoomToWindowSize(zoom, r, boundW, boundH, metrics);
      break;
    case VIEW_ZOOM_FIXED:
    case VIEW_ZOOM_RATIO:
      zoom.SetRatio(std::max(1, r.num), r.den);
      break;
    default:
      zoom.SetRatio(1, 1);
      break;
  }

  if (r.mode == VIEW_ZOOM_FIXED && zoom.zoomNum > kMaxFixedZoom * zoom.zoomDen &&
      zoom.dstW > r.fullW && zoom.dstH > r.fullH) {
    zoom.SetRatio(kMaxFixedZoom, 1);
  }
  // A zoom just above 100 % shows little more than the picture itself, with resampling blur.
  if (!keepSection && !zoom.Distorted() && zoom.zoomNum > zoom.zoomDen &&
      zoom.zoomNum * 100 < zoom.zoomDen * 106) {
    zoom.SetRatio(1, 1);
  }
  return zoom;
}

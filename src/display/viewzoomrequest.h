// What the view is asked to zoom to: the mode with its ratio, the sizes it is computed for, and
// how the zoom state follows from it.
#pragma once

#include <cstdint>

#include "display/screenmetrics.h"
#include "display/zoomstate.h"

// Modes of a view zoom request.
enum : int32_t {
  VIEW_ZOOM_ORIGINAL = 0,       // ratio 1/1
  VIEW_ZOOM_FIT = 1,            // "Fenstergröße": as large as fits
  VIEW_ZOOM_FIT_IF_LARGER = 2,  // "Fenstergröße, falls Bild zu groß"
  VIEW_ZOOM_HALF_AREA = 4,      // "Halbe Fensterfläche"
  VIEW_ZOOM_WINDOW_SIZE = 8,    // fills one side of the window and scrolls along the other
  VIEW_ZOOM_FIXED = 16,         // "fester Zoomfaktor": num / den
  VIEW_ZOOM_RATIO = 32,         // an explicit ratio num / den
};

// A mode whose zoom follows the window size.
bool IsAutomaticZoomMode(int32_t mode);

// The longest side a window-size zoom makes.
inline constexpr int32_t kMaxFittedSize = 4194304;
// The largest fixed zoom for a picture that exceeds the window both ways.
inline constexpr int32_t kMaxFixedZoom = 512;

// A point that stays in place while zooming, in client coordinates; (-1, -1) is none.
struct cAnchor {
  int32_t x = -1;
  int32_t y = -1;
  bool IsSet() const { return x != -1 || y != -1; }
  bool operator==(const cAnchor&) const = default;
};

struct cViewZoomRequest {
  int32_t mode = VIEW_ZOOM_ORIGINAL;
  int32_t num = 1;  // the ratio of VIEW_ZOOM_FIXED and VIEW_ZOOM_RATIO
  int32_t den = 1;
  cAnchor anchor;
  int32_t srcW = 1;  // the picture as shown (after turning)
  int32_t srcH = 1;
  int32_t boundW = 1;  // the space the fitting modes fit into
  int32_t boundH = 1;
  int32_t fullW = 1;  // the whole client area
  int32_t fullH = 1;
  bool swapped = false;   // the picture is shown turned by 90° or 270°
  int32_t aspectNum = 1;  // the width distortion of the unturned picture
  int32_t aspectDen = 1;
  bool operator==(const cViewZoomRequest&) const = default;
};

// The zoom a request gives. metrics supply the scroll-bar sizes of VIEW_ZOOM_WINDOW_SIZE;
// keepSection leaves a zoom just above 100 % as it is instead of snapping it to 100 %.
cZoomState ZoomForRequest(const cViewZoomRequest& request, const cScreenMetrics& metrics,
                          bool keepSection);

// What the controller asks of a paint: why it happens, how the picture is turned, which painter
// kind draws which bitmap, and where the convert painter leaves the copies it made.
#pragma once

#include <cstdint>

#include "display/rotationflags.h"
#include "image/framework/dib.h"

// Why the window is repainted.
enum : int32_t {
  PAINT_REASON_NONE = 0,
  PAINT_REASON_ANIMATION = 261,           // next animation frame
  PAINT_REASON_LAYOUT = 1026,             // zoom, size or rotation changed
  PAINT_REASON_SCROLLED = 1027,           // the uncovered part after scrolling
  PAINT_REASON_ROTATED_ANIMATION = 1028,  // next frame of a rotated animation
  PAINT_REASON_NEW_PICTURE = 2049
};

// Painter kinds.
enum : int32_t {
  PAINT_KIND_DIRECT = 1,  // drawn as it is (the surface stretches where the sizes differ)
  PAINT_KIND_CONVERT = 2  // turned, converted and resampled first
};

// Bits of requestFlags.
enum : int32_t {
  PAINT_FIRST = 0x1,        // first paint after the window was shown
  PAINT_NEW_PICTURE = 0x2,  // a new picture ...
  PAINT_NEW_LAYOUT = 0x4    // ... or a new layout is painted
};

struct cPaintRequest {
  int32_t reason = PAINT_REASON_NONE;
  // Rotation flags to apply while painting; 0 when an already turned copy is painted.
  int32_t rotation = 0;
  int32_t kind = PAINT_KIND_DIRECT;
  int32_t requestFlags = 0;
  lm::cSharedDib dib;
  // Out: the turned copy and the resampled copy, so that later paints need not make them again.
  lm::cSharedDib rotDibOut;
  lm::cSharedDib paintDibOut;
};

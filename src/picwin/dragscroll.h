// Dragging the picture with the mouse: the visible part follows the pointer, stops at the edges
// of the picture, and on the way back the picture sticks to the pointer again at once, without
// first making up the distance the pointer went beyond the edge.
#pragma once

#include <cstdint>

#include "image/framework/rect.h"

struct cDragPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const cDragPoint&) const = default;
};

class cDragScroll {
 public:
  // A drag starts at the pointer position (client coordinates) with visible the visible part of
  // the picture (its origin is the scroll position).
  void Begin(cDragPoint pointer, const cRect& visible);
  void End() { active_ = false; }
  bool IsActive() const { return active_; }

  // The scroll position for the pointer at pointer: the picture of virtualWidth × virtualHeight
  // in a client area of clientWidth × clientHeight.
  cDragPoint Follow(cDragPoint pointer, int32_t virtualWidth, int32_t virtualHeight,
                    int32_t clientWidth, int32_t clientHeight);

  cDragPoint Start() const { return start_; }

 private:
  bool active_ = false;
  cDragPoint start_;   // the pointer where the drag began, moved by what the edges cut off
  cDragPoint origin_;  // the scroll position when the drag began
};

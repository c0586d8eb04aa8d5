// The scroll bars of the picture view: which are needed, and their range, page and position.
// Scroll values are limited to 15 bits; larger virtual sizes are divided by a power of two.
#pragma once

#include <cstdint>

#include "display/screenmetrics.h"

// The power of two scroll values of a virtual size are divided by: 0 up to 32767, else the index
// (1 to 16) of the highest set bit of virtualSize >> 15.
int32_t ScrollShift(int32_t virtualSize);

struct cScrollBarsShown {
  bool horizontal = false;
  bool vertical = false;
  bool operator==(const cScrollBarsShown&) const = default;
};

// The bars a virtual size of virtW × virtH needs in a window of windowW × windowH (measured
// without bars): a bar for each direction that does not fit, and the other one as well when the
// first leaves too little room.
cScrollBarsShown ScrollBarsNeeded(int32_t windowW, int32_t windowH, int32_t virtW, int32_t virtH,
                                  const cScreenMetrics& metrics);

struct cScrollBarValues {
  bool enabled = false;  // a bar that cannot scroll is disabled rather than hidden
  int32_t shift = 0;
  int32_t maximum = 0;  // the range is 0 .. maximum
  int32_t page = 0;
  int32_t position = 0;
  bool operator==(const cScrollBarValues&) const = default;
};

// One bar: the picture spans posSize pixels (virtualSize), clientSize are visible from origin.
cScrollBarValues ScrollBarValues(int32_t posSize, int32_t clientSize, int32_t origin,
                                 int32_t virtualSize);

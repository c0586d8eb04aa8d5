// What the platform tells the view about the screen: its size and the thickness of the scroll
// bars. Sizes in pixels.
#pragma once

#include <cstdint>

struct cScreenMetrics {
  int32_t screenWidth = 1024;
  int32_t screenHeight = 768;
  int32_t vScrollWidth = 16;   // width of a vertical scroll bar
  int32_t hScrollHeight = 16;  // height of a horizontal scroll bar
  bool operator==(const cScreenMetrics&) const = default;
};

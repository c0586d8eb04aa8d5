/*
 * Decides which scroll bars the picture view shows and the values of each bar, dividing range,
 * page and position by one shared power of two so that all stay within 15 bits.
 */
#include "display/scrollbars.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

constexpr int32_t kMaxScrollValue = 32767;

int32_t Shifted(int32_t v, int32_t shift) {
  return std::max(0, v) >> shift;
}

}  // namespace

int32_t ScrollShift(int32_t virtualSize) {
  if (virtualSize <= kMaxScrollValue) return 0;
  // Example: 100000 >> 15 is 3, whose bit width is 2, so values are divided by 4 and 100000
  // becomes 25000.
  return static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(virtualSize) >> 15));
}

cScrollBarsShown ScrollBarsNeeded(int32_t windowW, int32_t windowH, int32_t virtW, int32_t virtH,
                                  const cScreenMetrics& metrics) {
  cScrollBarsShown bars{virtW > windowW, virtH > windowH};
  // A horizontal bar takes hScrollHeight from the height, which can make the picture overflow
  // vertically as well.
  if (bars.horizontal && !bars.vertical) {
    bars.vertical = virtH > windowH - std::max(0, metrics.hScrollHeight);
  } else if (bars.vertical && !bars.horizontal) {
    bars.horizontal = virtW > windowW - std::max(0, metrics.vScrollWidth);
  }
  return bars;
}

cScrollBarValues ScrollBarValues(int32_t posSize, int32_t clientSize, int32_t origin,
                                 int32_t virtualSize) {
  cScrollBarValues bar;
  bar.shift = ScrollShift(virtualSize);
  bar.enabled = virtualSize > clientSize;
  bar.maximum = Shifted(posSize, bar.shift);
  bar.page = Shifted(clientSize, bar.shift);
  bar.position = Shifted(origin, bar.shift);
  return bar;
}

#include "picwin/dragscroll.h"

#include <algorithm>

namespace {

// One axis: the position the pointer asks for, limited to the picture; start takes up what the
// limit cut off, so that the position asked for at this pointer is the limited one.
int32_t FollowAxis(int32_t origin, int32_t& start, int32_t pointer, int32_t virtualSize,
                   int32_t clientSize) {
  const int64_t wanted = int64_t{origin} + start - pointer;
  const int64_t last = std::max<int64_t>(0, int64_t{virtualSize} - clientSize);
  const int64_t limited = std::clamp<int64_t>(wanted, 0, last);
  start = static_cast<int32_t>(start - (wanted - limited));
  return static_cast<int32_t>(limited);
}

}  // namespace

void cDragScroll::Begin(cDragPoint pointer, const cRect& visible) {
  active_ = true;
  start_ = pointer;
  origin_ = {visible.left, visible.top};
}

cDragPoint cDragScroll::Follow(cDragPoint pointer, int32_t virtualWidth, int32_t virtualHeight,
                               int32_t clientWidth, int32_t clientHeight) {
  return {FollowAxis(origin_.x, start_.x, pointer.x, virtualWidth, clientWidth),
          FollowAxis(origin_.y, start_.y, pointer.y, virtualHeight, clientHeight)};
}

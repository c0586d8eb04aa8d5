// A rectangle in pixels; right and bottom are exclusive.
#pragma once

#include <algorithm>
#include <cstdint>

struct cRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  // The common part of both rectangles, or the all-zero rectangle when they do not overlap.
  cRect Intersect(const cRect& other) const {
    const cRect common{std::max(left, other.left), std::max(top, other.top),
                       std::min(right, other.right), std::min(bottom, other.bottom)};
    return common.IsEmpty() ? cRect{} : common;
  }
  bool operator==(const cRect&) const = default;
};

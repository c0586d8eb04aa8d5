#include "info/exiforientation.h"

#include <utility>

namespace lm {

int32_t ExifOrientationFlags(int orientation) {
  static constexpr int32_t kFlags[8] = {
      0,                                            // 1 top, left
      PF_MIRROR,                                    // 2 top, right
      PF_MIRROR | PF_REVERSE_LINES,                 // 3 bottom, right
      PF_REVERSE_LINES,                             // 4 bottom, left
      PF_TRANSPOSE,                                 // 5 left, top
      PF_TRANSPOSE | PF_REVERSE_LINES,              // 6 right, top
      PF_TRANSPOSE | PF_REVERSE_LINES | PF_MIRROR,  // 7 right, bottom
      PF_TRANSPOSE | PF_MIRROR,                     // 8 left, bottom
  };
  if (orientation < 1 || orientation > 8) return -1;
  return kFlags[orientation - 1];
}

bool ApplyExifOrientation(cPicFormat& format, int orientation, fileFormat* stored) {
  int32_t flags = ExifOrientationFlags(orientation);
  if (flags < 0) return false;
  if ((flags ^ format.flags) & PF_TRANSPOSE) {
    std::swap(format.width, format.height);
    if (stored) std::swap(stored->width, stored->height);
  }
  if (flags & format.flags & PF_REVERSE_LINES) {
    // A picture stored bottom-up whose orientation reverses the lines again reads top-down.
    flags &= ~PF_REVERSE_LINES;
    format.flags &= ~PF_REVERSE_LINES;
  }
  format.flags = flags | (format.flags & ~(PF_TRANSPOSE | PF_MIRROR));
  return true;
}

}  // namespace lm

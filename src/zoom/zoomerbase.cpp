/*
 * Shared destructor and axis-count setup for every pass.
 */
#include "zoom/zoomerbase.h"

zoomerbase::~zoomerbase() = default;

void zoomerbase::SetCounts(const cZoomAxis& axis) {
  outCount_ = axis.dstCount;
  inCount_ = axis.srcCount;
  // Any pixel size other than 3 counts as one byte.
  bytesPerPixel_ = axis.bytesPerPixel == 3 ? 3 : 1;
}

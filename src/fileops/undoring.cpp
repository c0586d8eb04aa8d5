/*
 * Kept in a fixed array; newest_ moves forward modulo kUndoDepth.
 */
#include "fileops/undoring.h"

#include <utility>

void cUndoRing::Record(cUndoRecord record) {
  newest_ = (newest_ + 1) % kUndoDepth;
  records_[static_cast<size_t>(newest_)] = std::move(record);
  if (count_ < kUndoDepth) ++count_;
}

void cUndoRing::DropNewest() {
  count_ -= 1;
  // Steps back one slot, wrapping from 0 to kUndoDepth - 1.
  newest_ = (newest_ + kUndoDepth - 1) % kUndoDepth;
}

void cUndoRing::Clear() {
  *this = cUndoRing();
}

/*
 * Stores a thumbnail chain's lines and keeps the highest line index that arrived, so that Finish
 * knows where to fill from.
 */
#include "background/thumbdibwriter.h"

#include <algorithm>

void cThumbDibWriter::WriteLine(int index, const uint8_t* data) {
  cStoreWriter::WriteLine(index, data);
  lastLine_ = std::max(lastLine_, index);
}

void cThumbDibWriter::Finish() {
  if (IsInitialised()) FillMissingLines(this, LineFormat(), lastLine_);
  cStoreWriter::Finish();
}

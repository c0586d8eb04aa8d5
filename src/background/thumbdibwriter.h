// The last sink of a thumbnail chain: stores the zoomed lines into the thumbnail's bitmap and
// completes the lines a damaged file did not deliver, so that no row stays unwritten.
#pragma once

#include "image/sinks/dibwriter.h"

class cThumbDibWriter : public cStoreWriter {
 public:
  void WriteLine(int index, const uint8_t* data) override;
  // Writes blank lines after the last one that arrived.
  void Finish() override;

 private:
  int lastLine_ = -1;
};

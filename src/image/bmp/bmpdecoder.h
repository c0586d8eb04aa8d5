// The pixel data of a bitmap behind its headers and palette: uncompressed rows, 16- and 32-bit
// pixels through colour masks, and run-length coded 8- and 4-bit pixels. Each path hands the
// lines to the sink and returns a status code of the BMP reader; a stop the host asks for ends
// it early without one.
#pragma once

#include <cstdint>
#include <cstdio>

#include "image/framework/picreader.h"
#include "image/framework/picwriter.h"

// What the decoding paths need to know of the picture.
struct cBmpLayout {
  int32_t width = 0;
  int32_t height = 0;  // absolute value
  int32_t stride = 0;  // bytes of a stored row, a multiple of 4
  int32_t bits = 0;
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
};

class cBmpDecoder {
 public:
  // Reads from the stream's current position.
  cBmpDecoder(FILE* stream, const cBmpLayout& layout, pic_cPicWriter& sink,
              lm::cPicReaderCallback& callback);

  // Uncompressed 1, 4, 8 and 24-bit rows, passed on as they are stored.
  int DecodeRows();
  // 16 and 32-bit pixels, delivered as blue, green, red bytes.
  int DecodeBitFields();
  // Run-length coded 8-bit or 4-bit pixels, delivered with one palette index per byte.
  int DecodeRle(bool fourBit);

 private:
  bool Aborted() const { return callback_.IsAborted(); }

  FILE* stream_;  // the reader's, not owned
  const cBmpLayout& layout_;
  pic_cPicWriter& sink_;
  lm::cPicReaderCallback& callback_;
};

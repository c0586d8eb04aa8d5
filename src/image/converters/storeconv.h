// Keeps a complete 24-bit copy of the picture in display orientation and passes a clipped part
// of it on, row by row from the top.
#pragma once

#include <cstdint>

#include "image/sinks/dibwriter.h"
#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"
#include "image/framework/rect.h"

class cStoreConv : public pic_cPicConverter {
 public:
  // Stores lines of lineFormat into a bitmap of dibFormat's size (see cDibWriter::Init). The
  // part passed on is clip intersected with the picture, or the whole picture when clip is
  // null or lies outside it.
  bool Init(const cPicFormat& dibFormat, const cPicFormat& lineFormat, const cRect* clip);

  // The rows passed on: the clip's size, 24 bits, blue, green, red, top row first.
  const cPicFormat& OutputFormat() const { return output_; }
  cDibWriter& Writer() { return writer_; }
  // The index of the last line received, -1 before the first.
  int LastLine() const { return lastLine_; }
  const cRect& Clip() const { return clip_; }
  bool IsDeferred() const { return deferred_; }

  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void WriteLine(int index, const uint8_t* data) override;
  // Completes missing lines; lines that did not arrive top to bottom are passed on now.
  void Finish() override;

 private:
  cDibWriter writer_;
  cPicFormat stored_;
  cPicFormat output_;
  cRect clip_;
  int lastLine_ = -1;
  bool deferred_ = false;
  bool initialised_ = false;
};

// Assembles picture lines from a byte stream and hands each full line to a sink.
#pragma once

#include "image/framework/blockio.h"
#include "image/framework/picreader.h"

class lcPicBufferWriter : public lm::cBlockWriter {
 public:
  // One line of lineBytes bytes (a negative length counts as 0); at most lineCount lines.
  lcPicBufferWriter(int lineBytes, int lineCount, pic_cPicWriter* sink,
                    lm::cPicReaderCallback* callback);
  // Delivers a partly filled last line, zero-filled.
  ~lcPicBufferWriter() override;

  int LinesDelivered() const { return delivered_; }
  int LineCount() const { return lineCount_; }

 protected:
  size_t Drain(size_t count) override;

 private:
  int lineCount_;
  pic_cPicWriter* sink_;
  int delivered_ = 0;
  lm::cPicReaderCallback* callback_;
};

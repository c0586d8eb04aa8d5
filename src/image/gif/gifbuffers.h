// Byte sinks that collect the decoded bytes of a whole GIF image in one buffer of
// width x height bytes, one row per block: in interlace order (passing finished rows on to a
// sink) or row after row (animation frames).
#pragma once

#include <cstdint>

#include "image/framework/blockio.h"
#include "image/gif/picanim.h"
#include "image/framework/picreader.h"

// The common part: the buffer, the block pointing at the row being filled, and the count of
// rows that were filled completely.
class cPicGIFImageBuffer : public lm::cBlockWriter {
 public:
  // False when there is no buffer (a side is 0, or the memory cannot be had).
  bool IsValid() const { return pixels_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int RowsDecoded() const { return decoded_; }
  bool AllRowsDecoded() const { return decoded_ >= height_; }
  const uint8_t* Pixels() const { return pixels_.get(); }
  // Hands the buffer over (rows top to bottom); the sink accepts nothing afterwards.
  cFramePixels TakePixels();

 protected:
  // The buffer starts zeroed, so rows that never receive data are index 0.
  cPicGIFImageBuffer(int width, int height, lm::cPicReaderCallback* callback);

  uint8_t* Row(int y) const { return pixels_.get() + static_cast<size_t>(y) * width_; }
  // Makes row y the block the next bytes go to.
  void FillRow(int y);
  // Every row is filled: further bytes go nowhere, and the next block is refused.
  void StopAccepting();
  bool Aborted() const { return callback_->IsAborted(); }

  cFramePixels pixels_;
  int width_ = 0;
  int height_ = 0;
  int decoded_ = 0;
  bool stopped_ = false;
  lm::cPicReaderCallback* callback_;

 private:
  uint8_t overflow_ = 0;
};

// Rows arrive in four passes (rows 0, 8, 16 ...; 4, 12 ...; 2, 6 ...; 1, 3, 5 ...). From the
// fourth pass on, every row above the one being filled is final and is passed on in order.
class cPicGIFInterlaceBuffer : public cPicGIFImageBuffer {
 public:
  // sink may be null: the rows then only stay in the buffer.
  cPicGIFInterlaceBuffer(int width, int height, pic_cPicWriter* sink,
                         lm::cPicReaderCallback* callback);

  // After the decoding stopped early: fills the rows not decoded from the rows above them and
  // passes rows on. Stopped in the first pass, each decoded row is repeated over the 7 rows below
  // it and only the rows above the one the pass had reached are passed on. Stopped in a later
  // pass with row step s (4, 2, 1), the decoded rows above the stop (at multiples of s) are
  // repeated over the s - 1 rows below them, from the stop to the bottom the rows of the earlier
  // passes (multiples of 2s) over the 2s - 1 rows below them, and all rows are passed on.
  void Complete();
  int RowsPassedOn() const { return passedOn_; }

 protected:
  size_t Drain(size_t count) override;

 private:
  void PassOnUpTo(int end);
  void Repeat(int from, int step);

  pic_cPicWriter* sink_;
  int pass_ = 0;  // 0 ... 3; 4 when every pass is done
  int row_ = 0;   // the row being filled
  int passedOn_ = 0;
};

// Rows arrive top to bottom. A partly filled row counts once it is flushed; its rest stays 0.
class cPicGIFSerialBuffer : public cPicGIFImageBuffer {
 public:
  cPicGIFSerialBuffer(int width, int height, lm::cPicReaderCallback* callback);

 protected:
  size_t Drain(size_t count) override;
};

#include "image/gif/gifbuffers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Interlace passes: first row and row distance.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};
// How far a row of a pass reaches down when the rows between are still missing.
constexpr int kPassReach[4] = {8, 4, 2, 1};

}  // namespace

cPicGIFImageBuffer::cPicGIFImageBuffer(int width, int height, lm::cPicReaderCallback* callback)
    : callback_(callback ? callback : &lm::DefaultCallback()) {
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  pixels_.reset(static_cast<uint8_t*>(
      std::calloc(static_cast<size_t>(width) * static_cast<size_t>(height), 1)));
  if (pixels_) FillRow(0);
}

cFramePixels cPicGIFImageBuffer::TakePixels() {
  StopAccepting();
  return std::move(pixels_);
}

void cPicGIFImageBuffer::FillRow(int y) {
  UseBuffer(Row(y), static_cast<size_t>(width_));
}

void cPicGIFImageBuffer::StopAccepting() {
  // A one-byte block of its own: the next byte fills it, and its drain is refused.
  stopped_ = true;
  UseBuffer(&overflow_, 1);
}

cPicGIFInterlaceBuffer::cPicGIFInterlaceBuffer(int width, int height, pic_cPicWriter* sink,
                                               lm::cPicReaderCallback* callback)
    : cPicGIFImageBuffer(width, height, callback), sink_(sink) {
  if (!IsValid()) pass_ = 4;
}

size_t cPicGIFInterlaceBuffer::Drain(size_t count) {
  if (stopped_ || pass_ >= 4 || Aborted()) return 0;
  // The block is a whole row (only Flush could drain less, and it is not used here).
  ++decoded_;
  row_ += kPassStep[pass_];
  while (row_ >= height_) {
    if (++pass_ == 4) break;
    row_ = kPassStart[pass_];
  }
  if (pass_ == 4) {
    PassOnUpTo(height_);
    StopAccepting();
    return count;
  }
  FillRow(row_);
  if (pass_ == 3) PassOnUpTo(row_);
  return count;
}

void cPicGIFInterlaceBuffer::PassOnUpTo(int end) {
  for (; passedOn_ < end; ++passedOn_)
    if (sink_) sink_->WriteLine(passedOn_, Row(passedOn_));
}

// Copies each row from..height-1 at the given step into the step - 1 rows below it.
void cPicGIFInterlaceBuffer::Repeat(int from, int step) {
  for (int y = from; y < height_; y += step)
    for (int below = y + 1; below < std::min(y + step, height_); ++below)
      std::memcpy(Row(below), Row(y), static_cast<size_t>(width_));
}

void cPicGIFInterlaceBuffer::Complete() {
  if (!IsValid() || stopped_ || pass_ >= 4) return;
  const int reach = kPassReach[pass_];
  // The decoded rows above the one being filled, each with the rows below it up to the next.
  for (int y = 0; y < row_; y += reach)
    for (int below = y + 1; below < std::min(y + reach, row_); ++below)
      std::memcpy(Row(below), Row(y), static_cast<size_t>(width_));
  if (pass_ == 0) {
    PassOnUpTo(row_);
  } else {
    // Below, the earlier passes alone are complete: their rows stand in for the rest.
    Repeat(row_ - reach, 2 * reach);
    PassOnUpTo(height_);
  }
  StopAccepting();
  pass_ = 4;
}

cPicGIFSerialBuffer::cPicGIFSerialBuffer(int width, int height, lm::cPicReaderCallback* callback)
    : cPicGIFImageBuffer(width, height, callback) {}

size_t cPicGIFSerialBuffer::Drain(size_t count) {
  if (stopped_ || decoded_ >= height_ || Aborted()) return 0;
  // A partly filled row (Flush) keeps its zero rest.
  if (++decoded_ < height_)
    FillRow(decoded_);
  else
    StopAccepting();
  return count;
}

/*
 * Provides the passes that copy pixels without mixing them. Row passes compute in InitRow, for
 * each output pixel, the input pixel it copies (source_), then gather with that table for every
 * line. Column passes compute from the line index alone which output lines an input line becomes,
 * resample only the lines they use into a single buffer, and emit them with explicit line numbers
 * through Emit.
 */
#include "zoom/nnpasses.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "zoom/zoomkernels.h"

// ---- rows ----

int32_t cZoomRowCopy::InitRow(const cZoomAxis& axis, const cZoomParams&) {
  SetCounts(axis);
  // Only the shorter of the two counts is copied.
  copyCount_ = std::min(inCount_, outCount_);
  return outCount_;
}

uint8_t* cZoomRowCopy::ResampleRow(uint8_t* out, const uint8_t* in) {
  std::memcpy(out, in, static_cast<size_t>(copyCount_) * bytesPerPixel_);
  return out;
}

uint8_t* cZoomRowNearest::ResampleRow(uint8_t* out, const uint8_t* in) {
  GatherPixels(out, in, source_, bytesPerPixel_);
  return out;
}

int32_t cZoomRowNnStretch::InitRow(const cZoomAxis& axis, const cZoomParams&) {
  SetCounts(axis);
  const int64_t s = axis.srcSize, d = axis.dstSize;
  source_.clear();
  source_.reserve(outCount_);
  // A Bresenham walk pushes j while e <= 2d and adds 2s per output: with s = 2 and d = 5, e starts
  // at 2 and input 0 gets three outputs, then e = 4 and input 1 gets two, repeating 3, 2.
  int64_t e = s;
  for (int32_t j = 0; j < inCount_ && static_cast<int32_t>(source_.size()) < outCount_; ++j) {
    while (e <= 2 * d && static_cast<int32_t>(source_.size()) < outCount_) {
      source_.push_back(j);
      e += 2 * s;
    }
    e -= 2 * d;
  }
  // Only counts that differ from the sizes leave pixels over; they repeat the last one.
  source_.resize(outCount_, std::max(inCount_ - 1, 0));
  return outCount_;
}

int32_t cZoomRowNnShrink::InitRow(const cZoomAxis& axis, const cZoomParams&) {
  SetCounts(axis);
  const int64_t s = axis.srcSize, d = axis.dstSize;
  source_.clear();
  source_.reserve(outCount_);
  // Input j is chosen when e >= 0: with s = 5 and d = 2, e starts at -1, and inputs 1, 3, 6, 8 and
  // so on are chosen.
  int64_t e = 2 * d - s;
  for (int32_t j = 0; j < inCount_ && static_cast<int32_t>(source_.size()) < outCount_; ++j) {
    if (e >= 0) {
      source_.push_back(j);
      e -= 2 * s;
    }
    e += 2 * d;
  }
  source_.resize(outCount_, std::max(inCount_ - 1, 0));
  return outCount_;
}

// ---- columns ----

int32_t cZoomColCopy::InitColumn(const cZoomAxis& axis, const cZoomParams&,
                                 int32_t rowOutputCount) {
  SetCounts(axis);
  produced_ = 0;
  copyCount_ = std::min(inCount_, outCount_);
  buffer_.assign(LineBufferBytes(rowOutputCount, bytesPerPixel_, kShrinkLineMargin), 0);
  return outCount_;
}

void cZoomColCopy::ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                               pic_cPicWriter* next) {
  // Output line numbers equal input indices; lines beyond copyCount_ are dropped.
  if (!Accepts(index) || index >= copyCount_) return;
  Emit(next, index, rowPass->ResampleRow(buffer_.data(), data));
}

int32_t cZoomColNearest::InitColumn(const cZoomAxis& axis, const cZoomParams&,
                                    int32_t rowOutputCount) {
  SetCounts(axis);
  produced_ = 0;
  s_ = axis.srcSize;
  d_ = axis.dstSize;
  buffer_.assign(LineBufferBytes(rowOutputCount, bytesPerPixel_, kShrinkLineMargin), 0);
  return outCount_;
}

void cZoomColNnStretch::ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                                    pic_cPicWriter* next) {
  if (!Accepts(index)) return;
  // The output lines whose nearest input line this is: i, i + 1 ... while f <= 0.
  int64_t i = (s_ + 2 * int64_t{index} * d_) / (2 * s_);
  int64_t f = 2 * i * s_ + s_ - 2 * int64_t{index} * d_ - 2 * d_;
  if (!(f <= 0 && i < outCount_)) return;
  const uint8_t* line = rowPass->ResampleRow(buffer_.data(), data);
  for (; f <= 0 && i < outCount_ && !Done(); ++i, f += 2 * s_)
    Emit(next, static_cast<int32_t>(i), line);
}

void cZoomColNnShrink::ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                                   pic_cPicWriter* next) {
  if (!Accepts(index)) return;
  // t is the output nearest this line, kept only if its centre lies in the line's span: with s = 5
  // and d = 2, index 0 is skipped (-1), while index 1 gives output 0 and index 3 gives output 1.
  const int64_t t = (2 * int64_t{index} * d_ + s_) / (2 * s_);
  if (2 * int64_t{index} * d_ + 2 * d_ - 2 * t * s_ - s_ < 0 || t >= outCount_) return;
  Emit(next, static_cast<int32_t>(t), rowPass->ResampleRow(buffer_.data(), data));
}

/*
 * Copies 24-bit lines into a 24-bit bitmap that Init allocates at the line format's size. Each
 * line is placed by a start offset, a step per line and a step per pixel, so reversed, mirrored
 * and transposed orders all land in the bitmap's stored row order. A copy function chosen once in
 * Init swaps red and blue when the lines are not already blue, green, red. WriteLine does nothing
 * until Init succeeds. ShareDib hands the owned bitmap to a shared holder.
 */
#include "image/sinks/dibwriter.h"

#include <cstring>
#include <new>

namespace {

// Red, green, blue to blue, green, red.
void CopySwapped(uint8_t* dst, const uint8_t* src, int count, int64_t step) {
  // The source always advances 3 bytes; step is the destination distance between pixels, which may
  // be negative or a whole row.
  for (int i = 0; i < count; ++i, src += 3, dst += step) {
    dst[0] = src[2];
    dst[1] = src[1];
    dst[2] = src[0];
  }
}

void CopyStepped(uint8_t* dst, const uint8_t* src, int count, int64_t step) {
  for (int i = 0; i < count; ++i, src += 3, dst += step) {
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
  }
}

// The common case: a blue, green, red line that is a row read left to right.
void CopyBlock(uint8_t* dst, const uint8_t* src, int count, int64_t) {
  // The step is ignored, so this is chosen only when pixels lie 3 bytes apart left to right.
  std::memcpy(dst, src, static_cast<size_t>(count) * 3);
}

}  // namespace

cDibWriter::~cDibWriter() = default;

bool cDibWriter::Init(const cPicFormat& dibFormat, const cPicFormat& lineFormat) {
  Reset();
  if (dibFormat.width <= 0 || dibFormat.height <= 0 || lineFormat.width <= 0 ||
      lineFormat.height <= 0)
    return false;
  if (dibFormat.bits != 24 || lineFormat.bits != 24) return false;
  if (dibFormat.width != lineFormat.width || dibFormat.height != lineFormat.height) return false;

  owned_.reset(new (std::nothrow) lm::cDib(dibFormat.width, dibFormat.height, 24));
  if (!owned_ || !owned_->header()) {
    Reset();
    return false;
  }
  current_ = owned_.get();
  lineFormat_ = lineFormat;
  dibFormat_ = dibFormat;
  pixelBase_ = current_->bits();
  stride_ = current_->RowStride();

  const int64_t w = dibFormat.width;
  const int64_t h = dibFormat.height;
  const bool reverse = lineFormat.Has(PF_REVERSE_LINES);
  const bool mirror = lineFormat.Has(PF_MIRROR);
  transposed_ = lineFormat.IsTransposed();
  if (!transposed_) {
    lineLength_ = static_cast<int>(w);
    lineCount_ = static_cast<int>(h);
    pixelStep_ = 3;
    if (reverse) {
      start_ = 0;
      lineStep_ = stride_;
    } else {
      start_ = (h - 1) * stride_;
      lineStep_ = -stride_;
    }
    if (mirror) {
      pixelStep_ = -pixelStep_;
      // A mirrored line starts at the row's last pixel and walks left 3 bytes at a time.
      start_ += 3 * (w - 1);
    }
  } else {
    // Each incoming line is a column of h pixels, and there are w such lines.
    lineLength_ = static_cast<int>(h);
    lineCount_ = static_cast<int>(w);
    pixelStep_ = -stride_;  // down the picture
    if (reverse) {
      // A reversed transposed picture starts with the rightmost column, and the columns step left.
      start_ = (h - 1) * stride_ + 3 * (w - 1);
      lineStep_ = -3;
    } else {
      start_ = (h - 1) * stride_;
      lineStep_ = 3;
    }
    if (mirror) {
      pixelStep_ = -pixelStep_;
      // A mirrored column runs from the first stored row upward by +stride.
      start_ -= (h - 1) * stride_;
    }
  }

  if (!lineFormat.Has(PF_BGR))
    copy_ = CopySwapped;
  else if (transposed_ || mirror)
    copy_ = CopyStepped;
  else
    copy_ = CopyBlock;
  initialised_ = true;
  return true;
}

void cDibWriter::Reset() {
  owned_.reset();
  shared_.reset();
  lineFormat_ = cPicFormat{};
  dibFormat_ = cPicFormat{};
  current_ = nullptr;
  pixelBase_ = nullptr;
  stride_ = 0;
  lastRow_ = nullptr;
  lineLength_ = 0;
  lineCount_ = 0;
  copy_ = nullptr;
  initialised_ = false;
}

void cDibWriter::ShareDib() {
  if (shared_ || !owned_) return;
  // The early return keeps a second call from replacing the holder; owned_ is left empty
  // afterwards.
  shared_ = lm::cSharedDib(owned_.release());
}

void cDibWriter::SetPalette(const uint8_t*, int, int) {}

void cDibWriter::WriteLine(int index, const uint8_t* data) {
  // Out-of-range indices and null data are dropped silently.
  if (!initialised_ || index < 0 || index >= lineCount_ || !data) return;
  uint8_t* target = pixelBase_ + start_ + index * lineStep_;
  copy_(target, data, lineLength_, pixelStep_);
  // A column spans every row, so no single row start is recorded.
  if (transposed_) {
    lastRow_ = nullptr;
  } else {
    // A mirrored line starts at the right end of its row; callers want the row's start.
    lastRow_ = pixelStep_ < 0 ? target - 3 * static_cast<int64_t>(lineLength_ - 1) : target;
  }
}

void cDibWriter::Finish() {}

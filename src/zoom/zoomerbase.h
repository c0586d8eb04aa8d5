// The two pass interfaces of the zoomer: a row pass resamples one line to the new line length;
// a column pass decides from the sequence of resampled lines which output lines to produce.
#pragma once

#include <cstddef>
#include <cstdint>

#include "image/framework/picwriter.h"
#include "zoom/zoomparams.h"

// Margins behind the line buffers of the column passes.
constexpr int32_t kShrinkLineMargin = 128;
constexpr int32_t kStretchLineMargin = 1024;

// Bytes of a line buffer of a column pass: the resampled line and a margin.
inline size_t LineBufferBytes(int32_t pixels, int32_t bytesPerPixel, int32_t margin) {
  return static_cast<size_t>(pixels > 0 ? pixels : 0) * bytesPerPixel + margin;
}

class zoomerbase {
 public:
  virtual ~zoomerbase();

  int32_t OutputCount() const { return outCount_; }
  int32_t InputCount() const { return inCount_; }
  int32_t BytesPerPixel() const { return bytesPerPixel_; }

 protected:
  // Takes the counts and the pixel size of an axis record.
  void SetCounts(const cZoomAxis& axis);

  int32_t outCount_ = 0;
  int32_t inCount_ = 0;
  int32_t bytesPerPixel_ = 1;
};

class zoomerofrow : public zoomerbase {
 public:
  // Prepares for the axis; returns the output count (the axis's destination count).
  virtual int32_t InitRow(const cZoomAxis& axis, const cZoomParams& params) = 0;
  // Resamples a line of input-count pixels into out (output-count pixels); returns out.
  virtual uint8_t* ResampleRow(uint8_t* out, const uint8_t* in) = 0;
};

class zoomerofcol : public zoomerbase {
 public:
  // Prepares for the axis and allocates line buffers for rowOutputCount pixels; returns the
  // output count.
  virtual int32_t InitColumn(const cZoomAxis& axis, const cZoomParams& params,
                             int32_t rowOutputCount) = 0;
  // Takes input line `index`: lets rowPass resample it into a buffer of the pass and passes
  // zero or more output lines, numbered 0, 1, 2 ... in order, to next. Lines outside the input
  // count and lines after the last output line are ignored.
  virtual void ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                           pic_cPicWriter* next) = 0;

  int32_t Produced() const { return produced_; }

 protected:
  bool Accepts(int32_t index) const {
    return index >= 0 && index < inCount_ && produced_ < outCount_;
  }
  // Passes output line `line` on.
  void Emit(pic_cPicWriter* next, int32_t line, const uint8_t* data) {
    if (next) next->WriteLine(line, data);
    ++produced_;
  }
  // Passes the next output line on, for passes that produce them in order.
  void EmitNext(pic_cPicWriter* next, const uint8_t* data) { Emit(next, produced_, data); }
  bool Done() const { return produced_ >= outCount_; }

  int32_t produced_ = 0;  // output lines passed on so far
};

// The reading as the painter of a picture still being read sees it: how far the lines have come,
// how long the rest will take, and waiting for the end. The reader host implements it; tests
// implement it with lines they deliver themselves.
#pragma once

#include <cstdint>

#include "display/readjobdata.h"

class cReadProgress {
 public:
  virtual ~cReadProgress() = default;
  // The job data; the window thread reads it only after the header event.
  virtual const cReadJobData& Job() const = 0;
  // Index of the last line that has reached the display copy (-1 before the first). Rows up to
  // it are complete and may be read while later rows are written.
  virtual int32_t LastLine() const = 0;
  // The picture data is complete (the first frame of an animation).
  virtual bool DataDone() const = 0;
  // Milliseconds since the reading started, and an estimate of how long the rest takes.
  virtual uint32_t ElapsedMs() const = 0;
  virtual uint32_t EstimateRemainingMs() const = 0;
  // The worker gives up the processor every 32 lines, or every eighth of the lines (at least
  // 32) when the painter waits for the picture to be complete.
  virtual void SetYieldMode(bool waitsForCompletion) = 0;
  // Waits until the data is complete; the rest of an animation then reads in the background.
  virtual void WaitForData() = 0;
  // True when the data is complete within ms milliseconds.
  virtual bool WaitForDataMs(uint32_t ms) = 0;
};

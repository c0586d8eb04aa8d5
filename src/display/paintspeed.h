// How long a convert paint will take: an estimate from the area to resample and a running
// measure of this machine's paint speed, learnt from the large reductions actually painted.
// Used on the window thread only.
#pragma once

#include <cstdint>

#include "display/paintgeometry.h"

class cPaintSpeedModel {
 public:
  static constexpr int64_t kStartKilopixels = 1024;
  static constexpr int64_t kStartMilliseconds = 30;

  int64_t Kilopixels() const { return kilopixels_; }
  int64_t Milliseconds() const { return milliseconds_; }
  void Reset();

  // The cost factor of a zoom, in sixteenths: 7 plus 9 for each time the painted width is the
  // source width (7 when the source is narrower than 16 pixels).
  static int64_t CostFactor(const cPaintGeometry& geometry);
  // Milliseconds a convert paint of the geometry is expected to take; 0 when tiled.
  uint32_t EstimateMs(const cPaintGeometry& geometry) const;
  // Learns from a convert paint that took ms milliseconds. Only large unturned reductions that
  // were resampled as a whole and took long enough to measure count.
  void Record(const cPaintGeometry& geometry, int32_t rotation, int32_t kind, uint32_t ms);

 private:
  int64_t kilopixels_ = kStartKilopixels;
  int64_t milliseconds_ = kStartMilliseconds;
};

// The process-wide model.
cPaintSpeedModel& ThePaintSpeedModel();

// The wait for a picture still being read and then painted: both add up on one processor, and
// overlap on more (processors 0, unknown, counts as one).
uint32_t CombineEstimates(uint32_t readMs, uint32_t paintMs, unsigned processors);

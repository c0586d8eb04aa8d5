// The enlarging passes of the size-dependent smoothing settings: a four-tap cubic filter over
// the two pixels around each position and one more on either side, with sharpness (negative
// side lobes) and softness (towards the uniform B-spline). The Clip variants, used when there is
// sharpness, clamp every result to 0 ... 255.
#pragma once

#include <cstdint>
#include <vector>

#include "zoom/zoomerbase.h"
#include "zoom/zoomgeometry.h"
#include "zoom/zoomkernels.h"

// The sharpness and softness a pass uses for the parameters' kind.
struct cSplineShape {
  int32_t sharpness = 0;
  int32_t softness = 1024;
};
cSplineShape SplineShapeFor(const cZoomParams& params);

class cZoomRowSplStretch : public zoomerofrow {
 public:
  cZoomRowSplStretch() = default;
  int32_t InitRow(const cZoomAxis& axis, const cZoomParams& params) override;
  uint8_t* ResampleRow(uint8_t* out, const uint8_t* in) override;

 protected:
  explicit cZoomRowSplStretch(bool clip) : clip_(clip) {}

 private:
  bool clip_ = false;
  cRowTaps<int16_t> taps_;
};

class cZoomRowSplClipStretch : public cZoomRowSplStretch {
 public:
  cZoomRowSplClipStretch() : cZoomRowSplStretch(true) {}
};

class cZoomColSplStretch : public zoomerofcol {
 public:
  cZoomColSplStretch() = default;
  int32_t InitColumn(const cZoomAxis& axis, const cZoomParams& params,
                     int32_t rowOutputCount) override;
  void ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                   pic_cPicWriter* next) override;

 protected:
  explicit cZoomColSplStretch(bool clip) : clip_(clip) {}

 private:
  void Append(const uint8_t* line);
  // Emits the lines of the current interval (phase below d) from the ring.
  void EmitInterval(pic_cPicWriter* next);
  void EmitFourTap(pic_cPicWriter* next);

  bool clip_ = false;
  cStretchGeometry g_;
  cSplineTables tables_;
  size_t lineBytes_ = 0;
  std::vector<uint8_t> buffers_[4];  // used in rotation by the arriving lines
  int32_t nextBuffer_ = 0;
  const uint8_t* ring_[4] = {};  // the four most recent lines, the newest last
  std::vector<uint8_t> output_;
  int32_t phase_ = 0;
  bool started_ = false;
};

class cZoomColSplClipStretch : public cZoomColSplStretch {
 public:
  cZoomColSplClipStretch() : cZoomColSplStretch(true) {}
};

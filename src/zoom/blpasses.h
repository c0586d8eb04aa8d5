// The smoothing passes for 24-bit lines that mix at most two neighbours when enlarging
// (interpolation with linear or smoothstep weights) and the area average when shrinking, plain
// or with weights that sum to exactly 1.0. All arithmetic is per byte; the three bytes of a
// pixel are treated alike.
#pragma once

#include <cstdint>
#include <vector>

#include "zoom/zoomerbase.h"
#include "zoom/zoomgeometry.h"
#include "zoom/zoomkernels.h"

// ---- area average ----

// Each output pixel is the sum of the input pixels it covers, weighted by the units covered
// times floor(2^20 / s), truncated. The exact variant gives what the weights fall short of
// 2^20 to the last input pixel touched.
class cZoomRowArea : public zoomerofrow {
 public:
  int32_t InitRow(const cZoomAxis& axis, const cZoomParams& params) override;
  uint8_t* ResampleRow(uint8_t* out, const uint8_t* in) override;

 protected:
  explicit cZoomRowArea(bool exact) : exact_(exact) {}

 private:
  bool exact_;
  cRowTaps<int32_t> taps_;
};

class cZoomRowBlShrink2B : public cZoomRowArea {
 public:
  cZoomRowBlShrink2B() : cZoomRowArea(false) {}
};

class cZoomRowBlTinyShrink : public cZoomRowArea {
 public:
  cZoomRowBlTinyShrink() : cZoomRowArea(true) {}
};

// The column area average. The plain variant keeps one byte per channel and adds the lines in
// pairs, truncating each pair; the exact variant keeps the value x 256 in 16 bits, truncates
// each line's share, and gives the weight still missing to the line that completes an output.
class cZoomColArea : public zoomerofcol {
 public:
  int32_t InitColumn(const cZoomAxis& axis, const cZoomParams& params,
                     int32_t rowOutputCount) override;
  void ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                   pic_cPicWriter* next) override;

 protected:
  explicit cZoomColArea(bool exact) : exact_(exact) {}

 private:
  void Add(const uint8_t* line, int32_t weight);
  void Complete(const uint8_t* line, pic_cPicWriter* next);

  bool exact_;
  cAreaWalk walk_{1, 1};
  int32_t unitWeight_ = 0;
  size_t lineBytes_ = 0;
  std::vector<uint8_t> buffers_[2];  // consecutive input lines alternate between them
  int32_t nextBuffer_ = 0;
  std::vector<uint8_t> accumulator_;     // the output line
  std::vector<uint16_t> accumulator16_;  // exact variant: value x 256
  bool started_ = false;                 // something was added to the current output line
  const uint8_t* held_ = nullptr;        // plain variant: a line waiting for its pair
  int32_t heldWeight_ = 0;
  int32_t rest_ = 1 << 20;  // exact variant: weight still missing
};

class cZoomColBlShrink2B : public cZoomColArea {
 public:
  cZoomColBlShrink2B() : cZoomColArea(false) {}
};

class cZoomColBlTinyShrink : public cZoomColArea {
 public:
  cZoomColBlTinyShrink() : cZoomColArea(true) {}
};

// ---- interpolation between two neighbours ----

// Linear weights for the bilinear kind, smoothstep weights for every other kind.
bool UsesLinearWeights(const cZoomParams& params);

class cZoomRowBlStretch2B : public zoomerofrow {
 public:
  int32_t InitRow(const cZoomAxis& axis, const cZoomParams& params) override;
  uint8_t* ResampleRow(uint8_t* out, const uint8_t* in) override;

 private:
  cRowTaps<int16_t> taps_;
};

class cZoomColBlStretch2B : public zoomerofcol {
 public:
  int32_t InitColumn(const cZoomAxis& axis, const cZoomParams& params,
                     int32_t rowOutputCount) override;
  void ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                   pic_cPicWriter* next) override;

 private:
  cStretchGeometry g_;
  std::vector<int32_t> weights_;
  size_t lineBytes_ = 0;
  std::vector<uint8_t> buffers_[2];
  int32_t nextBuffer_ = 0;
  std::vector<uint8_t> output_;
  const uint8_t* previous_ = nullptr;
  int32_t phase_ = 0;
};

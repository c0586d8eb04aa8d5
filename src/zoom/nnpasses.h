// Passes that never mix pixels: the copy of an axis that keeps its size, and nearest neighbour
// for every scaling without smoothing. They serve palette lines (one byte per pixel) and
// 24-bit lines alike. They work on the full sizes of the axis, not on the reduced ratio.
#pragma once

#include <cstdint>
#include <vector>

#include "zoom/zoomerbase.h"

class cZoomRowCopy : public zoomerofrow {
 public:
  int32_t InitRow(const cZoomAxis& axis, const cZoomParams& params) override;
  uint8_t* ResampleRow(uint8_t* out, const uint8_t* in) override;

 private:
  int32_t copyCount_ = 0;
};

// What both nearest-neighbour row passes do with a line: each output pixel is a copy of the
// input pixel chosen for it when the pass was set up.
class cZoomRowNearest : public zoomerofrow {
 public:
  uint8_t* ResampleRow(uint8_t* out, const uint8_t* in) override;

 protected:
  std::vector<int32_t> source_;  // input pixel of each output pixel
};

// Each input pixel repeated about d / s times (a Bresenham walk).
class cZoomRowNnStretch : public cZoomRowNearest {
 public:
  int32_t InitRow(const cZoomAxis& axis, const cZoomParams& params) override;
};

// Of every run of about s / d input pixels, the one nearest its middle.
class cZoomRowNnShrink : public cZoomRowNearest {
 public:
  int32_t InitRow(const cZoomAxis& axis, const cZoomParams& params) override;
};

// The column passes decide from the line index alone, so lines may arrive in any order.
class cZoomColCopy : public zoomerofcol {
 public:
  int32_t InitColumn(const cZoomAxis& axis, const cZoomParams& params,
                     int32_t rowOutputCount) override;
  void ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                   pic_cPicWriter* next) override;

 private:
  int32_t copyCount_ = 0;
  std::vector<uint8_t> buffer_;
};

// What both nearest-neighbour column passes keep: the sizes of the axis and one line.
class cZoomColNearest : public zoomerofcol {
 public:
  int32_t InitColumn(const cZoomAxis& axis, const cZoomParams& params,
                     int32_t rowOutputCount) override;

 protected:
  int64_t s_ = 1;
  int64_t d_ = 1;
  std::vector<uint8_t> buffer_;
};

// Each input line repeated for the output lines it is nearest to.
class cZoomColNnStretch : public cZoomColNearest {
 public:
  void ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                   pic_cPicWriter* next) override;
};

// Of every run of input lines, the one nearest its middle.
class cZoomColNnShrink : public cZoomColNearest {
 public:
  void ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                   pic_cPicWriter* next) override;
};

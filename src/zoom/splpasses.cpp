#include "zoom/splpasses.h"

#include <algorithm>
#include <cstdint>

namespace {

cSplineTables TablesFor(const cStretchGeometry& g, const cZoomParams& params) {
  const cSplineShape shape = SplineShapeFor(params);
  return SplineWeights(g.n, shape.sharpness, shape.softness);
}

// The four-tap filter of a row: output k takes the pixels k - 1 ... k + 2 of its interval, with
// missing neighbours replaced by the edge pixels (their weights are added there).
cRowTaps<int16_t> FourTapTaps(int32_t inputs, int32_t outputs, const cStretchGeometry& g,
                              const cSplineTables& tables) {
  cRowTaps<int16_t> t;
  const int32_t taps = std::clamp(inputs, 1, 4);
  t.Reset(outputs, taps);
  cStretchWalk walk(g);
  const int32_t lastPixel = std::max(inputs - 1, 0);
  for (int32_t j = 0; j < outputs; ++j, walk.Advance()) {
    const int32_t k = walk.Interval();
    const cFourTap w = FourTapWeights(tables, g, walk.Phase());
    t.start[j] = std::clamp(k - 1, 0, std::max(inputs - taps, 0));
    for (int32_t tap = 0; tap < 4; ++tap) t.Add(j, std::clamp(k - 1 + tap, 0, lastPixel), w.w[tap]);
  }
  return t;
}

}  // namespace

cSplineShape SplineShapeFor(const cZoomParams& params) {
  switch (params.kind) {
    case ZOOM_KIND_SPLINE_SS:
      return {params.sharpness, params.softness};
    case ZOOM_KIND_SPLINE_SOFT:
      return {0, params.softness};
    default:
      return {0, 1024};
  }
}

// ---- row ----

int32_t cZoomRowSplStretch::InitRow(const cZoomAxis& axis, const cZoomParams& params) {
  SetCounts(axis);
  const cStretchGeometry g = MakeStretchGeometry(axis.srcSize, axis.dstSize);
  taps_ = FourTapTaps(inCount_, outCount_, g, TablesFor(g, params));
  PrepareRowTaps(taps_, inCount_, bytesPerPixel_);
  return outCount_;
}

uint8_t* cZoomRowSplStretch::ResampleRow(uint8_t* out, const uint8_t* in) {
  ApplyRowTaps(out, in, taps_, bytesPerPixel_,
               clip_ ? eTapResult::kStretchClip : eTapResult::kStretch);
  return out;
}

// ---- column ----

int32_t cZoomColSplStretch::InitColumn(const cZoomAxis& axis, const cZoomParams& params,
                                       int32_t rowOutputCount) {
  SetCounts(axis);
  produced_ = 0;
  g_ = MakeStretchGeometry(axis.srcSize, axis.dstSize);
  tables_ = TablesFor(g_, params);
  lineBytes_ = static_cast<size_t>(std::max(rowOutputCount, 0)) * bytesPerPixel_;
  const size_t bytes = LineBufferBytes(rowOutputCount, bytesPerPixel_, kStretchLineMargin);
  for (auto& b : buffers_) b.assign(bytes, 0);
  output_.assign(bytes, 0);
  nextBuffer_ = 0;
  std::fill(std::begin(ring_), std::end(ring_), nullptr);
  phase_ = 0;
  started_ = false;
  return outCount_;
}

void cZoomColSplStretch::Append(const uint8_t* line) {
  ring_[0] = ring_[1];
  ring_[1] = ring_[2];
  ring_[2] = ring_[3];
  ring_[3] = line;
}

void cZoomColSplStretch::EmitFourTap(pic_cPicWriter* next) {
  const cFourTap w = FourTapWeights(tables_, g_, phase_);
  // Where all four lines are the same line (below the last one) the filter gives it back.
  if (ring_[0] == ring_[3]) {
    EmitNext(next, ring_[3]);
    return;
  }
  FourTapLines(output_.data(), ring_, w.w, lineBytes_, clip_);
  EmitNext(next, output_.data());
}

void cZoomColSplStretch::EmitInterval(pic_cPicWriter* next) {
  for (; phase_ < g_.d && !Done(); phase_ += g_.s) EmitFourTap(next);
}

void cZoomColSplStretch::ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                                     pic_cPicWriter* next) {
  if (!Accepts(index)) return;
  const uint8_t* line = rowPass->ResampleRow(buffers_[nextBuffer_].data(), data);
  nextBuffer_ = (nextBuffer_ + 1) & 3;
  Append(line);
  if (index == 0 || !started_) {
    // The first line stands for the lines above the picture too.
    for (int i = 0; i < 3; ++i) Append(line);
    started_ = true;
  } else if (index == 1) {
    // The lead lines, above the first input line.
    phase_ = g_.d - g_.lead * g_.s;
    EmitInterval(next);
    phase_ = 0;
  } else if (index < inCount_ - 1) {
    // With lines index - 3 ... index in the ring: the lines between index - 2 and index - 1.
    EmitInterval(next);
    phase_ -= g_.d;
  }
  if (index >= inCount_ - 1) {
    // The last line, repeated below the picture until every output line exists.
    while (!Done()) {
      EmitInterval(next);
      phase_ -= g_.d;
      Append(line);
    }
  }
}

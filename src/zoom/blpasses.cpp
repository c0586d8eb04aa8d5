/*
 * Builds and runs the smoothing passes for 24-bit lines: area averaging for shrinking and two-tap
 * interpolation for enlarging. Each row pass builds a tap table once in InitRow, listing which
 * input pixels and weights feed each output pixel, and applies it to every line through
 * ApplyRowTaps. Each column pass has the row pass resample every accepted line into one of two
 * alternating buffers, so the line before stays intact while the next is written. It then emits
 * zero or more output lines in order through EmitNext. This relies on lines arriving in index
 * order.
 */
#include "zoom/blpasses.h"

#include <algorithm>
#include <cstdint>

namespace {

// The area-average taps of a row: which input pixels each output covers and with which
// weights (units x unit weight; the exact variant adds the shortfall to the last pixel).
cRowTaps<int32_t> AreaTaps(int32_t inputs, int32_t outputs, const cReducedRatio& r, bool exact) {
  // c is the weight of one unit of coverage; every input pixel offers r.d units, which the walk
  // hands out to the outputs in turn.
  const int32_t c = AreaUnitWeight(r.s);
  // First pass: the window of every output.
  std::vector<int32_t> first(outputs, -1), last(outputs, 0);
  {
    // This walk only records windows, but it runs the same Take and Complete sequence as the
    // weight pass below, so the starts and tap count match the weights added later.
    cAreaWalk walk(r.s, r.d);
    int32_t j = 0;
    for (int32_t i = 0; i < inputs && j < outputs; ++i) {
      // The loop subtracts what Take gives the current output, so a pixel that spans an output
      // boundary is visited again for the next output and lands in both windows.
      for (int32_t units = r.d; units > 0 && j < outputs;) {
        units -= walk.Take(units);
        // A first of -1 marks an output not yet touched; outputs never reached keep it and do not
        // widen the taps.
        if (first[j] < 0) first[j] = i;
        last[j] = i;
        if (walk.Complete()) {
          walk.NextOutput();
          ++j;
        }
      }
    }
  }
  // taps is the widest window, at least 1 and at most the input count, so zero inputs still give
  // one tap.
  int32_t taps = 1;
  for (int32_t j = 0; j < outputs; ++j)
    if (first[j] >= 0) taps = std::max(taps, last[j] - first[j] + 1);
  taps = std::min(taps, std::max(inputs, 1));
  cRowTaps<int32_t> t;
  t.Reset(outputs, taps);
  // Each start is clamped so that start plus taps stays inside the row; an untouched output's -1
  // becomes 0.
  for (int32_t j = 0; j < outputs; ++j)
    t.start[j] = std::clamp(first[j], 0, std::max(inputs - taps, 0));
  // Second pass: the weights.
  cAreaWalk walk(r.s, r.d);
  // sum is the weight already given to output j; lastTouched is the pixel that receives the
  // shortfall of an output left incomplete.
  int32_t j = 0, sum = 0, lastTouched = 0;
  for (int32_t i = 0; i < inputs && j < outputs; ++i) {
    for (int32_t units = r.d; units > 0 && j < outputs;) {
      const int32_t portion = walk.Take(units);
      units -= portion;
      t.Add(j, i, portion * c);
      sum += portion * c;
      lastTouched = i;
      if (walk.Complete()) {
        // The exact variant tops the completing pixel up to 1 << 20, so each completed output's
        // weights add up to exactly 1048576; with sum 1048575 that pixel gets 1 more.
        if (exact) t.Add(j, i, (1 << 20) - sum);
        walk.NextOutput();
        ++j;
        sum = 0;
      }
    }
  }
  // Only counts that differ from the sizes leave an output short of input.
  if (exact && j < outputs && sum > 0) t.Add(j, lastTouched, (1 << 20) - sum);
  return t;
}

// The two-tap interpolation of a row: output k blends its interval's pixels, with missing
// neighbours replaced by the edge pixels.
cRowTaps<int16_t> InterpolationTaps(int32_t inputs, int32_t outputs, const cStretchGeometry& g,
                                    const std::vector<int32_t>& w) {
  cRowTaps<int16_t> t;
  // Two taps, or one when the row has a single pixel or none.
  const int32_t taps = std::clamp(inputs, 1, 2);
  t.Reset(outputs, taps);
  cStretchWalk walk(g);
  const int32_t lastPixel = std::max(inputs - 1, 0);
  for (int32_t j = 0; j < outputs; ++j, walk.Advance()) {
    const int32_t k = walk.Interval();
    // The phase, shifted down by g.shift, indexes the weight table; weight is the right pixel's
    // share of 1024.
    const int32_t weight = w[walk.Phase() >> g.shift];
    // At the right edge k + 1 clamps to lastPixel, so both taps name the last pixel: with 5 inputs
    // and k = 4, start is 3 and pixel 4 receives both weights, 1024 - weight and weight.
    t.start[j] = std::clamp(k, 0, std::max(inputs - taps, 0));
    t.Add(j, std::clamp(k, 0, lastPixel), 1024 - weight);
    t.Add(j, std::clamp(k + 1, 0, lastPixel), weight);
  }
  return t;
}

}  // namespace

// ---- area average ----

int32_t cZoomRowArea::InitRow(const cZoomAxis& axis, const cZoomParams&) {
  SetCounts(axis);
  // The counts come from the axis, but the ratio from the reduced source and destination sizes.
  taps_ = AreaTaps(inCount_, outCount_, ReduceRatio(axis.srcSize, axis.dstSize), exact_);
  PrepareRowTaps(taps_, inCount_, bytesPerPixel_);
  return outCount_;
}

uint8_t* cZoomRowArea::ResampleRow(uint8_t* out, const uint8_t* in) {
  ApplyRowTaps(out, in, taps_, bytesPerPixel_, eTapResult::kArea);
  return out;
}

int32_t cZoomColArea::InitColumn(const cZoomAxis& axis, const cZoomParams&,
                                 int32_t rowOutputCount) {
  SetCounts(axis);
  produced_ = 0;
  const cReducedRatio r = ReduceRatio(axis.srcSize, axis.dstSize);
  walk_ = cAreaWalk(r.s, r.d);
  unitWeight_ = AreaUnitWeight(r.s);
  // lineBytes_ is the resampled line alone; the buffers below add the margin behind it.
  lineBytes_ = static_cast<size_t>(std::max(rowOutputCount, 0)) * bytesPerPixel_;
  const size_t bytes = LineBufferBytes(rowOutputCount, bytesPerPixel_, kShrinkLineMargin);
  // Two buffers are needed because the plain variant may hold a pointer to the previous line
  // (held_) while the next one is resampled.
  for (auto& b : buffers_) b.assign(bytes, 0);
  nextBuffer_ = 0;
  accumulator_.assign(bytes, 0);
  if (exact_) accumulator16_.assign(bytes, 0);
  started_ = false;
  held_ = nullptr;
  heldWeight_ = 0;
  // rest_ starts at the full weight of an output line and shrinks with each line added.
  rest_ = 1 << 20;
  return outCount_;
}

// The plain variant pairs lines: the first call only holds the line, and the second combines both
// into the accumulator; !started_ marks the first contribution to the output line.
void cZoomColArea::Add(const uint8_t* line, int32_t weight) {
  if (exact_) {
    AddAreaLine16(accumulator16_.data(), line, weight, lineBytes_, !started_);
    started_ = true;
    rest_ -= weight;
  } else if (held_) {
    AddAreaLines(accumulator_.data(), held_, heldWeight_, line, weight, lineBytes_, !started_);
    started_ = true;
    held_ = nullptr;
  } else {
    held_ = line;
    heldWeight_ = weight;
  }
}

void cZoomColArea::Complete(const uint8_t* line, pic_cPicWriter* next) {
  if (exact_) {
    // The completing line gets whatever weight is still missing, then HighBytes turns the 16-bit
    // sums into the byte line that is emitted.
    if (rest_ > 0) AddAreaLine16(accumulator16_.data(), line, rest_, lineBytes_, !started_);
    HighBytes(accumulator_.data(), accumulator16_.data(), lineBytes_);
    rest_ = 1 << 20;
  } else if (held_) {
    // An unpaired held line is added alone, with a null partner of weight 0.
    AddAreaLines(accumulator_.data(), held_, heldWeight_, nullptr, 0, lineBytes_, !started_);
    held_ = nullptr;
  }
  started_ = false;
  EmitNext(next, accumulator_.data());
  // The walk moves to the next output only after this one is emitted.
  walk_.NextOutput();
}

void cZoomColArea::ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                               pic_cPicWriter* next) {
  if (!Accepts(index)) return;
  const uint8_t* line = rowPass->ResampleRow(buffers_[nextBuffer_].data(), data);
  nextBuffer_ ^= 1;
  // The same unit walk as the row taps, stopping once every output line has been emitted; a line
  // that spans an output boundary completes one output and starts the next.
  for (int32_t units = walk_.D(); units > 0 && !Done();) {
    const int32_t portion = walk_.Take(units);
    units -= portion;
    Add(line, portion * unitWeight_);
    if (walk_.Complete()) Complete(line, next);
  }
}

// ---- interpolation ----

bool UsesLinearWeights(const cZoomParams& params) {
  return params.kind == ZOOM_KIND_BILINEAR;
}

int32_t cZoomRowBlStretch2B::InitRow(const cZoomAxis& axis, const cZoomParams& params) {
  SetCounts(axis);
  const cStretchGeometry g = MakeStretchGeometry(axis.srcSize, axis.dstSize);
  taps_ = InterpolationTaps(inCount_, outCount_, g,
                            InterpolationWeights(g.n, UsesLinearWeights(params)));
  PrepareRowTaps(taps_, inCount_, bytesPerPixel_);
  return outCount_;
}

uint8_t* cZoomRowBlStretch2B::ResampleRow(uint8_t* out, const uint8_t* in) {
  ApplyRowTaps(out, in, taps_, bytesPerPixel_, eTapResult::kStretch);
  return out;
}

int32_t cZoomColBlStretch2B::InitColumn(const cZoomAxis& axis, const cZoomParams& params,
                                        int32_t rowOutputCount) {
  SetCounts(axis);
  produced_ = 0;
  g_ = MakeStretchGeometry(axis.srcSize, axis.dstSize);
  weights_ = InterpolationWeights(g_.n, UsesLinearWeights(params));
  lineBytes_ = static_cast<size_t>(std::max(rowOutputCount, 0)) * bytesPerPixel_;
  const size_t bytes = LineBufferBytes(rowOutputCount, bytesPerPixel_, kStretchLineMargin);
  for (auto& b : buffers_) b.assign(bytes, 0);
  output_.assign(bytes, 0);
  nextBuffer_ = 0;
  previous_ = nullptr;
  phase_ = 0;
  return outCount_;
}

void cZoomColBlStretch2B::ProcessLine(int32_t index, const uint8_t* data, zoomerofrow* rowPass,
                                      pic_cPicWriter* next) {
  if (!Accepts(index)) return;
  const uint8_t* line = rowPass->ResampleRow(buffers_[nextBuffer_].data(), data);
  nextBuffer_ ^= 1;
  // The first accepted line serves as its own previous line.
  if (!previous_) previous_ = line;
  // The lead: copies of the first line above it.
  while (produced_ < g_.lead && !Done()) EmitNext(next, line);
  if (index > 0 && !Done()) {
    // The lines between the previous input line and this one.
    for (; phase_ < g_.d; phase_ += g_.s) {
      if (Done()) continue;
      const int32_t w = weights_[phase_ >> g_.shift];
      // Weights of 0 or 1024 pass a line through unblended.
      if (w == 0) {
        EmitNext(next, previous_);
      } else if (w == 1024) {
        EmitNext(next, line);
      } else {
        BlendLines(output_.data(), previous_, line, w, lineBytes_);
        EmitNext(next, output_.data());
      }
    }
    phase_ -= g_.d;
  }
  // Below the last line: copies of it.
  if (index >= inCount_ - 1)
    while (!Done()) EmitNext(next, line);
  // previous_ points into the buffer just filled; the next line goes to the other buffer, so it
  // stays valid.
  previous_ = line;
}

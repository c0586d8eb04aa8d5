// The arithmetic of the passes, shared by the row and the column passes: the fixed-point
// results of the interpolating filters (1.0 = 1024) and of the area average (1.0 = 2^20), the
// per-pixel tap tables of the row passes, and the whole-line loops of the column passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A filtered value from a sum of weight x byte products with weights summing to 1024. Sums
// outside 0 ... 255 x 1024 occur only with negative weights: the clamping variant maps them
// to 0 and 255, the plain one keeps the low byte.
inline uint8_t StretchResult(int32_t sum, bool clip) {
  if (clip) {
    if (sum < 0) return 0;
    if (sum >= 256 * 1024) return 255;
  }
  return static_cast<uint8_t>(sum >> 10);
}

// How a row pass turns a weighted sum into the output byte.
enum class eTapResult {
  kStretch,      // sum >> 10
  kStretchClip,  // sum >> 10, clamped to 0 ... 255
  kArea          // sum >> 20
};

// Per output pixel of a row pass: a window of `taps` consecutive input pixels starting at
// start[j], and one weight per pixel of the window. Weights of stretching passes fit 16 bits,
// those of the area average need 32.
template <typename W>
struct cRowTaps {
  int32_t taps = 0;
  std::vector<int32_t> start;
  std::vector<W> weights;
  // Filled by PrepareRowTaps for the vector loops: how many leading outputs may read 16 bytes
  // from the start of their window, and for the area average the weights split into two
  // 10-bit halves, stored in pairs of taps (high halves, then low halves).
  int32_t vectorOutputs = 0;
  std::vector<int32_t> halves;

  void Reset(int32_t outputs, int32_t windowTaps) {
    taps = windowTaps;
    start.assign(outputs, 0);
    weights.assign(static_cast<size_t>(outputs) * windowTaps, 0);
    vectorOutputs = 0;
    halves.clear();
  }
  int32_t Outputs() const { return static_cast<int32_t>(start.size()); }
  // Adds weight w on input pixel `index` to output j (whose window must hold it).
  void Add(int32_t j, int32_t index, int32_t w) {
    weights[static_cast<size_t>(j) * taps + (index - start[j])] += static_cast<W>(w);
  }
};

// Readies a finished tap table for lines of `inputs` pixels of bytesPerPixel bytes.
void PrepareRowTaps(cRowTaps<int16_t>& table, int32_t inputs, int32_t bytesPerPixel);
void PrepareRowTaps(cRowTaps<int32_t>& table, int32_t inputs, int32_t bytesPerPixel);

// Whether the row passes may use the vector loops where the processor has them (on by default;
// off, every pixel takes the scalar loop, which the tests compare too).
void AllowVectorRowLoops(bool allow);
bool VectorRowLoopsInUse();

// Applies a tap table to one line of bytesPerPixel-byte pixels (1 or 3).
void ApplyRowTaps(uint8_t* out, const uint8_t* in, const cRowTaps<int16_t>& table,
                  int32_t bytesPerPixel, eTapResult result);
void ApplyRowTaps(uint8_t* out, const uint8_t* in, const cRowTaps<int32_t>& table,
                  int32_t bytesPerPixel, eTapResult result);

// Copies pixel index[j] of in to pixel j of out, for every j of the index table.
void GatherPixels(uint8_t* out, const uint8_t* in, const std::vector<int32_t>& index,
                  int32_t bytesPerPixel);

// ---- whole lines of n bytes ----

// out := (w x b + (1024 - w) x a) >> 10.
void BlendLines(uint8_t* out, const uint8_t* a, const uint8_t* b, int32_t w, size_t n);
// out := the four-tap filter of the lines p[0] ... p[3] with weights w[0] ... w[3].
void FourTapLines(uint8_t* out, const uint8_t* const p[4], const int32_t w[4], size_t n, bool clip);
// v := (wa x a + wb x b) >> 20 (b may be null: v := (wa x a) >> 20); then acc := v on the
// first addition to an output line, else acc := min(255, acc + v).
void AddAreaLines(uint8_t* acc, const uint8_t* a, int32_t wa, const uint8_t* b, int32_t wb,
                  size_t n, bool first);
// v := (w x a) >> 12, the value x 256; acc := v on the first addition, else acc + v.
void AddAreaLine16(uint16_t* acc, const uint8_t* a, int32_t w, size_t n, bool first);
// out := min(255, acc >> 8).
void HighBytes(uint8_t* out, const uint16_t* acc, size_t n);

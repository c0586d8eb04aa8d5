/*
 * Runs the per-pixel arithmetic of both pass directions. A row pass goes from ApplyRowTaps through
 * Apply to TapsByPixel. There the vector loops may handle the leading vectorOutputs pixels of
 * three-byte lines, and the scalar Taps template finishes the rest. PrepareRowTaps must run on a
 * filled table before it is applied, because it sets vectorOutputs and the split area weights that
 * those loops read. Column passes combine whole lines with plain loops. Each loop is compiled once
 * for the baseline processor and once for AVX2, and a cached processor check picks one at run
 * time.
 */
#include "zoom/zoomkernels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "zoom/zoomvectors.h"

#if defined(__x86_64__) || defined(__i386__)
#define LUMORA_ZOOM_X86 1
// The target attribute lets the AVX2 copies be built in a baseline compile. They are called only
// after HasAvx2 confirms that the processor has AVX2.
#define LUMORA_AVX2 __attribute__((target("avx2")))
#else
// Elsewhere the attribute is empty and HasAvx2 returns false, so the baseline body always runs.
#define LUMORA_ZOOM_X86 0
#define LUMORA_AVX2
#endif

// The whole-line loops are plain loops the compiler vectorises: inlined into a function for the
// baseline processor and into one for AVX2.
#define LUMORA_LINE_BODY inline __attribute__((always_inline))

namespace {

bool HasAvx2() {
#if LUMORA_ZOOM_X86
  // The processor is queried once, so each line call costs only a load of the static.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}

template <eTapResult R>
inline uint8_t TapResult(int32_t sum) {
  // The shift by 20 alone gives the byte here; no clamping is applied to area sums.
  if constexpr (R == eTapResult::kArea) return static_cast<uint8_t>(sum >> 20);
  return StretchResult(sum, R == eTapResult::kStretchClip);
}

// Output pixels from ... to - 1; T is the window size when it is known at compile time.
template <int BPP, int T, typename W, eTapResult R>
void Taps(uint8_t* __restrict out, const uint8_t* __restrict in, const cRowTaps<W>& table,
          int32_t from, int32_t to) {
  // A window size known at compile time lets the compiler unroll the tap loop; a T of 0 falls back
  // to the table's run-time count.
  const int32_t taps = T > 0 ? T : table.taps;
  const int32_t* start = table.start.data();
  // Weights are stored output by output, taps entries per output, so output `from` starts at from
  // × taps.
  const W* w = table.weights.data() + static_cast<size_t>(from) * taps;
  out += static_cast<size_t>(from) * BPP;
  for (int32_t j = from; j < to; ++j, w += taps, out += BPP) {
    const uint8_t* p = in + static_cast<size_t>(start[j]) * BPP;
    int32_t sum[BPP] = {};
    for (int32_t k = 0; k < taps; ++k) {
      const int32_t wk = w[k];
      for (int c = 0; c < BPP; ++c) sum[c] += wk * p[k * BPP + c];
    }
    for (int c = 0; c < BPP; ++c) out[c] = TapResult<R>(sum[c]);
  }
}

template <int BPP, typename W, eTapResult R>
void TapsBySize(uint8_t* out, const uint8_t* in, const cRowTaps<W>& table, int32_t from,
                int32_t to) {
  // Windows of 2 to 6 taps get fixed-size copies; any other size uses the run-time loop.
  switch (table.taps) {
    case 2:
      return Taps<BPP, 2, W, R>(out, in, table, from, to);
    case 3:
      return Taps<BPP, 3, W, R>(out, in, table, from, to);
    case 4:
      return Taps<BPP, 4, W, R>(out, in, table, from, to);
    case 5:
      return Taps<BPP, 5, W, R>(out, in, table, from, to);
    case 6:
      return Taps<BPP, 6, W, R>(out, in, table, from, to);
    default:
      return Taps<BPP, 0, W, R>(out, in, table, from, to);
  }
}

// Which tables the vector loops take: three-byte pixels, and windows they were written for.
bool VectorShape(const cRowTaps<int16_t>& t, int32_t bpp) {
  return bpp == 3 && (t.taps == 2 || t.taps == 4);
}
bool VectorShape(const cRowTaps<int32_t>& t, int32_t bpp) {
  return bpp == 3 && t.taps >= 1 && t.taps <= 6;
}

// Bytes a vector loop reads from the start of a window: one load of 16, or for six pixels a
// second load of 16 from the fifth pixel on.
template <typename W>
int32_t VectorReach(const cRowTaps<W>& t) {
  // A six-tap area window takes a second load at byte 12 (the fifth pixel), so it reads 28 bytes.
  // Every other shape reads one load of 16.
  return std::is_same_v<W, int32_t> && t.taps == 6 ? 12 + 16 : 16;
}

template <typename W>
void PrepareTaps(cRowTaps<W>& t, int32_t inputs, int32_t bpp) {
  t.vectorOutputs = 0;
  t.halves.clear();
  if (!kVectorRowLoopsBuilt || !VectorShape(t, bpp)) return;
  // What the loop reads from the window start must lie inside the line; windows never move back.
  const int32_t reach = VectorReach(t);
  int32_t n = 0;
  while (n + 1 < t.Outputs() && int64_t{t.start[n]} * 3 + reach <= int64_t{inputs} * 3) ++n;
  t.vectorOutputs = n;
  if constexpr (std::is_same_v<W, int32_t>) {
    // Taps are paired so that each pair takes one multiply-add; an odd count pads its last pair
    // with a zero weight.
    const int32_t pairs = (t.taps + 1) / 2;
    t.halves.resize(static_cast<size_t>(n) * pairs * 2);
    for (int32_t j = 0; j < n; ++j)
      for (int32_t k = 0; k < pairs; ++k) {
        auto weight = [&](int32_t tap) {
          return tap < t.taps ? t.weights[static_cast<size_t>(j) * t.taps + tap] : 0;
        };
        auto pack = [](int32_t a, int32_t b) {
          return static_cast<int32_t>(static_cast<uint32_t>(a & 0xFFFF) |
                                      static_cast<uint32_t>(b & 0xFFFF) << 16);
        };
        const int32_t a = weight(2 * k), b = weight(2 * k + 1);
        int32_t* h = &t.halves[(static_cast<size_t>(j) * pairs + k) * 2];
        // Each weight splits as a = 1024 × high + low, so 5000 becomes 4 and 904. Tap 2k goes in
        // the low 16 bits and tap 2k + 1 in the high 16 bits, matching the order in which the
        // pixel pairs are spread over lanes.
        h[0] = pack(a >> 10, b >> 10);
        h[1] = pack(a & 1023, b & 1023);
      }
  }
}

template <typename W, eTapResult R>
void TapsByPixel(uint8_t* out, const uint8_t* in, const cRowTaps<W>& table, int32_t bpp) {
  const int32_t outputs = table.Outputs();
  if (bpp == 3) {
    // The vector loop returns how many leading outputs it wrote (0 when it cannot run), and the
    // scalar loop continues from that index.
    const int32_t from = VectorRowTaps(out, in, table, R);
    TapsBySize<3, W, R>(out, in, table, from, outputs);
  } else {
    // Any pixel size other than 3 is treated as one byte.
    TapsBySize<1, W, R>(out, in, table, 0, outputs);
  }
}

template <typename W>
void Apply(uint8_t* out, const uint8_t* in, const cRowTaps<W>& table, int32_t bpp,
           eTapResult result) {
  // Turns the run-time result kind into a template argument, so the choice of conversion is fixed
  // at compile time rather than made per pixel.
  switch (result) {
    case eTapResult::kStretch:
      return TapsByPixel<W, eTapResult::kStretch>(out, in, table, bpp);
    case eTapResult::kStretchClip:
      return TapsByPixel<W, eTapResult::kStretchClip>(out, in, table, bpp);
    case eTapResult::kArea:
      return TapsByPixel<W, eTapResult::kArea>(out, in, table, bpp);
  }
}

}  // namespace

void PrepareRowTaps(cRowTaps<int16_t>& table, int32_t inputs, int32_t bytesPerPixel) {
  PrepareTaps(table, inputs, bytesPerPixel);
}

void PrepareRowTaps(cRowTaps<int32_t>& table, int32_t inputs, int32_t bytesPerPixel) {
  PrepareTaps(table, inputs, bytesPerPixel);
}

void ApplyRowTaps(uint8_t* out, const uint8_t* in, const cRowTaps<int16_t>& table,
                  int32_t bytesPerPixel, eTapResult result) {
  Apply(out, in, table, bytesPerPixel, result);
}

void ApplyRowTaps(uint8_t* out, const uint8_t* in, const cRowTaps<int32_t>& table,
                  int32_t bytesPerPixel, eTapResult result) {
  Apply(out, in, table, bytesPerPixel, result);
}

void GatherPixels(uint8_t* __restrict out, const uint8_t* __restrict in,
                  const std::vector<int32_t>& index, int32_t bytesPerPixel) {
  const size_t count = index.size();
  const int32_t* at = index.data();
  if (bytesPerPixel == 3) {
    for (size_t j = 0; j < count; ++j, out += 3) {
      const uint8_t* p = in + static_cast<size_t>(at[j]) * 3;
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
    }
  } else {
    for (size_t j = 0; j < count; ++j) out[j] = in[at[j]];
  }
}

namespace {

LUMORA_LINE_BODY void BlendLinesBody(uint8_t* __restrict out, const uint8_t* __restrict a,
                                     const uint8_t* __restrict b, int32_t w, size_t n) {
  const int32_t wa = 1024 - w;
  // w weights b: for w = 256, a = 100 and b = 200, the result is (51200 + 76800) >> 10 = 125.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>((w * b[i] + wa * a[i]) >> 10);
}

LUMORA_LINE_BODY void FourTapLinesBody(uint8_t* __restrict out, const uint8_t* const p[4],
                                       const int32_t w[4], size_t n, bool clip) {
  const uint8_t* __restrict p0 = p[0];
  const uint8_t* __restrict p1 = p[1];
  const uint8_t* __restrict p2 = p[2];
  const uint8_t* __restrict p3 = p[3];
  const int32_t w0 = w[0], w1 = w[1], w2 = w[2], w3 = w[3];
  if (clip) {
    for (size_t i = 0; i < n; ++i) {
      const int32_t sum = w0 * p0[i] + w1 * p1[i] + w2 * p2[i] + w3 * p3[i];
      // Clamping after the shift maps negative sums to 0 and overshoots to 255. The other branch
      // keeps the low byte, as StretchResult does.
      out[i] = static_cast<uint8_t>(std::clamp(sum >> 10, 0, 255));
    }
  } else {
    for (size_t i = 0; i < n; ++i)
      out[i] = static_cast<uint8_t>((w0 * p0[i] + w1 * p1[i] + w2 * p2[i] + w3 * p3[i]) >> 10);
  }
}

LUMORA_LINE_BODY void AddAreaLinesBody(uint8_t* __restrict acc, const uint8_t* __restrict a,
                                       int32_t wa, const uint8_t* __restrict b, int32_t wb,
                                       size_t n, bool first) {
  // The unsigned arithmetic keeps the right shifts logical.
  const uint32_t ua = static_cast<uint32_t>(wa), ub = static_cast<uint32_t>(wb);
  if (!b) {
    // The first addition overwrites, so an output line needs no clearing beforehand; later
    // additions saturate at 255.
    if (first) {
      for (size_t i = 0; i < n; ++i) acc[i] = static_cast<uint8_t>((ua * a[i]) >> 20);
    } else {
      for (size_t i = 0; i < n; ++i)
        acc[i] = static_cast<uint8_t>(std::min(255u, acc[i] + ((ua * a[i]) >> 20)));
    }
  } else if (first) {
    for (size_t i = 0; i < n; ++i) acc[i] = static_cast<uint8_t>((ua * a[i] + ub * b[i]) >> 20);
  } else {
    for (size_t i = 0; i < n; ++i)
      acc[i] = static_cast<uint8_t>(std::min(255u, acc[i] + ((ua * a[i] + ub * b[i]) >> 20)));
  }
}

LUMORA_LINE_BODY void AddAreaLine16Body(uint16_t* __restrict acc, const uint8_t* __restrict a,
                                        int32_t w, size_t n, bool first) {
  const uint32_t u = static_cast<uint32_t>(w);
  if (first) {
    // Shifting by 12 instead of 20 keeps 8 extra bits of fraction: a weight of 2^20 on 200 stores
    // 51200, which HighBytes turns back into 200.
    for (size_t i = 0; i < n; ++i) acc[i] = static_cast<uint16_t>((u * a[i]) >> 12);
  } else {
    for (size_t i = 0; i < n; ++i) acc[i] = static_cast<uint16_t>(acc[i] + ((u * a[i]) >> 12));
  }
}

LUMORA_LINE_BODY void HighBytesBody(uint8_t* __restrict out, const uint16_t* __restrict acc,
                                    size_t n) {
  // Drops the 8 fraction bits and caps anything above 255.
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(std::min(255, acc[i] >> 8));
}

}  // namespace

// Each public line loop runs the body above, compiled once for the baseline processor and once
// with AVX2 where the processor has it.
#define LUMORA_LINE_KERNEL(name, params, args) \
  LUMORA_AVX2 void name##Avx2 params {         \
    name##Body args;                           \
  }                                            \
  void name params {                           \
    if (HasAvx2())                             \
      name##Avx2 args;                         \
    else                                       \
      name##Body args;                         \
  }

// Each invocation defines an Avx2 variant compiled with the AVX2 target, plus the public function,
// which calls that variant or the baseline body according to the cached check. Both inline the
// same body.
LUMORA_LINE_KERNEL(BlendLines,
                   (uint8_t * out, const uint8_t* a, const uint8_t* b, int32_t w, size_t n),
                   (out, a, b, w, n))
LUMORA_LINE_KERNEL(FourTapLines,
                   (uint8_t * out, const uint8_t* const p[4], const int32_t w[4], size_t n,
                    bool clip),
                   (out, p, w, n, clip))
LUMORA_LINE_KERNEL(AddAreaLines,
                   (uint8_t * acc, const uint8_t* a, int32_t wa, const uint8_t* b, int32_t wb,
                    size_t n, bool first),
                   (acc, a, wa, b, wb, n, first))
LUMORA_LINE_KERNEL(AddAreaLine16,
                   (uint16_t * acc, const uint8_t* a, int32_t w, size_t n, bool first),
                   (acc, a, w, n, first))
LUMORA_LINE_KERNEL(HighBytes, (uint8_t * out, const uint16_t* acc, size_t n), (out, acc, n))

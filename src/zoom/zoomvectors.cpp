#include "zoom/zoomvectors.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

namespace {

// The vector loops work on one output pixel of three bytes at a time: 16 bytes from the start
// of its window hold five pixels (a window of six takes a second load); byte shuffles spread pairs of neighbouring pixels over 16-bit
// lanes (blue of both, green of both, red of both) so that one multiply-add gives each
// channel's part of the weighted sum exactly, in 32 bits. The result's low bytes are stored as
// four bytes, the fourth being overwritten by the next pixel: the last output pixel is always
// left to the scalar loop.

// 16-bit lanes (a.b, b.b, a.g, b.g, a.r, b.r, 0, 0) of the pixels `first` and `first` + 1.
__attribute__((target("sse4.1"))) inline __m128i PairMask(int first) {
  auto at = [first](int pixel, int c) -> char {
    const int byte = 3 * (first + pixel) + c;
    return static_cast<char>(byte < 15 ? byte : -1);
  };
  return _mm_setr_epi8(at(0, 0), -1, at(1, 0), -1, at(0, 1), -1, at(1, 1), -1, at(0, 2), -1,
                       at(1, 2), -1, -1, -1, -1, -1);
}

__attribute__((target("sse4.1"))) inline void StoreLowBytes(uint8_t* out, __m128i sums) {
  const __m128i low = _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  const int32_t px = _mm_cvtsi128_si32(_mm_shuffle_epi8(sums, low));
  std::memcpy(out, &px, 4);
}

inline int32_t LoadPair(const int16_t* w) {
  int32_t v;
  std::memcpy(&v, w, 4);
  return v;
}

template <int T, bool CLIP>
__attribute__((target("sse4.1"))) void StretchTapsVector(uint8_t* out, const uint8_t* in,
                                                         const cRowTaps<int16_t>& table) {
  const __m128i pair01 = PairMask(0), pair23 = PairMask(2);
  const __m128i zero = _mm_setzero_si128(), top = _mm_set1_epi32(255);
  const int32_t* start = table.start.data();
  const int16_t* w = table.weights.data();
  const int32_t count = table.vectorOutputs;
  for (int32_t j = 0; j < count; ++j, w += T, out += 3) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 3 * start[j]));
    __m128i sum = _mm_madd_epi16(_mm_shuffle_epi8(v, pair01), _mm_set1_epi32(LoadPair(w)));
    if constexpr (T == 4)
      sum = _mm_add_epi32(
          sum, _mm_madd_epi16(_mm_shuffle_epi8(v, pair23), _mm_set1_epi32(LoadPair(w + 2))));
    sum = _mm_srai_epi32(sum, 10);
    if constexpr (CLIP) sum = _mm_min_epi32(_mm_max_epi32(sum, zero), top);
    StoreLowBytes(out, sum);
  }
}

// SIX: windows of six pixels, whose last pair comes from a second load at the fifth pixel.
template <int PAIRS, bool SIX>
__attribute__((target("sse4.1"))) void AreaTapsVector(uint8_t* out, const uint8_t* in,
                                                      const cRowTaps<int32_t>& table) {
  const __m128i masks[3] = {PairMask(0), PairMask(2), PairMask(4)};
  const int32_t* start = table.start.data();
  const int32_t* h = table.halves.data();
  const int32_t count = table.vectorOutputs;
  for (int32_t j = 0; j < count; ++j, h += 2 * PAIRS, out += 3) {
    const uint8_t* window = in + 3 * start[j];
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window));
    __m128i high = _mm_setzero_si128(), low = _mm_setzero_si128();
    for (int k = 0; k < PAIRS; ++k) {
      const __m128i lanes =
          SIX && k == 2
              ? _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 12)),
                                 masks[0])
              : _mm_shuffle_epi8(v, masks[k]);
      high = _mm_add_epi32(high, _mm_madd_epi16(lanes, _mm_set1_epi32(h[2 * k])));
      low = _mm_add_epi32(low, _mm_madd_epi16(lanes, _mm_set1_epi32(h[2 * k + 1])));
    }
    // (1024 x high + low) >> 20, all parts non-negative and below 2^28.
    StoreLowBytes(out, _mm_srli_epi32(_mm_add_epi32(_mm_slli_epi32(high, 10), low), 20));
  }
}

std::atomic<bool> vectorsAllowed{true};

bool HasVectorUnit() {
  static const bool has = __builtin_cpu_supports("sse4.1");
  return has && vectorsAllowed.load(std::memory_order_relaxed);
}

}  // namespace

int32_t VectorRowTaps(uint8_t* out, const uint8_t* in, const cRowTaps<int16_t>& table,
                      eTapResult result) {
  if (table.vectorOutputs <= 0 || !HasVectorUnit()) return 0;
  const bool clip = result == eTapResult::kStretchClip;
  if (table.taps == 2)
    clip ? StretchTapsVector<2, true>(out, in, table) : StretchTapsVector<2, false>(out, in, table);
  else
    clip ? StretchTapsVector<4, true>(out, in, table) : StretchTapsVector<4, false>(out, in, table);
  return table.vectorOutputs;
}

int32_t VectorRowTaps(uint8_t* out, const uint8_t* in, const cRowTaps<int32_t>& table, eTapResult) {
  if (table.vectorOutputs <= 0 || !HasVectorUnit()) return 0;
  switch ((table.taps + 1) / 2) {
    case 1:
      AreaTapsVector<1, false>(out, in, table);
      break;
    case 2:
      AreaTapsVector<2, false>(out, in, table);
      break;
    default:
      if (table.taps == 6)
        AreaTapsVector<3, true>(out, in, table);
      else
        AreaTapsVector<3, false>(out, in, table);
      break;
  }
  return table.vectorOutputs;
}

void AllowVectorRowLoops(bool allow) {
  vectorsAllowed.store(allow, std::memory_order_relaxed);
}

bool VectorRowLoopsInUse() {
  return HasVectorUnit();
}

#else

int32_t VectorRowTaps(uint8_t*, const uint8_t*, const cRowTaps<int16_t>&, eTapResult) {
  return 0;
}

int32_t VectorRowTaps(uint8_t*, const uint8_t*, const cRowTaps<int32_t>&, eTapResult) {
  return 0;
}

void AllowVectorRowLoops(bool) {}

bool VectorRowLoopsInUse() {
  return false;
}

#endif

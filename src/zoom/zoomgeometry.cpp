/*
 * Derives where an enlarging pass samples the source from a reduced size ratio, and builds weight
 * tables of 1025 entries that are indexed by phase. The three base tables are computed once on
 * first use and returned by reference. InterpolationWeights and SplineWeights resample them to n +
 * 1 entries, where entry i reads base index i × (2^20 / n) / 1024.
 */
#include "zoom/zoomgeometry.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace {

// Floor division, also for negative dividends.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // Division truncates towards zero, so an inexact quotient of mixed signs comes out one too high:
  // -7 / 2 gives -3, which is corrected here to -4.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

cReducedRatio ReduceRatio(int32_t src, int32_t dst) {
  cReducedRatio r{src, dst};
  if (r.s <= 0 || r.d <= 0) return r;
  // For 640 and 480, halving leaves 20 and 15, and their gcd of 5 then gives 4 / 3. The
  // non-positive inputs returned above keep this loop from spinning on zero.
  while (((r.s | r.d) & 1) == 0) {
    r.s >>= 1;
    r.d >>= 1;
  }
  const int32_t g = std::gcd(r.s, r.d);
  r.s /= g;
  r.d /= g;
  return r;
}

cStretchGeometry MakeStretchGeometry(int32_t src, int32_t dst) {
  const cReducedRatio r = ReduceRatio(src, dst);
  cStretchGeometry g;
  g.s = std::max(r.s, 1);
  g.d = std::max(r.d, 1);
  const int32_t m = g.d / g.s;
  // For 100 to 350, the ratio 2 / 7 gives m = 3 and lead 1. For 1 to 3000, the loop below sets
  // shift to 2 and n to 750.
  g.lead = m < 3 ? 0 : (m - 1) / 2;
  while ((g.d >> g.shift) > 1024) ++g.shift;
  g.n = g.d >> g.shift;
  return g;
}

const std::array<int32_t, 1025>& HermiteTable() {
  static const std::array<int32_t, 1025> table = [] {
    std::array<int32_t, 1025> h{};
    for (int64_t k = 0; k <= 512; ++k) {
      // 1024 (1 - 3t^2 + 2t^3) with t = k / 1024, exact in units of 2^-20, rounded half up.
      const int64_t scaled = (int64_t{1} << 30) - 3 * 1024 * k * k + 2 * k * k * k;
      h[k] = static_cast<int32_t>((scaled + (1 << 19)) >> 20);
    }
    for (int k = 513; k <= 1024; ++k) h[k] = 1024 - h[1024 - k];
    return h;
  }();
  return table;
}

const std::array<int32_t, 1025>& CubeTable() {
  static const std::array<int32_t, 1025> table = [] {
    std::array<int32_t, 1025> t{};
    for (int64_t k = 0; k <= 1024; ++k) t[k] = static_cast<int32_t>(k * k * k >> 20);
    return t;
  }();
  return table;
}

const std::array<int32_t, 1025>& CubeMinusSquareTable() {
  static const std::array<int32_t, 1025> table = [] {
    std::array<int32_t, 1025> t{};
    for (int64_t k = 0; k <= 1024; ++k)
      t[k] = -static_cast<int32_t>((1024 * k * k - k * k * k) >> 20);  // towards zero
    return t;
  }();
  return table;
}

std::vector<int32_t> InterpolationWeights(int32_t n, bool linear) {
  n = std::clamp(n, 1, 1024);
  std::vector<int32_t> w(n + 1);
  const auto& h = HermiteTable();
  const int64_t step = (int64_t{1} << 20) / n;
  for (int32_t i = 0; i < n - i; ++i) {
    const int32_t k = static_cast<int32_t>(i * step / 1024);
    // For n = 4 and i = 1, k is 256. The linear weight is 256 and the smoothstep weight is 160
    // (1024 - h[256]), so w[3] gets 768 or 864.
    const int32_t f = linear ? k : h[1024 - k];
    w[i] = f;
    w[n - i] = 1024 - f;
  }
  if (n % 2 == 0) w[n / 2] = 512;
  return w;
}

cSplineTables SplineWeights(int32_t n, int32_t sharpness, int32_t softness) {
  n = std::clamp(n, 1, 1024);
  const auto& h = HermiteTable();
  const auto& t1 = CubeTable();
  const auto& t2 = CubeMinusSquareTable();
  const int64_t b = sharpness;
  const int64_t q = 1024 - (2 * int64_t{softness}) / 3;  // C++ division truncates towards zero
  const int64_t c6 = int64_t{softness} / 6;
  const int64_t step = (int64_t{1} << 20) / n;
  cSplineTables t;
  t.v.resize(n + 1);
  t.v2.resize(n + 1);
  for (int32_t i = 0; i <= n; ++i) {
    const int64_t k = std::min<int64_t>(i * step / 1024, 1024);
    int64_t r = FloorDiv(t1[k] * c6, 1024);
    if (b > 0) r += FloorDiv(t2[k] * b, 1024);
    t.v2[n - i] = static_cast<int32_t>(r);
    // With sharpness and softness both 0, q is 1024 and r is 0, so v copies the Hermite table:
    // 1024, 512, 0 for n = 2.
    t.v[i] = static_cast<int32_t>(FloorDiv((h[k] - 512) * q, 1024) - r + 512);
  }
  return t;
}

// A plain scalar transcription of the zoom rules, one pixel and one line at a time, written
// apart from the engine: its own weight tables (computed in floating point where the rule is
// stated that way), its own pass choice, and every pass in the words of its rule. The tests and
// the fuzz target compare the engine with it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "zoom/zoomparams.h"

namespace zoomref {

using Line = std::vector<uint8_t>;

// Spl and SplClip share one arithmetic and differ only in whether FourTap clamps the sum.
enum class Pass { Copy, NnStretch, NnShrink, BlStretch2B, BlShrink2B, BlTinyShrink, Spl, SplClip };

// Equal sizes copy. Shrinking uses area averaging only at 3 bytes per pixel with method 1 or 2,
// and nearest neighbour otherwise. Stretching at 3 bytes per pixel uses the two-tap pass for kinds
// 1 and 3, and also for spline kinds over two or three source pixels (e.g. 2 → 8 with kind 6).
// Spline kinds over more than three pixels pick the clamping variant when sharpness is positive.
// Everything else stretches by nearest neighbour.
inline Pass Choose(const cZoomAxis& a, const cZoomParams& p) {
  const bool rgb = a.bytesPerPixel == 3;
  if (a.dstSize == a.srcSize) return Pass::Copy;
  if (a.dstSize < a.srcSize) {
    if (rgb && p.method == 1) return Pass::BlShrink2B;
    if (rgb && p.method == 2) return Pass::BlTinyShrink;
    return Pass::NnShrink;
  }
  const bool spline = p.kind == 4 || p.kind == 5 || p.kind == 6;
  if (rgb && a.srcCount > 1 && (p.kind == 1 || p.kind == 3)) return Pass::BlStretch2B;
  if (rgb && a.srcCount > 1 && spline && a.srcCount <= 3) return Pass::BlStretch2B;
  if (rgb && a.srcCount > 3 && spline) return p.sharpness > 0 ? Pass::SplClip : Pass::Spl;
  return Pass::NnStretch;
}

// ---- tables ----

inline int64_t FloorDiv(int64_t a, int64_t b) {
  // Floors through double, so negative quotients round down rather than toward zero as integer
  // division would: -1 / 1024 gives -1, not 0.
  return static_cast<int64_t>(std::floor(static_cast<double>(a) / static_cast<double>(b)));
}

// 1 - 3t² + 2t³ scaled to 1024 at 1025 points. Only the first half is rounded; the second half
// mirrors it, so h[k] + h[1024 - k] is exactly 1024 (h[0] = 1024, h[512] = 512, h[1024] = 0).
inline std::vector<int> Hermite() {
  std::vector<int> h(1025);
  for (int k = 0; k <= 512; ++k) {
    const double t = k / 1024.0;
    h[k] = static_cast<int>(std::floor(1024.0 * (1 - 3 * t * t + 2 * t * t * t) + 0.5));
  }
  for (int k = 513; k <= 1024; ++k) h[k] = 1024 - h[1024 - k];
  return h;
}
// floor(1024 t³), running from 0 to 1024.
inline std::vector<int> T1() {
  std::vector<int> t1(1025);
  for (int k = 0; k <= 1024; ++k) {
    const double t = k / 1024.0;
    t1[k] = static_cast<int>(std::floor(1024.0 * t * t * t));
  }
  return t1;
}
// t³ - t² is never positive on [0, 1], so every entry is zero or negative, truncated toward zero,
// and zero at both ends.
inline std::vector<int> T2() {
  std::vector<int> t2(1025);
  for (int k = 0; k <= 1024; ++k) {
    const double t = k / 1024.0;
    t2[k] = static_cast<int>(std::trunc(1024.0 * (t * t * t - t * t)));
  }
  return t2;
}

struct Geometry {
  int64_t s, d, m, lead, shift, n;
};
// Reduces src : dst by their gcd; m is the whole enlargement factor and lead = (m - 1) / 2 once m
// ≥ 3. For 4 → 12: s = 1, d = 3, m = 3, lead 1, n = 3. For 8 → 16, m = 2 gives lead 0. The shift
// halves d until it is at most 1024, so 3000 gives shift 2 and n = 750.
inline Geometry MakeGeometry(int64_t src, int64_t dst) {
  const int64_t g = std::gcd(src, dst);
  Geometry r{src / g, dst / g, 0, 0, 0, 0};
  r.m = r.d / r.s;
  r.lead = r.m < 3 ? 0 : (r.m - 1) / 2;
  while ((r.d >> r.shift) > 1024) ++r.shift;
  r.n = std::min<int64_t>(r.d >> r.shift, 1024);
  return r;
}

// Weight of the next pixel at each of the n + 1 phases. k maps phase i onto 0 ... 1024; the linear
// rule uses k, the smoothstep rule h[1024 - k]. Only the first half is computed and mirrored, so
// w[i] + w[n - i] = 1024. With n = 4, linear gives 0, 256, 512, 768, 1024. Smoothstep gives w[1] =
// 1024 - h[256] = 160, and 160 × 255 >> 10 = 39.
inline std::vector<int> TwoTapTable(int64_t n, bool linear) {
  static const std::vector<int> h = Hermite();
  std::vector<int> w(n + 1);
  const int64_t step = (int64_t{1} << 20) / n;
  for (int64_t i = 0; i < n - i; ++i) {
    const int64_t k = i * step / 1024;
    const int f = linear ? static_cast<int>(k) : h[1024 - k];
    w[i] = f;
    w[n - i] = 1024 - f;
  }
  if (n % 2 == 0) w[n / 2] = 512;
  return w;
}

// v holds the near-pixel weight by phase. v2 holds the outer-neighbour weight, stored reversed
// (v2[n - i] for phase i).
struct SplineTables {
  std::vector<int> v, v2;
};
// With both parameters zero, r is 0 and q is 1024, so v is the smoothstep table and v2 is zero:
// phase 0 returns the pixel itself. A positive b adds the non-positive t2 term, making v2 negative
// and producing over- and undershoot. With c = 1024 and n = 2: q = 342, so v[0] = 171 + 512 = 683
// and v2[0] = 170.
inline SplineTables MakeSpline(int64_t n, int64_t b, int64_t c) {
  static const std::vector<int> h = Hermite(), t1 = T1(), t2 = T2();
  SplineTables t{std::vector<int>(n + 1), std::vector<int>(n + 1)};
  const int64_t step = (int64_t{1} << 20) / n;
  const int64_t q = 1024 - static_cast<int64_t>(std::trunc(2.0 * c / 3.0));
  const int64_t c6 = static_cast<int64_t>(std::trunc(c / 6.0));
  for (int64_t i = 0; i <= n; ++i) {
    const int64_t k = i * step / 1024;
    int64_t r = FloorDiv(t1[k] * c6, 1024) + (b > 0 ? FloorDiv(t2[k] * b, 1024) : 0);
    t.v2[n - i] = static_cast<int>(r);
    t.v[i] = static_cast<int>(FloorDiv((h[k] - 512) * q, 1024) - r + 512);
  }
  return t;
}
// Kind 5 uses both sharpness and softness, kind 6 only softness. Every other kind gets softness
// 1024 with no sharpness; at phase 0 that gives the 170, 683, 171 weights.
inline SplineTables SplineFor(int64_t n, const cZoomParams& p) {
  if (p.kind == 5) return MakeSpline(n, p.sharpness, p.softness);
  if (p.kind == 6) return MakeSpline(n, 0, p.softness);
  return MakeSpline(n, 0, 1024);
}

// The four-tap result of bytes p0 ... p3 at phase f.
inline uint8_t FourTap(const SplineTables& t, const Geometry& g, int64_t f, bool clip, int p0,
                       int p1, int p2, int p3) {
  // w3 is read at the distance to the next pixel. w2 takes the remainder, so the four weights
  // always sum to 1024.
  const int64_t w0 = t.v2[f >> g.shift], w1 = t.v[f >> g.shift];
  const int64_t w3 = t.v2[(g.d - f) >> g.shift];
  const int64_t w2 = 1024 - w0 - w1 - w3;
  const int64_t sum = w0 * p0 + w1 * p1 + w2 * p2 + w3 * p3;
  // 262144 = 256 × 1024, the smallest sum that would shift to 256. Without clip, the shifted sum
  // is narrowed to a byte, so out-of-range sums wrap.
  if (clip && sum >= 262144) return 255;
  if (clip && sum < 0) return 0;
  return static_cast<uint8_t>(sum >> 10);
}

// ---- rows ----

inline Line Row(Pass pass, const cZoomAxis& a, const cZoomParams& p, const Line& in) {
  const int bpp = a.bytesPerPixel;
  const int64_t N = a.srcCount, M = a.dstCount;
  // Outputs never written keep 0xEE, so a short pass is visible in comparisons.
  Line out(static_cast<size_t>(M) * bpp, 0xEE);
  int64_t written = 0;
  // Writes past M are dropped, which lets passes overrun their loops harmlessly.
  auto put = [&](const uint8_t* px) {
    if (written < M) std::copy(px, px + bpp, out.begin() + written++ * bpp);
  };
  // Indexes outside the line are clamped, so taps beyond either edge read the edge pixel.
  auto pixel = [&](int64_t j) {
    return &in[static_cast<size_t>(std::clamp<int64_t>(j, 0, N - 1)) * bpp];
  };
  switch (pass) {
    case Pass::Copy:
      std::copy(in.begin(), in.begin() + std::min(N, M) * bpp, out.begin());
      return out;
    // The error term advances by 2s per output and falls by 2d per input. For 2 → 3: e = 2 emits
    // pixel 0 at e = 2 and e = 6, then carries 4; pixel 1 is emitted once. The result is 0, 0, 1.
    case Pass::NnStretch: {
      const int64_t s = a.srcSize, d = a.dstSize;
      int64_t e = s;
      for (int64_t j = 0; j < N && written < M; ++j) {
        while (e <= 2 * d && written < M) {
          put(pixel(j));
          e += 2 * s;
        }
        e -= 2 * d;
      }
      return out;
    }
    // Pixel j is taken when e ≥ 0. For 3 → 1, e runs -1, 1, -3, so only pixel 1 is taken.
    case Pass::NnShrink: {
      const int64_t s = a.srcSize, d = a.dstSize;
      int64_t e = 2 * d - s;
      for (int64_t j = 0; j < N && written < M; ++j) {
        if (e >= 0) {
          put(pixel(j));
          e -= 2 * s;
        }
        e += 2 * d;
      }
      return out;
    }
    // Each output needs s units and each source pixel supplies d units, each worth c = 2^20 / s.
    // cur is the pixel where the next output starts and offer is the units it still has. rest is
    // what the truncation of c lost; only the tiny variant hands it to the last pixel touched.
    case Pass::BlShrink2B:
    case Pass::BlTinyShrink: {
      const int64_t g = std::gcd(a.srcSize, a.dstSize);
      const int64_t s = a.srcSize / g, d = a.dstSize / g, c = (int64_t{1} << 20) / s;
      int64_t cur = 0, offer = d;
      for (int64_t j = 0; j < M; ++j) {
        uint8_t px[3] = {};
        for (int ch = 0; ch < bpp; ++ch) {
          int64_t at = cur, off = offer, e = off;
          int64_t acc = e * c * pixel(at)[ch], rest = (1 << 20) - e * c, last = at;
          int64_t need = s - e;
          ++at;
          while (need >= d) {
            acc += d * c * pixel(at)[ch];
            rest -= d * c;
            last = at++;
            need -= d;
          }
          if (need > 0) {
            acc += need * c * pixel(at)[ch];
            rest -= need * c;
            last = at;
            off = d - need;
          } else {
            off = d;
          }
          if (pass == Pass::BlTinyShrink) acc += rest * pixel(last)[ch];
          px[ch] = static_cast<uint8_t>(acc >> 20);
          // Each channel restarts from the same cur and offer; only the last channel moves them
          // on.
          if (ch == bpp - 1) cur = at, offer = off;
        }
        put(px);
      }
      return out;
    }
    // For 2 → 4 linear (n = 2): phase 0 has weight 0, so pixel 0 is emitted as is; phase 1 blends
    // at 512 into 50; the tail repeats 100. The result is 0, 50, 100, 100.
    case Pass::BlStretch2B: {
      const Geometry g = MakeGeometry(a.srcSize, a.dstSize);
      const std::vector<int> W = TwoTapTable(g.n, p.kind == 1);
      auto blend = [&](int64_t w, int64_t k) {
        uint8_t px[3] = {};
        for (int ch = 0; ch < bpp; ++ch)
          px[ch] = static_cast<uint8_t>((w * pixel(k + 1)[ch] + (1024 - w) * pixel(k)[ch]) >> 10);
        put(px);
      };
      for (int64_t i = 0; i < g.lead; ++i) put(pixel(0));
      int64_t phase = 0;
      for (int64_t k = 0; k <= N - 2; ++k) {
        if (W[phase >> g.shift] == 0) {
          put(pixel(k));
          phase += g.s;
        }
        while (phase < g.d) {
          blend(W[phase >> g.shift], k);
          phase += g.s;
        }
        phase -= g.d;
      }
      while (written < M) put(pixel(N - 1));
      return out;
    }
    case Pass::Spl:
    case Pass::SplClip: {
      const Geometry g = MakeGeometry(a.srcSize, a.dstSize);
      const SplineTables t = SplineFor(g.n, p);
      const bool clip = pass == Pass::SplClip;
      auto four = [&](int64_t f, int64_t i0, int64_t i1, int64_t i2, int64_t i3) {
        uint8_t px[3] = {};
        for (int ch = 0; ch < bpp; ++ch)
          px[ch] =
              FourTap(t, g, f, clip, pixel(i0)[ch], pixel(i1)[ch], pixel(i2)[ch], pixel(i3)[ch]);
        put(px);
      };
      // 1. lead. This is the four-tap filter with the edge pixel for the missing neighbours, so
      // the clamping variant clamps it too, as the column pass does: with sharpness w is
      // negative, and a bright first pixel next to a dark one would otherwise wrap to dark.
      for (int64_t j = g.lead; j >= 1; --j) {
        // Output j steps before pixel 0 lies at distance j × s, so it mixes pixel 1 by v2 at that
        // distance and pixel 0 by the rest.
        const int64_t w = t.v2[(j * g.s) >> g.shift];
        uint8_t px[3] = {};
        for (int ch = 0; ch < bpp; ++ch) {
          const int64_t sum = w * pixel(1)[ch] + (1024 - w) * pixel(0)[ch];
          px[ch] = static_cast<uint8_t>(clip ? std::clamp<int64_t>(sum >> 10, 0, 255) : sum >> 10);
        }
        put(px);
      }
      // phase carries over between segments, so the outputs stay evenly spaced across every pair
      // of pixels.
      int64_t phase = 0;
      // Emits every phase from the carried value up to d, then keeps the overshoot for the next
      // pixel pair.
      auto segment = [&](int64_t i0, int64_t i1, int64_t i2, int64_t i3) {
        for (; phase < g.d; phase += g.s) four(phase, i0, i1, i2, i3);
        phase -= g.d;
      };
      segment(0, 0, 1, 2);                                                   // 2.
      for (int64_t k = 1; k <= N - 3; ++k) segment(k - 1, k, k + 1, k + 2);  // 3.
      segment(N - 3, N - 2, N - 1, N - 1);                                   // 4.
      segment(N - 2, N - 1, N - 1, N - 1);                                   // 5.
      while (written < M) put(pixel(N - 1));                                 // 6.
      return out;
    }
  }
  return out;
}

// ---- columns ----

// Takes resampled lines one at a time and emits output lines (index, bytes).
class Column {
 public:
  using Emit = std::function<void(int, const Line&)>;

  // Tables are built only for the passes that read them. need_ starts at s, the units a fresh area
  // output requires.
  Column(Pass pass, const cZoomAxis& a, const cZoomParams& p)
      : pass_(pass), a_(a), p_(p), g_(MakeGeometry(a.srcSize, a.dstSize)) {
    if (pass == Pass::BlStretch2B) w2_ = TwoTapTable(g_.n, p.kind == 1);
    if (pass == Pass::Spl || pass == Pass::SplClip) spl_ = SplineFor(g_.n, p);
    need_ = g_.s;
    c_ = (int64_t{1} << 20) / g_.s;
  }

  int Produced() const { return produced_; }

  // `resample` turns the raw line into the resampled one; the reference calls it only for lines
  // it uses, as the rules say.
  void Process(int64_t index, const std::function<Line()>& resample, const Emit& emit) {
    const int64_t N = a_.srcCount, M = a_.dstCount;
    // Lines outside the input, and any line after all M outputs exist, are ignored.
    if (index < 0 || index >= N || produced_ >= M) return;
    // Sequential passes number their outputs by produced_, so they assume lines arrive in
    // ascending order.
    auto out = [&](int64_t line, const Line& l) {
      emit(static_cast<int>(line), l);
      ++produced_;
    };
    switch (pass_) {
      case Pass::Copy:
        if (index < std::min(N, M)) out(index, resample());
        return;
      // The first output is found from the index alone, and the line is resampled only if
      // something is emitted. For 2 → 3: index 0 gives i = 0 and f = -4, emitting 0 and 1; index 1
      // gives i = 2 and f = -2, emitting 2.
      case Pass::NnStretch: {
        const int64_t s = a_.srcSize, d = a_.dstSize;
        int64_t i = (s + 2 * index * d) / (2 * s);
        int64_t f = 2 * i * s + s - 2 * index * d - 2 * d;
        Line l;
        bool have = false;
        while (f <= 0 && i < M && produced_ < M) {
          if (!have) l = resample(), have = true;
          out(i, l);
          ++i;
          f += 2 * s;
        }
        return;
      }
      case Pass::NnShrink: {
        const int64_t s = a_.srcSize, d = a_.dstSize;
        // t is index × d / s rounded. The test decides whether line index is nearest to output t:
        // for 3 → 1 only index 1 passes (2 + 2 - 0 - 3 = 1).
        const int64_t t = (2 * index * d + s) / (2 * s);
        if (2 * index * d + 2 * d - 2 * t * s - s >= 0 && t < M) out(t, resample());
        return;
      }
      case Pass::BlShrink2B:
      case Pass::BlTinyShrink: {
        const Line L = resample();
        // Each line offers d units. A line may finish one output and start the next, so the loop
        // runs until its units are spent.
        int64_t units = g_.d;
        while (units > 0) {
          if (need_ == g_.s) {
            Hold(L, units * c_);
            need_ -= units;
            units = 0;
          } else if (need_ >= units) {
            Add(L, units * c_);
            need_ -= units;
            units = 0;
          } else {
            Add(L, need_ * c_);
            units -= need_;
            need_ = 0;
          }
          if (need_ == 0) {
            out(produced_, Complete(L));
            need_ = g_.s;
            // Stops mid-line once the last output is out, leaving the remaining units unused.
            if (produced_ == M) break;
          }
        }
        return;
      }
      case Pass::BlStretch2B: {
        const Line L = resample();
        // The first line also serves as prev_, so lead outputs and the first pair have a left
        // line.
        if (!hasPrev_) prev_ = L, hasPrev_ = true;
        while (produced_ < g_.lead && produced_ < M) out(produced_, L);
        if (index > 0 && produced_ < M) {
          // At a phase whose weight is 0, the previous line is emitted unblended, as in the row
          // pass.
          if (phase_ < g_.d && W(phase_) == 0) {
            out(produced_, prev_);
            phase_ += g_.s;
          }
          while (phase_ < g_.d) {
            if (produced_ < M) {
              const int64_t w = W(phase_);
              Line b(L.size());
              for (size_t x = 0; x < L.size(); ++x)
                b[x] = static_cast<uint8_t>((w * L[x] + (1024 - w) * prev_[x]) >> 10);
              out(produced_, b);
            }
            phase_ += g_.s;
          }
          phase_ -= g_.d;
        }
        // The last input fills every remaining output with itself.
        if (index >= N - 1)
          while (produced_ < M) out(produced_, L);
        prev_ = L;
        return;
      }
      case Pass::Spl:
      case Pass::SplClip: {
        const Line L = resample();
        // The ring holds the last four lines, oldest first, as taps 0 ... 3.
        Append(L);
        auto interval = [&]() {
          while (phase_ < g_.d && produced_ < M) {
            Line b(L.size());
            for (size_t x = 0; x < L.size(); ++x)
              b[x] = FourTap(spl_, g_, phase_, pass_ == Pass::SplClip, ring_[0][x], ring_[1][x],
                             ring_[2][x], ring_[3][x]);
            out(produced_, b);
            phase_ += g_.s;
          }
        };
        if (index == 0) {
          for (int i = 0; i < 3; ++i) Append(L);
        } else if (index == 1) {
          // Ring L0, L0, L0, L1 at phases d - j × s reproduces the row lead: w0, w1 and w2 fall on
          // L0, and w3 = v2[j × s] on L1.
          phase_ = g_.d - g_.lead * g_.s;
          interval();
          phase_ = 0;
        } else if (index < N - 1) {
          interval();
          phase_ -= g_.d;
        }
        if (index == N - 1) {
          while (produced_ < M) {
            interval();
            phase_ -= g_.d;
            // Repeating the last line shifts the taps just as the row segments 4 and 5 do, until
            // every output is out.
            Append(L);
          }
        }
        return;
      }
    }
  }

 private:
  int64_t W(int64_t phase) const { return w2_[phase >> g_.shift]; }
  void Append(const Line& l) {
    ring_.push_back(l);
    if (ring_.size() > 4) ring_.erase(ring_.begin());
  }
  // Plain variant: the first line of an output line is held; lines are added in pairs.
  void Hold(const Line& l, int64_t w) {
    // The tiny variant has no pairs, so a held line is added at once.
    if (pass_ == Pass::BlTinyShrink) return Add(l, w);
    held_ = l, heldW_ = w, hasHeld_ = true;
  }
  void Add(const Line& l, int64_t w) {
    if (pass_ == Pass::BlTinyShrink) {
      if (!accInit_) acc16_.assign(l.size(), 0), accInit_ = true;
      // Each share is truncated to 1/256 (2^20 / 4096) per line. For 255 × c (c = 349525) that is
      // 21759; three lines give 65277, and 65277 >> 8 = 254.
      for (size_t x = 0; x < l.size(); ++x) acc16_[x] += w * l[x] / 4096;
      rest_ -= w;
      return;
    }
    if (!hasHeld_) return Hold(l, w);
    if (!accInit_) acc_.assign(l.size(), 0);
    for (size_t x = 0; x < l.size(); ++x) {
      const int64_t v = (heldW_ * held_[x] + w * l[x]) >> 20;
      acc_[x] = accInit_ ? std::min<int64_t>(255, acc_[x] + v) : v;
    }
    accInit_ = true;
    hasHeld_ = false;
  }
  Line Complete(const Line& L) {
    Line r(L.size());
    if (pass_ == Pass::BlTinyShrink) {
      // The undistributed weight goes to the line that completes the output.
      if (rest_ > 0)
        for (size_t x = 0; x < L.size(); ++x) acc16_[x] += rest_ * L[x] / 4096;
      for (size_t x = 0; x < L.size(); ++x)
        r[x] = static_cast<uint8_t>(std::min<int64_t>(255, acc16_[x] >> 8));
      rest_ = 1 << 20;
    } else {
      // An odd line left held is flushed alone.
      if (hasHeld_) {
        if (!accInit_) acc_.assign(L.size(), 0);
        for (size_t x = 0; x < L.size(); ++x) {
          const int64_t v = (heldW_ * held_[x]) >> 20;
          acc_[x] = accInit_ ? std::min<int64_t>(255, acc_[x] + v) : v;
        }
        hasHeld_ = false;
      }
      for (size_t x = 0; x < L.size(); ++x) r[x] = static_cast<uint8_t>(acc_[x]);
    }
    accInit_ = false;
    return r;
  }

  Pass pass_;
  cZoomAxis a_;
  cZoomParams p_;
  Geometry g_;
  std::vector<int> w2_;
  SplineTables spl_;
  int produced_ = 0;
  // area average
  int64_t need_ = 1, c_ = 0, heldW_ = 0, rest_ = 1 << 20;
  Line held_;
  bool hasHeld_ = false, accInit_ = false;
  // acc_ sums whole bytes; acc16_ sums in 1/256 units.
  std::vector<int64_t> acc_, acc16_;
  // stretching
  Line prev_;
  bool hasPrev_ = false;
  // Shared by the two-tap and spline branches; only one of them runs per column.
  int64_t phase_ = 0;
  std::vector<Line> ring_;
};

// A whole zoom of `lines` (input lines, ascending) as the zoomer does it: rows along each line,
// columns across them. Returns the emitted (index, line) pairs in order.
inline std::vector<std::pair<int, Line>> Zoom(const cZoomAxis& rowAxis, const cZoomAxis& colAxis,
                                              const cZoomParams& p,
                                              const std::vector<Line>& lines) {
  const Pass rowPass = Choose(rowAxis, p);
  // The row pass follows the row axis and the column pass the column axis, as each is chosen
  // separately.
  Column column(Choose(colAxis, p), colAxis, p);
  std::vector<std::pair<int, Line>> out;
  // Row resampling is deferred to the callback, so lines the column pass skips are never
  // resampled.
  for (size_t i = 0; i < lines.size(); ++i)
    column.Process(
        static_cast<int64_t>(i), [&] { return Row(rowPass, rowAxis, p, lines[i]); },
        [&](int index, const Line& l) { out.emplace_back(index, l); });
  return out;
}

}  // namespace zoomref

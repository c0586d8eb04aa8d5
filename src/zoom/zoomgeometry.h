// Geometry and weights shared by the row and column passes: the reduced ratio, the stretch walk
// with its lead and table shift, the weight tables of the interpolating filters, and the walk
// of the area average over units of input and output.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// (src, dst) divided by their greatest common divisor.
struct cReducedRatio {
  int32_t s = 1;
  int32_t d = 1;
};
cReducedRatio ReduceRatio(int32_t src, int32_t dst);

// Where the outputs of an enlarging pass sample the source. Output k lies at
// (k - lead) * s / d source pixels; its phase (the fraction times d) indexes the weight tables
// after a right shift that keeps them at most 1025 entries long.
struct cStretchGeometry {
  int32_t s = 1;
  int32_t d = 1;
  int32_t lead = 0;   // outputs before the first source pixel
  int32_t shift = 0;  // halvings that bring d to at most 1024
  int32_t n = 1;      // d >> shift: the weight tables have n + 1 entries
};
cStretchGeometry MakeStretchGeometry(int32_t src, int32_t dst);

// Walks the outputs of an enlarging pass in order: output number `emitted` samples between the
// source pixels `interval` and `interval` + 1 at `phase` (0 ... d - 1). The lead outputs lie in
// interval -1; intervals past the last pixel give copies of it once clamped.
class cStretchWalk {
 public:
  explicit cStretchWalk(const cStretchGeometry& g) : g_(g), phase_(g.d - g.lead * g.s) {
    Normalise();
  }
  int32_t Interval() const { return interval_; }
  int32_t Phase() const { return phase_; }
  void Advance() {
    phase_ += g_.s;
    Normalise();
  }

 private:
  // The lead ends exactly at the first source pixel, with phase 0.
  void Normalise() {
    while (phase_ >= g_.d) {
      phase_ -= g_.d;
      ++interval_;
    }
  }

  cStretchGeometry g_;
  int32_t interval_ = -1;
  int32_t phase_ = 0;
};

// The Hermite table: H[k] = round(1024 * (1 - 3t^2 + 2t^3)), t = k / 1024, symmetric about 512.
const std::array<int32_t, 1025>& HermiteTable();
// floor(1024 t^3).
const std::array<int32_t, 1025>& CubeTable();
// 1024 (t^3 - t^2), truncated towards zero (0 ... -151).
const std::array<int32_t, 1025>& CubeMinusSquareTable();

// Weights of the two-tap interpolation, n + 1 entries from 0 to 1024: linear, or smoothstep.
std::vector<int32_t> InterpolationWeights(int32_t n, bool linear);

// Weight tables V (on the pixel before the position) and V2 (on the outer neighbours) of the
// four-tap cubic family with the given sharpness and softness (0 ... 1024), n + 1 entries each.
struct cSplineTables {
  std::vector<int32_t> v;
  std::vector<int32_t> v2;
};
cSplineTables SplineWeights(int32_t n, int32_t sharpness, int32_t softness);

// The four weights for phase f (0 <= f < d) of the pixels P0, P1 (before the position), P2
// (after it) and P3; they sum to 1024.
struct cFourTap {
  int32_t w[4];
};
inline cFourTap FourTapWeights(const cSplineTables& t, const cStretchGeometry& g, int32_t f) {
  cFourTap r;
  r.w[0] = t.v2[f >> g.shift];
  r.w[1] = t.v[f >> g.shift];
  r.w[3] = t.v2[(g.d - f) >> g.shift];
  r.w[2] = 1024 - r.w[0] - r.w[1] - r.w[3];
  return r;
}

// Area average: every output covers s units, every input offers d units. Take hands out the
// units of one input in portions, each to the output that is current at that moment.
class cAreaWalk {
 public:
  cAreaWalk(int32_t s, int32_t d) : s_(s), d_(d), need_(s) {}
  int32_t S() const { return s_; }
  int32_t D() const { return d_; }
  // Whether nothing has gone to the current output yet.
  bool Fresh() const { return need_ == s_; }
  // Takes as much of `units` as the current output still needs; returns the portion.
  int32_t Take(int32_t units) {
    const int32_t portion = units < need_ ? units : need_;
    need_ -= portion;
    return portion;
  }
  // The current output has all its units; the next one starts.
  bool Complete() const { return need_ == 0; }
  void NextOutput() { need_ = s_; }

 private:
  int32_t s_;
  int32_t d_;
  int32_t need_;
};

// The weight of one unit of the area average, in units of 2^-20.
inline int32_t AreaUnitWeight(int32_t s) {
  return s > 0 ? (1 << 20) / s : 1 << 20;
}

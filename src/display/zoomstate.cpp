/*
 * Computes the zoomed size of a picture from a zoom held as a reduced integer ratio. The `lm`
 * helpers form a × b / c exactly in 64 bits when the product fits, and otherwise go through long
 * double and saturate. `SetSource` and `SetAspect` only store values. `SetRatio`, the fit methods
 * and `Stretch` set the ratio with `SetZoom` and then fill `dstW` and `dstH` through `ZoomedWidth`
 * and `ZoomedHeight`. Those two fold the distortion's multiplier and divisor into numerator and
 * denominator, so a fit must follow any change of source or aspect.
 */
#include "display/zoomstate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

uint64_t Magnitude(int64_t v) {
  // The negation is done in unsigned arithmetic, so `kMin64` yields 2^63 without signed overflow.
  return v < 0 ? 0 - static_cast<uint64_t>(v) : v;
}

// a × b can be formed in 64 bits.
bool ProductFits(int64_t a, int64_t b) {
  if (a == 0 || b == 0) return true;
  // `kMax64` divided by |b| keeps |a × b| at most `kMax64`. A product of magnitude 2^63, such as
  // `kMin64` × 1, counts as not fitting, so an exact product can always be negated.
  return Magnitude(a) <= static_cast<uint64_t>(kMax64) / Magnitude(b);
}

// Converting an out-of-range long double to an integer is undefined, so both bounds are tested
// before the cast.
int64_t Saturate64(long double v) {
  if (v >= static_cast<long double>(kMax64)) return kMax64;
  if (v <= static_cast<long double>(kMin64)) return kMin64;
  return static_cast<int64_t>(v);
}

}  // namespace

namespace lm {

int32_t Saturate32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int64_t MulDiv64(int64_t a, int64_t b, int64_t c) {
  if (c == 0) c = 1;
  // A product that does not fit, or a `kMin64` divisor, takes the long double path, truncated
  // toward zero like the integer division below.
  if (!ProductFits(a, b) || c == kMin64) {
    return Saturate64(std::trunc(static_cast<long double>(a) * b / c));
  }
  const int64_t p = a * b;
  // Dividing by −1 is written as a negation that saturates instead of overflowing.
  if (c == -1) return p == kMin64 ? kMax64 : -p;
  return p / c;
}

int32_t MulDiv(int64_t a, int64_t b, int64_t c) {
  return Saturate32(MulDiv64(a, b, c));
}

int32_t Scale(int64_t a, int64_t n, int64_t d) {
  if (d == 0) d = 1;
  if (!ProductFits(a, n) || d == kMin64) {
    return Saturate32(Saturate64(std::round(static_cast<long double>(a) * n / d)));
  }
  // Rounding is done by hand: q truncates, and q moves one away from zero when the remainder is at
  // least half of d. For 5 / 2: q = 2, rest = 1, d − rest = 1, so q = 3. For −5 / 2 the result is
  // −3.
  int64_t p = a * n;  // |p| <= kMax64, so it can be negated
  // The divisor is made positive so that the remainder test below compares against a positive d.
  if (d < 0) {
    p = -p;
    d = -d;
  }
  int64_t q = p / d;
  const uint64_t rest = Magnitude(p % d);
  if (rest >= static_cast<uint64_t>(d) - rest) q += p < 0 ? -1 : 1;
  return Saturate32(q);
}

}  // namespace lm

void cZoomState::SetSource(int32_t width, int32_t height) {
  srcW = std::max(1, width);
  srcH = std::max(1, height);
}

void cZoomState::SetAspect(int32_t num, int32_t den, bool onHeight) {
  aspectNum = num > 0 ? num : 1;
  aspectDen = den > 0 ? den : 1;
  aspectOnHeight = onHeight;
}

void cZoomState::SetZoom(int64_t n, int64_t d) {
  // `n` is kept above `kMin64` so that the sign move below cannot overflow.
  n = std::max(n, kMin64 + 1);
  if (d == 0) d = 1;
  if (d < 0) {
    // The sign goes to the numerator.
    n = -n;
    // A `kMin64` denominator cannot be negated, so it becomes `kMax64` instead.
    d = d == kMin64 ? kMax64 : -d;
  }
  // Reduces the ratio by the gcd of the magnitudes. For (6, −4): n = −6, d = 4, g = 2, giving −3 /
  // 2. With n = 0, g equals d, so the ratio becomes 0 / 1.
  const int64_t g = std::gcd(n, d);
  zoomNum = g > 1 ? n / g : n;
  zoomDen = g > 1 ? d / g : d;
}

int32_t cZoomState::ZoomedWidth() const {
  // Computes srcW × WidthMul × zoomNum / (zoomDen × WidthDiv), rounded and at least 1. For
  // example, 800 with distortion 4 / 3 at zoom 1 / 2 gives 3200 / 6 = 533.
  return std::max(
      1, lm::Scale(int64_t{srcW} * WidthMul(), zoomNum, lm::MulDiv64(zoomDen, WidthDiv(), 1)));
}

int32_t cZoomState::ZoomedHeight() const {
  return std::max(
      1, lm::Scale(int64_t{srcH} * HeightMul(), zoomNum, lm::MulDiv64(zoomDen, HeightDiv(), 1)));
}

void cZoomState::SetRatio(int64_t n, int64_t d) {
  SetZoom(n, d);
  dstW = ZoomedWidth();
  dstH = ZoomedHeight();
}

void cZoomState::FitWidth(int32_t w) {
  w = std::max(1, w);
  // Chooses the ratio that makes `ZoomedWidth` come out near w. `dstW` is then set to w itself, so
  // rounding cannot move it off by one.
  SetZoom(int64_t{w} * WidthDiv(), int64_t{srcW} * WidthMul());
  dstW = w;
  dstH = ZoomedHeight();
}

void cZoomState::FitHeight(int32_t h) {
  h = std::max(1, h);
  SetZoom(int64_t{h} * HeightDiv(), int64_t{srcH} * HeightMul());
  dstH = h;
  dstW = ZoomedWidth();
}

void cZoomState::Stretch(int32_t w, int32_t h) {
  w = std::max(1, w);
  h = std::max(1, h);
  // The ratio comes from the side the distortion leaves alone. Without distortion it comes from
  // the longer side, with width winning a tie.
  const bool fromWidth = (!Distorted() && srcW >= srcH) || aspectOnHeight;
  if (fromWidth) {
    SetZoom(int64_t{w} * WidthDiv(), int64_t{srcW} * WidthMul());
  } else {
    SetZoom(int64_t{h} * HeightDiv(), int64_t{srcH} * HeightMul());
  }
  dstW = w;
  dstH = h;
}

void cZoomState::FitInto(int32_t w, int32_t h) {
  FitWidth(w);
  // The height fit runs only when the width fit leaves the picture too tall. `Stretch` catches any
  // side still too large after rounding or after the minimum of 1.
  if (dstH > h) FitHeight(h);
  if (dstW > w || dstH > h) Stretch(w, h);
}

int32_t cZoomState::Units() const {
  return lm::MulDiv(zoomNum, 1200, zoomDen);
}

int32_t cZoomState::Percent() const {
  // Limited first, so that adding the half cannot overflow.
  const int64_t permille = std::clamp<int64_t>(lm::MulDiv64(zoomNum, 1000, zoomDen),
                                               -(int64_t{1} << 40), int64_t{1} << 40);
  // Rounds halves upward for positive values. For 1 / 3, the permille value is 333 and (333 + 5) /
  // 10 = 33.
  return lm::Saturate32((permille + 5) / 10);
}

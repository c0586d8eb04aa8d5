// A zoom held as a ratio of integers: the zoomed size of a picture, an optional distortion of its
// width, and the fits into a given space that the automatic picture sizes are made of.
#pragma once

#include <cstdint>

namespace lm {

// a × b / c, truncated toward zero, saturated to 32 bits; c = 0 counts as 1.
int32_t MulDiv(int64_t a, int64_t b, int64_t c);
// The same with a 64-bit result.
int64_t MulDiv64(int64_t a, int64_t b, int64_t c);
// a × n / d rounded, halves away from zero, saturated to 32 bits; d = 0 counts as 1.
int32_t Scale(int64_t a, int64_t n, int64_t d);
// v limited to the 32-bit range.
int32_t Saturate32(int64_t v);

}  // namespace lm

struct cZoomState {
  int32_t srcW = 1;
  int32_t dstW = 1;
  int32_t srcH = 1;
  int32_t dstH = 1;
  // The width is shown aspectNum / aspectDen wider than the zoom makes it; with aspectOnHeight
  // (a picture shown turned by a quarter) the height takes the distortion instead.
  int32_t aspectNum = 1;
  int32_t aspectDen = 1;
  bool aspectOnHeight = false;
  // The zoom ratio, kept in lowest terms with a positive denominator.
  int64_t zoomNum = 1;
  int64_t zoomDen = 1;

  // The picture size (each side at least 1); the zoom is not recomputed.
  void SetSource(int32_t width, int32_t height);
  // The distortion (a value of 0 or below counts as 1); the zoom is not recomputed.
  void SetAspect(int32_t num, int32_t den, bool onHeight);
  bool Distorted() const { return aspectNum != aspectDen; }

  // Zooms by n / d (d = 0 counts as 1).
  void SetRatio(int64_t n, int64_t d);
  // The zoomed width becomes w (at least 1) and the height follows.
  void FitWidth(int32_t w);
  // The zoomed height becomes h (at least 1) and the width follows.
  void FitHeight(int32_t h);
  // The zoomed size becomes w × h; the ratio is that of the undistorted side, or without a
  // distortion that of the longer side.
  void Stretch(int32_t w, int32_t h);
  // As large as fits into w × h.
  void FitInto(int32_t w, int32_t h);

  // The zoom in units of 1/1200 (1200 = 100 %).
  int32_t Units() const;
  // The zoom in percent, rounded.
  int32_t Percent() const;

  bool operator==(const cZoomState&) const = default;

 private:
  // The factor the distortion puts on each side, as multiplier and divisor.
  int64_t WidthMul() const { return Distorted() && !aspectOnHeight ? aspectNum : 1; }
  int64_t WidthDiv() const { return Distorted() && !aspectOnHeight ? aspectDen : 1; }
  int64_t HeightMul() const { return Distorted() && aspectOnHeight ? aspectDen : 1; }
  int64_t HeightDiv() const { return Distorted() && aspectOnHeight ? aspectNum : 1; }
  void SetZoom(int64_t n, int64_t d);
  int32_t ZoomedWidth() const;
  int32_t ZoomedHeight() const;
};

/*
 * Estimates how long a convert paint will take and learns this machine's paint speed from measured
 * paints. The speed is kept as two running sums, kilopixels and milliseconds, and their ratio is
 * the learnt rate. EstimateMs scales the source area of a paint by that rate and by a cost factor
 * in sixteenths. Record adds only qualifying paints to the sums and halves both once they grow
 * large, so the rate follows recent paints.
 */
#include "display/paintspeed.h"

#include <algorithm>
#include <limits>

#include "display/paintrequest.h"

namespace {

int64_t AreaKilopixels(const cRect& r) {
  // Negative sizes count as zero, and the shift by 10 divides by 1024: 2048 x 1024 pixels gives
  // 2048 kilopixels.
  return (int64_t{std::max(r.Width(), 0)} * std::max(r.Height(), 0)) >> 10;
}

uint32_t Saturated(int64_t v) {
  return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

void cPaintSpeedModel::Reset() {
  kilopixels_ = kStartKilopixels;
  milliseconds_ = kStartMilliseconds;
}

int64_t cPaintSpeedModel::CostFactor(const cPaintGeometry& g) {
  const int64_t source = g.SrcDibRect.Width() / 16;
  if (source == 0) return 7;
  // Example: SrcDibRect 1600 wide and PicRect 800 wide give source 100 and 7 + 50 * 9 / 100 = 11
  // sixteenths.
  return 7 + int64_t{g.PicRect.Width() / 16} * 9 / source;
}

uint32_t cPaintSpeedModel::EstimateMs(const cPaintGeometry& g) const {
  if (g.IsTiled()) return 0;
  // The area at the learnt rate. With the start values of 30 ms per 1024 kilopixels, 2048
  // kilopixels gives 60 ms, and a factor of 11 gives 60 * 11 / 16 = 41 ms.
  const int64_t t = AreaKilopixels(g.SrcDibRect) * milliseconds_ / kilopixels_;
  return Saturated(CostFactor(g) * t / 16);
}

void cPaintSpeedModel::Record(const cPaintGeometry& g, int32_t rotation, int32_t kind,
                              uint32_t ms) {
  const int64_t source = AreaKilopixels(g.SrcDibRect);
  if (ms <= 50 || rotation != 0 || kind != PAINT_KIND_CONVERT || g.IsTiled()) return;
  if (g.PicRect.Width() >= g.SrcDibRect.Width() || source <= 1024) return;
  const int64_t f = CostFactor(g);
  kilopixels_ += source;
  // The measured time is divided by the cost factor, so only the time of the plain area is added;
  // the max keeps the divisor from being zero.
  milliseconds_ += int64_t{ms} * 16 / std::max<int64_t>(f, 1);
  // Halving both sums keeps the rate but gives later paints more weight.
  if (kilopixels_ > 262144) {
    kilopixels_ /= 2;
    milliseconds_ /= 2;
  }
}

cPaintSpeedModel& ThePaintSpeedModel() {
  static cPaintSpeedModel model;
  return model;
}

uint32_t CombineEstimates(uint32_t readMs, uint32_t paintMs, unsigned processors) {
  if (processors <= 1) return Saturated(int64_t{readMs} + paintMs);
  return std::max(readMs, paintMs);
}

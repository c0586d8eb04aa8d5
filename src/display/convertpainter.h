// Turns, converts and resamples a bitmap for the current view in one paint, and keeps the turned
// and the resampled copy for the paints that follow.
#pragma once

#include <cstdint>

#include "display/painter.h"

class cDibConvertPainter : public cPainter {
 public:
  // Decides from the estimated paint time whether the area is cleared first, whether the busy
  // image is shown, and whether the picture appears at once or row by row.
  void Init(cScreenPaintContext& context, const cPaintGeometry& geometry,
            const cPaintRequest& request, const cOptions& options) override;
  // False between an Init that chose row-by-row painting and the paint.
  bool IsComplete() const override { return complete_; }
  // Paints the whole picture. The copies are left in the request only when a zoomer made them.
  void Paint() override;

  uint32_t EstimateMs() const { return estimate_; }
  bool ClearsFirst() const { return clearFirst_; }
  bool ShowsBusy() const { return showBusy_; }

 private:
  uint32_t estimate_ = 0;
  bool clearFirst_ = false;
  bool showBusy_ = false;
  bool complete_ = true;
};

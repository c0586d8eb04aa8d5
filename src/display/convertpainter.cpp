/*
 * Paints a bitmap in one pass. Init uses the paint speed model's estimate to choose how the paint
 * appears. Paint sets up a line source over the bitmap for the rotation and a display chain for
 * the source's format, then feeds every line through the chain. The time the paint took goes back
 * into the same speed model.
 */
#include "display/convertpainter.h"

#include <chrono>

#include "display/diblinesource.h"
#include "display/displaychain.h"
#include "display/paintspeed.h"

void cDibConvertPainter::Init(cScreenPaintContext& context, const cPaintGeometry& geometry,
                              const cPaintRequest& request, const cOptions& options) {
  cPainter::Init(context, geometry, request, options);
  complete_ = true;
  clearFirst_ = (request.requestFlags & PAINT_FIRST) != 0;
  showBusy_ = false;
  // Only convert paints are estimated. Any other kind gets 0, so it never shows the busy image or
  // paints row by row.
  estimate_ = request.kind == PAINT_KIND_CONVERT ? ThePaintSpeedModel().EstimateMs(geometry) : 0;
  // A repaint, "show only when complete", or a rotation makes the picture appear at once, with the
  // busy image only for a new layout estimated over 500 ms. A new, unturned picture estimated at
  // 400 ms is painted row by row instead.
  if ((request.requestFlags & PAINT_NEW_PICTURE) == 0 || options.showOnlyWhenComplete != 0 ||
      request.rotation != 0) {
    showBusy_ = (request.requestFlags & PAINT_NEW_LAYOUT) != 0 && estimate_ > 500;
  } else if (estimate_ > 330) {
    // A long paint of a new picture shows its rows as they are made, on a cleared area.
    complete_ = false;
    clearFirst_ = true;
  }
}

void cDibConvertPainter::Paint() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // Cleared first, so an early return or a paint without a zoomer leaves no stale copies behind.
  request_.rotDibOut.reset();
  request_.paintDibOut.reset();
  const lm::cSharedDib dib = request_.dib;
  if (!context_ || !dib || !dib->header()) {
    Clear();
    complete_ = true;
    return;
  }
  if (clearFirst_) {
    Clear();
    if (showBusy_) context_->ShowBusyImage();
  }

  const int32_t code = cDibLineSource::TraversalForRotation(request_.rotation);
  const bool turned = code != TRAVERSE_ROWS;
  // Only an unturned picture in resampling tile mode is clipped to the source rectangle. A turned
  // one is traversed whole.
  const bool clipped = geometry_.tileMode == TILE_RESAMPLE && !turned;
  cDibLineSource source;
  cDisplayChain chain;
  if (!source.Init(*dib, code, clipped ? &geometry_.SrcDibRect : nullptr)) {
    Clear();
  } else {
    // A picture that appears at once is painted by the writer when it is finished.
    switch (chain.Build(*context_, source.OutputFormat(), turned, geometry_, complete_)) {
      // The bitmap already suits the screen, so it is painted directly.
      case cDisplayChain::eBuild::kNothingToConvert:
        PaintWhole(*dib);
        break;
      case cDisplayChain::eBuild::kFailed:
        break;
      case cDisplayChain::eBuild::kBuilt:
        if (!source.CanFeed()) {
          Clear();  // no line buffer: the area stays as cleared
          break;
        }
        source.FeedAll(*chain.Head());
        chain.Finish();
        // The turned and resampled copies are kept only when the chain contains a zoomer.
        if (chain.HasZoomer()) {
          request_.rotDibOut = chain.TurnedCopy();
          request_.paintDibOut = chain.ResampledCopy();
        }
        break;
    }
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  // Recorded even after a failed build. The time also includes clearing and showing the busy
  // image.
  ThePaintSpeedModel().Record(geometry_, request_.rotation, request_.kind,
                              static_cast<uint32_t>(ms.count()));
  // Row-by-row painting is over once Paint returns, so IsComplete is true again.
  complete_ = true;
}

#include "display/filepainter.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "display/paintspeed.h"

namespace {

// Paints only what shows the whole picture at once: shorter loads.
constexpr int64_t kWholeTotalMs = 330;
constexpr int64_t kWholeRemainingMs = 200;
constexpr uint32_t kBusyMs = 500;
// A step zooms rows in chunks until its time is up.
constexpr int32_t kRowsPerChunk = 32;
constexpr std::chrono::milliseconds kStepTime{4};

using Clock = std::chrono::steady_clock;

bool Turns(const cPaintRequest& request) {
  return request.kind == PAINT_KIND_CONVERT &&
         cDibLineSource::TraversalForRotation(request.rotation) != TRAVERSE_ROWS;
}

}  // namespace

void cFilePainter::Init(cScreenPaintContext& context, const cPaintGeometry& geometry,
                        const cPaintRequest& request, const cOptions& options) {
  cPainter::Init(context, geometry, request, options);
  const cReadJobData& job = reading_.Job();
  dib_ = job.dib;
  completeFlag_ = 0;
  clearFirst_ = false;
  showBusy_ = false;
  waitForComplete_ = options.showOnlyWhenComplete != 0;
  // Rows that do not arrive top to bottom, and a picture to be turned, can only be painted
  // once all of it is there.
  linesOutOfOrder_ =
      job.lineFormat.Has(PF_TRANSPOSE) || job.lineFormat.Has(PF_REVERSE_LINES) || Turns(request);

  const int64_t elapsed = reading_.ElapsedMs();
  uint32_t remaining = reading_.EstimateRemainingMs();
  if (request.kind == PAINT_KIND_CONVERT && !geometry.IsTiled())
    remaining = CombineEstimates(remaining, ThePaintSpeedModel().EstimateMs(geometry),
                                 std::thread::hardware_concurrency());
  remainingMs_ = remaining;

  if (elapsed + remaining <= kWholeTotalMs || remaining <= kWholeRemainingMs) {
    completeFlag_ |= kWhole;
    waitForComplete_ = true;
  } else if (waitForComplete_ || linesOutOfOrder_) {
    // A first paint clears the window for the wait; otherwise the old content stays until the
    // new picture replaces it whole.
    if (request.requestFlags & PAINT_FIRST)
      clearFirst_ = true;
    else
      completeFlag_ |= kWhole;
    showBusy_ = remaining > kBusyMs;
  }
}

void cFilePainterAsync::Init(cScreenPaintContext& context, const cPaintGeometry& geometry,
                             const cPaintRequest& request, const cOptions& options) {
  cFilePainter::Init(context, geometry, request, options);
  chain_.Clear();
  mode_ = 0;
  nextLine_ = 0;
  pictureHeight_ = 0;
  prepared_ = false;
}

void cFilePainterAsync::Paint() {
  if (!context_ || IsComplete()) return;
  if (!prepared_) {
    Prepare();
    if (IsComplete()) return;
  }
  switch (mode_) {
    case 1:
      StepRows();
      break;
    case 2:
      StepChain();
      break;
    default:
      if (reading_.DataDone()) End();
      break;
  }
}

void cFilePainterAsync::Prepare() {
  prepared_ = true;
  request_.rotDibOut.reset();
  request_.paintDibOut.reset();
  if (!dib_ || !dib_->header()) {
    Clear();
    completeFlag_ |= kDone;
    return;
  }
  pictureHeight_ = dib_->Height();
  const bool waits = WaitsForComplete();

  mode_ = 0;
  bool unfed = false;  // a turned picture without a line buffer: the area is only cleared
  if (request_.kind == PAINT_KIND_DIRECT) {
    mode_ = 1;
  } else if (request_.kind == PAINT_KIND_CONVERT) {
    const int32_t code = cDibLineSource::TraversalForRotation(request_.rotation);
    const bool turned = code != TRAVERSE_ROWS;
    const bool clipped = geometry_.tileMode == TILE_RESAMPLE && !turned;
    const bool ready = source_.Init(*dib_, code, clipped ? &geometry_.SrcDibRect : nullptr);
    unfed = ready && !source_.CanFeed();
    if (ready && !unfed) {
      switch (chain_.Build(*context_, source_.OutputFormat(), turned, geometry_, waits)) {
        case cDisplayChain::eBuild::kNothingToConvert:
          mode_ = 1;
          break;
        case cDisplayChain::eBuild::kBuilt:
          mode_ = 2;
          break;
        case cDisplayChain::eBuild::kFailed:
          break;  // the band tells; the reading is still let finish
      }
    }
  }
  if (mode_ == 2) source_.SendPalette(*chain_.Head());

  if (clearFirst_) {
    Clear();
    if (showBusy_) context_->ShowBusyImage();
  }
  reading_.SetYieldMode(waits);
  // Rows shown as they arrive go onto a cleared area.
  if (((mode_ == 1 || mode_ == 2) && !waits) || unfed) Clear();
}

void cFilePainterAsync::StepRows() {
  const bool done = reading_.DataDone();
  if (WaitsForComplete()) {
    if (!done) return;
    PaintWhole(*dib_);
    End();
    return;
  }
  // Rows up to the last one reported are complete; once the data is done, all of them are
  // (rows the reader never delivered were filled in).
  const int32_t end = done ? pictureHeight_ : std::min(reading_.LastLine() + 1, pictureHeight_);
  if (end > nextLine_) {
    context_->PaintDibBand(geometry_.DisplayRect, geometry_.DibRect, *dib_, nextLine_, end);
    nextLine_ = end;
  }
  if (done) End();
}

void cFilePainterAsync::StepChain() {
  const bool done = reading_.DataDone();
  if (linesOutOfOrder_) {
    if (!done) return;
    source_.FeedLines(*chain_.Head(), 0, source_.OutputFormat().height);
    nextLine_ = pictureHeight_;
  } else {
    // Zooming many rows takes a while: a step ends after its time, and the next one goes on,
    // so that the first rows appear at once and the window keeps answering.
    const int32_t end = done ? pictureHeight_ : std::min(reading_.LastLine() + 1, pictureHeight_);
    const Clock::time_point start = Clock::now();
    while (nextLine_ < end) {
      const int32_t chunkEnd = std::min(end, nextLine_ + kRowsPerChunk);
      source_.FeedRows(*chain_.Head(), nextLine_, chunkEnd);
      nextLine_ = chunkEnd;
      if (nextLine_ < end && Clock::now() - start >= kStepTime) return;
    }
  }
  if (!done) return;
  chain_.Finish();
  End();
}

void cFilePainterAsync::End() {
  if (mode_ == 2 && chain_.HasZoomer()) {
    request_.rotDibOut = chain_.TurnedCopy();
    request_.paintDibOut = chain_.ResampledCopy();
  }
  chain_.Clear();
  reading_.WaitForData();
  completeFlag_ |= kDone;
}

bool cFilePainterAsync::RowsWaiting() const {
  if (!prepared_ || IsComplete()) return false;
  if (reading_.DataDone()) return true;
  if (WaitsForComplete() || mode_ == 0) return false;
  return nextLine_ < std::min(reading_.LastLine() + 1, pictureHeight_);
}

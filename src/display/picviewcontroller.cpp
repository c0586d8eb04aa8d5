/*
 * Drives one picture at a time through a fixed cycle: Display resets the per-picture state and
 * Load reads the slot, sizes the view and starts the animation. The window then calls
 * SelectPainter, paints, and calls AfterPaint, which takes over the turned and resampled copies
 * the painter produced and arms the timer. Timer ticks end in Tick, which polls the reading,
 * starts the read-ahead of the ring and advances animation frames through a Relayout.
 * pendingReason_ links these steps: it is set when a repaint is requested, blocks commands while
 * it is at or above 0x400, and is cleared only by AfterPaint.
 */
#include "display/picviewcontroller.h"

#include "browse/filenameserver.h"
#include "display/filepainter.h"
#include "display/viewrotation.h"
#include "image/gif/picanim.h"
#include "shell/options.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polling for the end of a reading, and the timer of an animation that cannot say better.
constexpr uint32_t kPollMs = 120;

// Prepended to the slot's status message in the hint that ShowStatusMessage shows.
constexpr char16_t kErrorPrefix[] = u"Fehler:\r\n";

// The command of a turn operation.
int32_t TurnCommand(int32_t operation) {
  // Any operation outside the five listed, TURN_ORIGINAL included, restores the original
  // orientation.
  switch (operation) {
    case TURN_RIGHT:
      return CMD_ROTATE_RIGHT;
    case TURN_HALF:
      return CMD_ROTATE_HALF;
    case TURN_LEFT:
      return CMD_ROTATE_LEFT;
    case TURN_MIRROR_H:
      return CMD_MIRROR_HORIZONTAL;
    case TURN_MIRROR_V:
      return CMD_MIRROR_VERTICAL;
    default:
      return CMD_ORIGINAL_ORIENTATION;
  }
}

}  // namespace

// ---- cStopWatch ----

void cStopWatch::Start() {
  start_ = Clock::now();
  running_ = true;
}

void cStopWatch::Stop() {
  // A second Stop without a new Start leaves the measured time unchanged.
  if (!running_) return;
  ms_ = Ms();
  running_ = false;
}

uint64_t cStopWatch::Ms() const {
  // While running, the time elapsed since Start; afterwards the value frozen by Stop.
  if (!running_) return ms_;
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count());
}

// ---- cPicViewController ----

cPicViewController::cPicViewController(cOptions& pictureOptions, cOptions& globalOptions,
                                       cMemoryBudget& budget, cScreenPaintContext& context)
    : pictureOptions_(pictureOptions),
      globalOptions_(globalOptions),
      context_(context),
      ring_(*this, pictureOptions, globalOptions, budget),
      geometry_(pictureOptions, globalOptions) {}

cPicViewController::~cPicViewController() {
  // The readers stop before the painters they may own go.
  ring_.ClearAll();
}

uint64_t cPicViewController::NowMs() const {
  // The steady clock's epoch is unspecified, so these values only serve as differences, as the
  // animation timing uses them.
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
          .count());
}

// Leaves slot_, window_, firstPaint_ and savedView_ alone; keeping savedView_ lets Load restore a
// view saved before Display.
void cPicViewController::Reset() {
  DropCopies();
  geometry_.Reset();
  hBar_ = vBar_ = false;
  pendingReason_ = PENDING_NONE;
  rotation_ = 0;
  animState_ = 0;
  animTiming_.Reset();
  reloadOnAttach_ = false;
  prefetchStarted_ = false;
  messageShown_ = false;
}

void cPicViewController::DropCopies() {
  rotDib_.reset();
  paintDib_.reset();
}

void cPicViewController::AttachKeeping(cPicWindowPort* window) {
  window_ = window;
  // The saved view belongs to the old window and is discarded.
  savedView_.valid = false;
  firstPaint_ = true;
  // A picture marked by MarkForSwitch is loaded in full for the new window.
  if (reloadOnAttach_ && slot_) {
    Display(*slot_);
    return;
  }
  if (!window_) return;
  // Only the resampled copy depends on the window, so the turned copy is kept.
  paintDib_.reset();
  UpdateWindowRects();
  RefreshZoom();
  Relayout(PENDING_LAYOUT);
}

void cPicViewController::AttachFresh(cPicWindowPort* window, cFileNameServer* server) {
  window_ = window;
  firstPaint_ = true;
  // Reset runs before the ring is attached and opened.
  Reset();
  ring_.Attach(server);
  ring_.OpenCurrent();
}

void cPicViewController::Detach() {
  // The timer stops first, so no tick runs against a ring being cleared; with slot_ null, later
  // paints select the clear painter.
  if (window_) window_->KillAnimationTimer();
  ring_.ClearAll();
  DropCopies();
  savedView_.valid = false;
  slot_ = nullptr;
  pendingReason_ = PENDING_NONE;
}

void cPicViewController::SaveView() {
  savedView_ = geometry_.SaveView();
}

bool cPicViewController::WindowVariantChanged() const {
  // True when the attached window's full-screen state disagrees with the setting, where
  // pictureMode -1 stands for full screen.
  return window_ && window_->IsFullScreen() != (globalOptions_.pictureMode == -1);
}

void cPicViewController::ReloadKeepingView() {
  // Saved before Display, whose Reset keeps savedView_, so ZoomFromSettings and PlaceNewPicture
  // can restore the section when keepSection is set.
  SaveView();
  Display(ring_.Current());
}

void cPicViewController::FileChanged() {
  if (window_) window_->FileChanged();
}

void cPicViewController::Display(cPicFileSlot& slot) {
  // slot_ is set first because Reset, UpdateWindowRects and Load all read it.
  slot_ = &slot;
  if (window_) window_->HideHint();
  Reset();
  if (window_) window_->RestartSlideShowClock();
  UpdateWindowRects();
  Load();
  reloadOnAttach_ = false;
}

void cPicViewController::MarkForSwitch(cPicFileSlot& slot) {
  slot_ = &slot;
  Reset();
  // Nothing loads now; the next AttachKeeping calls Display.
  reloadOnAttach_ = true;
}

void cPicViewController::UpdateWindowRects() {
  if (!window_) return;
  geometry_.SetMetrics(window_->Metrics());
  geometry_.SetWindow(window_->ClientRect(), window_->WindowRect(), window_->BandHeight(true),
                      window_->BandHeight(false));
  if (!slot_) return;
  const int32_t w = slot_->targetFormat().width;
  const int32_t h = slot_->targetFormat().height;
  // With rotation_ odd (a quarter turn), width and height change places: an 800 x 600 picture
  // turned once reaches the geometry as 600 x 800.
  geometry_.SetPicture(Swapped() ? h : w, Swapped() ? w : h, Swapped());
}

void cPicViewController::Load() {
  // Stopped in AfterPaint when the file painter has finished, so the load time includes the first
  // paint.
  loadTimer_.Start();
  // At or above 0x800, so IsLoading holds and every command waits until AfterPaint.
  pendingReason_ = PENDING_NEW_PICTURE;
  if (window_) window_->PictureOpening(slot_->path());
  const bool loaded = slot_->LoadForDisplay();
  if (window_)
    window_->PictureHeaderRead(slot_->path(), slot_->targetFormat().width,
                               slot_->targetFormat().height);
  if (loaded) {
    UpdateWindowRects();
    ZoomFromSettings();
    PlaceNewPicture();
    UpdateScrollBarVisibility();
    // The rectangles are read again after the scroll bars were shown or hidden, so Position and
    // Layout use the current client area.
    UpdateWindowRects();
    geometry_.Position();
    geometry_.Layout();
    UpdateScrollBarValues();
    StartAnimation();
  } else {
    // A failed load leaves no picture in the geometry, and the scroll bars are hidden accordingly.
    geometry_.ClearPicture();
    UpdateScrollBarVisibility();
  }
  if (cFileNameServer* server = ring_.Server()) {
    const fileFormat& size = slot_->pictureSize();
    // The server learns the size even when loading failed.
    server->SetPictureInfo(size.width, size.height, size.bits);
  }
  prefetchStarted_ = false;
  if (window_) window_->Invalidate();
}

void cPicViewController::ZoomFromSettings() {
  // Without a line format there is nothing to zoom and the current zoom stays.
  if (!slot_ || slot_->lineFormat().width == 0 || slot_->lineFormat().height == 0) return;
  cViewZoomRequest request = geometry_.RequestFromSettings();
  geometry_.FillRequestSizes(request);
  // A valid saved view overrides the requested section only when keepSection is set.
  if (pictureOptions_.keepSection && savedView_.valid) geometry_.KeepSection(savedView_, request);
  geometry_.ApplyRequest(request);
}

void cPicViewController::RefreshZoom() {
  geometry_.RefreshZoom();
}

void cPicViewController::PlaceNewPicture() {
  geometry_.DecideTileMode();
  if (pictureOptions_.keepSection && savedView_.valid)
    geometry_.SetPosition(savedView_.PosRect);
  else
    geometry_.DefaultPosition();
  geometry_.RememberPosition();
}

void cPicViewController::Relayout(int32_t reason) {
  // Without a display copy, or with a copy lacking a header, the geometry is cleared instead of
  // laid out.
  if (!slot_ || !slot_->dib()) {
    geometry_.ClearPicture();
    UpdateScrollBarVisibility();
    return;
  }
  geometry_.RememberPosition();
  if (slot_->dib()->header())
    geometry_.DecideTileMode();
  else
    geometry_.ClearPicture();
  UpdateScrollBarVisibility();
  UpdateWindowRects();
  geometry_.Position();
  geometry_.Layout();
  UpdateScrollBarValues();
  // Set after the layout, so the repaint that follows reads this reason.
  pendingReason_ = reason;
  if (window_) window_->Invalidate();
}

void cPicViewController::UpdateScrollBarVisibility() {
  const cScrollBarsShown needed = geometry_.NeededScrollBars();
  // The window is touched only when the needed bars differ from those shown.
  if (needed.horizontal == hBar_ && needed.vertical == vBar_) return;
  hBar_ = needed.horizontal;
  vBar_ = needed.vertical;
  if (window_) window_->ShowScrollBars(hBar_, vBar_);
}

void cPicViewController::UpdateScrollBarValues() {
  if (!window_) return;
  if (hBar_) window_->SetScrollBar(SCROLL_HORIZONTAL, geometry_.ScrollBar(SCROLL_HORIZONTAL));
  if (vBar_) window_->SetScrollBar(SCROLL_VERTICAL, geometry_.ScrollBar(SCROLL_VERTICAL));
}

// ---- commands ----

bool cPicViewController::Zoom(int32_t operation, cAnchor at) {
  // Returns false when the command is blocked or the geometry refuses the zoom step.
  if (IsRepaintPending() || !slot_) return false;
  UpdateWindowRects();
  if (!geometry_.Zoom(operation, at)) return false;
  // The resampled copy fits the old zoom only; the turned copy stays valid.
  paintDib_.reset();
  Relayout(PENDING_LAYOUT);
  return true;
}

void cPicViewController::Rotate(int32_t operation) {
  if (IsRepaintPending() || !slot_) return;
  // Both copies depend on the old orientation.
  DropCopies();
  UpdateWindowRects();
  // The rectangles are set before the turn with the old swap and again after it with the new one.
  rotation_ = RotateView(TurnCommand(operation), rotation_, geometry_);
  UpdateWindowRects();
  RefreshZoom();
  Relayout(PENDING_LAYOUT);
}

void cPicViewController::OptionsChanged(int32_t flags) {
  if (IsRepaintPending() || !slot_) return;
  paintDib_.reset();
  if (window_) window_->RestartSlideShowClock();
  UpdateWindowRects();
  if (flags & OPTIONS_CHANGED_ZOOM) {
    // Invalidating the saved view keeps a remembered section from overriding the new zoom
    // settings.
    savedView_.valid = false;
    ZoomFromSettings();
  } else {
    RefreshZoom();
  }
  Relayout(PENDING_LAYOUT);
}

void cPicViewController::Resized() {
  if (IsRepaintPending() || !slot_ || !window_) return;
  const cRect client = window_->ClientRect();
  // An empty client area is ignored.
  if (client.Width() <= 0 || client.Height() <= 0) return;
  // The resampled copy is dropped only when an automatic zoom mode or tiling makes the zoomed size
  // depend on the window.
  if (IsAutomaticZoomMode(geometry_.request.mode) || geometry_.IsTiled()) paintDib_.reset();
  UpdateWindowRects();
  RefreshZoom();
  Relayout(PENDING_LAYOUT);
}

void cPicViewController::ScrollBy(int32_t dx, int32_t dy) {
  // Relative to the top left of the visible part.
  ScrollTo(geometry_.VirtDibRect.left + dx, geometry_.VirtDibRect.top + dy);
}

void cPicViewController::ScrollTo(int32_t x, int32_t y) {
  if (IsRepaintPending() || !slot_) return;
  ApplyScroll(geometry_.ScrollTo(x, y));
}

void cPicViewController::Scroll(int32_t direction, int32_t type, int32_t position) {
  if (IsRepaintPending() || !slot_) return;
  ApplyScroll(geometry_.Scroll(direction, type, position));
}

void cPicViewController::ApplyScroll(const cScrollResult& result) {
  // When the scroll changes nothing, neither the scroll bars nor pendingReason_ are touched.
  if (result.repaint == eScrollRepaint::kNothing) return;
  UpdateScrollBarValues();
  pendingReason_ = PENDING_SCROLLED;
  if (!window_) return;
  if (result.repaint == eScrollRepaint::kRepaintAll) {
    paintDib_.reset();
    window_->Invalidate();
  } else {
    // A partial repaint moves the existing pixels; the resampled copy stays valid.
    window_->ScrollContents(result.dx, result.dy);
  }
}

void cPicViewController::AnimationControl(int32_t operation) {
  // Only for an animated picture whose state is already known as stopped (2) or playing (3).
  if (animState_ < 2 || !slot_ || !slot_->anim()) return;
  switch (operation) {
    case 0:
      Tick(true);
      break;
    case 1:
      // The toggle is written into the picture options; starting to play ticks at once.
      pictureOptions_.playAnimations = !pictureOptions_.playAnimations;
      animState_ = pictureOptions_.playAnimations ? 3 : 2;
      if (animState_ == 3) Tick(false);
      break;
    case 2:
      animTiming_.Slower();
      break;
    case 3:
      animTiming_.Faster();
      break;
    case 4:
      animTiming_.NormalSpeed();
      break;
    default:
      break;
  }
}

// ---- painting ----

void cPicViewController::SelectPainter(cPaintJob& job) {
  cPaintRequest& request = job.request;
  request.reason = pendingReason_;
  request.rotDibOut.reset();
  request.paintDibOut.reset();
  job.flags = 0;
  job.painter = nullptr;
  // PAINT_FIRST goes only to the first paint after an attach.
  if (firstPaint_) {
    request.requestFlags |= PAINT_FIRST;
    firstPaint_ = false;
  }
  cPainter* painter = &clearPainter_;
  // A new picture: if the slot's reading host has a painter, that painter draws straight from the
  // file; otherwise the cached copies are used.
  if (slot_ && slot_->displayRequested()) {
    request.requestFlags |= PAINT_NEW_PICTURE | PAINT_NEW_LAYOUT;
    request.rotation = rotation_;
    UpdateWindowRects();
    geometry_.Layout();
    request.kind = geometry_.NeedsResample() || rotation_ != 0 ? PAINT_KIND_CONVERT
                                                                : PAINT_KIND_DIRECT;
    job.flags = JOB_END_DRAG | JOB_REDRAW_TITLE | JOB_FILE_PAINTER | JOB_REFRESH_STATUS;
    cFileReaderHostAsync* host = slot_->host();
    if (host && host->Painter()) {
      job.flags |= JOB_WAIT_CURSOR;
      request.dib = slot_->dib();
      painter = host->Painter();
    } else {
      // The resampled copy is preferred, then the turned copy, then the display copy.
      request.dib = paintDib_ ? paintDib_ : rotDib_ ? rotDib_ : slot_->dib();
      if (!request.dib) request.kind = PAINT_KIND_DIRECT;
      if (request.kind == PAINT_KIND_DIRECT) {
        painter = &directPainter_;
      } else {
        job.flags |= JOB_WAIT_CURSOR;
        painter = &convertPainter_;
      }
    }
  } else {
    request.dib = paintDib_ ? paintDib_ : rotDib_ ? rotDib_ : slot_ ? slot_->dib() : nullptr;
    // The turned copy is already turned, so it is drawn with rotation 0.
    request.rotation = rotDib_ ? 0 : rotation_;
    if (request.dib) {
      UpdateWindowRects();
      geometry_.Layout();
      // A resampled copy needs no further resampling, only a pending turn.
      request.kind = (geometry_.NeedsResample() && !paintDib_) || request.rotation != 0
                         ? PAINT_KIND_CONVERT
                         : PAINT_KIND_DIRECT;
      const int32_t reason = request.reason;
      if (request.kind == PAINT_KIND_DIRECT) {
        // Direct paints redraw the title except after animation frames and scrolls.
        if (reason != PENDING_NONE && reason != PENDING_ANIMATION &&
            reason != PENDING_SCROLLED && reason != PENDING_ROTATED_ANIMATION)
          job.flags |= JOB_REDRAW_TITLE;
        directTimer_.Start();
        painter = &directPainter_;
      } else {
        // Converting paints redraw the title after a scroll, nothing for animation frames, and add
        // the wait cursor for all other reasons.
        if (reason == PENDING_SCROLLED)
          job.flags |= JOB_REDRAW_TITLE;
        else if (reason != PENDING_ANIMATION && reason != PENDING_ROTATED_ANIMATION)
          job.flags |= JOB_WAIT_CURSOR | JOB_REDRAW_TITLE;
        convertTimer_.Start();
        painter = &convertPainter_;
      }
    } else {
      request.kind = PAINT_KIND_DIRECT;
      // No picture to show: the status message appears once and the clear painter runs.
      if (!messageShown_) ShowStatusMessage();
      job.flags |= JOB_REDRAW_TITLE;
    }
  }
  // Init comes before the completeness test below, which depends on it.
  painter->Init(context_, geometry_, request, pictureOptions_);
  // A file painter that shows the picture whole, like every other painter, needs no status
  // refresh before it paints.
  const auto* filePainter = dynamic_cast<const cFilePainter*>(painter);
  if (filePainter ? filePainter->ShowsWhole() : painter->IsComplete())
    job.flags &= ~JOB_REFRESH_STATUS;
  job.painter = painter;
}

void cPicViewController::AfterPaint(cPaintJob& job) {
  // Clearing the reason unblocks the commands.
  pendingReason_ = PENDING_NONE;
  const cPaintRequest& done = job.painter ? job.painter->Request() : job.request;
  if (job.flags & JOB_FILE_PAINTER) {
    loadTimer_.Stop();
    // A file painter's copies replace whatever is cached.
    if (done.rotDibOut) rotDib_ = done.rotDibOut;
    if (done.paintDibOut) paintDib_ = done.paintDibOut;
    if (slot_) {
      slot_->CollectAfterPaint();
      if (slot_->status().code != 0) ShowStatusMessage();
      // The read-ahead starts only once the current slot is fully loaded.
      if (slot_->state() == Loaded) {
        ring_.Prefetch();
        prefetchStarted_ = true;
      }
    }
  } else if (done.kind == PAINT_KIND_DIRECT) {
    directTimer_.Stop();
  } else {
    convertTimer_.Stop();
    // A converting paint fills only the copies that are still missing.
    if (!rotDib_ && done.rotDibOut) rotDib_ = done.rotDibOut;
    if (!paintDib_ && done.paintDibOut) paintDib_ = done.paintDibOut;
  }
  ScheduleTimer();
  // Once read-ahead has started, the pending status message is shown together with a title redraw.
  if (!messageShown_ && prefetchStarted_) {
    job.flags |= JOB_REDRAW_TITLE;
    ShowStatusMessage();
  }
}

void cPicViewController::ShowStatusMessage() {
  // Set even when no hint is shown, so it runs at most once per picture until Reset.
  messageShown_ = true;
  if (!slot_ || slot_->status().code == 0 || !window_) return;
  window_->ShowHint(std::u16string(kErrorPrefix) + slot_->status().message);
}

const std::u16string& cPicViewController::CurrentFileName() const {
  // A static empty string keeps the returned reference valid when there is no slot.
  static const std::u16string kNone;
  return slot_ ? slot_->path() : kNone;
}

lm::cSharedDib cPicViewController::ShownDib() const {
  if (paintDib_) return paintDib_;
  if (rotDib_) return rotDib_;
  return slot_ ? slot_->dib() : nullptr;
}

// ---- timer 4: read-ahead and animation ----

void cPicViewController::StartAnimation() {
  if (!slot_ || !slot_->anim() || !slot_->dib()) return;
  animTiming_.Start(*slot_->anim(), slot_->dib().get(), NowMs());
}

bool cPicViewController::PrefetchWhenComplete() {
  // True only for a picture without animation whose read-ahead has started.
  if (animState_ == 1 && prefetchStarted_) return true;
  if (!prefetchStarted_ && slot_ && slot_->Poll()) {
    ring_.Prefetch();
    prefetchStarted_ = true;
    // The timer is killed here; the caller rearms it as needed.
    if (window_) window_->KillAnimationTimer();
  }
  return false;
}

void cPicViewController::ScheduleTimer() {
  if (!window_ || !slot_) return;
  if (PrefetchWhenComplete()) return;
  bool keepPolling = !prefetchStarted_;
  // The first schedule resolves an unknown state: no animation gives 1, otherwise playAnimations
  // gives 3 or 2.
  if (animState_ == 0) {
    if (!slot_->anim())
      animState_ = 1;
    else
      animState_ = pictureOptions_.playAnimations ? 3 : 2;
  }
  bool play = false;
  // A stopped animation keeps the timer polling while the global setting allows playing.
  if (animState_ == 2 && globalOptions_.playAnimations) keepPolling = true;
  if (animState_ == 3) {
    if (pictureOptions_.playAnimations)
      play = true;
    else
      keepPolling = true;
  }
  if (play && slot_->anim()) {
    uint32_t interval = kPollMs;
    // The interval comes from the frame timing, with kPollMs as the fallback.
    if (!animTiming_.NextInterval(*slot_->anim(), NowMs(), interval)) interval = kPollMs;
    window_->SetAnimationTimer(interval);
    return;
  }
  if (keepPolling) window_->SetAnimationTimer(kPollMs);
}

void cPicViewController::Tick(bool step) {
  if (!window_ || !slot_) return;
  // A still picture whose read-ahead has started needs no timer at all.
  if (animState_ == 1 && prefetchStarted_) {
    window_->KillAnimationTimer();
    return;
  }
  PrefetchWhenComplete();
  bool keepPolling = !prefetchStarted_;
  if (animState_ == 2 && pictureOptions_.playAnimations) {
    animState_ = 3;
  } else if (animState_ == 3 && !pictureOptions_.playAnimations) {
    // Stopping rewinds and forces one step, so the frame after the rewind is drawn.
    animState_ = 2;
    if (slot_->anim()) slot_->anim()->Rewind();
    step = true;
  }
  bool draw = false;
  // No frame advances while a repaint is pending or the window is minimized.
  if (!IsRepaintPending() && !window_->IsMinimized()) {
    if (animState_ == 3) step = true;
    if (step) {
      lcPicAnimBase* anim = slot_->anim().get();
      switch (slot_->AnimationState()) {
        case 2:
          draw = anim && animTiming_.NextFrame(*anim, slot_->dib().get(), NowMs());
          // Slot state 2 keeps polling when no frame could be drawn; state 3 does not.
          if (!draw) keepPolling = true;
          break;
        case 3:
          draw = anim && animTiming_.NextFrame(*anim, slot_->dib().get(), NowMs());
          break;
        default:
          break;
      }
    }
  }
  // The timer is killed on every tick; after a drawn frame, AfterPaint rearms it through
  // ScheduleTimer.
  window_->KillAnimationTimer();
  if (!draw) {
    if (keepPolling) window_->SetAnimationTimer(kPollMs);
    return;
  }
  DropCopies();
  UpdateWindowRects();
  RefreshZoom();
  // PENDING_ANIMATION (261) is below 0x400 and leaves commands free, while the rotated variant
  // blocks them until the repaint finishes.
  Relayout(rotation_ != 0 ? PENDING_ROTATED_ANIMATION : PENDING_ANIMATION);
}

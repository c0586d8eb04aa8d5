/*
 * Keeps the inputs of the hiding rule, which are mode, inside, focused, scrollable and suspended.
 * ApplyRule derives hidden_ from them, and Commit tells the port only when hidden_ differs from
 * portHidden_, so each event causes at most one visibility call. A drag or the wait cursor freezes
 * the rule. Shapes go through SetShape, which skips repeats.
 */
#include "picwin/cursormanager.h"

void cCursorManager::SetMode(int32_t mode, uint64_t now) {
  Change(mode_, mode, now);
}

void cCursorManager::SetInside(bool inside, uint64_t now) {
  Change(inside_, inside, now);
}

void cCursorManager::SetFocused(bool focused, uint64_t now) {
  Change(focused_, focused, now);
}

void cCursorManager::SetScrollable(bool scrollable, uint64_t now) {
  Change(scrollable_, scrollable, now);
}

void cCursorManager::SetSuspended(bool suspended, uint64_t now) {
  Change(suspended_, suspended, now);
}

void cCursorManager::PointerMoved(int32_t x, int32_t y, uint64_t now) {
  inside_ = true;
  const cPosition position{x, y};
  // A repeated report of the same position counts as no movement, so it neither shows a hidden
  // pointer nor restarts the idle delay.
  if (lastPos_ != position) {
    lastPos_ = position;
    hidden_ = false;
    RestartDelay(now);
  }
  ApplyRule(now);
  Commit();
}

void cCursorManager::InputReceived(uint64_t now) {
  hidden_ = false;
  RestartDelay(now);
  ApplyRule(now);
  Commit();
}

void cCursorManager::BeginDrag() {
  if (dragging_) return;
  // The wait cursor never shows during a drag; the arrow comes back after it.
  cursorBeforeDrag_ = waitShown_ ? eCursorShape::kArrow : shape_;
  waitShown_ = false;
  dragging_ = true;
  port_.CaptureMouse();
  SetShape(eCursorShape::kHand);
  hidden_ = false;
  Commit();
}

void cCursorManager::EndDrag(uint64_t now) {
  if (!dragging_) return;
  dragging_ = false;
  port_.ReleaseMouse();
  SetShape(cursorBeforeDrag_);
  // Restarting here keeps the pointer from hiding right after a drag that outlasted the delay.
  if (mode_ == CURSOR_HIDE_IDLE) RestartDelay(now);
  ApplyRule(now);
  Commit();
}

void cCursorManager::ShowWait() {
  // No Commit is needed, since only the shape changes and not the visibility.
  if (dragging_ || (mode_ == CURSOR_HIDE_INSIDE && inside_)) return;
  waitShown_ = true;
  SetShape(eCursorShape::kWait);
}

void cCursorManager::RemoveWait(uint64_t now) {
  if (!waitShown_) return;
  waitShown_ = false;
  SetShape(eCursorShape::kArrow);
  ApplyRule(now);
  Commit();
}

void cCursorManager::Tick(uint64_t now) {
  if (mode_ != CURSOR_HIDE_IDLE || !idleArmed_ || dragging_ || waitShown_) return;
  // With the last movement at 1000 ms, the pointer hides at the first tick whose now is 2501 or
  // later, since the test is strictly greater than 1500.
  if (now - lastMoveTick_ > kPointerIdleMs) {
    hidden_ = true;
    Commit();
  }
}

void cCursorManager::Reset() {
  if (dragging_) {
    dragging_ = false;
    port_.ReleaseMouse();
  }
  waitShown_ = false;
  SetShape(eCursorShape::kArrow);
  mode_ = CURSOR_NEVER_HIDE;
  idleArmed_ = false;
  hidden_ = false;
  // Forgetting the position makes the next PointerMoved count as a movement.
  lastPos_.reset();
  Commit();
}

void cCursorManager::ApplyRule(uint64_t now) {
  if (dragging_ || waitShown_) return;
  switch (mode_) {
    case CURSOR_HIDE_INSIDE:
      idleArmed_ = false;
      // The pointer hides only while inside, focused, not suspended and the picture cannot scroll.
      hidden_ = InPlay() && !scrollable_;
      break;
    case CURSOR_HIDE_IDLE:
      if (InPlay()) {
        // Arming starts the delay; an armed delay runs on from the last movement.
        if (!idleArmed_) RestartDelay(now);
        idleArmed_ = true;
      } else {
        idleArmed_ = false;
        hidden_ = false;
      }
      break;
    default:
      idleArmed_ = false;
      hidden_ = false;
      break;
  }
}

void cCursorManager::RestartDelay(uint64_t now) {
  lastMoveTick_ = now;
}

void cCursorManager::Commit() {
  if (hidden_ == portHidden_) return;
  portHidden_ = hidden_;
  port_.ShowPointer(!hidden_);
}

void cCursorManager::SetShape(eCursorShape shape) {
  // Repeats are skipped so that the port sees only real changes.
  if (shape == shape_) return;
  shape_ = shape;
  port_.SetCursorShape(shape);
}

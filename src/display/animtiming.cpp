/*
 * Keeps the clock of a playing GIF animation. NextFrame draws a frame and notes its delay and the
 * time it was drawn. NextInterval turns these into the wait for the next timer tick, with every
 * delay scaled by the speed index. The first call to NextInterval reads the first delay without
 * drawing anything. Until a frame has been drawn, it answers with a fixed wait. The length of a
 * loop is measured each time NextFrame wraps past the last frame.
 */
#include "display/animtiming.h"

#include <algorithm>

#include "image/gif/picanim.h"

namespace {

// Speed factors in twelfths: index 0 plays four times slower, 8 four times faster.
constexpr int64_t kSpeedTwelfths[] = {48, 36, 24, 18, 12, 9, 6, 4, 3};
// Delays below this count as 100 ms, as browsers play them.
constexpr int32_t kShortestDelay = 15;
constexpr int32_t kDefaultDelay = 100;

}  // namespace

// Also puts the speed back to normal and makes the next NextInterval start over.
void cAnimTiming::Reset() {
  *this = cAnimTiming{};
}

bool cAnimTiming::Start(lcPicAnimBase& anim, lm::cDib* picture, uint64_t nowMs) {
  anim.Rewind();
  frameIndex_ = 0;
  return NextFrame(anim, picture, nowMs);
}

bool cAnimTiming::NextFrame(lcPicAnimBase& anim, lm::cDib* picture, uint64_t nowMs) {
  if (!anim.HasMore()) return false;
  // cycleMs_ becomes the time since the previous wrap, or since the first NextInterval call, which
  // set cycleTick_.
  if (started_ && frameIndex_ >= anim.FrameCount()) {
    cycleMs_ = nowMs - cycleTick_;
    cycleTick_ = nowMs;
    frameIndex_ = 0;
  }
  frameDelay_ = anim.CurrentDelay();
  // A negative delay gives a wait of 0.
  nextInterval_ = static_cast<uint32_t>(std::max(0, frameDelay_));
  frameTick_ = nowMs;
  anim.RenderCurrent(picture);
  anim.Next();
  ++frameIndex_;
  started_ = true;
  return true;
}

bool cAnimTiming::NextInterval(lcPicAnimBase& anim, uint64_t nowMs, uint32_t& interval) {
  if (!initialised_) {
    initialised_ = true;
    frameTick_ = cycleTick_ = nowMs;
    anim.Rewind();
    if (!anim.HasMore()) return false;
    frameDelay_ = anim.CurrentDelay();
    anim.Next();
    frameIndex_ = 1;
  } else if (!started_) {
    // Before any frame is drawn, the wait is 15 ms for a complete animation and 120 ms otherwise.
    // Once chosen, it stays the same until a frame is drawn.
    if (nextInterval_ == 0) nextInterval_ = anim.IsComplete() ? 15 : 120;
    interval = nextInterval_;
    return true;
  }
  const int64_t since = static_cast<int64_t>(nowMs - frameTick_);
  const int64_t delay = frameDelay_ < kShortestDelay ? kDefaultDelay : frameDelay_;
  // At normal speed (index 4, factor 12/12) a 70 ms delay stays 70 ms. At index 0 it becomes 48 *
  // 70 / 12 = 280 ms. A 10 ms delay counts as 100 ms first. The result is never below 5 ms.
  const int64_t due = std::max<int64_t>(kSpeedTwelfths[speedIndex_] * delay / 12, 5);
  int64_t next = 0;
  if (anim.IsComplete()) {
    // More than a quarter late: catch up in fifths of the time taken.
    next = 4 * due < 5 * since ? since / 5 : due - since;
    next = std::max<int64_t>(next, 15);
    if (due < since) next = std::min<int64_t>(next, 120);
  } else {
    // While the animation is still loading, the catch-up is in halves, with at least 30 ms and at
    // most 240 ms when late.
    next = due < 2 * since ? since / 2 : due - since;
    next = std::max<int64_t>(next, 30);
    if (due < since) next = std::min<int64_t>(next, 240);
  }
  nextInterval_ = static_cast<uint32_t>(next);
  interval = nextInterval_;
  return true;
}

void cAnimTiming::Slower() {
  speedIndex_ = std::max(0, speedIndex_ - 1);
}

void cAnimTiming::Faster() {
  speedIndex_ = std::min(kFastestSpeed, speedIndex_ + 1);
}

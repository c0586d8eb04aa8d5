// When the next frame of a GIF animation is due: the delay of the shown frame, scaled by the
// playing speed, less the time since it was drawn; late frames shorten the next wait.
#pragma once

#include <cstdint>

#include "image/framework/dib.h"

class lcPicAnimBase;

class cAnimTiming {
 public:
  static constexpr int kNormalSpeed = 4;
  static constexpr int kFastestSpeed = 8;

  // A new picture: normal speed, nothing drawn.
  void Reset();
  // Back to the first frame and draws it.
  bool Start(lcPicAnimBase& anim, lm::cDib* picture, uint64_t nowMs);
  // Draws the current frame into picture and moves on; false without a frame to play.
  bool NextFrame(lcPicAnimBase& anim, lm::cDib* picture, uint64_t nowMs);
  // The timer interval until the next frame; false when the animation cannot be played.
  bool NextInterval(lcPicAnimBase& anim, uint64_t nowMs, uint32_t& interval);

  void Slower();
  void Faster();
  void NormalSpeed() { speedIndex_ = kNormalSpeed; }
  int SpeedIndex() const { return speedIndex_; }
  // Milliseconds of the last complete loop, 0 before one was played.
  uint64_t CycleMs() const { return cycleMs_; }
  int32_t FrameDelay() const { return frameDelay_; }

 private:
  int speedIndex_ = kNormalSpeed;
  int32_t frameDelay_ = 0;
  uint32_t nextInterval_ = 0;
  uint64_t frameTick_ = 0;
  uint64_t cycleTick_ = 0;
  uint64_t cycleMs_ = 0;
  int frameIndex_ = 0;  // frames drawn in the current loop
  bool started_ = false;
  bool initialised_ = false;
};

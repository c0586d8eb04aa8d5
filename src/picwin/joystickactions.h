// What the joystick does in the picture window: its buttons step, zoom, turn and mirror, and a
// deflection scrolls, the faster the longer it is held.
#pragma once

#include <cstdint>

#include "picwin/picwinaction.h"

// One poll of the joystick: the buttons to act on, the direction of the deflection (-1, 0, +1
// each) and how long the current deflection has been held.
struct cJoystickReading {
  uint32_t buttons = 0;
  int32_t directionX = 0;
  int32_t directionY = 0;
  uint64_t heldMs = 0;
};

// Buttons: 1 next picture, 2 previous picture (either keeping the section while button bit 9 is
// held as well), 4 zoom in, 8 zoom out, 16 turn right, 32 turn left, 64 mirror horizontally,
// 128 mirror vertically; the lowest of these bits acts.
inline constexpr uint32_t kJoystickKeepSectionButton = 1u << 9;
cPicAction JoystickButtonAction(uint32_t buttons);

// Scroll speed in pixels per round for a deflection held heldMs: 1 at first, 12 after a second,
// 30 after two and 128 from four seconds on, rising linearly in between.
int32_t JoystickSpeed(uint64_t heldMs);

struct cJoystickStep {
  int32_t dx = 0;
  int32_t dy = 0;
  bool operator==(const cJoystickStep&) const = default;
};
// How far one scroll round moves: the speed in the direction of each deflected axis. A tiled
// view scrolls once per period (each scroll resamples), so by three times the speed, at least 4.
cJoystickStep JoystickScrollStep(const cJoystickReading& reading, bool tiled);

// What the scroll rounds work on.
class cJoystickScrollPort {
 public:
  virtual ~cJoystickScrollPort() = default;
  // Scrolls the view; false when it did not move.
  virtual bool ScrollBy(int32_t dx, int32_t dy) = 0;
  virtual void WaitMs(uint32_t ms) = 0;
};

inline constexpr int kJoystickScrollRounds = 3;
inline constexpr uint32_t kJoystickRoundMs = 15;
// Scrolls up to three rounds 15 ms apart within one timer period, and stops once a round moved
// nothing. Returns the rounds that moved the view.
int RunJoystickScroll(const cJoystickStep& step, cJoystickScrollPort& port);

/*
 * Turns a joystick reading into picture-window actions. JoystickButtonAction takes the first set
 * bit from a fixed table, JoystickSpeed turns the hold time into a piecewise-linear speed, and
 * JoystickScrollStep scales each deflected axis by that speed. RunJoystickScroll repeats the step
 * through a port until a round stops moving the view.
 */
#include "picwin/joystickactions.h"

#include <algorithm>

#include "display/picfilering.h"
#include "display/picviewcontroller.h"
#include "display/viewgeometry.h"

namespace {

// The button bits in the order they are looked at, and what each does.
struct cButtonRow {
  uint32_t bit;
  cPicAction action;
};

// Rows are tried in this order, so the lowest set bit wins: buttons 5 (bits 1 and 4) navigate
// forward and do not zoom.
constexpr cButtonRow kButtonRows[] = {
    {1, {ePicAction::kNavigate, 0, 0}},
    {2, {ePicAction::kNavigate, NAVIGATE_BACKWARD, 0}},
    {4, {ePicAction::kZoom, ZOOM_OP_IN, 0}},
    {8, {ePicAction::kZoom, ZOOM_OP_OUT, 0}},
    {16, {ePicAction::kRotate, TURN_RIGHT, 0}},
    {32, {ePicAction::kRotate, TURN_LEFT, 0}},
    {64, {ePicAction::kRotate, TURN_MIRROR_H, 0}},
    {128, {ePicAction::kRotate, TURN_MIRROR_V, 0}},
};

constexpr int32_t kMinSpeed = 1;
constexpr int32_t kMaxSpeed = 128;
constexpr int32_t kTiledFactor = 3;
constexpr int32_t kTiledMinStep = 4;

}  // namespace

cPicAction JoystickButtonAction(uint32_t buttons) {
  for (const cButtonRow& row : kButtonRows) {
    if (!(buttons & row.bit)) continue;
    cPicAction action = row.action;
    // The keep-section bit only changes a navigate action; held alone, with no table bit, it gives
    // kNone.
    if (action.kind == ePicAction::kNavigate && (buttons & kJoystickKeepSectionButton)) {
      action.value |= NAVIGATE_KEEP_SECTION;
    }
    return action;
  }
  return {};
}

int32_t JoystickSpeed(uint64_t heldMs) {
  int64_t speed;
  // The hold time is capped at 4000 to keep the products small. For example, 1500 ms gives 12 +
  // 500*18/1000 = 21, and 3000 ms gives 30 + 1000*98/2000 = 79.
  const int64_t v = static_cast<int64_t>(std::min<uint64_t>(heldMs, 4000));
  if (v <= 1000) {
    speed = 1 + v * 11 / 1000;
  } else if (v <= 2000) {
    speed = 12 + (v - 1000) * 18 / 1000;
  } else if (v < 4000) {
    speed = 30 + (v - 2000) * 98 / 2000;
  } else {
    speed = kMaxSpeed;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(speed, kMinSpeed, kMaxSpeed));
}

cJoystickStep JoystickScrollStep(const cJoystickReading& reading, bool tiled) {
  int32_t distance = JoystickSpeed(reading.heldMs);
  // For example, speed 1 gives max(3, 4) = 4 pixels and speed 12 gives 36.
  if (tiled) distance = std::max(kTiledFactor * distance, kTiledMinStep);
  // Directions are clamped, so any larger reported value acts as a full step in that direction.
  return {std::clamp(reading.directionX, -1, 1) * distance,
          std::clamp(reading.directionY, -1, 1) * distance};
}

int RunJoystickScroll(const cJoystickStep& step, cJoystickScrollPort& port) {
  if (step.dx == 0 && step.dy == 0) return 0;
  int moved = 0;
  for (int round = 0; round < kJoystickScrollRounds; ++round) {
    // The wait comes only between rounds: three moving rounds take two waits, 30 ms in all.
    if (round > 0) port.WaitMs(kJoystickRoundMs);
    if (!port.ScrollBy(step.dx, step.dy)) break;
    ++moved;
  }
  return moved;
}

/*
 * Polls up to kMaxJoysticks devices through a driver, turning axis positions into directions of
 * -1, 0 or 1 and button masks into reports with auto-repeat. Each poll first reopens empty slots,
 * then reads every open device. The first non-resting device supplies the buttons, and each axis
 * takes its first non-zero direction, flipped by the invert bits. ReportButtons and the deflection
 * counters keep tick state between polls, deciding when held buttons repeat and how long a
 * direction is held.
 */
#include "shell/joystickstate.h"

#include "platform/core/linuxjoystick.h"
#include "shell/options.h"

namespace {

// Bits of joystickInvert: 1 flips the X direction, 2 flips Y.
constexpr int32_t kInvertX = 1;
constexpr int32_t kInvertY = 2;

// A quarter of the range on each side is the dead zone's edge; an empty range gives 0.
void DeadZone(int32_t min, int32_t max, int32_t& low, int32_t& high) {
  // A range of 0 to 1000 gives a dead zone of 250 to 750. The 64-bit difference keeps the span of
  // a wide range from overflowing.
  const int64_t quarter = max > min ? (int64_t{max} - min) / 4 : 0;
  low = static_cast<int32_t>(min + quarter);
  high = static_cast<int32_t>(max - quarter);
  if (max <= min) low = high = 0;
}

int32_t Direction(int32_t value, int32_t low, int32_t high) {
  if (value < low) return -1;
  if (value > high) return 1;
  return 0;
}

}  // namespace

void cJoystickState::InitJoysticks() {
  // Every slot is reset first, so devices held before are dropped and opened again.
  for (cJoystickSlot& slot : slots_) slot = cJoystickSlot{};
  OpenMissing();
}

int cJoystickState::DeviceCount() const {
  int count = 0;
  for (const cJoystickSlot& slot : slots_) count += slot.device ? 1 : 0;
  return count;
}

void cJoystickState::OpenMissing() {
  for (int id = 0; id < kMaxJoysticks; ++id) {
    cJoystickSlot& slot = slots_[id];
    if (slot.device) continue;
    // The slot is cleared before opening, so a failed open leaves it empty with zero dead-zone
    // bounds.
    slot = cJoystickSlot{};
    slot.device = driver_.Open(id);
    if (!slot.device) continue;
    const cJoystickCaps caps = slot.device->Caps();
    DeadZone(caps.xMin, caps.xMax, slot.xLow, slot.xHigh);
    DeadZone(caps.yMin, caps.yMax, slot.yLow, slot.yHigh);
  }
}

bool cJoystickState::PollJoysticks(uint64_t now, const cOptions& options) {
  OpenMissing();
  if (!Active()) return false;

  directionX_ = directionY_ = 0;
  uint32_t buttons = 0;
  for (cJoystickSlot& slot : slots_) {
    if (!slot.device) continue;
    if (!slot.device->Read(slot.position)) {
      // Unplugged: dropped now, opened again once it is back.
      slot = cJoystickSlot{};
      continue;
    }
    const cJoystickPosition& p = slot.position;
    const int32_t dx = Direction(p.x, slot.xLow, slot.xHigh);
    const int32_t dy = Direction(p.y, slot.yLow, slot.yHigh);
    // A resting device gives neither buttons nor direction, so a later device can supply them.
    if (p.buttons == 0 && dx == 0 && dy == 0) continue;  // resting
    if (buttons == 0) buttons = p.buttons;
    if (directionX_ == 0) directionX_ = (options.joystickInvert & kInvertX) ? -dx : dx;
    if (directionY_ == 0) directionY_ = (options.joystickInvert & kInvertY) ? -dy : dy;
  }

  const bool report = ReportButtons(buttons, now, options);
  const bool deflected = directionX_ != 0 || directionY_ != 0;
  if (deflected) {
    // The start tick is taken on the first deflected poll only. For example, deflected since 1000
    // with now at 1600 gives a heldMs_ of 600.
    if (deflectionPolls_ == 0) directionStartTick_ = now;
    heldMs_ = now - directionStartTick_;
    ++deflectionPolls_;
  } else {
    // Any poll without deflection restarts the hold timing.
    deflectionPolls_ = 0;
  }
  return report || deflected;
}

bool cJoystickState::ReportButtons(uint32_t buttons, uint64_t now, const cOptions& options) {
  if (buttons == 0) {
    buttonsDown_ = buttonsReported_ = 0;
    changeTick_ = now;
    return false;
  }
  // A new button mask is reported at once and restarts both timers.
  if (buttons != buttonsDown_) {
    buttonsDown_ = buttonsReported_ = buttons;
    reportTick_ = changeTick_ = now;
    return true;
  }
  const uint64_t delay = options.joystickButtonDelayMs > 0
                             ? static_cast<uint64_t>(options.joystickButtonDelayMs)
                             : 0;
  // A held mask repeats only after kJoystickRepeatStartMs has passed since it changed, and then at
  // most once per joystickButtonDelayMs. A zero or negative delay lets it repeat on every poll
  // once the start wait is over.
  if (now - changeTick_ < kJoystickRepeatStartMs || now - reportTick_ < delay) {
    buttonsReported_ = 0;
    return false;
  }
  buttonsReported_ = buttons;
  reportTick_ = now;
  return true;
}

bool JoystickUsable(const cOptions& options) {
  return options.joystickEnabled != 0;
}

bool JoystickUsableInBackground(const cOptions& options) {
  return JoystickUsable(options) && options.joystickInBackground != 0;
}

std::unique_ptr<cJoystickDriver> MakeSystemJoystickDriver() {
  return std::make_unique<cLinuxJoystickDriver>();
}

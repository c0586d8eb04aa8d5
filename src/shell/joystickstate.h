// The joysticks the picture window is steered with: up to four devices, read by the picture
// window's housekeeping timer. A poll tells which buttons to act on now (a held button repeats
// after a second, then at most every joystickButtonDelayMs) and in which direction the stick is
// pushed and for how long. Devices plugged in later are found on the next poll; a device that
// goes away is dropped quietly.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/joystickdevice.h"

struct cOptions;

// A held button repeats only after this long.
inline constexpr uint64_t kJoystickRepeatStartMs = 1000;

struct cJoystickSlot {
  std::unique_ptr<cJoystickDevice> device;  // null: no device with this id
  cJoystickPosition position;
  // The dead zone: a stick between the limits counts as resting.
  int32_t xLow = 0;
  int32_t xHigh = 0;
  int32_t yLow = 0;
  int32_t yHigh = 0;
};

class cJoystickState {
 public:
  // The driver outlives the state.
  explicit cJoystickState(cJoystickDriver& driver) : driver_(driver) {}

  // At start: drops every device and opens those there now.
  void InitJoysticks();
  // Reads every device (opening those plugged in since); true when something is to be done:
  // then ButtonsReported(), DirectionX(), DirectionY() and HeldMs() tell what. options give the
  // inversion of the axes and the repeat delay of the buttons.
  bool PollJoysticks(uint64_t now, const cOptions& options);

  bool Active() const { return DeviceCount() > 0; }
  int DeviceCount() const;
  bool Present(int id) const { return id >= 0 && id < kMaxJoysticks && slots_[id].device; }
  const cJoystickSlot& Slot(int id) const { return slots_[id]; }

  uint32_t ButtonsReported() const { return buttonsReported_; }
  int32_t DirectionX() const { return directionX_; }
  int32_t DirectionY() const { return directionY_; }
  uint64_t HeldMs() const { return heldMs_; }

 private:
  // Opens the ids that have no device.
  void OpenMissing();
  bool ReportButtons(uint32_t buttons, uint64_t now, const cOptions& options);

  cJoystickDriver& driver_;
  std::array<cJoystickSlot, kMaxJoysticks> slots_;
  uint32_t buttonsDown_ = 0;
  uint32_t buttonsReported_ = 0;
  uint64_t changeTick_ = 0;
  uint64_t reportTick_ = 0;
  int32_t directionX_ = 0;
  int32_t directionY_ = 0;
  uint64_t directionStartTick_ = 0;
  uint64_t heldMs_ = 0;
  uint32_t deflectionPolls_ = 0;
};

// The joystick steers the picture window: it is switched on in the settings. Whether a device is
// there is found out by each poll, so that one plugged in later works at once.
bool JoystickUsable(const cOptions& options);
// It also steers the window while the window has no focus.
bool JoystickUsableInBackground(const cOptions& options);

// The joystick driver of this system.
std::unique_ptr<cJoystickDriver> MakeSystemJoystickDriver();

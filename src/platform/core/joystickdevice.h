// A joystick as the program sees it: the position of its stick, the buttons held and the range
// of its axes. The Linux joystick devices implement it; tests script it.
#pragma once

#include <cstdint>
#include <memory>

// How many joysticks the program looks for (ids 0 to 3).
inline constexpr int kMaxJoysticks = 4;

// The state of one device now.
struct cJoystickPosition {
  int32_t x = 0;
  int32_t y = 0;
  uint32_t buttons = 0;  // button 1 is bit 0, button 2 bit 1, ...
};

// What a device can do: the ranges of its x and y axes, and how many axes and buttons it has.
struct cJoystickCaps {
  int32_t xMin = 0;
  int32_t xMax = 0;
  int32_t yMin = 0;
  int32_t yMax = 0;
  int axes = 0;
  int buttons = 0;
};

class cJoystickDevice {
 public:
  virtual ~cJoystickDevice() = default;
  virtual cJoystickCaps Caps() const = 0;
  // Brings the state up to date; false when the device no longer answers (it was unplugged).
  // A device that failed once stays failed.
  virtual bool Read(cJoystickPosition& position) = 0;
};

// Opens devices by id.
class cJoystickDriver {
 public:
  virtual ~cJoystickDriver() = default;
  // The device with this id, or null when there is none (or it cannot be opened).
  virtual std::unique_ptr<cJoystickDevice> Open(int id) = 0;
};

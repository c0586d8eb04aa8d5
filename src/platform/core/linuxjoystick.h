// Joysticks through the Linux joystick interface (/dev/input/js0 ... js3). A device is read
// without blocking: each poll takes the events that came since the last one and keeps the state
// they add up to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/joystickdevice.h"

// The axis range the joystick interface reports on.
inline constexpr int32_t kLinuxJoystickAxisMax = 32767;

// One event of the interface as the kernel hands it over (struct js_event).
struct cLinuxJoystickEvent {
  uint32_t time;
  int16_t value;
  uint8_t type;
  uint8_t number;
};

// Adds an event to a position: axis 0 moves x, axis 1 y, a button sets or clears its bit
// (buttons beyond 32 and further axes are not used). The initial state the kernel sends after
// opening comes as ordinary events with an extra flag.
void ApplyLinuxJoystickEvent(cJoystickPosition& position, const cLinuxJoystickEvent& event);

class cLinuxJoystickDriver : public cJoystickDriver {
 public:
  // pathPrefix followed by the id names a device.
  explicit cLinuxJoystickDriver(std::string pathPrefix = "/dev/input/js")
      : pathPrefix_(std::move(pathPrefix)) {}
  std::unique_ptr<cJoystickDevice> Open(int id) override;

 private:
  std::string pathPrefix_;
};

// Joysticks for tests: a driver whose devices are set up, moved and unplugged by the test.
// Tests never open the system's devices.
#pragma once

#include <array>
#include <memory>

#include "platform/core/joystickdevice.h"

namespace lmtest {

// What the test sets for one device id; the driver's devices read it at every poll.
struct cScriptedStick {
  bool plugged = false;
  cJoystickCaps caps{-100, 100, -100, 100, 2, 10};
  cJoystickPosition position;
  int opened = 0;  // how often the driver opened it
};

class cScriptedJoystickDriver : public cJoystickDriver {
 public:
  std::array<cScriptedStick, kMaxJoysticks> sticks;

  std::unique_ptr<cJoystickDevice> Open(int id) override {
    if (id < 0 || id >= kMaxJoysticks || !sticks[id].plugged) return nullptr;
    ++sticks[id].opened;
    return std::make_unique<cDevice>(sticks[id]);
  }

 private:
  class cDevice : public cJoystickDevice {
   public:
    explicit cDevice(cScriptedStick& stick) : stick_(stick) {}
    cJoystickCaps Caps() const override { return stick_.caps; }
    bool Read(cJoystickPosition& position) override {
      if (!stick_.plugged) failed_ = true;
      if (failed_) return false;
      position = stick_.position;
      return true;
    }

   private:
    cScriptedStick& stick_;
    bool failed_ = false;
  };
};

}  // namespace lmtest

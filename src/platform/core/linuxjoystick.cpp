/*
 * Reads joysticks through the Linux joystick device files. cLinuxJoystickDriver::Open opens a
 * device without blocking, asks it for its axis and button counts and hands the descriptor to a
 * cLinuxJoystick, which owns it. Each Read drains the pending kernel events into a kept position
 * through ApplyLinuxJoystickEvent and returns that position.
 */
#include "platform/core/linuxjoystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

// Read fills a cLinuxJoystickEvent straight from the device, so it must be exactly the size of the
// kernel's event.
static_assert(sizeof(cLinuxJoystickEvent) == sizeof(js_event));

namespace {

class cLinuxJoystick : public cJoystickDevice {
 public:
  cLinuxJoystick(int fd, int axes, int buttons) : fd_(fd) {
    caps_.xMin = caps_.yMin = -kLinuxJoystickAxisMax;
    caps_.xMax = caps_.yMax = kLinuxJoystickAxisMax;
    caps_.axes = axes;
    caps_.buttons = buttons;
  }
  ~cLinuxJoystick() override { Close(); }
  cLinuxJoystick(const cLinuxJoystick&) = delete;
  cLinuxJoystick& operator=(const cLinuxJoystick&) = delete;

  cJoystickCaps Caps() const override { return caps_; }

  bool Read(cJoystickPosition& position) override {
    if (fd_ < 0) return false;
    // Loops until no event is pending, so one Read applies every event that came since the last
    // one.
    for (;;) {
      cLinuxJoystickEvent event;
      const ssize_t got = ::read(fd_, &event, sizeof event);
      if (got == static_cast<ssize_t>(sizeof event)) {
        ApplyLinuxJoystickEvent(state_, event);
        continue;
      }
      // A read interrupted by a signal is retried. Any other failure, or a partial event, falls
      // through to closing the device.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      if (got == 0) break;
      // Unplugged (ENODEV) or broken: the device is closed and reported gone.
      Close();
      return false;
    }
    position = state_;
    return true;
  }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int fd_;
  cJoystickCaps caps_;
  cJoystickPosition state_;
};

}  // namespace

void ApplyLinuxJoystickEvent(cJoystickPosition& position, const cLinuxJoystickEvent& event) {
  // Clearing JS_EVENT_INIT lets the initial state sent after opening update the position like live
  // events.
  const uint8_t type = event.type & ~JS_EVENT_INIT;
  if (type == JS_EVENT_AXIS) {
    if (event.number == 0) position.x = event.value;
    if (event.number == 1) position.y = event.value;
  } else if (type == JS_EVENT_BUTTON && event.number < 32) {
    const uint32_t bit = 1u << event.number;
    position.buttons = event.value ? position.buttons | bit : position.buttons & ~bit;
  }
}

std::unique_ptr<cJoystickDevice> cLinuxJoystickDriver::Open(int id) {
  if (id < 0 || id >= kMaxJoysticks) return nullptr;
  const std::string path = pathPrefix_ + std::to_string(id);
  // O_NONBLOCK lets Read stop at EAGAIN instead of waiting for the next event.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  unsigned char axes = 0;
  unsigned char buttons = 0;
  // Anything that does not answer the joystick requests is no joystick.
  if (::ioctl(fd, JSIOCGAXES, &axes) < 0 || ::ioctl(fd, JSIOCGBUTTONS, &buttons) < 0) {
    ::close(fd);
    return nullptr;
  }
  // The device takes over fd and closes it when it is destroyed.
  return std::make_unique<cLinuxJoystick>(fd, axes, buttons);
}

// The Linux joystick events and the opening of devices, on files in a temporary folder only.
#include "platform/core/linuxjoystick.h"

#include <gtest/gtest.h>

#include <linux/joystick.h>

#include "helpers/tempdir.h"

namespace {

TEST(LinuxJoystick, EventsAddUpToThePosition) {
  cJoystickPosition position;
  struct cCase {
    cLinuxJoystickEvent event;
    int32_t x, y;
    uint32_t buttons;
  } cases[] = {
      {{0, -32767, JS_EVENT_AXIS | JS_EVENT_INIT, 0}, -32767, 0, 0},   // initial state
      {{1, 1200, JS_EVENT_AXIS, 1}, -32767, 1200, 0},
      {{2, 500, JS_EVENT_AXIS, 2}, -32767, 1200, 0},                   // a third axis: unused
      {{3, 1, JS_EVENT_BUTTON, 0}, -32767, 1200, 1},
      {{4, 1, JS_EVENT_BUTTON | JS_EVENT_INIT, 9}, -32767, 1200, 513},
      {{5, 1, JS_EVENT_BUTTON, 40}, -32767, 1200, 513},                // beyond 32 buttons
      {{6, 0, JS_EVENT_BUTTON, 0}, -32767, 1200, 512},
      {{7, 0, JS_EVENT_AXIS, 0}, 0, 1200, 512},
  };
  for (const cCase& c : cases) {
    ApplyLinuxJoystickEvent(position, c.event);
    EXPECT_EQ(position.x, c.x) << c.event.time;
    EXPECT_EQ(position.y, c.y) << c.event.time;
    EXPECT_EQ(position.buttons, c.buttons) << c.event.time;
  }
}

TEST(LinuxJoystick, OnlyJoysticksOpen) {
  lmtest::cTempDir dir;
  // No such device, and a plain file that does not answer as a joystick.
  ASSERT_TRUE(lmtest::WriteFile(dir.File("js1"), {1, 2, 3, 4, 5, 6, 7, 8}));
  cLinuxJoystickDriver driver(dir.File("js").string());
  EXPECT_EQ(driver.Open(0), nullptr);
  EXPECT_EQ(driver.Open(1), nullptr);
  EXPECT_EQ(driver.Open(4), nullptr);
  EXPECT_EQ(driver.Open(-1), nullptr);
}

}  // namespace

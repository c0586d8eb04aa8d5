/*
 * Checks cJoystickState against a scripted driver whose plugged flags, ranges, positions and
 * buttons each test sets. InitJoysticks opens the sticks plugged at that moment and derives a dead
 * zone for each. PollJoysticks(now, options) reads the sticks and returns whether there is
 * something to report; DirectionX, DirectionY, ButtonsReported and HeldMs then hold the outcome of
 * that poll. Time is passed in as milliseconds, so repeat delays and hold times are checked
 * without waiting. The driver must be set up before InitJoysticks, and later changes show up at
 * the next poll.
 */
#include "shell/joystickstate.h"

#include <gtest/gtest.h>

#include <vector>

#include "helpers/scriptedjoystick.h"
#include "shell/options.h"

namespace {

using lmtest::cScriptedJoystickDriver;

class JoystickState : public ::testing::Test {
 protected:
  // state_ is built on driver_, which is declared before it and so already exists when the
  // constructor runs.
  JoystickState() : state_(driver_) {}

  // Polls every 50 ms from..to (inclusive) and returns the times at which buttons were reported.
  std::vector<uint64_t> ButtonReports(uint64_t from, uint64_t to) {
    std::vector<uint64_t> reports;
    for (uint64_t now = from; now <= to; now += 50) {
      if (state_.PollJoysticks(now, options_) && state_.ButtonsReported() != 0) {
        reports.push_back(now);
      }
    }
    return reports;
  }

  cScriptedJoystickDriver driver_;
  cJoystickState state_;
  cOptions options_;
};

// Stick 1 spans x 0..1000 and y -200..200, which gives dead zones 250..750 and -100..100, the
// middle half of each range. Stick 2 has an empty x range (50..50) and a reversed y range (10..0),
// and all four of its limits come out as 0.
TEST_F(JoystickState, DeadZoneIsTheMiddleHalfOfEachRange) {
  driver_.sticks[1].plugged = true;
  driver_.sticks[1].caps = {0, 1000, -200, 200, 2, 4};
  driver_.sticks[2].plugged = true;
  driver_.sticks[2].caps = {50, 50, 10, 0, 2, 4};  // empty ranges
  state_.InitJoysticks();
  EXPECT_TRUE(state_.Active());
  EXPECT_EQ(state_.DeviceCount(), 2);
  EXPECT_FALSE(state_.Present(0));
  const cJoystickSlot& one = state_.Slot(1);
  EXPECT_EQ(one.xLow, 250);
  EXPECT_EQ(one.xHigh, 750);
  EXPECT_EQ(one.yLow, -100);
  EXPECT_EQ(one.yHigh, 100);
  const cJoystickSlot& two = state_.Slot(2);
  EXPECT_EQ(two.xLow, 0);
  EXPECT_EQ(two.xHigh, 0);
  EXPECT_EQ(two.yLow, 0);
  EXPECT_EQ(two.yHigh, 0);

  // Inside the dead zone (the edges included) the stick rests.
  struct cCase {
    int32_t x, y;
    int32_t dx, dy;
  } cases[] = {{500, 0, 0, 0},  {250, 100, 0, 0}, {249, 0, -1, 0},
               {751, 0, 1, 0},  {500, -101, 0, -1}, {1000, 200, 1, 1}};
  // Stick 2 is unplugged so that stick 1 alone decides each case.
  driver_.sticks[2].plugged = false;
  for (const cCase& c : cases) {
    driver_.sticks[1].position = {c.x, c.y, 0};
    // A poll returns true only for a deflection. 249 and 751 lie one step outside the dead zone
    // and already give -1 and +1.
    EXPECT_EQ(state_.PollJoysticks(1000, options_), c.dx != 0 || c.dy != 0) << c.x << "," << c.y;
    EXPECT_EQ(state_.DirectionX(), c.dx) << c.x;
    EXPECT_EQ(state_.DirectionY(), c.dy) << c.y;
  }
}

// The first report comes on press, the next one second later, and after that one every delay. With
// 500 ms that is 1000, 1500 and so on. With 0 every 50 ms poll repeats. With 2000 the first repeat
// waits for the delay.
TEST_F(JoystickState, HeldButtonRepeatsAfterASecondAtTheDelay) {
  driver_.sticks[0].plugged = true;
  state_.InitJoysticks();
  struct cCase {
    int32_t delayMs;
    std::vector<uint64_t> reports;
  } cases[] = {
      {500, {0, 1000, 1500, 2000, 2500, 3000}},
      {0, {0, 1000, 1050, 1100, 1150, 1200}},
      {2000, {0, 2000}},
  };
  for (const cCase& c : cases) {
    options_.joystickButtonDelayMs = c.delayMs;
    driver_.sticks[0].position.buttons = 0;
    // The release poll clears the held button, so every case starts with a fresh press.
    state_.PollJoysticks(100000, options_);  // released
    driver_.sticks[0].position.buttons = 4;
    std::vector<uint64_t> reports;
    // With no delay every poll repeats, so a shorter window is enough.
    const uint64_t end = c.delayMs == 0 ? 1200 : 3000;
    for (uint64_t t : ButtonReports(200000, 200000 + end)) reports.push_back(t - 200000);
    EXPECT_EQ(reports, c.reports) << c.delayMs;
  }
}

TEST_F(JoystickState, AnotherButtonIsReportedAtOnceAndReleaseReportsNothing) {
  driver_.sticks[0].plugged = true;
  state_.InitJoysticks();
  driver_.sticks[0].position.buttons = 1;
  EXPECT_TRUE(state_.PollJoysticks(0, options_));
  EXPECT_EQ(state_.ButtonsReported(), 1u);
  // A button still held inside the first second gives a false poll and no buttons.
  EXPECT_FALSE(state_.PollJoysticks(50, options_));
  EXPECT_EQ(state_.ButtonsReported(), 0u);
  driver_.sticks[0].position.buttons = 1 | 512;  // with the section button
  // Adding a button changes the set, which counts as a new press at once and is reported as the
  // whole mask, 1 | 512 = 513.
  EXPECT_TRUE(state_.PollJoysticks(100, options_));
  EXPECT_EQ(state_.ButtonsReported(), 513u);
  driver_.sticks[0].position.buttons = 0;
  EXPECT_FALSE(state_.PollJoysticks(150, options_));
  EXPECT_EQ(state_.ButtonsReported(), 0u);
  // Pressed again right away: a new press, not a repeat.
  driver_.sticks[0].position.buttons = 1;
  EXPECT_TRUE(state_.PollJoysticks(200, options_));
  EXPECT_EQ(state_.ButtonsReported(), 1u);
}

TEST_F(JoystickState, HoldTimeCountsFromTheStartOfADeflection) {
  driver_.sticks[0].plugged = true;
  state_.InitJoysticks();
  driver_.sticks[0].position = {100, 0, 0};
  EXPECT_TRUE(state_.PollJoysticks(1000, options_));
  EXPECT_EQ(state_.HeldMs(), 0u);
  state_.PollJoysticks(1050, options_);
  // Another direction without a rest in between goes on counting.
  driver_.sticks[0].position = {0, -100, 0};
  EXPECT_TRUE(state_.PollJoysticks(1700, options_));
  // Turning without a rest keeps the start time, so 1700 - 1000 = 700.
  EXPECT_EQ(state_.HeldMs(), 700u);
  EXPECT_EQ(state_.DirectionX(), 0);
  EXPECT_EQ(state_.DirectionY(), -1);
  // A rest starts it afresh.
  driver_.sticks[0].position = {0, 0, 0};
  EXPECT_FALSE(state_.PollJoysticks(1750, options_));
  driver_.sticks[0].position = {-100, 0, 0};
  EXPECT_TRUE(state_.PollJoysticks(1800, options_));
  EXPECT_EQ(state_.HeldMs(), 0u);
  state_.PollJoysticks(4800, options_);
  // The count runs from the new deflection at 1800, so 4800 - 1800 = 3000.
  EXPECT_EQ(state_.HeldMs(), 3000u);
}

TEST_F(JoystickState, InversionTurnsEachAxisOnItsOwn) {
  driver_.sticks[0].plugged = true;
  state_.InitJoysticks();
  driver_.sticks[0].position = {100, 100, 0};  // right and down
  struct cCase {
    int32_t invert, dx, dy;
  } cases[] = {{0, 1, 1}, {1, -1, 1}, {2, 1, -1}, {3, -1, -1}};
  for (const cCase& c : cases) {
    options_.joystickInvert = c.invert;
    ASSERT_TRUE(state_.PollJoysticks(0, options_));
    EXPECT_EQ(state_.DirectionX(), c.dx) << c.invert;
    EXPECT_EQ(state_.DirectionY(), c.dy) << c.invert;
  }
}

TEST_F(JoystickState, TheFirstOperatedDeviceLeadsAndOthersFillIn) {
  for (int id : {0, 1, 3}) driver_.sticks[id].plugged = true;
  state_.InitJoysticks();
  driver_.sticks[0].position = {0, 0, 0};      // resting
  driver_.sticks[1].position = {-100, 0, 0};   // left, no buttons
  driver_.sticks[3].position = {100, 100, 8};  // right and down with button 4
  ASSERT_TRUE(state_.PollJoysticks(0, options_));
  // x comes from stick 1, the first deflected one, although stick 3 points right. y and button 8
  // come from stick 3.
  EXPECT_EQ(state_.DirectionX(), -1);
  EXPECT_EQ(state_.DirectionY(), 1);
  EXPECT_EQ(state_.ButtonsReported(), 8u);
}

TEST_F(JoystickState, PluggedDevicesAreFoundAndUnpluggedOnesDropped) {
  state_.InitJoysticks();
  EXPECT_FALSE(state_.Active());
  EXPECT_FALSE(state_.PollJoysticks(0, options_));

  driver_.sticks[2].plugged = true;
  driver_.sticks[2].position.buttons = 2;
  // Polling picks up a newly plugged stick without another InitJoysticks.
  EXPECT_TRUE(state_.PollJoysticks(50, options_));
  EXPECT_EQ(state_.ButtonsReported(), 2u);
  EXPECT_TRUE(state_.Present(2));

  // Pulled out while the button is held: nothing more, the device is gone.
  driver_.sticks[2].plugged = false;
  EXPECT_FALSE(state_.PollJoysticks(100, options_));
  EXPECT_FALSE(state_.Active());
  // Back again: opened afresh, and its held button counts as a new press.
  driver_.sticks[2].plugged = true;
  EXPECT_TRUE(state_.PollJoysticks(150, options_));
  EXPECT_EQ(state_.ButtonsReported(), 2u);
  // The driver counts opens. Two opens show that the stick was reopened after being dropped.
  EXPECT_EQ(driver_.sticks[2].opened, 2);
}

TEST(JoystickUse, SettingsSwitchItOnAndForTheBackground) {
  struct cCase {
    int32_t enabled, background;
    bool usable, inBackground;
  } cases[] = {{0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false}, {1, 1, true, true}};
  for (const cCase& c : cases) {
    cOptions options;
    options.joystickEnabled = c.enabled;
    options.joystickInBackground = c.background;
    EXPECT_EQ(JoystickUsable(options), c.usable);
    EXPECT_EQ(JoystickUsableInBackground(options), c.inBackground);
  }
}

}  // namespace

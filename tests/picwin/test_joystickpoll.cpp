// The joystick state behind the housekeeping timer: a scripted stick's buttons and deflection
// become the window's actions and scroll steps, and the background poll follows the settings.
#include "picwin/joystickpoll.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/picfilering.h"
#include "helpers/scriptedjoystick.h"
#include "picwin/housekeeping.h"
#include "shell/joystickstate.h"
#include "shell/options.h"

namespace {

class cTimer : public cHousekeepingTimerPort {
 public:
  void StartHousekeepingTimer(uint32_t) override { running = true; }
  void StopHousekeepingTimer() override { running = false; }
  bool running = false;
};

// A window whose joystick poll goes to the joystick state.
class cStickWindow : public cHousekeepingClient {
 public:
  cStickWindow(cJoystickState& state, const cOptions& options) : state_(state), options_(options) {}
  // The poll goes through PollJoystickReading with the fixture's state and options, so
  // housekeeping sees the scripted driver.
  bool PollJoystick(uint64_t now, cJoystickReading& reading) override {
    return PollJoystickReading(state_, options_, now, reading);
  }
  void JoystickAction(const cPicAction& action) override { actions.push_back(action); }
  bool IsTiled() const override { return false; }
  void JoystickScroll(const cJoystickStep& step) override { steps.push_back(step); }
  void SlideShowStep() override {}
  void PointerIdleCheck(uint64_t) override {}

  std::vector<cPicAction> actions;
  std::vector<cJoystickStep> steps;

 private:
  // These references bind to fixture members. The members are declared so that driver_, options_
  // and state_ are built before window_ and housekeeping_.
  cJoystickState& state_;
  const cOptions& options_;
};

class JoystickPoll : public ::testing::Test {
 protected:
  JoystickPoll() : state_(driver_), window_(state_, options_), housekeeping_(timer_, options_) {
    // The option and the plugged stick are set before InitJoysticks is called.
    options_.joystickEnabled = 1;
    driver_.sticks[0].plugged = true;
    state_.InitJoysticks();
  }
  void TickEvery50(uint64_t from, uint64_t to) {
    for (uint64_t t = from; t <= to; t += 50) housekeeping_.Tick(t, window_);
  }

  lmtest::cScriptedJoystickDriver driver_;
  cOptions options_;
  cJoystickState state_;
  cStickWindow window_;
  cTimer timer_;
  cHousekeeping housekeeping_;
};

TEST_F(JoystickPoll, ButtonsActAndADeflectionScrollsFasterTheLongerItIsHeld) {
  // Resume is told whether the joystick is usable, which decides whether the poll task is set at
  // all.
  housekeeping_.Resume(0, JoystickUsable(options_));
  driver_.sticks[0].position.buttons = 1 | 512;  // next picture, keeping the section
  // The buttons are held for ten ticks but give a single action, so holding a button does not
  // repeat it.
  TickEvery50(50, 500);
  ASSERT_EQ(window_.actions.size(), 1u);
  EXPECT_EQ(window_.actions[0].kind, ePicAction::kNavigate);
  EXPECT_NE(window_.actions[0].value & NAVIGATE_KEEP_SECTION, 0);
  EXPECT_TRUE(window_.steps.empty());

  driver_.sticks[0].position = {100, 0, 0};  // right, buttons released
  TickEvery50(550, 2550);
  ASSERT_GE(window_.steps.size(), 2u);
  EXPECT_EQ(window_.steps.front(), (cJoystickStep{1, 0}));
  // The deflection is first seen at 550, so the step at 2550 runs at the speed for 2000 ms held.
  // The first step runs at speed 1.
  EXPECT_EQ(window_.steps.back(), (cJoystickStep{JoystickSpeed(2000), 0}));
  EXPECT_EQ(window_.actions.size(), 1u);
}

TEST_F(JoystickPoll, WithoutFocusItPollsOnlyWhenSetForTheBackground) {
  struct cCase {
    int32_t background;
    size_t actions;
  } cases[] = {{0, 0}, {1, 1}};
  for (const cCase& c : cases) {
    options_.joystickInBackground = c.background;
    window_.actions.clear();
    driver_.sticks[0].position.buttons = 0;
    housekeeping_.Resume(0, JoystickUsable(options_));
    // This tick sees the buttons released, so the press of button 4 afterwards is new input on
    // every loop.
    housekeeping_.Tick(50, window_);
    housekeeping_.FocusLost(JoystickUsableInBackground(options_));
    driver_.sticks[0].position.buttons = 4;  // zoom in
    // A stopped timer drops its ticks; a running one polls only the joystick.
    TickEvery50(100, 300);
    EXPECT_EQ(window_.actions.size(), c.actions) << c.background;
    // With background 0 the timer stops and the zoom press is lost. With background 1 the timer
    // keeps running and polls the press once.
    EXPECT_EQ(timer_.running, c.background != 0);
  }
}

}  // namespace

// The housekeeping timer: its tasks, the slide-show step with its interval and the restart after
// a modal action, the joystick poll, dropped ticks during a pause and inside a tick.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "picwin/cursormanager.h"
#include "picwin/housekeeping.h"
#include "picwin/modalaction.h"
#include "shell/options.h"

namespace {

// Records only whether the timer runs and the period it was started with, so tests can see which
// calls start or stop it.
class cFakeTimer : public cHousekeepingTimerPort {
 public:
  void StartHousekeepingTimer(uint32_t ms) override {
    running = true;
    period = ms;
  }
  void StopHousekeepingTimer() override { running = false; }
  bool running = false;
  uint32_t period = 0;
};

// Stands in for the picture window: it logs every callback with its time and plays back a scripted
// joystick reading.
class cFakeClient : public cHousekeepingClient {
 public:
  bool PollJoystick(uint64_t now, cJoystickReading& r) override {
    polls.push_back(now);
    r = reading;
    // Reports input only when the reading holds a button or a deflection on either axis. An
    // all-zero reading counts as no input.
    return reading.buttons != 0 || reading.directionX != 0 || reading.directionY != 0;
  }
  void JoystickAction(const cPicAction& a) override {
    actions.push_back(a);
    // The hook lets a test act from inside the callback, as the last joystick test does when it
    // pauses housekeeping in the middle of a tick.
    if (onAction) onAction();
  }
  bool IsTiled() const override { return tiled; }
  void JoystickScroll(const cJoystickStep& s) override { steps.push_back(s); }
  void SlideShowStep() override {
    // Each step is logged at lastTick, which TickAt sets before every tick, so expectations can
    // name the tick times themselves.
    slideSteps.push_back(lastTick);
    if (onSlideStep) onSlideStep();
  }
  void PointerIdleCheck(uint64_t now) override { pointerChecks.push_back(now); }

  cJoystickReading reading;
  bool tiled = false;
  uint64_t lastTick = 0;
  std::vector<uint64_t> polls, slideSteps, pointerChecks;
  std::vector<cPicAction> actions;
  std::vector<cJoystickStep> steps;
  std::function<void()> onAction, onSlideStep;
};

class cFakePointer : public cPointerPort {
 public:
  // Only visibility matters here; the other calls are ignored.
  void ShowPointer(bool s) override { shown = s; }
  void SetCursorShape(eCursorShape) override {}
  void CaptureMouse() override {}
  void ReleaseMouse() override {}
  bool shown = true;
};

class Housekeeping : public ::testing::Test {
 protected:
  Housekeeping() {
    // A running slide show with a 3000 ms interval: a clock started at time t makes its first step
    // at t + 3000.
    options.slideShowRunning = 1;
    options.slideShowIntervalMs = 3000;
  }
  void TickAt(uint64_t now) {
    // lastTick must be set before Tick runs, because callbacks made during the tick read it.
    client.lastTick = now;
    housekeeping.Tick(now, client);
  }
  // Ticks every 50 ms in [from, to].
  void TickEvery50(uint64_t from, uint64_t to) {
    // Both ends are included: 1050..3950 gives 59 ticks and 4000..7000 gives 61.
    for (uint64_t t = from; t <= to; t += 50) TickAt(t);
  }

  cOptions options;
  cFakeTimer timer;
  cFakeClient client;
  cHousekeeping housekeeping{timer, options};
};

TEST_F(Housekeeping, ResumeSetsTheTasksAndStartsTheTimer) {
  EXPECT_FALSE(housekeeping.AcceptsTicks());
  housekeeping.Resume(0, false);
  EXPECT_TRUE(timer.running);
  EXPECT_EQ(timer.period, 50u);
  // Without a joystick the tasks are bits 1, 4 and 8, which is 13. Passing true adds bit 2, making
  // 15.
  EXPECT_EQ(housekeeping.Tasks(), 1u | 4u | 8u);
  EXPECT_TRUE(housekeeping.AcceptsTicks());
  housekeeping.Resume(0, true);
  EXPECT_EQ(housekeeping.Tasks(), 1u | 2u | 4u | 8u);

  // Without the focus only the joystick is polled, when it is wanted in the background.
  housekeeping.FocusLost(true);
  EXPECT_TRUE(timer.running);
  EXPECT_EQ(housekeeping.Tasks(), 2u);
  housekeeping.FocusLost(false);
  EXPECT_FALSE(timer.running);
  housekeeping.FocusGained(0, true);
  EXPECT_TRUE(timer.running);
  EXPECT_EQ(housekeeping.Tasks(), 15u);
}

// The clock starts at 1000, so steps fall at 4000 and 7000. The 59 ticks before 4000 and the 61
// after add up to the 120 pointer checks.
TEST_F(Housekeeping, SlideShowStepsAtItsInterval) {
  housekeeping.Resume(1000, false);
  TickEvery50(1050, 3950);
  EXPECT_TRUE(client.slideSteps.empty());
  TickEvery50(4000, 7000);
  EXPECT_EQ(client.slideSteps, (std::vector<uint64_t>{4000, 7000}));
  // Every tick looks after the pointer.
  EXPECT_EQ(client.pointerChecks.size(), 120u);

  // A new picture restarts the interval.
  housekeeping.RestartSlideShowClock(8000);
  // These ticks repeat times already used. After the restart at 8000 the next step is due at
  // 11000, so none of them steps.
  TickEvery50(7050, 10950);
  EXPECT_EQ(client.slideSteps.size(), 2u);
  TickAt(11000);
  EXPECT_EQ(client.slideSteps.back(), 11000u);

  options.slideShowRunning = 0;
  TickEvery50(11050, 30000);
  EXPECT_EQ(client.slideSteps.size(), 3u);
}

TEST_F(Housekeeping, AModalActionDropsTicksAndRestartsTheInterval) {
  cFakePointer pointer;
  cCursorManager cursor{pointer};
  cursor.SetMode(CURSOR_HIDE_INSIDE, 0);
  cursor.SetFocused(true, 0);
  cursor.PointerMoved(5, 5, 0);
  ASSERT_FALSE(pointer.shown);

  housekeeping.Resume(0, false);
  TickEvery50(50, 2500);
  uint64_t now = 2600;
  // RunModalAction reads the clock lambda. Setting now to 10000 inside the action makes the
  // interval restart there, so the first step comes at 13000 and not at 3000.
  RunModalAction(
      housekeeping, cursor, false, [&] { return now; },
      [&] {
        // While the dialog is open the pointer shows and ticks do nothing.
        EXPECT_TRUE(pointer.shown);
        EXPECT_FALSE(timer.running);
        EXPECT_FALSE(housekeeping.AcceptsTicks());
        const size_t checks = client.pointerChecks.size();
        TickEvery50(2650, 9950);
        EXPECT_EQ(client.pointerChecks.size(), checks);
        now = 10000;
      });
  EXPECT_FALSE(pointer.shown);
  EXPECT_TRUE(timer.running);
  EXPECT_TRUE(client.slideSteps.empty());
  TickEvery50(10050, 12950);
  EXPECT_TRUE(client.slideSteps.empty());
  TickAt(13000);
  EXPECT_EQ(client.slideSteps, (std::vector<uint64_t>{13000}));
}

// FocusGained restarts the timer, but the ticks are still dropped while the pause stands, so no
// pointer check runs.
TEST_F(Housekeeping, FocusKeepsAPause) {
  housekeeping.Resume(0, false);
  housekeeping.Pause();
  housekeeping.FocusGained(100, false);
  EXPECT_TRUE(timer.running);
  TickEvery50(150, 10000);
  EXPECT_TRUE(client.pointerChecks.empty());
}

TEST_F(Housekeeping, ATickInsideATickIsDropped) {
  // An interval of 0 makes every tick step. The nested TickAt inside the step is refused, so only
  // one step is logged.
  options.slideShowIntervalMs = 0;
  housekeeping.Resume(0, false);
  client.onSlideStep = [&] {
    EXPECT_FALSE(housekeeping.AcceptsTicks());
    TickAt(client.lastTick + 1);
  };
  TickAt(50);
  EXPECT_EQ(client.slideSteps.size(), 1u);
  EXPECT_TRUE(housekeeping.AcceptsTicks());
}

TEST_F(Housekeeping, JoystickButtonsActAndADeflectionScrolls) {
  options.slideShowRunning = 0;
  housekeeping.Resume(0, true);
  // The lowest button is 2, and 512 adds the keep-section flag, giving navigate 1 | 2. The
  // deflection (1, -1) held 2000 ms runs at speed 30, so the step is {30, -30}.
  client.reading = {2 | 512 | 4, 1, -1, 2000};
  TickAt(20);  // too early for a poll
  EXPECT_TRUE(client.polls.empty());
  TickAt(50);
  ASSERT_EQ(client.actions.size(), 1u);
  EXPECT_EQ(client.actions[0], (cPicAction{ePicAction::kNavigate, 1 | 2, 0}));
  EXPECT_EQ(client.steps, (std::vector<cJoystickStep>{{30, -30}}));

  client.tiled = true;
  // A tiled view with a deflection held 0 ms steps 4, the same as JoystickScrollStep gives. The
  // buttons are released, so no new action is logged.
  client.reading = {0, 0, 1, 0};
  TickAt(100);
  EXPECT_EQ(client.actions.size(), 1u);
  EXPECT_EQ(client.steps.back(), (cJoystickStep{0, 4}));

  // A button that leaves the window ends the tick's work.
  options.slideShowRunning = 1;
  options.slideShowIntervalMs = 0;
  client.reading = {1, 1, 0, 0};
  // Pausing from the action stops this tick: no scroll follows, and no slide step runs even with
  // an interval of 0.
  client.onAction = [&] { housekeeping.Pause(); };
  TickAt(150);
  EXPECT_EQ(client.steps.size(), 2u);
  EXPECT_TRUE(client.slideSteps.empty());
}

TEST_F(Housekeeping, TheJoystickIsNotPolledWithoutOne) {
  housekeeping.Resume(0, false);
  // Resume with false leaves out the joystick task, so a pressed button is never polled.
  client.reading = {1, 0, 0, 0};
  TickEvery50(50, 1000);
  EXPECT_TRUE(client.polls.empty());
}

TEST_F(Housekeeping, ToggledSlideShowRestartsARunningTimer) {
  cOptions global;
  options.slideShowRunning = 0;
  // The toggle flips the window's options and the global ones together.
  ToggleSlideShow(options, global);
  EXPECT_EQ(options.slideShowRunning, 1);
  EXPECT_EQ(global.slideShowRunning, 1);

  housekeeping.RestartIfRunning(500, false);  // not running: nothing starts
  EXPECT_FALSE(timer.running);
  housekeeping.Resume(0, false);
  // Restarting at 2000 moves the next step from 3000 to 5000, so the tick at 4950 does not step.
  housekeeping.RestartIfRunning(2000, false);
  TickAt(4950);
  EXPECT_TRUE(client.slideSteps.empty());
  TickAt(5000);
  EXPECT_EQ(client.slideSteps.size(), 1u);

  ToggleSlideShow(options, global);
  EXPECT_EQ(options.slideShowRunning, 0);
  EXPECT_EQ(global.slideShowRunning, 0);
}

}  // namespace

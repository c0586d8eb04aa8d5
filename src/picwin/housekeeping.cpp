/*
 * Runs the picture window's periodic housekeeping through a timer port and a client. Resume, Pause
 * and the focus handlers start or stop the port's timer and pick the task bits, and Tick carries
 * out the joystick poll, the slide-show step and the pointer check through the client. running_
 * records whether the timer was started, paused_ makes ticks return at once, and inTimer_ keeps a
 * tick from being entered again while one runs. slideTick_ and joystickTick_ hold when each task
 * last acted, so both intervals count from Start or from their last action.
 */
#include "picwin/housekeeping.h"

#include "shell/options.h"

void cHousekeeping::Resume(uint64_t now, bool joystickPresent) {
  // Start comes first: it resets slideTick_, so the slide-show interval counts from now before
  // ticks are let through again.
  Start(now, joystickPresent);
  paused_ = false;
}

void cHousekeeping::Pause() {
  // paused_ is set after Stop, and only Resume or RestartIfRunning clears it; FocusGained leaves
  // it as it is.
  Stop();
  paused_ = true;
}

void cHousekeeping::FocusGained(uint64_t now, bool joystickPresent) {
  Start(now, joystickPresent);
}

void cHousekeeping::FocusLost(bool joystickInBackground) {
  Stop();
  // slideTick_ and joystickTick_ are not reset here, so the first background tick polls as soon as
  // 40 ms have passed since the last poll.
  if (!joystickInBackground) return;
  tasks_ = TIMER_TASK_JOYSTICK;
  running_ = true;
  timer_.StartHousekeepingTimer(kHousekeepingPeriodMs);
}

void cHousekeeping::RestartIfRunning(uint64_t now, bool joystickPresent) {
  // Resume also clears paused_ and gives back the full task set, so a timer left polling only the
  // joystick after FocusLost runs all tasks again.
  if (running_) Resume(now, joystickPresent);
}

void cHousekeeping::Tick(uint64_t now, cHousekeepingClient& client) {
  // A tick that comes while another is still running, during a pause or after Stop is dropped, not
  // queued.
  if (inTimer_ || paused_ || !running_) return;
  inTimer_ = true;
  // A step may leave the window or open a dialog; the steps after it wait for the next tick.
  if (tasks_ & TIMER_TASK_JOYSTICK) JoystickTask(now, client);
  // paused_ is checked again because a joystick button action may have begun a modal action, which
  // calls Pause.
  if (!paused_ && (tasks_ & TIMER_TASK_SLIDE_SHOW) && SlideShowDue(now)) {
    // Set before the step so the next interval counts from this tick; a RestartSlideShowClock made
    // inside the step overrides it.
    slideTick_ = now;
    client.SlideShowStep();
  }
  if (!paused_ && (tasks_ & TIMER_TASK_POINTER)) client.PointerIdleCheck(now);
  inTimer_ = false;
}

void cHousekeeping::Start(uint64_t now, bool joystickPresent) {
  timer_.StopHousekeepingTimer();
  // Tick never acts on TIMER_TASK_SET; through Tasks() it only marks that the full set was given.
  tasks_ = TIMER_TASK_SLIDE_SHOW | TIMER_TASK_SET | TIMER_TASK_POINTER;
  if (joystickPresent) tasks_ |= TIMER_TASK_JOYSTICK;
  running_ = true;
  timer_.StartHousekeepingTimer(kHousekeepingPeriodMs);
  slideTick_ = joystickTick_ = now;
}

void cHousekeeping::Stop() {
  // The port's timer is stopped only if this object started it.
  if (running_) timer_.StopHousekeepingTimer();
  running_ = false;
  tasks_ = 0;
}

void cHousekeeping::JoystickTask(uint64_t now, cHousekeepingClient& client) {
  // With ticks every 50 ms, a tick 50 ms after the last poll reads the joystick, while one 38 ms
  // after it is skipped.
  if (now - joystickTick_ < kJoystickPollMs) return;
  joystickTick_ = now;
  cJoystickReading reading;
  if (!client.PollJoystick(now, reading)) return;
  const cPicAction action = JoystickButtonAction(reading.buttons);
  if (action.kind != ePicAction::kNone) client.JoystickAction(action);
  // The button action may have paused housekeeping; then there is no scrolling in this tick.
  if (paused_) return;
  const cJoystickStep step = JoystickScrollStep(reading, client.IsTiled());
  if (step.dx != 0 || step.dy != 0) client.JoystickScroll(step);
}

bool cHousekeeping::SlideShowDue(uint64_t now) const {
  if (!pictureOptions_.slideShowRunning) return false;
  const int64_t interval = pictureOptions_.slideShowIntervalMs;
  // For example, with an interval of 3000 and slideTick_ 10000, now 13020 gives 3020 >= 3000, so
  // the show steps.
  return static_cast<int64_t>(now - slideTick_) >= interval;
}

void ToggleSlideShow(cOptions& pictureOptions, cOptions& globalOptions) {
  // The new state is the inverse of the picture options' state, and the global options take the
  // same value whatever they held before.
  const int32_t running = pictureOptions.slideShowRunning ? 0 : 1;
  pictureOptions.slideShowRunning = running;
  globalOptions.slideShowRunning = running;
}

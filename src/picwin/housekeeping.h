// The picture window's 50 ms housekeeping timer: it polls the joystick, steps the slide show and
// hides a resting mouse pointer. It is paused while a modal action (a dialog, a file action)
// runs, so that no tick works in the middle of one; ticks that fall into a pause are dropped,
// not queued. Times are milliseconds of a steady clock.
#pragma once

#include <cstdint>

#include "picwin/joystickactions.h"
#include "picwin/picwinaction.h"

struct cOptions;

// The tasks of the timer.
enum : uint32_t {
  TIMER_TASK_SLIDE_SHOW = 1,
  TIMER_TASK_JOYSTICK = 2,
  TIMER_TASK_SET = 4,  // set with the window's full set of tasks
  TIMER_TASK_POINTER = 8,
};

inline constexpr uint32_t kHousekeepingPeriodMs = 50;
// The joystick is read once a period; a tick that comes a little early still reads it.
inline constexpr uint64_t kJoystickPollMs = 40;

// The window's timer.
class cHousekeepingTimerPort {
 public:
  virtual ~cHousekeepingTimerPort() = default;
  // (Re)starts the timer with the period.
  virtual void StartHousekeepingTimer(uint32_t periodMs) = 0;
  virtual void StopHousekeepingTimer() = 0;
};

// What a tick does in the window.
class cHousekeepingClient {
 public:
  virtual ~cHousekeepingClient() = default;
  // Reads the joystick; false when there is nothing to do.
  virtual bool PollJoystick(uint64_t now, cJoystickReading& reading) = 0;
  // The action of a joystick button (navigation, zoom, turn).
  virtual void JoystickAction(const cPicAction& action) = 0;
  // The view is tiled (each scroll resamples).
  virtual bool IsTiled() const = 0;
  // Scrolls by a deflection (RunJoystickScroll).
  virtual void JoystickScroll(const cJoystickStep& step) = 0;
  // The slide show steps to the next picture.
  virtual void SlideShowStep() = 0;
  // Hides the pointer when it rested long enough (cCursorManager::Tick).
  virtual void PointerIdleCheck(uint64_t now) = 0;
};

class cHousekeeping {
 public:
  // pictureOptions give the slide show's state and interval; both references outlive this.
  cHousekeeping(cHousekeepingTimerPort& timer, const cOptions& pictureOptions)
      : timer_(timer), pictureOptions_(pictureOptions) {}
  cHousekeeping(const cHousekeeping&) = delete;
  cHousekeeping& operator=(const cHousekeeping&) = delete;

  // After activation and after a modal action: the timer runs with all tasks (the joystick's when
  // one is present), the slide show counts its interval from now, ticks work again.
  void Resume(uint64_t now, bool joystickPresent);
  // A modal action begins, or the window is deactivated: the timer stops and ticks are dropped.
  void Pause();
  // The window got the focus: the timer runs as after Resume, but a pause stays.
  void FocusGained(uint64_t now, bool joystickPresent);
  // The window lost the focus: the timer stops, or polls only the joystick when it is to be
  // used in the background.
  void FocusLost(bool joystickInBackground);
  // The slide show counts its interval from now (a new picture was displayed).
  void RestartSlideShowClock(uint64_t now) { slideTick_ = now; }
  // After the slide show was switched on or off: a running timer starts afresh.
  void RestartIfRunning(uint64_t now, bool joystickPresent);

  // A tick of the housekeeping timer.
  void Tick(uint64_t now, cHousekeepingClient& client);
  // Whether a tick of the controller's timer is to be passed on now.
  bool AcceptsTicks() const { return !paused_ && !inTimer_; }

  uint32_t Tasks() const { return tasks_; }
  bool IsRunning() const { return running_; }
  bool IsPaused() const { return paused_; }

 private:
  void Start(uint64_t now, bool joystickPresent);
  void Stop();
  void JoystickTask(uint64_t now, cHousekeepingClient& client);
  bool SlideShowDue(uint64_t now) const;

  cHousekeepingTimerPort& timer_;
  const cOptions& pictureOptions_;
  uint32_t tasks_ = 0;
  bool running_ = false;
  bool paused_ = true;
  bool inTimer_ = false;
  uint64_t slideTick_ = 0;
  uint64_t joystickTick_ = 0;
};

// Switches the slide show on or off in both settings records (the picture's and the global one
// take the same new state).
void ToggleSlideShow(cOptions& pictureOptions, cOptions& globalOptions);

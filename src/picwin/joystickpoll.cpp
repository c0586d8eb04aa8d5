/*
 * Copies one joystick poll into a cJoystickReading, leaving it all zero when the joystick state
 * reports nothing to act on.
 */
#include "picwin/joystickpoll.h"

#include "shell/joystickstate.h"

bool PollJoystickReading(cJoystickState& state, const cOptions& options, uint64_t now,
                         cJoystickReading& reading) {
  reading = {};
  if (!state.PollJoysticks(now, options)) return false;
  reading.buttons = state.ButtonsReported();
  reading.directionX = state.DirectionX();
  reading.directionY = state.DirectionY();
  reading.heldMs = state.HeldMs();
  return true;
}

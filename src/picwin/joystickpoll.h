// The housekeeping timer's joystick poll: reads the joysticks and hands on what the picture
// window is to do.
#pragma once

#include <cstdint>

#include "picwin/joystickactions.h"

class cJoystickState;
struct cOptions;

// Polls the joysticks; true with reading filled when a button is to act or the stick is pushed.
bool PollJoystickReading(cJoystickState& state, const cOptions& options, uint64_t now,
                         cJoystickReading& reading);

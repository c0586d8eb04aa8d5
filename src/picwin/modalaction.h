// A modal action of the picture window (a dialog, a file action): while it runs the housekeeping
// timer rests and the mouse pointer stays shown; afterwards both go on, and the slide show counts
// its interval afresh.
#pragma once

#include <cstdint>

class cCursorManager;
class cHousekeeping;

void BeginModalAction(cHousekeeping& housekeeping, cCursorManager& cursor, uint64_t now);
void EndModalAction(cHousekeeping& housekeeping, cCursorManager& cursor, uint64_t now,
                    bool joystickPresent);

// Runs action between the two; nowMs() tells the time before and after it.
template <class NowMs, class Action>
void RunModalAction(cHousekeeping& housekeeping, cCursorManager& cursor, bool joystickPresent,
                    NowMs&& nowMs, Action&& action) {
  BeginModalAction(housekeeping, cursor, nowMs());
  action();
  EndModalAction(housekeeping, cursor, nowMs(), joystickPresent);
}

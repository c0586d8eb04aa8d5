/*
 * Brackets a modal action. Begin pauses housekeeping and then suspends the pointer manager, and
 * End undoes the two in reverse order, so Resume restarts the timer and the slide-show clock last.
 */
#include "picwin/modalaction.h"

#include "picwin/cursormanager.h"
#include "picwin/housekeeping.h"

void BeginModalAction(cHousekeeping& housekeeping, cCursorManager& cursor, uint64_t now) {
  housekeeping.Pause();
  cursor.SetSuspended(true, now);
}

void EndModalAction(cHousekeeping& housekeeping, cCursorManager& cursor, uint64_t now,
                    bool joystickPresent) {
  cursor.SetSuspended(false, now);
  housekeeping.Resume(now, joystickPresent);
}

// The picture windows' commands that ask the user something through the program's dialogs: the
// option input boxes, the QuickAction dialog and the full-screen window's test message. They run
// as modal actions of the window (its timers rest meanwhile).
#pragma once

#include <cstdint>
#include <functional>

struct cAppContext;
class cPicWindow;

bool IsPictureDialogCommand(int32_t id);

// Runs the command for the window; applyOptions(reason) applies changed settings to it the way
// the main view does for its current sub-window. False for a command that is not one of these.
bool RunPictureDialogCommand(int32_t id, cPicWindow& window, cAppContext& context,
                             const std::function<void(int32_t reason)>& applyOptions);

// The settings dialogs as commands of the main window: "Einstellungen" (1024), "Diashow
// Optionen" (1026), the undocumented settings (1087) and the about box (1001), whatever
// sub-window is shown. The settings take effect at once in the window shown.
#pragma once

#include <cstdint>

struct cAppContext;
class cMainView;

bool IsSettingsCommand(int32_t id);
// Runs the command's dialog over the view; a picture window's timers rest meanwhile.
bool RunSettingsCommand(int32_t id, cAppContext& context, cMainView& view);

// Where the main window and the full-screen picture go: the monitors as the windows report them,
// the area a full-screen window covers, the "Fensterposition" commands, and the areas the main
// window geometry is measured against and kept inside.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "image/framework/rect.h"
#include "shell/options.h"
#include "shell/windowgeometry.h"

// One monitor: its whole rectangle and its work area (without task bars and docks).
struct cMonitor {
  cRect area;
  cRect workArea;
  bool primary = false;
};

// The show state of a window placement that stands for a maximized window.
inline constexpr int32_t kShowStateMaximized = 3;

// The primary monitor; the first one when none is marked, nullptr for an empty list.
const cMonitor* PrimaryMonitor(std::span<const cMonitor> monitors);
// The rectangle around all monitors; empty for an empty list.
cRect VirtualScreen(std::span<const cMonitor> monitors);
// The monitor that holds most of the window; when none holds any of it, the one closest to it.
// nullptr for an empty list.
const cMonitor* NearestMonitor(std::span<const cMonitor> monitors, const cRect& window);

// The rectangle a full-screen window covers. With two or more monitors the whole monitor nearest
// to the main window. With one by monitorMode: 0 the primary screen, 1 the monitor of the main
// window, 2 the left and 3 the right half of the primary screen at 7/8 of its height. Empty when
// there is no monitor.
cRect FullScreenArea(std::span<const cMonitor> monitors, const cRect& mainWindow,
                     int32_t monitorMode);
// The number of monitors the full-screen placement reckons with: the real count above 1, else 2
// when monitorMode asks for half a screen (2 or 3), else 1.
int MonitorCount(size_t realCount, int32_t monitorMode);

// The areas the main window geometry is measured against: the primary work area, and as the
// bounding area the virtual screen with more than one monitor, else the work area. The windows
// install this as the screen-area provider.
cScreenAreas ScreenAreasOf(std::span<const cMonitor> monitors);

// The rectangle a "Fensterposition" command (1075 to 1083) moves the main window to, from the
// work area and the window's current rectangle; nothing for another command or when the width
// or height would be 0 or less.
std::optional<cRect> WindowPositionRect(int command, const cRect& workArea, const cRect& window);

// Takes the main window geometry from the saved placement at start: its normal rectangle,
// clamped into boundingArea, maximized when the placement's show state is. Nothing happens
// without a saved placement or when the command line gave a geometry.
void ApplySavedPlacement(cOptions& options, const cWindowState& state,
                         const cScreenArea& boundingArea);

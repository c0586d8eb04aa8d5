// Another instance of the viewer beside this one ("Neues Fenster", and its full-screen form):
// the new main window gets the size of the current one and stands to its right when there is
// room, and the geometry travels on the new instance's command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/programlauncher.h"
#include "shell/options.h"
#include "shell/services.h"
#include "shell/windowgeometry.h"

// The main window geometry for the new instance. window is the current main window's normal
// (not maximized) rectangle. The new window has its size and stands directly to its right;
// when it would not fit into the work area there, its position is left to the platform. The
// result is clamped into the screen's bounding area like any main window geometry.
cWindowGeometry NewInstanceGeometry(const cScreenArea& window, const cScreenAreas& screen);

// The option arguments that hand geometry to the new instance: "/pm:s" (full screen) or "/pm:w",
// "/ab:1", and "/aw:x,y,w,h" with "w" for an unset value.
std::vector<std::u16string> NewInstanceOptions(const cWindowGeometry& geometry, bool fullScreen);

// Starts this program on path (a file, a folder pattern such as "/bilder/*.*", or empty) with
// the geometry beside window. A failed start is reported; true when the program was started.
bool StartNewInstance(cServices& services, cProgramLauncher& launcher, std::u16string_view path,
                      bool fullScreen, const cScreenArea& window, const cScreenAreas& screen);

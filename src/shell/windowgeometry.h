// The main window geometry of the "aw" key: the screen it is measured against and how it is
// kept inside that screen.
#pragma once

#include <cstdint>
#include <functional>

#include "shell/options.h"

// The screen the main window geometry ("aw") is measured against: the work area for per-mille
// values, and the area the geometry is clamped into (the virtual screen with several monitors,
// else the work area). Rectangles are left, top, width, height.
struct cScreenArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};
struct cScreenAreas {
  cScreenArea workArea;
  cScreenArea boundingArea;
};
// Replaces the source of the screen areas; an empty function restores the stand-in of
// 1920 x 1080 pixels at 0, 0, used until the windows report the real screen. The screen is the
// machine's, so its source is one for the whole process, like the reader factory's extension
// table that the "ft" key changes.
void SetScreenAreaProvider(std::function<cScreenAreas()> provider);
cScreenAreas CurrentScreenAreas();

// Keeps a main window geometry inside the area: unset values stay unset, width and height at
// least 64 and at most the area's, the window's left and top edge inside the area (at least 64
// pixels of it when it fits). Marks the geometry as set.
void ClampWindowGeometry(cWindowGeometry& geometry, const cScreenArea& area);

// Applies the "aw" value "x,y,w,h" (each digits, "P" and per mille of the work area, or "W" for
// unset) to the record's main window geometry, clamped and marked as from the command line. A
// value that is not four such fields changes nothing.
void ApplyWindowGeometry(cOptions& record, std::u16string_view value);

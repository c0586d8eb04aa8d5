// The turn and mirror commands of the picture window: how they change the rotation flags of the
// shown picture and move the view so that the part at the client centre stays there.
#pragma once

#include <cstdint>

#include "display/rotationflags.h"
#include "display/viewgeometry.h"

// The commands.
enum : int32_t {
  CMD_ROTATE_RIGHT = 1059,          // "90° rechts drehen\tF12"
  CMD_ROTATE_LEFT = 1060,           // "90° links drehen\tF11"
  CMD_ROTATE_HALF = 1061,           // "180° drehen"
  CMD_MIRROR_HORIZONTAL = 1062,     // "Horizontal spiegeln\tStrg+F11"
  CMD_MIRROR_VERTICAL = 1063,       // "Vertikal spiegeln\tStrg+F12"
  CMD_ORIGINAL_ORIENTATION = 1064,  // "Originale Lage"
};

// Applies command to the rotation flags and moves the geometry's PosRect along; returns the new
// flags. Other commands change nothing.
int32_t RotateView(int32_t command, int32_t rotation, cViewGeometry& geometry);

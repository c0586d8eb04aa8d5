#include "display/viewrotation.h"

#include <cstdint>

namespace {

// A quarter turn exchanges what the two mirrors do.
int32_t ExchangeMirrors(int32_t mirrors) {
  return ((mirrors & ROTATION_MIRROR_HORIZONTAL) ? ROTATION_MIRROR_VERTICAL : 0) |
         ((mirrors & ROTATION_MIRROR_VERTICAL) ? ROTATION_MIRROR_HORIZONTAL : 0);
}

}  // namespace

int32_t RotateView(int32_t command, int32_t rotation, cViewGeometry& geometry) {
  int32_t turns = rotation & ROTATION_TURNS;
  int32_t mirrors = rotation & (ROTATION_MIRROR_HORIZONTAL | ROTATION_MIRROR_VERTICAL);
  switch (command) {
    case CMD_ROTATE_RIGHT:
      turns += 1;
      mirrors = ExchangeMirrors(mirrors);
      geometry.RotatePosition(VIEW_TURN_RIGHT);
      break;
    case CMD_ROTATE_LEFT:
      turns += 3;
      mirrors = ExchangeMirrors(mirrors);
      geometry.RotatePosition(VIEW_TURN_LEFT);
      break;
    case CMD_ROTATE_HALF:
      turns += 2;
      geometry.RotatePosition(VIEW_TURN_LEFT);
      geometry.RotatePosition(VIEW_TURN_LEFT);
      break;
    case CMD_MIRROR_HORIZONTAL:
      mirrors ^= ROTATION_MIRROR_HORIZONTAL;
      geometry.RotatePosition(VIEW_MIRROR_HORIZONTAL);
      break;
    case CMD_MIRROR_VERTICAL:
      mirrors ^= ROTATION_MIRROR_VERTICAL;
      geometry.RotatePosition(VIEW_MIRROR_VERTICAL);
      break;
    case CMD_ORIGINAL_ORIENTATION:
      if (mirrors & ROTATION_MIRROR_HORIZONTAL) geometry.RotatePosition(VIEW_MIRROR_HORIZONTAL);
      if (mirrors & ROTATION_MIRROR_VERTICAL) geometry.RotatePosition(VIEW_MIRROR_VERTICAL);
      if (turns == 1) geometry.RotatePosition(VIEW_TURN_LEFT);
      if (turns == 2) {
        geometry.RotatePosition(VIEW_TURN_LEFT);
        geometry.RotatePosition(VIEW_TURN_LEFT);
      }
      if (turns == 3) geometry.RotatePosition(VIEW_TURN_RIGHT);
      return 0;
    default:
      break;
  }
  return (turns & ROTATION_TURNS) | mirrors;
}

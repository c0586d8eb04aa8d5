/*
 * Applies one turn or mirror command to the rotation flags, the turn count in the ROTATE_TURNS
 * bits and the two mirror bits, and moves the geometry's PosRect to match through RotatePosition.
 * A half turn is two left quarter turns, since RotatePosition is given VIEW_TURN_LEFT twice rather
 * than VIEW_TURN_HALF. Original orientation reverses the mirrors first and then the turns, and
 * returns 0.
 */
#include "display/viewrotation.h"

#include <cstdint>

namespace {

// A quarter turn exchanges what the two mirrors do.
int32_t ExchangeMirrors(int32_t mirrors) {
  return ((mirrors & ROTATE_MIRROR_H) ? ROTATE_MIRROR_V : 0) |
         ((mirrors & ROTATE_MIRROR_V) ? ROTATE_MIRROR_H : 0);
}

}  // namespace

int32_t RotateView(int32_t command, int32_t rotation, cViewGeometry& geometry) {
  int32_t turns = rotation & ROTATE_TURNS;
  int32_t mirrors = rotation & (ROTATE_MIRROR_H | ROTATE_MIRROR_V);
  switch (command) {
    case CMD_ROTATE_RIGHT:
      turns += 1;
      // A quarter turn makes an existing mirror act along the other axis, so the two mirror bits
      // swap.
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
      mirrors ^= ROTATE_MIRROR_H;
      geometry.RotatePosition(VIEW_MIRROR_HORIZONTAL);
      break;
    case CMD_MIRROR_VERTICAL:
      mirrors ^= ROTATE_MIRROR_V;
      geometry.RotatePosition(VIEW_MIRROR_VERTICAL);
      break;
    case CMD_ORIGINAL_ORIENTATION:
      if (mirrors & ROTATE_MIRROR_H) geometry.RotatePosition(VIEW_MIRROR_HORIZONTAL);
      if (mirrors & ROTATE_MIRROR_V) geometry.RotatePosition(VIEW_MIRROR_VERTICAL);
      // One right turn is undone by one left turn, and three right turns by one right turn.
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
  // Masking the summed turns again keeps the result within the ROTATE_TURNS bits, for example
  // after three turns plus one.
  return (turns & ROTATE_TURNS) | mirrors;
}

// The rotation flags of a shown picture: quarter turns clockwise in bits 0-1, and the two mirrors.
#pragma once

#include <cstdint>

enum : int32_t {
  ROTATE_TURNS = 0x3,     // quarter turns clockwise
  ROTATE_MIRROR_H = 0x4,  // horizontal mirror
  ROTATE_MIRROR_V = 0x8   // vertical mirror
};

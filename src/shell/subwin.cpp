/*
 * Classifies sub-window modes and turns the picture request into one of the two picture modes.
 */
#include "shell/subwin.h"

bool IsPictureMode(int32_t mode) {
  return mode == SUBWIN_FRAMED_PICTURE || mode == SUBWIN_FULL_SCREEN_PICTURE;
}

bool IsSelectionMode(int32_t mode) {
  return mode == SUBWIN_FOLDER || mode == SUBWIN_SCRIPT;
}

bool IsSubWinMode(int32_t mode) {
  return IsPictureMode(mode) || IsSelectionMode(mode);
}

int32_t ResolvePictureRequest(int32_t mode, int32_t pictureMode) {
  if (mode != SUBWIN_PICTURE_REQUEST) return mode;
  // Request 16 with pictureMode -1 gives 18; any other pictureMode gives 17.
  return pictureMode == -1 ? SUBWIN_FULL_SCREEN_PICTURE : SUBWIN_FRAMED_PICTURE;
}

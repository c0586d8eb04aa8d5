// What a key, a character or a joystick button asks the picture window to do. The window carries
// the action out on its view (or runs the command), so that every input takes the same way.
#pragma once

#include <cstdint>

enum class ePicAction : uint8_t {
  kNone,
  kCommand,        // value: the command number (PICCMD_...)
  kNavigate,       // value: the Navigate flags (NAVIGATE_...)
  kBackToBrowser,  // back to the folder or script window
  kHideHint,       // hide the hint window
  kScroll,         // value: the scroll kind (SCROLL_...), direction: SCROLL_HORIZONTAL / _VERTICAL
  kZoom,           // value: the zoom operation (ZOOM_OP_...), without an anchor
  kRotate,         // value: the Rotate operation (TURN_...)
  kAnimation,      // value: the AnimationControl operation (0 step ... 4 normal speed)
  kFileAction,     // value: the file action kind (FILE_ACTION_COPY or _MOVE) into the QuickAction
                   // target folder, without asking
};

struct cPicAction {
  ePicAction kind = ePicAction::kNone;
  int32_t value = 0;
  int32_t direction = 0;
  bool operator==(const cPicAction&) const = default;
};

// The sub-windows of the main view and their modes. The main view shows exactly one sub-window
// at a time; each answers the same nine operations, which the switch between them calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/location.h"
#include "shell/commandrouter.h"

// Sub-window modes: bit 16 marks a picture window, bit 32 a selection window.
enum : int32_t {
  SUBWIN_PICTURE_REQUEST = 16,  // request only: the picture window pictureMode asks for
  SUBWIN_FRAMED_PICTURE = 17,
  SUBWIN_FULL_SCREEN_PICTURE = 18,
  SUBWIN_FOLDER = 33,
  SUBWIN_SCRIPT = 34,
};

// The reasons handed to ApplyOptions.
enum : int32_t {
  APPLY_OPTIONS_OTHER = 0,
  APPLY_OPTIONS_AUTO_ZOOM = 1,  // only the automatic zoom mode changed
};

bool IsPictureMode(int32_t mode);
bool IsSelectionMode(int32_t mode);
// One of the four modes a sub-window is shown in (a request of 16 is not).
bool IsSubWinMode(int32_t mode);
// The mode a switch to mode goes to: 16 by pictureMode (-1 full screen, else framed); every
// other mode stays as it is.
int32_t ResolvePictureRequest(int32_t mode, int32_t pictureMode);

// A sub-window as the main view drives it. A command target, because commands are offered to
// the current sub-window first.
class cSubWin : public cCommandTarget {
 public:
  // After the sub-window became current.
  virtual void OnSubWinActivated(int32_t previousMode) { (void)previousMode; }
  // On the old sub-window before it is hidden.
  virtual void OnSubWinDeactivate(int32_t newMode) { (void)newMode; }
  // The settings changed (reason APPLY_OPTIONS_*).
  virtual void ApplyOptions(int32_t reason) { (void)reason; }
  // The file or folder the sub-window stands on; false (and an empty text) when none.
  virtual bool GetCurrentPath(std::u16string& text) {
    text.clear();
    return false;
  }
  // Gives back a location the sub-window handed out and clears it; false when the sub-window
  // hands out none.
  virtual bool ReleaseItemId(std::optional<cLocation>& itemId) {
    (void)itemId;
    return false;
  }
  // Shows and hides the window; what that takes is the window's.
  virtual void ShowSubWin() = 0;
  virtual void HideSubWin() = 0;
  // On the framed picture window when the full-screen one takes over from it.
  virtual void OnHandOverToFullScreen() {}
  // Stores what is saved with the configuration (splitter positions and the like).
  virtual void SaveState() {}
};

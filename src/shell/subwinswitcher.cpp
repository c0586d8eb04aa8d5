/*
 * Switches the main view among its four sub-windows. SwitchSubWin resolves the requested mode,
 * lets LeaveSubWin deactivate and hide the old window, then shows, focuses and activates the new
 * one. Before a full-screen picture, PlaceFrameForFullScreen may move the main frame and keep its
 * old rectangle, which LeaveSubWin puts back when the full-screen window goes.
 */
#include "shell/subwinswitcher.h"

#include <algorithm>
#include <vector>

namespace {

bool LiesInside(const cRect& inner, const cRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

cSubWinSwitcher::cSubWinSwitcher(cSettings& settings, cFramePort& frame, const cSubWins& subWins)
    : settings_(settings), frame_(frame), subWins_(subWins) {}

cSubWin* cSubWinSwitcher::SubWinOf(int32_t mode) const {
  switch (mode) {
    case SUBWIN_FRAMED_PICTURE:
      return subWins_.framedPicture;
    case SUBWIN_FULL_SCREEN_PICTURE:
      return subWins_.fullScreenPicture;
    case SUBWIN_FOLDER:
      return subWins_.folder;
    case SUBWIN_SCRIPT:
      return subWins_.script;
    default:
      return nullptr;
  }
}

void cSubWinSwitcher::SwitchSubWin(int32_t mode, int32_t argument) {
  // Recorded before the early return, so a switch to the current mode still sets previousMode_ to
  // that current mode.
  previousMode_ = mode_;
  mode = ResolvePictureRequest(mode, settings_.pictureOptions.pictureMode);
  if (!IsSubWinMode(mode)) {
    // An unknown mode, such as 0, falls back to the last selection window, which is the folder
    // window until a selection mode is shown.
    mode = lastSelectionMode_;
    argument = 0;
  }
  if (mode == mode_) return;

  cSubWin* const old = current_;
  const int32_t oldMode = mode_;
  current_ = SubWinOf(mode);
  mode_ = mode;
  modeArgument_ = argument;
  if (IsSelectionMode(mode)) lastSelectionMode_ = mode;

  if (old != nullptr) LeaveSubWin(*old, oldMode, mode);
  if (IsPictureMode(mode)) frame_.RefreshDisplayInfo();
  if (mode == SUBWIN_FULL_SCREEN_PICTURE) PlaceFrameForFullScreen();

  current_->ShowSubWin();
  frame_.FocusSubWin(*current_);
  current_->OnSubWinActivated(previousMode_);
}

void cSubWinSwitcher::LeaveSubWin(cSubWin& old, int32_t oldMode, int32_t newMode) {
  old.OnSubWinDeactivate(newMode);
  if (IsPictureMode(oldMode) && IsSelectionMode(newMode)) {
    // The picture side starts afresh from the settings for all pictures; a slide show ends.
    settings_.globalOptions.slideShowRunning = 0;
    settings_.pictureOptions = settings_.globalOptions;
  }
  if (oldMode == SUBWIN_FRAMED_PICTURE && newMode == SUBWIN_FULL_SCREEN_PICTURE)
    old.OnHandOverToFullScreen();
  old.HideSubWin();
  if (oldMode == SUBWIN_FULL_SCREEN_PICTURE) {
    // Only restored when PlaceFrameForFullScreen moved the frame; the frame is shown again either
    // way.
    if (!savedFrameRect_.IsEmpty()) {
      frame_.MoveMainWindow(savedFrameRect_);
      savedFrameRect_ = {};
    }
    frame_.ShowMainFrame();
  }
}

void cSubWinSwitcher::PlaceFrameForFullScreen() {
  // With one counted monitor the frame is not moved.
  if (MonitorCount() <= 1) return;
  const cRect window = frame_.MainWindowRect();
  const cRect area = FullScreenArea();
  if (area.IsEmpty() || LiesInside(window, area)) {
    savedFrameRect_ = {};
    return;
  }
  savedFrameRect_ = window;
  // The frame keeps its size, clipped to the area, and goes to the area's top-left corner; a
  // 1600x900 window and a 1280x1024 area at (1920,0) give (1920,0)-(3200,900).
  frame_.MoveMainWindow({area.left, area.top, area.left + std::min(window.Width(), area.Width()),
                         area.top + std::min(window.Height(), area.Height())});
}

void cSubWinSwitcher::ToggleFullScreen() {
  // Acts only when the current picture window disagrees with pictureMode; otherwise, including
  // from a selection window, nothing happens.
  const bool fullScreenWanted = settings_.pictureOptions.pictureMode == -1;
  if (mode_ == SUBWIN_FRAMED_PICTURE && fullScreenWanted)
    SwitchSubWin(SUBWIN_FULL_SCREEN_PICTURE, modeArgument_);
  else if (mode_ == SUBWIN_FULL_SCREEN_PICTURE && !fullScreenWanted)
    SwitchSubWin(SUBWIN_FRAMED_PICTURE, modeArgument_);
}

cRect cSubWinSwitcher::FullScreenArea() const {
  const std::vector<cMonitor> monitors = frame_.Monitors();
  return ::FullScreenArea(monitors, frame_.MainWindowRect(), settings_.globalOptions.monitorMode);
}

int cSubWinSwitcher::MonitorCount() const {
  return ::MonitorCount(frame_.Monitors().size(), settings_.globalOptions.monitorMode);
}

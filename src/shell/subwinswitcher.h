// The main view's choice of the one sub-window it shows: the switch between folder window,
// script window and the two picture windows, with what each change brings about (the settings
// of the picture side reset, the main window moved aside for a full-screen picture and back).
#pragma once

#include <cstdint>

#include "image/framework/rect.h"
#include "shell/frameport.h"
#include "shell/settings.h"
#include "shell/subwin.h"

// The four sub-windows of the main view (not owned; none may be nullptr).
struct cSubWins {
  cSubWin* folder = nullptr;
  cSubWin* script = nullptr;
  cSubWin* framedPicture = nullptr;
  cSubWin* fullScreenPicture = nullptr;
};

class cSubWinSwitcher {
 public:
  // No sub-window is current until the first switch.
  cSubWinSwitcher(cSettings& settings, cFramePort& frame, const cSubWins& subWins);

  // Shows the sub-window of mode (SUBWIN_*; 16 asks for the picture window pictureMode names)
  // and hands it argument. Any other mode goes back to the last selection window with argument
  // 0. Switching to the mode in force does nothing.
  void SwitchSubWin(int32_t mode, int32_t argument);
  // Switches between the framed and the full-screen picture window when a picture window is
  // current and pictureMode asks for the other one; the mode argument is handed on.
  void ToggleFullScreen();

  // The rectangle a full-screen picture covers, for the main window where it is now.
  cRect FullScreenArea() const;
  // The monitor count the full-screen placement reckons with.
  int MonitorCount() const;

  cSubWin* Current() const { return current_; }
  // The sub-window of one of the four modes; nullptr for any other number.
  cSubWin* SubWinOf(int32_t mode) const;
  int32_t Mode() const { return mode_; }
  int32_t PreviousMode() const { return previousMode_; }
  int32_t LastSelectionMode() const { return lastSelectionMode_; }
  int32_t ModeArgument() const { return modeArgument_; }
  // The main window's rectangle before it was moved for a full-screen picture; empty when it
  // was not moved.
  const cRect& SavedFrameRect() const { return savedFrameRect_; }

 private:
  // The steps on the sub-window that gives way.
  void LeaveSubWin(cSubWin& old, int32_t oldMode, int32_t newMode);
  // Before the full-screen picture opens: moves the main window onto the area the picture will
  // cover, so that the full-screen window opens on that monitor.
  void PlaceFrameForFullScreen();

  cSettings& settings_;
  cFramePort& frame_;
  cSubWins subWins_;
  cSubWin* current_ = nullptr;
  int32_t mode_ = 0;
  int32_t previousMode_ = 0;
  int32_t lastSelectionMode_ = SUBWIN_FOLDER;
  int32_t modeArgument_ = 0;
  cRect savedFrameRect_;
};

// The main frame window as the logic of the main view and the frame sees it: where it is, how to
// move it, and what the view asks of the windows while it switches sub-windows.
#pragma once

#include <vector>

#include "image/framework/rect.h"
#include "shell/windowplacement.h"

class cSubWin;

class cFramePort {
 public:
  virtual ~cFramePort() = default;
  // The main window's rectangle on the virtual screen.
  virtual cRect MainWindowRect() const = 0;
  // Moves and sizes the main window, repainting it.
  virtual void MoveMainWindow(const cRect& rect) = 0;
  // Shows the main frame again after a full-screen picture.
  virtual void ShowMainFrame() = 0;
  // The monitors as they are now.
  virtual std::vector<cMonitor> Monitors() const = 0;
  // Measures the screens and the memory again (cDisplayInfo).
  virtual void RefreshDisplayInfo() = 0;
  // Gives the sub-window just shown the keyboard focus and repaints it whole.
  virtual void FocusSubWin(cSubWin& subWin) = 0;
  // The wait cursor over the program's windows while a long operation runs.
  virtual void SetWaitCursor(bool on) { (void)on; }
};

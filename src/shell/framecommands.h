// The commands the main frame carries out itself that need no window of their own: saving the
// settings, the undocumented mode, the "Fensterposition" commands, keeping the section, the test
// commands of the critical errors, and the states of the status-bar panes. The frame window
// takes the rest (about box, help, exit, home page) before it hands a command on to this.
#pragma once

#include <functional>

#include "shell/commandrouter.h"
#include "shell/frameport.h"
#include "shell/shellcontext.h"
#include "shell/statusbarstate.h"
#include "shell/undocumentedmode.h"

class cFrameCommands : public cCommandTarget {
 public:
  // thumbnailsRunning tells whether the thumbnail builder works (pane "VS"); empty: never.
  cFrameCommands(cShellContext& context, cFramePort& frame, cUndocumentedMode& undocumentedMode,
                 const cStatusBarState& statusBar, std::function<bool()> thumbnailsRunning);

  bool OnCommand(int id) override;
  bool OnUpdateCommand(int id, cCommandState& state) override;
  bool HasCommand(int id) const override;

 private:
  // Moves the main window as a "Fensterposition" command asks; nothing when the work area or
  // the window gives no positive size.
  void PlaceMainWindow(int id);
  // Keeping the section holds for every picture from now on: the settings for all pictures
  // change, and the picture shown follows at once.
  void ToggleKeepSection();

  cShellContext& context_;
  cFramePort& frame_;
  cUndocumentedMode& undocumentedMode_;
  const cStatusBarState& statusBar_;
  std::function<bool()> thumbnailsRunning_;
};

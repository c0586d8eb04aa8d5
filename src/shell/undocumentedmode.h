// The undocumented mode: an extra menu of commands for the curious, switched on with
// Ctrl+Shift+U or the option wu, and off with its own last command. This keeps the setting and
// whether the menu is in the main menu; the frame inserts and removes the menu when told.
#pragma once

#include <functional>

#include "shell/settings.h"

class cUndocumentedMode {
 public:
  // menuChanged(true) asks the frame to insert the menu "&Undokum." before "&Hilfe",
  // menuChanged(false) to remove it.
  cUndocumentedMode(cSettings& settings, std::function<void(bool inserted)> menuChanged);

  // The frame was created: the menu goes in when the mode is on.
  void OnFrameCreated();
  // The frame is being destroyed: the menu goes out; the mode stays as it is.
  void OnFrameDestroyed();
  // Command 1072: turns the mode on and inserts the menu, unless it is in already.
  void Enter();
  // Command 1073: turns the mode off and removes the menu.
  void Leave();

  bool MenuInserted() const { return menuInserted_; }

 private:
  void SetMenu(bool inserted);

  cSettings& settings_;
  std::function<void(bool)> menuChanged_;
  bool menuInserted_ = false;
};

// The commands the main view carries out whatever sub-window is shown: the automatic zoom modes
// of the tool bar and the "Autozoom" menu, the mark-file dialog, the switches to the folder
// and the script window, and opening, creating and closing a script.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "shell/commandrouter.h"
#include "shell/settings.h"
#include "shell/subwinswitcher.h"

// What the commands need of the windows.
struct cMainViewHooks {
  // Whether the script window holds a script (the script window can only be shown then).
  std::function<bool()> scriptLoaded;
  // Opens the mark-file dialog.
  std::function<void()> showMarkFileDialog;
  // "Scri&pt öffnen...", "Scrip&t schließen", "Script &erstellen mit Optionen..." and "Script
  // erstellen einschl. &Unterordner" (true: with subfolders).
  std::function<void()> openScript;
  std::function<void()> closeScript;
  std::function<void(bool withSubfolders)> createScript;
  // Whether the shown folder has a path in the file system to create a script from.
  std::function<bool()> canCreateScript;
};

class cMainViewCommands : public cCommandTarget {
 public:
  cMainViewCommands(cSettings& settings, cSubWinSwitcher& switcher, cMainViewHooks hooks);

  bool OnCommand(int id) override;
  // The autozoom items carry the radio mark of the mode in force.
  bool OnUpdateCommand(int id, cCommandState& state) override;
  bool HasCommand(int id) const override;

  // The view commands as services for the sub-windows.
  void ShowFolderWindow();
  // Only when the script window holds a script.
  void ShowScriptWindow();

 private:
  bool ScriptLoaded() const;
  bool CanCreateScript() const;
  // Sets autoZoomMode in both settings records and tells the current sub-window.
  void SetAutoZoomMode(int32_t mode);

  cSettings& settings_;
  cSubWinSwitcher& switcher_;
  cMainViewHooks hooks_;
};

// The autoZoomMode a command of the "Autozoom" menu sets, or nothing for another command.
std::optional<int32_t> AutoZoomModeOfCommand(int id);

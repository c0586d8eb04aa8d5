/*
 * Maps the view's menu and tool-bar command ids to actions on the shared settings, to switches of
 * the sub-window switcher, and to calls into hooks that the windows supply. HasCommand, OnCommand
 * and OnUpdateCommand cover the same set of ids, so the router can ask one target for both the
 * action and its menu state. Hooks may be empty: each one is checked before it is called, and an
 * empty query hook reads as false.
 */
#include "shell/mainviewcommands.h"

#include "shell/shellcommands.h"

// Fixed zoom (-4) has no command of its own, so no id maps to it.
std::optional<int32_t> AutoZoomModeOfCommand(int id) {
  switch (id) {
    case CMD_AUTOZOOM_WINDOW:
      return -1;
    case CMD_AUTOZOOM_TOO_BIG:
      return -2;
    case CMD_AUTOZOOM_HALF:
      return -3;
    case CMD_AUTOZOOM_NATURAL:
      return 0;
    default:
      return std::nullopt;
  }
}

cMainViewCommands::cMainViewCommands(cSettings& settings, cSubWinSwitcher& switcher,
                                     cMainViewHooks hooks)
    : settings_(settings), switcher_(switcher), hooks_(std::move(hooks)) {}

bool cMainViewCommands::HasCommand(int id) const {
  return AutoZoomModeOfCommand(id).has_value() || id == CMD_MARK_FILE_DIALOG ||
         id == CMD_SHOW_FOLDER_WINDOW || id == CMD_SHOW_SCRIPT_WINDOW || id == CMD_OPEN_SCRIPT ||
         id == CMD_CLOSE_SCRIPT || id == CMD_CREATE_SCRIPT_WITH_OPTIONS ||
         id == CMD_CREATE_SCRIPT_WITH_SUBFOLDERS;
}

bool cMainViewCommands::OnCommand(int id) {
  if (const std::optional<int32_t> mode = AutoZoomModeOfCommand(id)) {
    SetAutoZoomMode(*mode);
    return true;
  }
  // Each listed id returns true even when its hook is empty or its guard fails, so the command is
  // taken here and is not passed on.
  switch (id) {
    case CMD_MARK_FILE_DIALOG:
      if (hooks_.showMarkFileDialog) hooks_.showMarkFileDialog();
      return true;
    case CMD_SHOW_FOLDER_WINDOW:
      ShowFolderWindow();
      return true;
    case CMD_SHOW_SCRIPT_WINDOW:
      ShowScriptWindow();
      return true;
    case CMD_OPEN_SCRIPT:
      if (hooks_.openScript) hooks_.openScript();
      return true;
    case CMD_CLOSE_SCRIPT:
      // Closing is passed on only while a script is loaded, the same test that enables the menu
      // item.
      if (hooks_.closeScript && ScriptLoaded()) hooks_.closeScript();
      return true;
    case CMD_CREATE_SCRIPT_WITH_OPTIONS:
    case CMD_CREATE_SCRIPT_WITH_SUBFOLDERS:
      if (hooks_.createScript && CanCreateScript())
        hooks_.createScript(id == CMD_CREATE_SCRIPT_WITH_SUBFOLDERS);
      return true;
    default:
      return false;
  }
}

bool cMainViewCommands::ScriptLoaded() const {
  return hooks_.scriptLoaded && hooks_.scriptLoaded();
}

bool cMainViewCommands::CanCreateScript() const {
  return hooks_.canCreateScript && hooks_.canCreateScript();
}

bool cMainViewCommands::OnUpdateCommand(int id, cCommandState& state) {
  switch (id) {
    case CMD_CLOSE_SCRIPT:
      state.enabled = ScriptLoaded();
      return true;
    case CMD_CREATE_SCRIPT_WITH_OPTIONS:
    case CMD_CREATE_SCRIPT_WITH_SUBFOLDERS:
      state.enabled = CanCreateScript();
      return true;
    case CMD_SHOW_FOLDER_WINDOW:
    case CMD_SHOW_SCRIPT_WINDOW:
      // The radio mark shows the selection window in front or to go back to.
      state.enabled = ScriptLoaded();
      state.radio = true;
      // The script item is checked when the switcher last selected the script window, and the
      // folder item in every other case, so exactly one of the pair carries the mark.
      state.checked =
          (id == CMD_SHOW_SCRIPT_WINDOW) == (switcher_.LastSelectionMode() == SUBWIN_SCRIPT);
      return true;
    default:
      break;
  }
  const std::optional<int32_t> mode = AutoZoomModeOfCommand(id);
  if (!mode) return false;
  // The mark shows the mode of the picture being shown; natural size stands for every mode
  // from 0 up.
  const int32_t current = settings_.pictureOptions.autoZoomMode;
  state.enabled = true;
  state.radio = true;
  // Example: with a fixed zoom (-4) in force, no item matches, so none is checked.
  state.checked = *mode == 0 ? current >= 0 : current == *mode;
  return true;
}

void cMainViewCommands::SetAutoZoomMode(int32_t mode) {
  // Both records take the mode. OnUpdateCommand reads the mark from pictureOptions, so writing
  // only globalOptions would leave the mark on the old mode.
  settings_.globalOptions.autoZoomMode = mode;
  settings_.pictureOptions.autoZoomMode = mode;
  if (cSubWin* current = switcher_.Current()) current->ApplyOptions(APPLY_OPTIONS_AUTO_ZOOM);
}

void cMainViewCommands::ShowFolderWindow() {
  switcher_.SwitchSubWin(SUBWIN_FOLDER, 0);
}

void cMainViewCommands::ShowScriptWindow() {
  // Without a loaded script this does nothing, which matches the disabled state OnUpdateCommand
  // gives the item.
  if (ScriptLoaded()) switcher_.SwitchSubWin(SUBWIN_SCRIPT, 0);
}

#include "shell/mainviewcommands.h"

#include "shell/shellcommands.h"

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
         id == CMD_SHOW_FOLDER_WINDOW || id == CMD_SHOW_SCRIPT_WINDOW;
}

bool cMainViewCommands::OnCommand(int id) {
  if (const std::optional<int32_t> mode = AutoZoomModeOfCommand(id)) {
    SetAutoZoomMode(*mode);
    return true;
  }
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
    default:
      return false;
  }
}

bool cMainViewCommands::OnUpdateCommand(int id, cCommandState& state) {
  const std::optional<int32_t> mode = AutoZoomModeOfCommand(id);
  if (!mode) return false;
  // The mark shows the mode of the picture being shown; natural size stands for every mode
  // from 0 up.
  const int32_t current = settings_.pictureOptions.autoZoomMode;
  state.enabled = true;
  state.radio = true;
  state.checked = *mode == 0 ? current >= 0 : current == *mode;
  return true;
}

void cMainViewCommands::SetAutoZoomMode(int32_t mode) {
  settings_.globalOptions.autoZoomMode = mode;
  settings_.pictureOptions.autoZoomMode = mode;
  if (cSubWin* current = switcher_.Current()) current->ApplyOptions(APPLY_OPTIONS_AUTO_ZOOM);
}

void cMainViewCommands::ShowFolderWindow() {
  switcher_.SwitchSubWin(SUBWIN_FOLDER, 0);
}

void cMainViewCommands::ShowScriptWindow() {
  if (hooks_.scriptLoaded && hooks_.scriptLoaded()) switcher_.SwitchSubWin(SUBWIN_SCRIPT, 0);
}

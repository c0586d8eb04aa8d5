/*
 * Answers the three commands that the folder and script windows share: the option input box for
 * all pictures, the full-screen toggle and the QuickAction dialog. OnCommand changes the shared
 * settings held in the context. OnUpdateCommand enables exactly the ids that HasCommand lists, so
 * the switch and the list in HasCommand must stay in step.
 */
#include "shell/selectwin.h"

#include "shell/settings.h"

namespace {

enum : int32_t {
  CMD_ALL_OPTIONS = 1016,
  CMD_FULL_SCREEN = 1020,
  CMD_QUICK_ACTION = 1041,
};

constexpr size_t kOptionInputChars = 127;

}  // namespace

cSelectWin::cSelectWin(cShellContext& context)
    : context_(context), layout_(context.settings.windowState) {}

bool cSelectWin::OnCommand(int32_t id) {
  cSettings& settings = context_.settings;
  switch (id) {
    case CMD_ALL_OPTIONS: {
      std::u16string text;
      // If the box is cancelled, the command still counts as handled but the settings are left
      // untouched.
      if (!InputBox(context_.services.Messages(), u"Optionen", u"Optionen für alle Bilder:", text,
                    kOptionInputChars))
        return true;
      ApplyOptionInput(settings, text, true);
      ApplyOptions(APPLY_OPTIONS_OTHER);
      return true;
    }
    case CMD_FULL_SCREEN: {
      // -1 is the full-screen mode that OnUpdateCommand checks for. A value of -1 becomes 0, and
      // any other value becomes -1. Both records get the same value.
      const int32_t mode = settings.globalOptions.pictureMode == -1 ? 0 : -1;
      settings.globalOptions.pictureMode = mode;
      settings.pictureOptions.pictureMode = mode;
      return true;
    }
    case CMD_QUICK_ACTION:
      RunQuickActionDialog();
      // The dialog can change the status line's indicator, so the main window is told to show the
      // texts again.
      TextsChanged();
      return true;
    default:
      return false;
  }
}

bool cSelectWin::OnUpdateCommand(int32_t id, cCommandState& state) {
  // Ids outside the shared three are left for the caller to answer.
  if (!HasCommand(id)) return false;
  state.enabled = true;
  if (id == CMD_FULL_SCREEN) state.checked = context_.settings.globalOptions.pictureMode == -1;
  return true;
}

bool cSelectWin::HasCommand(int32_t id) const {
  return id == CMD_ALL_OPTIONS || id == CMD_FULL_SCREEN || id == CMD_QUICK_ACTION;
}

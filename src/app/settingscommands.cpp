#include "app/settingscommands.h"

#include <functional>

#include "app/mainview.h"
#include "context/appcontext.h"
#include "picwin/picwindow.h"
#include "shell/subwin.h"
#include "shell/ui/settingsdialogs.h"

namespace {

enum : int32_t {
  CMD_ABOUT = 1001,
  CMD_SETTINGS = 1024,
  CMD_SLIDE_SHOW_OPTIONS = 1026,
  CMD_UNDOCUMENTED_SETTINGS = 1087,
};

// The dialog as a modal action of the picture window shown, if any.
void RunModal(cMainView& view, const std::function<void()>& action) {
  if (cPicWindow* window = view.CurrentPictureWindow())
    window->RunModal(action);
  else
    action();
}

// After the settings changed: the picture's settings are the new ones, and the window shown
// takes them.
void ApplyNewSettings(cAppContext& context, cMainView& view) {
  context.settings.pictureOptions = context.settings.globalOptions;
  if (cSubWin* current = view.CurrentSubWin()) current->ApplyOptions(APPLY_OPTIONS_OTHER);
}

}  // namespace

bool IsSettingsCommand(int32_t id) {
  return id == CMD_ABOUT || id == CMD_SETTINGS || id == CMD_SLIDE_SHOW_OPTIONS ||
         id == CMD_UNDOCUMENTED_SETTINGS;
}

bool RunSettingsCommand(int32_t id, cAppContext& context, cMainView& view) {
  bool ok = false;
  switch (id) {
    case CMD_ABOUT:
      RunModal(view, [&] { ShowAboutBox(&view); });
      return true;
    case CMD_SETTINGS:
      RunModal(view, [&] { ok = RunSettingsSheet(context, &view); });
      if (ok) ApplyNewSettings(context, view);
      return true;
    case CMD_UNDOCUMENTED_SETTINGS:
      RunModal(view, [&] { ok = RunUndocumentedSettings(context, &view); });
      if (ok) ApplyNewSettings(context, view);
      return true;
    case CMD_SLIDE_SHOW_OPTIONS:
      RunModal(view, [&] { RunSlideShowOptions(context, &view); });
      // The picture window kept its picture's settings; the dialog gave it the new interval.
      if (!view.CurrentPictureWindow())
        context.settings.pictureOptions = context.settings.globalOptions;
      return true;
    default:
      return false;
  }
}

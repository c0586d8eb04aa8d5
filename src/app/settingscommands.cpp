#include "app/settingscommands.h"

#include "app/mainview.h"
#include "context/appcontext.h"
#include "info/ui/msgbarconfigdialog.h"
#include "shell/subwin.h"
#include "shell/ui/settingsdialogs.h"

namespace {

enum : int32_t {
  CMD_ABOUT = 1001,
  CMD_SETTINGS = 1024,
  CMD_SLIDE_SHOW_OPTIONS = 1026,
  CMD_UNDOCUMENTED_SETTINGS = 1087,
};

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
      view.RunModal([&] { ShowAboutBox(&view); });
      return true;
    case CMD_SETTINGS: {
      // "Inhalt Statuszeile..." and "Inhalt Bildtitel..." on the page "Bildansicht".
      cPicViewDialogs dialogs;
      dialogs.editItemSet = [&context](QWidget* parent, int32_t& items, int kind,
                                       int32_t statusItems) {
        uint32_t set = static_cast<uint32_t>(items);
        if (!EditItemSet(parent, set, kind, static_cast<uint32_t>(statusItems), &context.services))
          return false;
        items = static_cast<int32_t>(set);
        return true;
      };
      view.RunModal([&] { ok = RunSettingsSheet(context, &view, dialogs); });
      if (ok) ApplyNewSettings(context, view);
      return true;
    }
    case CMD_UNDOCUMENTED_SETTINGS:
      view.RunModal([&] { ok = RunUndocumentedSettings(context, &view); });
      if (ok) ApplyNewSettings(context, view);
      return true;
    case CMD_SLIDE_SHOW_OPTIONS:
      view.RunModal([&] { RunSlideShowOptions(context, &view); });
      // The picture window kept its picture's settings; the dialog gave it the new interval.
      if (!view.CurrentPictureWindow())
        context.settings.pictureOptions = context.settings.globalOptions;
      return true;
    default:
      return false;
  }
}

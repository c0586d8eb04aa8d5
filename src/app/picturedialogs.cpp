/*
 * Runs the picture windows' dialog commands. IsPictureDialogCommand tells the caller which ids
 * belong here, and RunPictureDialogCommand runs each dialog inside the window's RunModal, then
 * tells the window what changed. Option input writes the typed text into the shared settings
 * through ApplyOptionInput. For all pictures the caller's applyOptions callback passes the change
 * on; for one picture only the window's zoom is recomputed.
 */
#include "app/picturedialogs.h"

#include "context/appcontext.h"
#include "fileops/ui/quickactiondialog.h"
#include "picwin/picwincommands.h"
#include "picwin/picwindow.h"
#include "shell/settings.h"
#include "shell/subwin.h"
#include "shell/ui/settingsdialogs.h"

namespace {

// The length cap handed to InputBox for the option text.
constexpr size_t kOptionInputChars = 127;

// "Optionen für dieses Bild:" changes this picture's settings; "Optionen für alle Bilder:" the
// settings of all, which this picture then takes over.
void OptionInput(cPicWindow& window, cAppContext& context, bool forAllPictures,
                 const std::function<void(int32_t)>& applyOptions) {
  std::u16string text;
  bool ok = false;
  // The box runs inside RunModal so the window's timers rest while the user types; ok and text are
  // captured by reference and read after it returns.
  window.RunModal([&] {
    ok = InputBox(context.services.Messages(), u"Optionen",
                  forAllPictures ? u"Optionen für alle Bilder:" : u"Optionen für dieses Bild:",
                  text, kOptionInputChars);
  });
  // A cancelled box leaves the settings and the window untouched.
  if (!ok) return;
  ApplyOptionInput(context.settings, text, forAllPictures);
  if (forAllPictures)
    applyOptions(APPLY_OPTIONS_OTHER);
  else
    window.OptionsChanged(OPTIONS_CHANGED_ZOOM);
}

}  // namespace

bool IsPictureDialogCommand(int32_t id) {
  return id == PICCMD_PICTURE_OPTIONS || id == PICCMD_ALL_OPTIONS ||
         id == PICCMD_QUICK_ACTION || id == PICCMD_TEST_MESSAGE || id == PICCMD_PICTURE_ZOOM;
}

bool RunPictureDialogCommand(int32_t id, cPicWindow& window, cAppContext& context,
                             const std::function<void(int32_t)>& applyOptions) {
  switch (id) {
    case PICCMD_PICTURE_OPTIONS:
    case PICCMD_ALL_OPTIONS:
      OptionInput(window, context, id == PICCMD_ALL_OPTIONS, applyOptions);
      return true;
    case PICCMD_QUICK_ACTION:
      window.RunModal([&] { QuickActionDialog(context, &window); });
      // The status bar's "QA" pane follows.
      window.FileChanged();
      return true;
    case PICCMD_PICTURE_ZOOM: {
      // "Zoom aktuelles Bild": the settings of the picture shown, redrawn at once.
      bool ok = false;
      window.RunModal([&] { ok = RunPictureZoomSheet(context, &window); });
      // Only a confirmed sheet redraws the picture with its new zoom settings.
      if (ok) window.OptionsChanged(OPTIONS_CHANGED_ZOOM);
      return true;
    }
    case PICCMD_TEST_MESSAGE:
      // Outside full screen the command shows no message but still counts as handled, so it
      // returns true.
      if (window.IsFullScreen())
        window.RunModal([&] {
          context.services.Messages().ShowMessage(u"Test", u"CmdTest cPicWinFull",
                                                  MSG_ICON_NONE, MSG_BUTTONS_OK);
        });
      return true;
    default:
      return false;
  }
}

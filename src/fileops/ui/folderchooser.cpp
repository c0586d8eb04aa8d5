/*
 * Runs Qt's folder dialog over and over until the user cancels or picks a folder that is allowed
 * here.
 */
#include "fileops/ui/folderchooser.h"

#include <QFileDialog>

#include "platform/networkfolder.h"
#include "shell/ui/qtext.h"
#include "support/filesystem.h"
#include "support/paths.h"

bool BrowseForFolder(cServices& services, QWidget* owner, std::u16string& inOutPath,
                     const QString& title, bool allowNetwork) {
  std::u16string start = inOutPath;
  // The dialog starts at the nearest existing folder, so a stale or typed path still opens close
  // to it.
  lm::WalkUpToExistingFolder(start);
  for (;;) {
    const QString chosen = QFileDialog::getExistingDirectory(owner, title, lm::ToQString(start),
                                                             QFileDialog::ShowDirsOnly);
    // An empty result means the dialog was cancelled; inOutPath is left unchanged.
    if (chosen.isEmpty()) return false;
    const std::u16string path = lm::FromQString(chosen);
    if (!allowNetwork && IsNetworkFolder(path)) {
      services.ShowMessage(
          u"Die Verwendung von Netzwerk-Resourcen ist hier nicht möglich. Es können nur "
          u"Ordner auf dem Arbeitsplatz gewählt werden.",
          MSG_ICON_WARNING, MSG_BUTTONS_OK, u"Ungültige Auswahl");
      // After the warning, the dialog reopens at the refused folder so the user can go on from
      // there.
      start = path;
      continue;
    }
    lm::CopyPath(inOutPath, path);
    return true;
  }
}

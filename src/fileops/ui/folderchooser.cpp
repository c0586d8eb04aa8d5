#include "fileops/ui/folderchooser.h"

#include <QFileDialog>

#include "platform/networkfolder.h"
#include "shell/messageservice.h"
#include "support/filesystem.h"
#include "support/paths.h"

bool BrowseForFolder(QWidget* owner, std::u16string& inOutPath, const QString& title,
                     bool allowNetwork) {
  std::u16string start = inOutPath;
  lm::WalkUpToExistingFolder(start);
  for (;;) {
    const QString chosen = QFileDialog::getExistingDirectory(
        owner, title, QString::fromUtf16(start.data(), static_cast<qsizetype>(start.size())),
        QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) return false;
    std::u16string path(reinterpret_cast<const char16_t*>(chosen.utf16()),
                        static_cast<size_t>(chosen.size()));
    if (!allowNetwork && IsNetworkFolder(path)) {
      ShowMessage(
          u"Die Verwendung von Netzwerk-Resourcen ist hier nicht möglich. Es können nur "
          u"Ordner auf dem Arbeitsplatz gewählt werden.",
          MSG_ICON_WARNING, MSG_BUTTONS_OK, u"Ungültige Auswahl");
      start = path;
      continue;
    }
    lm::CopyPath(inOutPath, path);
    return true;
  }
}

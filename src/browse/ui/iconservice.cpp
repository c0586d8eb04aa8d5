/*
 * Builds the icon lists once from the program's own drawn icons at the chosen size. The main list
 * then grows with desktop theme icons as paths are asked for, and MapDesktopIcon maps each type to
 * its index once.
 */
#include "browse/ui/iconservice.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

#include "browse/ui/ownicons.h"

namespace {

QIcon Own(eOwnIcon icon, int size) {
  return QIcon(DrawOwnIcon(icon, size));
}

}  // namespace

cIconService::cIconService(int32_t fileIconSize) {
  // Example: 48 becomes 32, and -5 becomes 0, which takes the style's small icon size.
  size_ = std::clamp(fileIconSize, 0, 32);
  if (size_ == 0) size_ = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
  // The order is the index: picture at 0, the blank sheet at 1 and 2, other file at 3, desktop at
  // 4, parent link at 5 and script at 6, so the first desktop type lands at 7.
  for (eOwnIcon icon :
       {eOwnIcon::kPicture, eOwnIcon::kDefault, eOwnIcon::kDefault, eOwnIcon::kOtherFile,
        eOwnIcon::kDesktop, eOwnIcon::kParentLink, eOwnIcon::kScript})
    icons_.push_back(Own(icon, size_));
  // This order matches the SCRIPT_ICON indexes.
  for (eOwnIcon icon :
       {eOwnIcon::kPicture, eOwnIcon::kDeletedLine, eOwnIcon::kFolderPath, eOwnIcon::kLabel,
        eOwnIcon::kSection, eOwnIcon::kScriptRoot, eOwnIcon::kOtherFile, eOwnIcon::kSubpath,
        eOwnIcon::kUnspecified})
    scriptIcons_.push_back(Own(icon, size_));
}

const QIcon& cIconService::Icon(int32_t index) const {
  return index >= 0 && index < Count() ? icons_[index] : icons_[ICON_DEFAULT];
}

const QIcon& cIconService::ScriptIcon(int32_t index) const {
  const auto count = static_cast<int32_t>(scriptIcons_.size());
  // An index out of range falls back to index 6, the lined sheet of the other-file icon.
  return index >= 0 && index < count ? scriptIcons_[index] : scriptIcons_[SCRIPT_ICON_OTHER];
}

int32_t cIconService::PathIcon(std::u16string_view path, bool open) {
  if (path.empty()) return ICON_DEFAULT;
  const QFileInfo info(QString::fromStdU16String(std::u16string(path)));
  // The type decides the icon: the MIME type of the item (a folder's is inode/directory), and
  // the mount point of a volume or the home folder have icons of their own.
  static const QMimeDatabase mimeTypes;
  const QMimeType mime = mimeTypes.mimeTypeForFile(info);
  QString type = mime.name();
  QString themeName = mime.iconName();
  QFileIconProvider::IconType providerType = QFileIconProvider::File;
  if (info.isDir()) {
    providerType = QFileIconProvider::Folder;
    if (info.isRoot()) {
      type = QStringLiteral("root");
      themeName = QStringLiteral("drive-harddisk");
      providerType = QFileIconProvider::Drive;
    } else if (info.absoluteFilePath() == QDir::homePath()) {
      type = QStringLiteral("home");
      themeName = QStringLiteral("user-home");
    } else if (open) {
      themeName = QStringLiteral("folder-open");
    }
  }
  // The suffix gives the closed and open forms separate indexes even when the theme name is the
  // same, as for root and home.
  if (open) type += QStringLiteral(":open");
  return MapDesktopIcon(type, [&] {
    static const QFileIconProvider provider;
    // The theme name is tried first, then the MIME type's generic icon name, then the provider's
    // icon for a file, a folder or a drive.
    return QIcon::fromTheme(themeName,
                            QIcon::fromTheme(mime.genericIconName(), provider.icon(providerType)));
  });
}

int32_t cIconService::IconOfPath(std::u16string_view path) {
  return PathIcon(path, false);
}

int32_t cIconService::OpenIconOfPath(std::u16string_view path) {
  return PathIcon(path, true);
}

int32_t cIconService::EntryIcon(const cDirEntry& entry, std::u16string_view fullPath) {
  switch (entry.type) {
    case EntryType::ParentLink:
      return ICON_PARENT_LINK;
    case EntryType::Folder:
      return IconOfPath(fullPath);
    case EntryType::File:
      // The script flag is checked first, so a script that is also flagged as no picture still
      // shows the script icon.
      if (entry.flags & cDirEntry::Script) return ICON_SCRIPT;
      return (entry.flags & cDirEntry::NotPicture) ? ICON_OTHER_FILE : ICON_PICTURE;
    default:
      return ICON_DEFAULT;
  }
}

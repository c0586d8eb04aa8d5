/*
 * Gives each folder tree node kind an icon from the desktop's file icon provider, made on the
 * kind's first call and cached for the rest of the run.
 */
#include "browse/ui/foldertreeicon.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <map>

QIcon FolderTreeIcon(eTreeNodeKind kind, const cLocation& location) {
  // The cache is keyed by kind only, so for home and pictures the location of the first call
  // decides the icon that every later call gets.
  static std::map<eTreeNodeKind, QIcon> icons;
  const auto found = icons.find(kind);
  if (found != icons.end()) return found->second;
  const QFileIconProvider provider;
  QIcon icon;
  switch (kind) {
    case eTreeNodeKind::kRoot:
      icon = provider.icon(QFileIconProvider::Desktop);
      break;
    case eTreeNodeKind::kComputer:
      icon = provider.icon(QFileIconProvider::Computer);
      break;
    case eTreeNodeKind::kVolume:
      icon = provider.icon(QFileIconProvider::Drive);
      break;
    case eTreeNodeKind::kHome:
    case eTreeNodeKind::kPictures:
      // The desktop has icons of their own for these folders.
      icon = provider.icon(QFileInfo(QString::fromStdU16String(location.Path())));
      break;
    case eTreeNodeKind::kFolder:
      icon = provider.icon(QFileIconProvider::Folder);
      break;
  }
  icons.emplace(kind, icon);
  return icon;
}

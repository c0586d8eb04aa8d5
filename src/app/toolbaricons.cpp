#include "app/toolbaricons.h"

#include <QSize>

namespace {

struct cToolBarIconName {
  int32_t command;
  const char* file;   // our own picture in data/icons/toolbar, without ".svg" or ".png"
  const char* theme;  // the freedesktop name of a fitting theme icon; null where none fits
};

constexpr cToolBarIconName kIcons[] = {
    {1007, "1007-up", "go-up"},
    {1009, "1009-drives", "drive-harddisk"},
    {1054, "1054-close-script", nullptr},
    {1014, "1014-previous", "go-previous"},
    {1013, "1013-next", "go-next"},
    {1010, "1010-refresh", "view-refresh"},
    {1020, "1020-fullscreen", "view-fullscreen"},
    {1029, "1029-fit-window", "zoom-fit-best"},
    {1030, "1030-fit-large", nullptr},
    {1031, "1031-half-area", nullptr},
    {1032, "1032-natural-size", "zoom-original"},
    {1033, "1033-zoom-in", "zoom-in"},
    {1034, "1034-zoom-out", "zoom-out"},
    {1060, "1060-rotate-left", "object-rotate-left"},
    {1059, "1059-rotate-right", "object-rotate-right"},
    {1037, "1037-copy", "edit-copy"},
    {1038, "1038-move", nullptr},
    {1039, "1039-rename", nullptr},
    {1040, "1040-delete", "edit-delete"},
    {1042, "1042-list", "view-list-text"},
    {1043, "1043-details", "view-list-details"},
    {1107, "1107-preview", "view-list-icons"},
};

const cToolBarIconName* Find(int32_t command) {
  for (const cToolBarIconName& icon : kIcons)
    if (icon.command == command) return &icon;
  return nullptr;
}

}  // namespace

// The resources live in the static library lumora_app; without a reference the linker would
// leave them out of the program. Outside the anonymous namespace, as the macro's declaration
// must name the global function rcc writes.
static void LoadToolBarIconResources() {
  static const bool loaded = [] {
    Q_INIT_RESOURCE(toolbaricons);
    return true;
  }();
  (void)loaded;
}

QString OwnToolBarIconPath(int32_t command) {
  const cToolBarIconName* icon = Find(command);
  if (!icon) return {};
  LoadToolBarIconResources();
  return QStringLiteral(":/icons/toolbar/") + QLatin1String(icon->file);
}

QIcon OwnToolBarIcon(int32_t command) {
  const QString path = OwnToolBarIconPath(command);
  if (path.isEmpty()) return {};
  QIcon icon;
  icon.addFile(path + QStringLiteral(".png"), QSize(20, 20));
  icon.addFile(path + QStringLiteral("@2x.png"), QSize(40, 40));
  return icon;
}

QIcon ToolBarIcon(int32_t command) {
  const cToolBarIconName* icon = Find(command);
  if (!icon) return {};
  if (!icon->theme) return OwnToolBarIcon(command);
  return QIcon::fromTheme(QLatin1String(icon->theme), OwnToolBarIcon(command));
}

// The small icons of the folder window's list and tree and of the script window: the program's
// own icons at fixed indexes, then the desktop's icons of folder types, each taken from the icon
// theme once per type and kept at the index it got.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QHash>
#include <QIcon>
#include <QString>

#include "browse/direntry.h"

// Fixed indexes of the icon list.
enum : int32_t {
  ICON_PICTURE = 0,
  ICON_DEFAULT_1 = 1,
  ICON_DEFAULT = 2,
  ICON_OTHER_FILE = 3,
  ICON_DESKTOP = 4,
  ICON_PARENT_LINK = 5,
  ICON_SCRIPT = 6,
};

// Indexes of the script window's list.
enum : int32_t {
  SCRIPT_ICON_PICTURE = 0,
  SCRIPT_ICON_DELETED = 1,
  SCRIPT_ICON_PATH = 2,
  SCRIPT_ICON_LABEL = 3,
  SCRIPT_ICON_SECTION = 4,
  SCRIPT_ICON_ROOT = 5,
  SCRIPT_ICON_OTHER = 6,
  SCRIPT_ICON_SUBPATH = 7,
  SCRIPT_ICON_UNSPECIFIED = 8,
};

class cIconService {
 public:
  // At most this many desktop icon types are kept; further types show the default icon.
  static constexpr int32_t kMaxDesktopTypes = 1024;

  // fileIconSize is the setting (clamped to 0..32); 0 takes the style's small icon size.
  explicit cIconService(int32_t fileIconSize);

  int32_t IconSize() const { return size_; }
  int32_t Count() const { return static_cast<int32_t>(icons_.size()); }
  // The icon at index of the list; the default icon out of range.
  const QIcon& Icon(int32_t index) const;
  // The icon at index of the script window's list; its "other line" icon out of range.
  const QIcon& ScriptIcon(int32_t index) const;

  // The index of a desktop icon type: made by make() and appended the first time the type is
  // asked, the same index every later time. A null icon, or a type beyond kMaxDesktopTypes, gives
  // the default icon.
  template <class tMake>
  int32_t MapDesktopIcon(const QString& type, tMake make) {
    const auto found = mapped_.find(type);
    if (found != mapped_.end()) return found.value();
    if (static_cast<int32_t>(mapped_.size()) >= kMaxDesktopTypes) return ICON_DEFAULT;
    const QIcon icon = make();
    if (icon.isNull()) return ICON_DEFAULT;
    icons_.push_back(icon);
    const int32_t index = Count() - 1;
    mapped_.insert(type, index);
    return index;
  }
  // The desktop's icon of the folder or file at path (its open form for an open folder in a tree);
  // the default icon when the path is empty or has none.
  int32_t IconOfPath(std::u16string_view path);
  int32_t OpenIconOfPath(std::u16string_view path);
  // The icon of a list entry: the parent link, a folder by its path (fullPath: its path, empty
  // for an item without one), script, other and picture files by their kind; else the default.
  int32_t EntryIcon(const cDirEntry& entry, std::u16string_view fullPath);

 private:
  int32_t PathIcon(std::u16string_view path, bool open);

  int32_t size_;
  std::vector<QIcon> icons_;
  std::vector<QIcon> scriptIcons_;
  QHash<QString, int32_t> mapped_;
};

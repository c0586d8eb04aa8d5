/*
 * Presents the script's selected range as a flat Qt list: row r shows the text of script line
 * RangeStart + r and the icon that ScriptLineIcon gives that line. The row count is cached in
 * rows_ and changes only through Fill, so after the script or its range changes, Fill must run
 * again. RowChanged only repaints one row that already exists.
 */
#include "scripts/ui/scriptlistmodel.h"

#include "browse/ui/iconservice.h"
#include "scripts/scriptarray.h"
#include "scripts/scripttree.h"

// kOther, and any value the switch does not list, falls through to the "other" icon.
const QIcon& ScriptIconOf(const cIconService& icons, eScriptIcon icon) {
  switch (icon) {
    case eScriptIcon::kPicture:
      return icons.ScriptIcon(SCRIPT_ICON_PICTURE);
    case eScriptIcon::kDeleted:
      return icons.ScriptIcon(SCRIPT_ICON_DELETED);
    case eScriptIcon::kPath:
      return icons.ScriptIcon(SCRIPT_ICON_PATH);
    case eScriptIcon::kLabel:
      return icons.ScriptIcon(SCRIPT_ICON_LABEL);
    case eScriptIcon::kSection:
      return icons.ScriptIcon(SCRIPT_ICON_SECTION);
    case eScriptIcon::kRoot:
      return icons.ScriptIcon(SCRIPT_ICON_ROOT);
    case eScriptIcon::kSubpath:
      return icons.ScriptIcon(SCRIPT_ICON_SUBPATH);
    case eScriptIcon::kUnspecified:
      return icons.ScriptIcon(SCRIPT_ICON_UNSPECIFIED);
    case eScriptIcon::kOther:
      break;
  }
  return icons.ScriptIcon(SCRIPT_ICON_OTHER);
}

cScriptListModel::cScriptListModel(const cScriptArray& script, const cIconService& icons,
                                   QObject* parent)
    : QAbstractListModel(parent), script_(script), icons_(icons) {}

int cScriptListModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: an item never has children.
  return parent.isValid() ? 0 : rows_;
}

QVariant cScriptListModel::data(const QModelIndex& index, int role) const {
  // Rows past the cached count, or past the script's end after the script shrank since Fill, give
  // an empty value instead of indexing out of bounds.
  if (!index.isValid() || index.row() >= rows_) return {};
  const size_t line = script_.RangeStart() + static_cast<size_t>(index.row());
  if (line >= script_.Size()) return {};
  const cScriptArrayEntry& entry = script_[line];
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdU16String(entry.text);
    case Qt::DecorationRole:
      return ScriptIconOf(icons_, ScriptLineIcon(entry));
    default:
      return {};
  }
}

void cScriptListModel::Fill(bool filled) {
  // The reset makes attached views drop and requery all rows; Fill(false) empties the view without
  // touching the script.
  beginResetModel();
  rows_ = filled ? static_cast<int>(script_.RangeLineCount()) : 0;
  endResetModel();
}

void cScriptListModel::RowChanged(int row) {
  // Rows outside the cached count are ignored, so a stale row number emits nothing.
  if (row < 0 || row >= rows_) return;
  const QModelIndex at = index(row);
  emit dataChanged(at, at);
}

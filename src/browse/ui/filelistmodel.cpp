/*
 * Serves a set number of rows over the listing's list view and looks up a row's entry only when
 * the view asks for that row's data, so the work follows the painted rows. Reset swaps the listing
 * and the row count inside a model reset, and RowsChanged turns a row range into one dataChanged
 * signal. The static column table supplies header texts, width templates and alignment, which the
 * view uses to size its columns.
 */
#include "browse/ui/filelistmodel.h"

#include <algorithm>

#include "browse/entrytexts.h"
#include "browse/ui/iconservice.h"

namespace {

struct cColumn {
  const char16_t* header;
  const char16_t* widthTemplate;
  bool right;
};

// One row per entry column, indexed by its ENTRY_COLUMN_* number; a template is a sample text
// whose measured width sets the column's width and is never shown.
constexpr cColumn kColumns[ENTRY_COLUMN_COUNT] = {
    {u"Dateiname", u"nnnnnnnnnNnnnnnnnnnNnnnnnnnnnNnn", false},
    {u"Größe", u" __2.123.123.123", true},
    {u"Geändert am", u" ____00.00.00 00:00", false},
    {u"Breite", u" ____00000", true},
    {u"Höhe", u" ____00000", true},
    {u"Bits", u" ____000", true},
    {u"Pixel", u" _2.123.123.123", true},
};

}  // namespace

cFileListModel::cFileListModel(cIconService& icons, QObject* parent)
    : QAbstractTableModel(parent), icons_(icons) {}

void cFileListModel::Reset(const cFolderListing* listing, int32_t rows) {
  beginResetModel();
  listing_ = listing;
  // A negative count becomes 0 rows.
  rows_ = std::max(rows, 0);
  endResetModel();
}

void cFileListModel::RowsChanged(int32_t first, int32_t last) {
  first = std::max(first, 0);
  // Example: with 10 rows, RowsChanged(-3, 12) repaints rows 0..9; an empty model, or a range
  // wholly outside, returns before emitting.
  last = std::min(last, rows_ - 1);
  if (first > last) return;
  emit dataChanged(index(first, 0), index(last, ENTRY_COLUMN_COUNT - 1));
}

cDirEntry* cFileListModel::EntryOfRow(int32_t row) const {
  return listing_ ? listing_->Entry(eFolderView::kList, row) : nullptr;
}

int cFileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int cFileListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ENTRY_COLUMN_COUNT;
}

int32_t cFileListModel::IconIndex(cDirEntry& entry) const {
  // A folder's icon needs a look at the file system: it is asked once and kept with the entry
  // (no folder has the picture icon 0). The other kinds are known from the entry alone.
  if (entry.type != EntryType::Folder) return icons_.EntryIcon(entry, {});
  if (entry.iconIndex == ICON_PICTURE)
    entry.iconIndex = icons_.EntryIcon(entry, listing_->FullPath(entry));
  return entry.iconIndex;
}

QVariant cFileListModel::data(const QModelIndex& index, int role) const {
  // Rows past rows_ answer nothing, even when the listing has grown since the last Reset.
  if (!index.isValid() || index.row() >= rows_) return {};
  const int32_t column = index.column();
  switch (role) {
    case Qt::DisplayRole: {
      const cDirEntry* entry = EntryOfRow(index.row());
      if (!entry) return QStringLiteral("???");
      return QString::fromStdU16String(EntryColumnText(*entry, column));
    }
    case Qt::DecorationRole: {
      if (column != ENTRY_COLUMN_NAME) return {};
      cDirEntry* entry = EntryOfRow(index.row());
      // A row without an entry still gets the picture icon.
      return icons_.Icon(entry ? IconIndex(*entry) : ICON_PICTURE);
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Alignment(column));
    default:
      return {};
  }
}

QVariant cFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only the seven horizontal sections have header data.
  if (orientation != Qt::Horizontal || section < 0 || section >= ENTRY_COLUMN_COUNT) return {};
  if (role == Qt::DisplayRole) return HeaderText(section);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Alignment(section));
  return {};
}

QString cFileListModel::HeaderText(int32_t column) {
  return QString::fromUtf16(kColumns[column].header);
}

QString cFileListModel::WidthTemplate(int32_t column) {
  return QString::fromUtf16(kColumns[column].widthTemplate);
}

Qt::Alignment cFileListModel::Alignment(int32_t column) {
  return (kColumns[column].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

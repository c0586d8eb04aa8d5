// The rows of the list and details view: a table over the list view of the folder listing that
// makes the texts and icons of the rows the view paints, and nothing for the others. The row
// count is the one set at the last refresh; a row the listing no longer has shows "???".
#pragma once

#include <cstdint>

#include <QAbstractTableModel>

#include "browse/folderlisting.h"

class cIconService;

class cFileListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The icons outlive the model.
  explicit cFileListModel(cIconService& icons, QObject* parent = nullptr);

  // The listing (null: none) and the number of rows shown; resets the view.
  void Reset(const cFolderListing* listing, int32_t rows);
  int32_t Rows() const { return rows_; }
  // Repaints the rows first..last (clamped to the rows shown).
  void RowsChanged(int32_t first, int32_t last);
  // The entry of a row; null when the listing has none there.
  cDirEntry* EntryOfRow(int32_t row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The header text of a column and the template its width is measured from.
  static QString HeaderText(int32_t column);
  static QString WidthTemplate(int32_t column);
  static Qt::Alignment Alignment(int32_t column);

 private:
  int32_t IconIndex(cDirEntry& entry) const;

  cIconService& icons_;
  const cFolderListing* listing_ = nullptr;
  int32_t rows_ = 0;
};

// The list and details view of the folder window's right pane: a table over the list view of the
// folder listing that makes only the rows it paints. "Liste" shows the names alone, "Details" the
// seven columns with their header; a click on a column header asks for sorting by it.
#pragma once

#include <cstdint>
#include <string>

#include <QElapsedTimer>
#include <QTableView>

#include "browse/ui/filepicksubwin.h"

class cFileListModel;
class cFilePickHost;
class cIconService;

class cFileListWin : public QTableView, public cFilePickSubWin {
  Q_OBJECT

 public:
  // The host and the icons outlive the view.
  cFileListWin(cFilePickHost& host, cIconService& icons, QWidget* parent = nullptr);

  int32_t SelectedIndex() const override;
  bool SelectIndex(int32_t index) override;
  void EnsureSelectedVisible() override;
  void SelectNow(int32_t index) override;
  void RedrawRange(int32_t first, int32_t last) override;
  void Refresh() override;
  int32_t ViewMode() const override { return details_ ? 1 : 0; }
  void SetViewMode(int32_t mode) override;
  void AfterSort(int32_t sortKey, bool descending) override;
  void Resize(int32_t width, int32_t height) override { resize(width, height); }
  int32_t ViewKind() const override { return PICK_VIEW_LIST; }
  void Activate() override;
  void Deactivate() override;

  // Type-ahead: the first entry at or after start whose name begins with prefix, from the top
  // again when there is none below; -1 when none at all.
  int32_t FindTyped(std::u16string_view prefix, int32_t start) const;
  // The next paint that shows the rows writes the trace event "list <folder> <rows>".
  void TraceNextPaint(const QString& folder);
  cFileListModel& Model() const { return *model_; }

 signals:
  // A click on the header of a column: sort by its key.
  void SortRequested(int32_t sortKey);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString& search) override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetColumnWidths();
  void SelectionMoved();

  cFilePickHost& host_;
  cFileListModel* model_;
  bool details_ = false;
  // The letters typed so far and when the last one came.
  std::u16string typed_;
  QElapsedTimer typedTimer_;
  QString traceFolder_;
  bool tracePending_ = false;
};

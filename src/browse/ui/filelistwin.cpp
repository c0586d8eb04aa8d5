/*
 * Shows the listing's list view as a single-selection table whose model fetches only painted rows,
 * and passes Enter, Backspace, Escape, double click and focus on to the host. Refresh resets the
 * model to the current count, then selects the pending index or the first row; header clicks
 * become sort requests, and AfterSort sets the arrow. Typed letters form a prefix that is searched
 * from the focused row, wrapping to the top.
 */
#include "browse/ui/filelistwin.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include "browse/entrytexts.h"
#include "browse/ui/filelistmodel.h"
#include "browse/ui/filepickhost.h"
#include "browse/ui/iconservice.h"
#include "picwin/timingtrace.h"

namespace {

// The header shows the sort arrow at the right of the text; this is the room it needs.
constexpr int kSortArrowRoom = 33;

}  // namespace

cFileListWin::cFileListWin(cFilePickHost& host, cIconService& icons, QWidget* parent)
    : QTableView(parent), host_(host), model_(new cFileListModel(icons, this)) {
  setModel(model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setIconSize(QSize(icons.IconSize(), icons.IconSize()));
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Rows of one height: the view finds the visible rows by arithmetic, for any number of rows.
  QHeaderView* rows = verticalHeader();
  rows->hide();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  // Each row fits the taller of a text line and an icon, plus 4 pixels.
  rows->setDefaultSectionSize(std::max(fontMetrics().height(), icons.IconSize()) + 4);
  QHeaderView* columns = horizontalHeader();
  columns->setSectionsClickable(true);
  columns->setSortIndicatorShown(true);
  // Column -1 shows no arrow until a sort by a column is reported.
  columns->setSortIndicator(-1, Qt::AscendingOrder);
  columns->setHighlightSections(false);
  columns->setStretchLastSection(false);
  SetColumnWidths();
  connect(columns, &QHeaderView::sectionClicked, this, [this](int column) {
    // Columns 0..6 are the keys 1..7.
    emit SortRequested(column >= 0 && column < ENTRY_COLUMN_COUNT ? column + 1 : SORT_NAME);
  });
  connect(this, &QAbstractItemView::doubleClicked, this, [this] { host_.OpenSelected(); });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { SelectionMoved(); });
  SetViewMode(0);
}

void cFileListWin::SetColumnWidths() {
  const QFontMetrics metrics = fontMetrics();
  for (int32_t column = 0; column < ENTRY_COLUMN_COUNT; ++column) {
    // Example: a header 60 pixels wide needs 93 with the arrow room, so a template 80 pixels wide
    // loses and the column gets 93.
    int width =
        std::max(metrics.horizontalAdvance(cFileListModel::WidthTemplate(column)),
                 metrics.horizontalAdvance(cFileListModel::HeaderText(column)) + kSortArrowRoom);
    // The name column also holds the icon, with 8 pixels around it.
    if (column == ENTRY_COLUMN_NAME) width += iconSize().width() + 8;
    setColumnWidth(column, width);
  }
}

int32_t cFileListWin::SelectedIndex() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

bool cFileListWin::SelectIndex(int32_t index) {
  if (index < 0 || index >= model_->Rows()) return false;
  const QModelIndex item = model_->index(index, 0);
  // setCurrentIndex also moves the keyboard focus, so the arrow keys continue from this row.
  selectionModel()->setCurrentIndex(
      item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(item);
  return true;
}

void cFileListWin::EnsureSelectedVisible() {
  const int32_t index = SelectedIndex();
  if (index >= 0) scrollTo(model_->index(index, 0));
}

void cFileListWin::SelectNow(int32_t index) {
  // Updates are held back so that clearing and selecting paint once, not in two steps.
  setUpdatesEnabled(false);
  selectionModel()->clearSelection();
  SelectIndex(index);
  setUpdatesEnabled(true);
}

void cFileListWin::RedrawRange(int32_t first, int32_t last) {
  model_->RowsChanged(first, last);
}

void cFileListWin::Refresh() {
  setUpdatesEnabled(false);
  model_->Reset(Listing(), Count());
  int32_t pending = TakePendingSelection();
  // With nothing pending, a non-empty view selects its first row; an empty one selects nothing,
  // since SelectIndex rejects -1.
  if (pending < 0 && Count() > 0) pending = 0;
  SelectIndex(pending);
  EnsureSelectedVisible();
  setUpdatesEnabled(true);
}

void cFileListWin::SetViewMode(int32_t mode) {
  details_ = mode == 1;
  horizontalHeader()->setVisible(details_);
  for (int32_t column = ENTRY_COLUMN_NAME + 1; column < ENTRY_COLUMN_COUNT; ++column)
    setColumnHidden(column, !details_);
  // The names alone take the whole width; the details have their measured widths.
  horizontalHeader()->setStretchLastSection(!details_);
  if (details_) SetColumnWidths();
}

void cFileListWin::AfterSort(int32_t sortKey, bool descending) {
  // Keys 1..7 are the columns 0..6; the others have no column.
  const bool hasColumn = sortKey >= SORT_NAME && sortKey <= SORT_PIXELS;
  // Example: key 3 sets the arrow on column 2; a key without a column clears it with -1.
  horizontalHeader()->setSortIndicator(hasColumn ? sortKey - 1 : -1,
                                       descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void cFileListWin::Activate() {
  setEnabled(true);
  show();
}

void cFileListWin::Deactivate() {
  hide();
  setEnabled(false);
}

int32_t cFileListWin::FindTyped(std::u16string_view prefix, int32_t start) const {
  start = std::max(start, 0);
  int32_t found = FindByPrefix(prefix, start);
  // Nothing from start on: search the whole view once more from the top; a start of 0 has already
  // covered it.
  if (found < 0 && start > 0) found = FindByPrefix(prefix, 0);
  return found;
}

void cFileListWin::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // These keys go to the host and never reach the table's own handling.
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
      host_.GoUp();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      host_.OpenSelected();
      return;
    default:
      QTableView::keyPressEvent(event);
  }
}

void cFileListWin::keyboardSearch(const QString& search) {
  // Letters typed in quick succession make one prefix; a pause starts a new one.
  if (!typedTimer_.isValid() || typedTimer_.elapsed() > QApplication::keyboardInputInterval())
    typed_.clear();
  typedTimer_.start();
  typed_ += search.toStdU16String();
  // The search starts at the focused row itself, so a row that still matches the longer prefix
  // stays selected; with no focused row it starts at the top.
  const int32_t focused = currentIndex().isValid() ? currentIndex().row() : 0;
  const int32_t found = FindTyped(typed_, focused);
  if (found >= 0) SelectIndex(found);
}

void cFileListWin::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  host_.FilePaneFocused();
}

void cFileListWin::TraceNextPaint(const QString& folder) {
  traceFolder_ = folder;
  tracePending_ = true;
  viewport()->update();
}

void cFileListWin::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  // Only the first paint after TraceNextPaint writes the event, because the flag is cleared before
  // tracing.
  if (tracePending_) {
    tracePending_ = false;
    TraceTiming("list", traceFolder_ + QLatin1Char(' ') + QString::number(model_->Rows()));
  }
}

void cFileListWin::SelectionMoved() {
  // Without timing debug, the selected entry is not even looked up.
  if (!lumoraTiming().isDebugEnabled()) return;
  const cDirEntry* entry = SelectedEntry();
  if (entry) TraceTiming("select", QString::fromStdU16String(entry->displayName));
}

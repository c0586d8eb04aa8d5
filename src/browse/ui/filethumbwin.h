// The "Vorschau" view of the folder window: a scrolling grid of equal cells, one per picture of
// the listing's picture view, each with its thumbnail centred in a square and the name below.
// The thumbnails are built on a worker thread by the thumbnail builder, visible cells first;
// a timer hands finished ones over and repaints their cells alone.
//
// What the folder window does with it: SetListing, then the operations of cFilePickSubWin
// (Refresh after every read or sort, Start/StopBackgroundWork, BeforeSort, selection),
// RebuildThumbnails for the rebuild commands, and it connects the three signals.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <string>
#include <vector>

#include "background/thumbbuilder.h"
#include "background/thumbgrid.h"
#include "background/thumbsizepolicy.h"
#include "browse/thumbgeometry.h"
#include "browse/thumblayout.h"
#include "browse/typeahead.h"
#include "browse/ui/entrythumbitem.h"
#include "browse/ui/filepicksubwin.h"

class cMessageService;
struct cOptions;

class cFileThumbWin : public QAbstractScrollArea, public cFilePickSubWin, public cThumbGrid {
  Q_OBJECT

 public:
  // options (thumbSize, autoRotate) and messages (the size rule's messages) outlive the grid.
  // cacheFolder: the desktop's shared thumbnails folder (empty: no cache).
  cFileThumbWin(const cOptions& options, cMessageService& messages, std::u16string cacheFolder,
                QWidget* parent = nullptr);
  ~cFileThumbWin() override;

  // The view's operations.
  void StartBackgroundWork(int32_t reason) override;
  void StopBackgroundWork(int32_t reason) override;
  int32_t SelectedIndex() const override { return selected_; }
  bool SelectIndex(int32_t index) override;
  void EnsureSelectedVisible() override;
  void SelectNow(int32_t index) override;
  void RedrawRange(int32_t first, int32_t last) override;
  void Refresh() override;
  int32_t ViewMode() const override { return 2; }
  void SetViewMode(int32_t) override {}
  void BeforeSort() override;
  void Resize(int32_t width, int32_t height) override;
  int32_t ViewKind() const override { return PICK_VIEW_PICTURES; }
  void Activate() override;
  void Deactivate() override;

  // Throws every thumbnail away and builds them again, with the size rule decided anew.
  void RebuildThumbnails();

  // The builder's side.
  int ItemCount() const override { return itemCount_; }
  cThumbItem* Item(int index) override;
  void VisibleRange(int& first, int& count) const override;
  void ItemChanged(int index) override;
  void StartPollTimer() override;
  void StopPollTimer() override;

  const cThumbGeometry& Geometry() const { return geometry_; }
  const cThumbLayout& Layout() const { return layout_; }
  cThumbSizePolicy& SizePolicy() { return policy_; }
  cThumbBuilder& Builder() { return builder_; }
  bool PollTimerActive() const { return pollTimer_.isActive(); }
  // The cell of the item in the viewport's coordinates.
  QRect CellRect(int32_t index) const;
  // Scrolls to a position (clamped).
  void ScrollToPosition(int32_t position);

 signals:
  // Enter or a double click: open the selected picture.
  void openRequested();
  // Backspace or Escape: go to the folder above.
  void parentRequested();
  // The grid got the keyboard focus: the file commands apply to it.
  void filePaneActivated();
  // Thumbnails are being built (the builder's poll runs), or no longer.
  void buildingChanged(bool building);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // Selects index (-1: none), scrolling it into view.
  void Select(int32_t index);
  // Moves the selection without scrolling.
  void SetSelected(int32_t index);
  void UpdateLayout();
  void ApplyThumbSize();
  void UpdateCell(int32_t index);
  void PaintCell(QPainter& painter, int32_t index);
  void TypeCharacter(char16_t character);

  cThumbGeometry geometry_;
  cThumbLayout layout_;
  cThumbSizePolicy policy_;
  std::vector<cEntryThumbItem> items_;
  cThumbBuilder builder_;
  QBasicTimer pollTimer_;
  cTypeAhead typeAhead_;
  int32_t itemCount_ = 0;
  int32_t selected_ = -1;
  bool refreshed_ = false;
  bool painting_ = false;
  // A different folder was shown and not yet painted (for the timing trace).
  bool newFolderUnpainted_ = false;
  int64_t folderTick_ = -1;
  int wheelRest_ = 0;
};

// The right pane of the folder window: the list and details view and the thumbnail grid, one of
// them shown. It owns the sort order of the folder window, sorts the listing, and chooses which
// entry is selected after every read and every sort.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QWidget>

#include "browse/ui/filepicksubwin.h"

class cFileListWin;
class cFilePickHost;
class cIconService;
struct cFileAction;
struct cOptions;

class cFilePickWin : public QWidget {
  Q_OBJECT

 public:
  // The listing, the settings (sort order and view mode are read and stored there), the icons
  // and the host outlive the pane.
  cFilePickWin(cFolderListing& listing, cOptions& settings, cIconService& icons,
               cFilePickHost& host, QWidget* parent = nullptr);

  // Takes the thumbnail grid (view mode 2): a widget that is a cFilePickSubWin. The pane becomes
  // its parent.
  template <class tGrid>
  void SetThumbWin(tGrid* grid) {
    AttachThumbWin(grid, grid);
  }

  cFileListWin& ListWin() const { return *listWin_; }
  cFilePickSubWin* ThumbWin() const { return thumbWin_; }
  cFilePickSubWin& Active() const { return *active_; }
  int32_t CurrentSortKey() const { return sortKey_; }
  bool Descending() const { return descending_; }

  // 0 list, 1 details, 2 thumbnails; other values are ignored. Stored in the settings.
  void SetViewMode(int32_t mode);
  // Sorts by key: ascending for a new key or Random, the other direction for the current one.
  // Name, size, date, type and random are stored in the settings; the picture keys hold until the
  // next ShowListing.
  void SortBy(int32_t sortKey);
  // Sorts the listing again in the current order, keeping the selected entry selected.
  void Resort();
  // After a read or a mask change: sorts in the stored order, applies the stored view mode and
  // selects the entry InitialSelection finds.
  void ShowListing();
  // The index to select after a read: the start-up file, the host's select key (or the nearest
  // entry in sort order to its copy), the first picture, the first entry; -1 when empty.
  int32_t InitialSelection();
  // The selected entry's index in the picture view; -1 when it is no picture.
  int32_t SelectedPictureIndex() const;
  // Selects the picture of the picture view's index.
  void SelectPicture(int32_t pictureIndex);
  // The entry of the picture view's index, or the nearest file to it, else the first entry.
  cDirEntry* EntryForPicture(int32_t pictureIndex) const;
  // The folder of the selected entry (or of the first one); nothing when the view is empty.
  std::optional<std::u16string> SelectedFolderPath() const;
  // After a file action on the entry at selectedIndex: a deleted file leaves the view, a renamed
  // one takes its new name and its place in the sort order.
  void FileActionDone(int32_t command, int32_t selectedIndex, cDirEntry* entry,
                      const cFileAction& action);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void AttachThumbWin(cFilePickSubWin* grid, QWidget* widget);
  QWidget* WidgetOf(cFilePickSubWin* view) const;
  void SortListing();
  void Swap(cFilePickSubWin* to, int32_t mode);

  cFolderListing& listing_;
  cOptions& settings_;
  cFilePickHost& host_;
  cFileListWin* listWin_;
  cFilePickSubWin* thumbWin_ = nullptr;
  QWidget* thumbWidget_ = nullptr;
  cFilePickSubWin* active_;
  int32_t sortKey_;
  bool descending_;
  // The folder last shown, to trace the first paint of each newly read one.
  int64_t tracedFolderTick_ = -1;
};

// What the folder window's right pane does with whichever view it shows (the list and details
// view, or the thumbnail grid): selection, lookup of entries, refresh, sorting and the view mode.
// The operations that only walk the view's entries are done here once for both views; the views
// supply those that touch their widget.
#pragma once

#include <cstdint>
#include <string_view>

#include "browse/folderlisting.h"

// Index spaces of the views.
enum : int32_t {
  PICK_VIEW_LIST = 1,      // every entry of the listing's list view
  PICK_VIEW_PICTURES = 2,  // the picture files only
};

// Why background work starts or stops.
enum : int32_t {
  PICK_WORK_SHOWN = 1,    // the folder window is shown or hidden
  PICK_WORK_SWAPPED = 2,  // the container swapped its views
};

struct cPickSelection {
  int32_t viewKind = PICK_VIEW_LIST;
  int32_t index = -1;
  cDirEntry* entry = nullptr;
};

class cFilePickSubWin {
 public:
  virtual ~cFilePickSubWin() = default;

  // The listing whose entries the view shows (null: none; every lookup then finds nothing).
  void SetListing(cFolderListing* listing) { listing_ = listing; }
  cFolderListing* Listing() const { return listing_; }

  virtual void StartBackgroundWork(int32_t reason) { (void)reason; }
  virtual void StopBackgroundWork(int32_t reason) { (void)reason; }
  // The selected index, -1 when none.
  virtual int32_t SelectedIndex() const = 0;
  // The entry at index of the view; null out of range.
  cDirEntry* EntryAt(int32_t index) const;
  cDirEntry* SelectedEntry() const { return EntryAt(SelectedIndex()); }
  cPickSelection SelectionInfo() const;
  // The position of entry in the view, -1 when it is not there.
  int32_t IndexOf(const cDirEntry* entry) const;
  int32_t FindByPrefix(std::u16string_view prefix, int32_t start) const;
  // Selects and focuses index and scrolls it into view; false when it cannot.
  virtual bool SelectIndex(int32_t index) = 0;
  void SelectEntry(const cDirEntry* entry) { SelectLater(IndexOf(entry)); }
  void SelectLater(int32_t index) { SetPendingSelection(index); }
  // The index to select at the next Refresh: -1 for a negative index or an empty view; an index
  // past the end gives the last one when the view holds files, else 0.
  void SetPendingSelection(int32_t index);
  int32_t PendingSelection() const { return pendingSelection_; }
  virtual void EnsureSelectedVisible() = 0;
  // Selects index at once (the old selection goes), focused and scrolled into view.
  virtual void SelectNow(int32_t index) = 0;
  virtual void RedrawRange(int32_t first, int32_t last) = 0;
  // Takes the entry at index out of the view, selects what comes in its place and refreshes.
  bool RemoveAt(int32_t index);
  virtual void RedrawItem(int32_t index) { RedrawRange(index, index); }
  // Shows the view's entries anew and selects the pending index.
  virtual void Refresh() = 0;
  int32_t Count() const;
  int32_t FileCount() const;
  int32_t FirstPictureIndex() const;
  int32_t FindKey(const cEntryKey& key) const;
  // 0 list, 1 details, 2 thumbnails.
  virtual int32_t ViewMode() const = 0;
  virtual void SetViewMode(int32_t mode) = 0;
  virtual void BeforeSort() {}
  virtual void AfterSort(int32_t sortKey, bool descending) {
    (void)sortKey;
    (void)descending;
  }
  virtual void Resize(int32_t width, int32_t height) = 0;
  // PICK_VIEW_LIST or PICK_VIEW_PICTURES.
  virtual int32_t ViewKind() const = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // The first present file at or after index, else the last one before it (not before the first
  // file position); -1 when there is none.
  int32_t NearestFile(int32_t index) const;
  // The same for present picture files.
  int32_t NearestPicture(int32_t index) const;
  // Where the entry copy would stand in the view sorted by sortKey and descending: its position
  // when an entry there has the same name, else the nearest picture; -1 for another entry with
  // the same sort position.
  int32_t FindNearestInSortOrder(int32_t sortKey, bool descending, const cDirEntry& copy) const;

 protected:
  eFolderView View() const {
    return ViewKind() == PICK_VIEW_PICTURES ? eFolderView::kPictures : eFolderView::kList;
  }
  // Takes the pending index (-1 when none) and clears it.
  int32_t TakePendingSelection();

 private:
  int32_t Nearest(int32_t index, bool picturesOnly) const;

  cFolderListing* listing_ = nullptr;
  int32_t pendingSelection_ = -1;
};

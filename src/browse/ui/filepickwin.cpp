/*
 * Holds two views of one folder listing, the list view built here and a thumbnail grid attached
 * later, and shows one of them at a time through active_. The sort key, sort direction and view
 * mode are read from the settings and written back to them. SortListing sorts the shared listing
 * once and notifies both views before and after. Resort, ShowListing and Swap then choose the
 * entry to select and refresh the active view. Indices in the picture view are translated to and
 * from the active view's indices through the listing's MapIndex.
 */
#include "browse/ui/filepickwin.h"

#include "browse/ui/filelistwin.h"
#include "browse/ui/filepickhost.h"
#include "fileops/fileaction.h"
#include "shell/options.h"
#include "support/filesystem.h"
#include "support/paths.h"

namespace {

// The sort keys kept in the settings; the picture keys are not.
bool IsStoredKey(int32_t sortKey) {
  return sortKey == SORT_NAME || sortKey == SORT_SIZE || sortKey == SORT_DATE ||
         sortKey == SORT_TYPE || sortKey == SORT_RANDOM;
}

eFolderView ViewOf(const cFilePickSubWin& view) {
  // Any view kind other than pictures counts as the list, so MapIndex only ever receives these two
  // views.
  return view.ViewKind() == PICK_VIEW_PICTURES ? eFolderView::kPictures : eFolderView::kList;
}

}  // namespace

cFilePickWin::cFilePickWin(cFolderListing& listing, cOptions& settings, cIconService& icons,
                           cFilePickHost& host, QWidget* parent)
    : QWidget(parent),
      listing_(listing),
      settings_(settings),
      host_(host),
      listWin_(new cFileListWin(host, icons, this)),
      active_(listWin_),
      sortKey_(settings.fileSortKey),
      descending_(settings.fileSortDescending != 0) {
  listWin_->SetListing(&listing);
  // Mode 1 stays 1, and every other value, including 2, gives the list mode 0. The grid is only
  // shown once AttachThumbWin finds mode 2 stored.
  listWin_->SetViewMode(settings.folderViewMode == 1 ? 1 : 0);
  setFocusPolicy(Qt::StrongFocus);
  // A sort request from the list view goes through SortBy, so the direction toggle and the storing
  // in the settings apply to it as well.
  connect(listWin_, &cFileListWin::SortRequested, this, [this](int32_t key) { SortBy(key); });
}

void cFilePickWin::AttachThumbWin(cFilePickSubWin* grid, QWidget* widget) {
  thumbWin_ = grid;
  thumbWidget_ = widget;
  widget->setParent(this);
  grid->SetListing(&listing_);
  // When mode 2 is stored, the grid becomes active at once. Otherwise it stays disabled and hidden
  // behind the list.
  if (settings_.folderViewMode == 2) {
    Swap(grid, 2);
  } else {
    grid->Deactivate();
    widget->hide();
  }
}

QWidget* cFilePickWin::WidgetOf(cFilePickSubWin* view) const {
  return view == thumbWin_ ? thumbWidget_ : listWin_;
}

void cFilePickWin::SetViewMode(int32_t mode) {
  if (mode < 0 || mode > 2) return;
  settings_.folderViewMode = mode;
  // Mode 2 with no grid attached keeps the list view as the target.
  cFilePickSubWin* target = mode == 2 && thumbWin_ ? thumbWin_ : listWin_;
  if (target != active_)
    Swap(target, mode);
  else
    active_->SetViewMode(mode);
}

void cFilePickWin::Swap(cFilePickSubWin* to, int32_t mode) {
  cFilePickSubWin* from = active_;
  // The entry is looked up again by pointer because the two views index differently. For example,
  // if the list selects a folder at index 7, the grid's IndexOf returns -1, and the grid then
  // selects index 7.
  cDirEntry* selected = from->SelectedEntry();
  const int32_t oldIndex = from->SelectedIndex();
  from->StopBackgroundWork(PICK_WORK_SWAPPED);
  from->Deactivate();
  WidgetOf(from)->hide();
  active_ = to;
  WidgetOf(to)->show();
  to->Activate();
  to->Resize(width(), height());
  WidgetOf(to)->setFocus();
  to->SetViewMode(mode);
  to->StartBackgroundWork(PICK_WORK_SWAPPED);
  // The view that was hidden missed the refreshes meanwhile: it shows the listing anew.
  const int32_t index = to->IndexOf(selected);
  to->SelectLater(index >= 0 ? index : oldIndex);
  to->Refresh();
}

void cFilePickWin::SortListing() {
  // The hidden grid is told too, because it shares the listing whose order changes under it.
  listWin_->BeforeSort();
  if (thumbWin_) thumbWin_->BeforeSort();
  listing_.SortList(sortKey_, descending_);
  listWin_->AfterSort(sortKey_, descending_);
  if (thumbWin_) thumbWin_->AfterSort(sortKey_, descending_);
}

void cFilePickWin::SortBy(int32_t sortKey) {
  // Trace: Name ascending, then SortBy(Name), gives descending; SortBy(Name) again gives
  // ascending; SortBy(Size) gives ascending. Random is always ascending.
  descending_ = sortKey != SORT_RANDOM && sortKey == sortKey_ && !descending_;
  sortKey_ = sortKey;
  if (IsStoredKey(sortKey)) {
    settings_.fileSortKey = sortKey;
    settings_.fileSortDescending = descending_ ? 1 : 0;
  }
  Resort();
}

void cFilePickWin::Resort() {
  const cDirEntry* selected = active_->SelectedEntry();
  SortListing();
  // With nothing selected, InitialSelection's rules decide. A result of -1 (empty view) becomes a
  // pending 0.
  const int32_t index = selected ? active_->IndexOf(selected) : InitialSelection();
  active_->SetPendingSelection(index >= 0 ? index : 0);
  active_->Refresh();
}

void cFilePickWin::ShowListing() {
  // Restores the stored order, which drops a picture key chosen by SortBy since it was never
  // stored.
  sortKey_ = settings_.fileSortKey;
  descending_ = settings_.fileSortDescending != 0;
  SortListing();
  const int32_t mode = settings_.folderViewMode;
  // An out-of-range stored mode shows the list (0). SetViewMode also writes it back to the
  // settings.
  SetViewMode(mode >= 0 && mode <= 2 ? mode : 0);
  active_->SelectLater(InitialSelection());
  active_->Refresh();
  // The list's next paint is traced once per newly read folder, and only while the list is active.
  if (listing_.FolderChangeTick() != tracedFolderTick_) {
    tracedFolderTick_ = listing_.FolderChangeTick();
    if (active_ == listWin_)
      listWin_->TraceNextPaint(QString::fromStdU16String(listing_.FolderPath()));
  }
}

int32_t cFilePickWin::InitialSelection() {
  std::u16string startFile;
  // In a folder without files, the start-file request is dropped unused.
  if (listing_.Counts().files == 0) {
    host_.DropStartFileRequest();
  } else {
    startFile = host_.TakeStartFileName();
    // A start file replaces the host's select key with a file key of that name.
    if (!startFile.empty()) {
      cEntryKey key;
      key.type = EntryType::File;
      key.displayName = startFile;
      host_.SelectKey() = key;
    }
  }
  const cEntryKey& key = host_.SelectKey();
  if (key.IsSet()) {
    // A key that carries a named copy selects the nearest entry in the current sort order.
    // Otherwise an exact key match is searched.
    const int32_t index = key.copy && !key.copy->displayName.empty()
                              ? active_->FindNearestInSortOrder(sortKey_, descending_, *key.copy)
                              : active_->FindKey(key);
    if (index >= 0) return index;
  }
  // If the key finds nothing, the fallbacks are the first picture, then the first entry, then -1.
  // An unmatched start-file request is dropped.
  const int32_t firstPicture = active_->FirstPictureIndex();
  if (firstPicture >= 0) return firstPicture;
  if (!startFile.empty()) host_.DropStartFileRequest();
  return active_->Count() > 0 ? 0 : -1;
}

int32_t cFilePickWin::SelectedPictureIndex() const {
  return listing_.MapIndex(ViewOf(*active_), eFolderView::kPictures, active_->SelectedIndex());
}

void cFilePickWin::SelectPicture(int32_t pictureIndex) {
  active_->SelectNow(listing_.MapIndex(eFolderView::kPictures, ViewOf(*active_), pictureIndex));
}

cDirEntry* cFilePickWin::EntryForPicture(int32_t pictureIndex) const {
  const int32_t index = listing_.MapIndex(eFolderView::kPictures, ViewOf(*active_), pictureIndex);
  // The mapped index may land on a folder or on -1, so the nearest file is taken, and entry 0 as a
  // last resort.
  cDirEntry* entry = active_->EntryAt(active_->NearestFile(index));
  return entry ? entry : active_->EntryAt(0);
}

std::optional<std::u16string> cFilePickWin::SelectedFolderPath() const {
  const cDirEntry* entry = active_->SelectedEntry();
  if (!entry) entry = active_->EntryAt(0);
  if (!entry) return std::nullopt;
  return lm::DirectoryPart(listing_.FullPath(*entry));
}

void cFilePickWin::FileActionDone(int32_t command, int32_t selectedIndex, cDirEntry* entry,
                                  const cFileAction& action) {
  (void)command;
  // Only a completed action on the entry still at selectedIndex is applied. If the view changed
  // meanwhile, the action is ignored.
  if (!entry || action.result != FILE_ACTION_DONE || active_->EntryAt(selectedIndex) != entry)
    return;
  if (action.kind == FILE_ACTION_DELETE) {
    // A delete that left the file in place changes nothing.
    if (lm::FileExists(action.sourcePath)) return;
    entry->state = cDirEntry::Missing;
    active_->RemoveAt(selectedIndex);
  } else if (action.kind == FILE_ACTION_RENAME) {
    // A move to another folder, or a rename whose target does not exist, is ignored. Resort then
    // keeps the renamed entry selected at its new place.
    if (lm::DirectoryPart(action.sourcePath) != lm::DirectoryPart(action.targetPath) ||
        !lm::FileExists(action.targetPath))
      return;
    entry->displayName = std::u16string(lm::FileNamePart(action.targetPath));
    entry->fileSystemName.clear();
    Resort();
  }
}

void cFilePickWin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Both views are resized, the hidden one included, so a swap finds it already at the pane's
  // size.
  listWin_->Resize(width(), height());
  if (thumbWin_) thumbWin_->Resize(width(), height());
}

void cFilePickWin::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  WidgetOf(active_)->setFocus();
}

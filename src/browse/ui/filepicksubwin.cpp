/*
 * Does the half of the pane's work that needs no widget: each lookup goes to the listing in the
 * index space View() picks, and gives null or -1 when no listing is set. A pending index set by
 * SetPendingSelection or RemoveAt waits until the view's Refresh takes it. Nearest and
 * FindNearestInSortOrder find a present file near a position or near where a copied entry would
 * sort.
 */
#include "browse/ui/filepicksubwin.h"

#include <algorithm>

#include "browse/entrysort.h"
#include "shell/options.h"
#include "support/texts.h"

cDirEntry* cFilePickSubWin::EntryAt(int32_t index) const {
  if (!listing_ || index < 0 || index >= listing_->ViewSize(View())) return nullptr;
  return listing_->Entry(View(), index);
}

cPickSelection cFilePickSubWin::SelectionInfo() const {
  const int32_t index = SelectedIndex();
  return cPickSelection{ViewKind(), index, EntryAt(index)};
}

int32_t cFilePickSubWin::IndexOf(const cDirEntry* entry) const {
  return listing_ && entry ? listing_->IndexOf(View(), entry) : -1;
}

int32_t cFilePickSubWin::FindByPrefix(std::u16string_view prefix, int32_t start) const {
  return listing_ ? listing_->FindByPrefix(View(), prefix, start) : -1;
}

void cFilePickSubWin::SetPendingSelection(int32_t index) {
  const int32_t count = Count();
  if (index < 0 || count == 0) {
    pendingSelection_ = -1;
  } else if (index >= count) {
    // Past the end: if the listing holds anything besides parent links, folders and others, the
    // last index is chosen, else 0. Example: 1 parent link and 2 folders with a total of 3 give 0;
    // a total of 5 gives the last index.
    const cFolderCounts& counts = listing_->Counts();
    const int32_t nonFiles = counts.parentLinks + counts.folders + counts.others;
    pendingSelection_ = nonFiles < counts.total ? count - 1 : 0;
  } else {
    pendingSelection_ = index;
  }
}

int32_t cFilePickSubWin::TakePendingSelection() {
  const int32_t index = pendingSelection_;
  // Cleared on taking, so each pending index is used by one Refresh only.
  pendingSelection_ = -1;
  return index;
}

bool cFilePickSubWin::RemoveAt(int32_t index) {
  if (!listing_ || !listing_->RemoveFromView(View(), index)) return false;
  // Set after the removal, so the entry that moved into the old place gets selected, or the new
  // last one when the removed entry was at the end.
  SetPendingSelection(index);
  Refresh();
  return true;
}

int32_t cFilePickSubWin::Count() const {
  return listing_ ? listing_->ViewSize(View()) : 0;
}

int32_t cFilePickSubWin::FileCount() const {
  return listing_ ? listing_->Counts().files : 0;
}

int32_t cFilePickSubWin::FirstPictureIndex() const {
  if (!listing_) return -1;
  if (ViewKind() == PICK_VIEW_PICTURES) return Count() > 0 ? 0 : -1;
  return listing_->FirstPictureIndex();
}

int32_t cFilePickSubWin::FindKey(const cEntryKey& key) const {
  return listing_ ? listing_->FindKey(View(), key) : -1;
}

int32_t cFilePickSubWin::Nearest(int32_t index, bool picturesOnly) const {
  const int32_t count = Count();
  if (count == 0) return -1;
  const auto fits = [&](int32_t i) {
    const cDirEntry* entry = EntryAt(i);
    return entry && entry->type == EntryType::File && entry->state == cDirEntry::Present &&
           (!picturesOnly || !(entry->flags & cDirEntry::NotPicture));
  };
  // Parent links, folders and others sort before the files.
  int32_t firstFile = 0;
  if (ViewKind() == PICK_VIEW_LIST) {
    const cFolderCounts& counts = listing_->Counts();
    firstFile = counts.parentLinks + counts.folders + counts.others;
  }
  index = std::max(index, 0);
  for (int32_t i = index; i < count; ++i)
    if (fits(i)) return i;
  // Example: with count 10 and index 12, the forward loop finds nothing, and the search runs back
  // from 9 down to firstFile.
  for (int32_t i = std::min(index, count) - 1; i >= firstFile; --i)
    if (fits(i)) return i;
  return -1;
}

int32_t cFilePickSubWin::NearestFile(int32_t index) const {
  return Nearest(index, false);
}

int32_t cFilePickSubWin::NearestPicture(int32_t index) const {
  return Nearest(index, true);
}

int32_t cFilePickSubWin::FindNearestInSortOrder(int32_t sortKey, bool descending,
                                                const cDirEntry& copy) const {
  const int32_t count = Count();
  if (!listing_ || count == 0) return -1;
  // The binary search needs the view already ordered by this comparator, with the same key and
  // direction.
  const cEntryComparator before(sortKey, descending, listing_->Options().numericNameSort != 0,
                                listing_->FolderPath().empty());
  // Lower bound: the first position whose entry does not sort before the copy.
  int32_t low = 0, high = count;
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (before(EntryAt(middle), &copy))
      low = middle + 1;
    else
      high = middle;
  }
  // The copy sorts after every entry: take the nearest picture at or before the end.
  if (low == count) return NearestPicture(count - 1);
  const cDirEntry* there = EntryAt(low);
  if (before(&copy, there)) return NearestPicture(low);
  // Same sort position: a case-insensitive name match is the copy's own place; another name there
  // gives -1.
  return lm::CompareNoCase(there->displayName, copy.displayName) == 0 ? low : -1;
}

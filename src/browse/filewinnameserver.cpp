/*
 * Walks the picture view of a folder listing and checks each candidate file against the file
 * system before it becomes current. Scan steps through the indices, Check refreshes a file entry
 * or marks it missing, and MakeCurrent stores index, entry pointer, serial and path together.
 * Next, Previous and FirstShowableFrom set the changed flag when a check finds the listing stale;
 * the peeks scan without setting it. CurrentEntry pairs the stored pointer with its serial, so
 * calls made after a new reading of the folder find no entry and leave the data alone.
 */
#include "browse/filewinnameserver.h"

#include <algorithm>

#include "browse/folderlisting.h"
#include "fileops/fileaction.h"
#include "support/paths.h"

cFileWinNameServer::cFileWinNameServer(cFolderListing& listing)
    : cFileNameServer(FolderServer), listing_(listing) {}

int cFileWinNameServer::Count() const {
  return listing_.ViewSize(eFolderView::kPictures);
}

cDirEntry* cFileWinNameServer::CurrentEntry() const {
  // The entry pointer is only followed while the listing still holds it where it was: a new
  // reading of the folder destroys the entries.
  cDirEntry* entry = listing_.Entry(eFolderView::kPictures, currentIndex_);
  // Besides sitting at the current index, the entry must carry the serial that MakeCurrent took;
  // another entry at the same address or index with a different serial gives nullptr.
  return entry != nullptr && entry == currentEntry_ && entry->serial == currentSerial_ ? entry
                                                                                       : nullptr;
}

cFileWinNameServer::cCheck cFileWinNameServer::Check(cDirEntry& entry) const {
  cCheck check;
  lm::cPathStat data;
  const std::u16string path = listing_.FullPath(entry);
  if (!path.empty() && lm::StatPath(path, data)) {
    check.found = true;
    entry.state = cDirEntry::Present;
    SetEntryFileData(entry, data, listing_.Options());
    // A file entry whose path now names a folder counts as found but makes the listing out of
    // date.
    check.needsRefresh = data.isDirectory;
    check.showable = entry.IsPictureFile();
  } else {
    check.needsRefresh = true;
    // Only a present entry becomes missing; any other state set earlier is kept.
    if (entry.state == cDirEntry::Present) entry.state = cDirEntry::Missing;
  }
  return check;
}

int cFileWinNameServer::Scan(int index, int step, bool mark) {
  // A start below 0, or at or past Count, ends the loop at once, so Previous at index 0 and Next
  // at the last index both return -1.
  for (int i = std::max(index, -1); i >= 0 && i < Count(); i += step) {
    cDirEntry* entry = listing_.Entry(eFolderView::kPictures, i);
    if (entry->type != EntryType::File) continue;
    const cCheck check = Check(*entry);
    if (mark && check.needsRefresh) changed_ = true;
    if (check.showable) return i;
  }
  return -1;
}

void cFileWinNameServer::MakeCurrent(int index) {
  currentEntry_ = listing_.Entry(eFolderView::kPictures, index);
  // With no entry at the index, serial 0 and an empty path are stored, and CurrentEntry then gives
  // nullptr.
  currentSerial_ = currentEntry_ ? currentEntry_->serial : 0;
  currentIndex_ = index;
  currentPath_ = currentEntry_ ? listing_.FullPath(*currentEntry_) : std::u16string();
}

bool cFileWinNameServer::Next() {
  // A failed move leaves the position and the last-check flags as they were; a success means the
  // scan's check has just found the file present and showable.
  const int found = Scan(currentIndex_ + 1, 1, true);
  if (found < 0) return false;
  MakeCurrent(found);
  lastFound_ = true;
  lastNeedsRefresh_ = false;
  return true;
}

bool cFileWinNameServer::Previous() {
  const int found = Scan(currentIndex_ - 1, -1, true);
  if (found < 0) return false;
  MakeCurrent(found);
  lastFound_ = true;
  lastNeedsRefresh_ = false;
  return true;
}

bool cFileWinNameServer::PeekNext(std::u16string& out) {
  const int found = Scan(currentIndex_ + 1, 1, false);
  // Peeks scan with marking off, so they may refresh entry data or mark entries missing but never
  // set the changed flag.
  out = found < 0 ? std::u16string()
                  : listing_.FullPath(*listing_.Entry(eFolderView::kPictures, found));
  return found >= 0;
}

bool cFileWinNameServer::PeekPrevious(std::u16string& out) {
  const int found = Scan(currentIndex_ - 1, -1, false);
  out = found < 0 ? std::u16string()
                  : listing_.FullPath(*listing_.Entry(eFolderView::kPictures, found));
  return found >= 0;
}

bool cFileWinNameServer::SetPosition(int index) {
  cDirEntry* entry = listing_.Entry(eFolderView::kPictures, index);
  if (entry == nullptr) {
    // Out of range, the current entry and path are cleared and the index is reset to 0 rather than
    // kept.
    MakeCurrent(-1);
    currentIndex_ = 0;
    return false;
  }
  MakeCurrent(index);
  lastFound_ = false;
  lastNeedsRefresh_ = false;
  // Only file entries are checked; for any other entry both last-check flags stay false.
  if (entry->type == EntryType::File) {
    const cCheck check = Check(*entry);
    lastFound_ = check.found;
    lastNeedsRefresh_ = check.needsRefresh;
    if (check.needsRefresh) changed_ = true;
  }
  // Even a missing file is made current: the picture window reports that it cannot be read.
  return true;
}

bool cFileWinNameServer::SetPositionClamped(int index) {
  // For example -3 becomes 0, so only an index past the end fails.
  return SetPosition(std::max(index, 0));
}

bool cFileWinNameServer::FirstShowableFrom(int index) {
  // A negative start begins the scan at index 0.
  const int found = Scan(std::max(index, 0), 1, true);
  if (found < 0) return false;
  MakeCurrent(found);
  lastFound_ = true;
  lastNeedsRefresh_ = false;
  return true;
}

void cFileWinNameServer::SetPictureInfo(int32_t width, int32_t height, int32_t bits) {
  cDirEntry* entry = CurrentEntry();
  // After a new reading of the folder the stored entry no longer exists, so the values are dropped
  // instead of written into it.
  if (entry == nullptr) return;
  entry->width = width;
  entry->height = height;
  entry->bits = bits;
}

void cFileWinNameServer::FileActionDone(const cFileAction& action) {
  // Only actions on the path shown right now concern this server.
  if (currentPath_.empty() || action.sourcePath != currentPath_) return;
  cDirEntry* entry = CurrentEntry();
  // Any successful rename makes the listing out of date; the shown entry is renamed in place only
  // when it stayed in the same folder and the target exists.
  if (action.kind == FILE_ACTION_RENAME && action.result == FILE_ACTION_DONE) {
    changed_ = true;
    std::u16string oldFolder, oldName, newFolder, newName;
    lm::SplitPath(currentPath_, oldFolder, oldName);
    lm::SplitPath(action.targetPath, newFolder, newName);
    if (entry != nullptr && oldFolder == newFolder && !newName.empty() &&
        lm::FileExists(action.targetPath)) {
      entry->displayName = newName;
      // With the file-system name cleared, FullPath builds the path from the new display name.
      entry->fileSystemName.clear();
    }
  }
  // A file moved away or deleted is now missing.
  currentPath_ = entry ? listing_.FullPath(*entry) : std::u16string();
  if (entry == nullptr) return;
  const cCheck check = Check(*entry);
  lastFound_ = check.found;
  lastNeedsRefresh_ = check.needsRefresh;
  if (check.needsRefresh) changed_ = true;
}

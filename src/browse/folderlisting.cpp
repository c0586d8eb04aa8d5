/*
 * Owns the entries of one folder and builds two pointer views over them. ReadFolder refills the
 * entries from the volume source or the file system. When the same folder is read again, it
 * carries the learned picture data over. It then rebuilds the filtered list view and its counters,
 * and SortList orders that view and derives the picture view from it. Lookups, prefix search and
 * removals work on either view by index, and FullPath and LocationOf turn an entry back into a
 * path or a place to go. A listing built with an active slot enters the slot on construction and
 * leaves it on destruction.
 */
#include "browse/folderlisting.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <unordered_map>

#include "browse/entrysort.h"
#include "platform/folderreader.h"
#include "platform/volumes.h"
#include "shell/messageservice.h"
#include "shell/options.h"
#include "support/filemask.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

// Reserved up front for both the entry table and the buffer of read items, so folders up to this
// many items fill them without regrowing.
constexpr size_t kReservedEntries = 1000;

int64_t SteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

cFolderLocation cFolderLocation::Of(const cLocation& location) {
  return {location.Depth(), location.DisplayName(), location.Path()};
}

const cFolderCounts& cActiveListing::Counts() const {
  // Without an active listing the counters read as all zero from one shared empty record.
  static const cFolderCounts none;
  return listing_ ? listing_->Counts() : none;
}

cVolumeSource& SystemVolumes() {
  static cSystemVolumes volumes;
  return volumes;
}

cFolderListing::cFolderListing(const cOptions& options, cVolumeSource& volumes)
    : options_(options), volumes_(volumes) {
  entries_.reserve(kReservedEntries);
}

cFolderListing::cFolderListing(const cOptions& options, cVolumeSource& volumes,
                               cActiveListing& active)
    : cFolderListing(options, volumes) {
  active_ = &active;
  active.Enter(this);
}

cFolderListing::~cFolderListing() {
  if (active_) active_->Leave(this);
}

cDirEntry& cFolderListing::AddEntry() {
  // Each entry lives on the heap, so the pointers held by the views stay valid while the vector
  // grows; they lose their target only when the entries are cleared.
  entries_.push_back(std::make_unique<cDirEntry>());
  entries_.back()->owner = this;
  return *entries_.back();
}

int cFolderListing::ReadFolder(const cLocation& folder) {
  std::vector<std::unique_ptr<cDirEntry>> old;
  // A read of the folder already held sets the old entries aside for merging and keeps the
  // folder-change tick; only a different folder restarts it.
  const bool same = folder_ && *folder_ == folder;
  if (same)
    old.swap(entries_);
  else
    folderChangeTick_ = SteadyMilliseconds();

  // For a different folder this destroys the old entries, so no pointer into them may be followed
  // afterwards; name servers guard against this with the serial.
  entries_.clear();
  listView_.clear();
  pictureView_.clear();
  counts_ = cFolderCounts{};
  // The swap leaves entries_ with the empty vector's capacity, so the reserve is made again here.
  if (entries_.capacity() < kReservedEntries) entries_.reserve(kReservedEntries);
  folder_ = folder;
  folderPath_ = folder.Path();

  // Any location below the top gets the ".." entry first, before the folder's items.
  if (folder.Depth() > 0) {
    cDirEntry& parent = AddEntry();
    parent.displayName = u"..";
    parent.type = EntryType::ParentLink;
    parent.iconIndex = 5;
  }
  if (folder.IsComputer())
    ReadVolumes();
  else
    ReadFileSystemFolder();

  // The merge must follow the read, because it pairs new entries with old ones by name and parent
  // path; the old entries are destroyed at its end.
  if (same) MergeFrom(old);
  reread_ = same;
  RebuildViews();
  pictureView_.clear();
  return static_cast<int>(entries_.size());
}

void cFolderListing::ReadVolumes() {
  for (const cVolume& volume : volumes_.MountedVolumes()) {
    cDirEntry& entry = AddEntry();
    entry.type = EntryType::Folder;
    entry.flags = cDirEntry::DriveRoot;
    entry.displayName = volume.displayName;
    entry.fileSystemName = volume.root;
  }
}

void cFolderListing::ReadFileSystemFolder() {
  std::vector<lm::cPathStat> items;
  items.reserve(kReservedEntries);
  // A folder that cannot be read adds nothing beyond the parent link already added.
  if (!ReadFolderItems(folderPath_, items)) return;
  if (entries_.capacity() < entries_.size() + items.size())
    entries_.reserve(entries_.size() + items.size());
  // Folders first, then files, as the folder is read.
  for (const bool folders : {true, false}) {
    for (lm::cPathStat& item : items) {
      if (item.isDirectory != folders) continue;
      cDirEntry& entry = AddEntry();
      // Moving the name out is possible because the two passes pick disjoint items, so each item
      // is used once.
      entry.displayName = std::move(item.name);
      SetEntryFileData(entry, item, options_);
    }
  }
}

void cFolderListing::MergeFrom(std::vector<std::unique_ptr<cDirEntry>>& old) {
  // A table of the old pictures pairs them in one pass: same name and same parent folder,
  // spelled alike (a folder may hold names that differ in case alone).
  std::unordered_multimap<std::u16string_view, cDirEntry*> oldPictures;
  oldPictures.reserve(old.size());
  for (const auto& entry : old) {
    // The keys are views into the old entries' names, which stay valid until old is cleared at the
    // end.
    if (entry->IsPictureFile()) oldPictures.emplace(entry->displayName, entry.get());
  }
  for (const auto& entry : entries_) {
    if (!entry->IsPictureFile()) continue;
    const auto [first, last] = oldPictures.equal_range(entry->displayName);
    for (auto it = first; it != last; ++it) {
      cDirEntry& from = *it->second;
      // A picture with the same name but another parent path is no match; the search goes on.
      if (from.parentPath != entry->parentPath) continue;
      // Only an unchanged file keeps what was learned about it.
      if (from.size == entry->size && from.lastWrite == entry->lastWrite) {
        entry->width = from.width;
        entry->height = from.height;
        entry->bits = from.bits;
        entry->thumbState = from.thumbState;
        entry->thumbnail = std::move(from.thumbnail);
      }
      // The first old picture with the same parent ends the search, whether or not its data was
      // taken, so a changed file starts fresh.
      break;
    }
  }
  old.clear();
}

bool cFolderListing::PassesFilter(const cDirEntry& entry) const {
  if (entry.type != EntryType::File) return true;
  // A file is shown when it is a present picture, when all file types are shown, or when it is a
  // script file while scripts are shown; only then must the mask also match, and non-file entries
  // pass regardless of the mask.
  const bool shown = (entry.state == cDirEntry::Present && entry.IsPictureFile()) ||
                     options_.showAllFileTypes != 0 ||
                     (options_.showScriptFiles != 0 && entry.IsScriptFile());
  return shown && lm::MatchesMask(entry.displayName, mask_);
}

void cFolderListing::Count(const cDirEntry& entry, int delta) {
  // Counters never go below 0, however often an entry is taken out.
  const auto add = [delta](int32_t& counter) { counter = std::max(0, counter + delta); };
  add(counts_.total);
  switch (entry.type) {
    case EntryType::ParentLink:
      add(counts_.parentLinks);
      break;
    case EntryType::Folder:
      add(counts_.folders);
      // Volumes count both as folders and as drive roots, so the folder count includes them.
      if (entry.flags & cDirEntry::DriveRoot) add(counts_.driveRoots);
      break;
    case EntryType::File:
      add(counts_.files);
      // A file counts as a picture unless it carries the NotPicture flag, so this count follows
      // the flag rather than IsPictureFile.
      if (!(entry.flags & cDirEntry::NotPicture)) add(counts_.pictures);
      break;
    default:
      add(counts_.others);
      break;
  }
}

void cFolderListing::RebuildViews() {
  // Counting from zero again keeps the counters equal to exactly the entries that pass the filter,
  // for example after a mask change.
  counts_ = cFolderCounts{};
  listView_.clear();
  listView_.reserve(entries_.size());
  for (const auto& entry : entries_) {
    if (!PassesFilter(*entry)) continue;
    listView_.push_back(entry.get());
    Count(*entry, 1);
  }
}

void cFolderListing::SortList(int sortKey, bool descending) {
  if (sortKey == SORT_RANDOM) {
    // A new order every time.
    std::mt19937 random(std::random_device{}());
    for (const auto& entry : entries_) {
      entry->randomKey =
          entry->type == EntryType::File ? static_cast<int32_t>(random() & 0x7FFFFFFF) : 0;
    }
  }
  // The last argument is true when the shown location has no file-system path.
  SortEntries(listView_, sortKey, descending, options_.numericNameSort != 0, folderPath_.empty());
  pictureView_.clear();
  // Because the picture view is derived after sorting, it follows the list view's order and holds
  // only entries that passed the filter.
  for (cDirEntry* entry : listView_) {
    if (entry->IsPictureFile()) pictureView_.push_back(entry);
  }
}

std::vector<cDirEntry*>& cFolderListing::View(eFolderView view) {
  return view == eFolderView::kPictures ? pictureView_ : listView_;
}

const std::vector<cDirEntry*>& cFolderListing::View(eFolderView view) const {
  return view == eFolderView::kPictures ? pictureView_ : listView_;
}

int cFolderListing::ViewSize(eFolderView view) const {
  return static_cast<int>(View(view).size());
}

cDirEntry* cFolderListing::Entry(eFolderView view, int index) const {
  const auto& entries = View(view);
  // The range check lets callers pass -1 or indices that have gone stale.
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return nullptr;
  return entries[static_cast<size_t>(index)];
}

int cFolderListing::IndexOf(eFolderView view, const cDirEntry* entry) const {
  const auto& entries = View(view);
  const auto found = std::find(entries.begin(), entries.end(), entry);
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

int cFolderListing::MapIndex(eFolderView fromView, eFolderView toView, int index) const {
  // A negative index maps to -1 even when both views are the same.
  if (index < 0) return -1;
  if (fromView == toView) return index;
  const cDirEntry* entry = Entry(fromView, index);
  // IndexOf searches linearly, so each mapping costs one pass over the target view.
  return entry ? IndexOf(toView, entry) : -1;
}

int cFolderListing::FindByPrefix(eFolderView view, std::u16string_view prefix,
                                 int startIndex) const {
  const auto& entries = View(view);
  // A start of -4 begins at 0; a start past the end returns -1 at once.
  for (size_t i = static_cast<size_t>(std::max(startIndex, 0)); i < entries.size(); ++i) {
    if (lm::StartsWithNoCase(entries[i]->displayName, prefix)) return static_cast<int>(i);
  }
  return -1;
}

int cFolderListing::FindKey(eFolderView view, const cEntryKey& key) const {
  const auto& entries = View(view);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (key.Matches(*entries[i])) return static_cast<int>(i);
  }
  return -1;
}

bool cFolderListing::RemoveFromView(eFolderView view, int index) {
  auto& entries = View(view);
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return false;
  // The counters are lowered while the pointer is still in the view, before the erase.
  Count(*entries[static_cast<size_t>(index)], -1);
  entries.erase(entries.begin() + index);
  return true;
}

int cFolderListing::FirstPictureIndex() const {
  for (size_t i = 0; i < listView_.size(); ++i) {
    if (listView_[i]->IsPictureFile()) return static_cast<int>(i);
  }
  return -1;
}

std::u16string cFolderListing::FullPath(const cDirEntry& entry) const {
  if (entry.flags & cDirEntry::Virtual) return {};
  // An entry with its own parent path uses it; all others belong to the shown folder.
  const std::u16string& folder = entry.parentPath.empty() ? folderPath_ : entry.parentPath;
  // A file-system name, when set, wins over the display name; volume entries keep their root
  // there.
  const std::u16string& name =
      entry.fileSystemName.empty() ? entry.displayName : entry.fileSystemName;
  std::u16string path;
  if (!lm::JoinPath(path, folder, name)) return {};
  return path;
}

std::optional<cLocation> cFolderListing::LocationOf(const cDirEntry& entry) const {
  switch (entry.type) {
    case EntryType::ParentLink:
      // For "..", the result is whatever the folder's Parent gives; with no folder read, there is
      // nothing.
      return folder_ ? folder_->Parent() : std::nullopt;
    case EntryType::Folder: {
      if (entry.flags & cDirEntry::Virtual) return std::nullopt;
      const std::u16string path = FullPath(entry);
      // A folder whose path cannot be built leads nowhere.
      if (path.empty()) return std::nullopt;
      return cLocation::FromPath(path);
    }
    default:
      return std::nullopt;
  }
}

std::u16string cFolderListing::FolderPathWithMask() const {
  // Without a path, the title is the location's display name and shows no mask.
  if (folderPath_.empty()) return folder_ ? folder_->DisplayName() : std::u16string();
  std::u16string title;
  lm::CombinePath(title, folderPath_, mask_);
  return title;
}

void cFolderListing::SetMask(std::u16string_view mask) {
  if (mask.empty() || mask[0] < 32)
    mask_ = kDefaultMask;
  else
    lm::CopyBounded(mask_, mask, lm::kMaxPath + 1);
}

bool cFolderListing::SetMaskInteractively(cMessageService& messages) {
  std::u16string text = mask_;
  // The box starts with the current mask for editing; cancelling leaves the mask unchanged.
  if (!InputBox(messages, u"Wechsel Dateinamensmaske", u"Neue Dateinamensmaske angeben:", text,
                kMaskInputMaxChars)) {
    return false;
  }
  // An entered empty text resets the mask to the default through SetMask.
  SetMask(text);
  return true;
}

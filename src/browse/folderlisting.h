// The data behind the folder window: every item of the shown folder, the list view (what the
// file list shows, filtered and sorted) and the picture view (the picture files of the list view
// in its order), the counters of the status line, the file-name mask and the sort orders.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browse/activelisting.h"
#include "browse/direntry.h"
#include "platform/location.h"

class cMessageService;
class cVolumeSource;
struct cOptions;

// The two views of a listing.
enum class eFolderView { kList = 0, kPictures = 1 };

// Sort keys.
enum SortKey : int32_t {
  SORT_NAME = 1,
  SORT_SIZE = 2,
  SORT_DATE = 3,
  SORT_WIDTH = 4,
  SORT_HEIGHT = 5,
  SORT_BITS = 6,
  SORT_PIXELS = 7,
  SORT_TYPE = 8,
  SORT_RANDOM = 9,
};

// What the status line counts, always over the list view.
struct cFolderCounts {
  int32_t driveRoots = 0;
  int32_t parentLinks = 0;
  int32_t folders = 0;  // every folder, volumes included
  int32_t files = 0;
  int32_t pictures = 0;
  int32_t others = 0;
  int32_t total = 0;
  bool operator==(const cFolderCounts&) const = default;
};

// The describing data of a location as the listing and the navigation keep it.
struct cFolderLocation {
  int depth = 0;
  std::u16string displayName;
  std::u16string path;  // empty for a location without a file-system path
  static cFolderLocation Of(const cLocation& location);
};

// The mask a listing starts with, and the longest mask the mask command takes.
inline constexpr std::u16string_view kDefaultMask = u"*.*";
inline constexpr size_t kMaskInputMaxChars = 65;

class cFolderListing {
 public:
  // The settings and volumes are read as the listing works; both outlive it.
  cFolderListing(const cOptions& options, cVolumeSource& volumes);
  // A listing of a folder window: it becomes the active one of the slot (which outlives it)
  // until it goes.
  cFolderListing(const cOptions& options, cVolumeSource& volumes, cActiveListing& active);
  ~cFolderListing();
  cFolderListing(const cFolderListing&) = delete;
  cFolderListing& operator=(const cFolderListing&) = delete;

  // Reads the folder: "Computer" lists the mounted volumes, a file-system folder its visible
  // items, with the parent link first below "Computer". Reading the folder already shown keeps
  // the dimensions and thumbnails of unchanged pictures. Rebuilds the list view in reading
  // order and clears the picture view: the caller sorts next. Returns the number of entries; a
  // folder that cannot be listed gives no entries but the parent link.
  int ReadFolder(const cLocation& folder);
  // Sorts the list view (folders before files in either direction; ties by name ascending)
  // and rebuilds the picture view from it.
  void SortList(int sortKey, bool descending);
  // Refills the list view from all entries through the filter and recounts.
  void RebuildViews();

  int ViewSize(eFolderView view) const;
  // nullptr when the index is out of range.
  cDirEntry* Entry(eFolderView view, int index) const;
  // -1 when the entry is not in the view.
  int IndexOf(eFolderView view, const cDirEntry* entry) const;
  // The index in toView of the entry at index in fromView; -1 when absent or index < 0.
  int MapIndex(eFolderView fromView, eFolderView toView, int index) const;
  // The first entry at or after startIndex (negative counts as 0) whose name begins with prefix,
  // ignoring case; -1 when none.
  int FindByPrefix(eFolderView view, std::u16string_view prefix, int startIndex) const;
  // The first entry the key matches; -1 when none.
  int FindKey(eFolderView view, const cEntryKey& key) const;
  // Takes an entry out of a view (never out of the listing) and out of the counters.
  bool RemoveFromView(eFolderView view, int index);
  // The index in the list view of the first picture file; -1 when none.
  int FirstPictureIndex() const;

  // The file-system path of an entry: its folder and its name; empty for a virtual entry or
  // when the path would be too long.
  std::u16string FullPath(const cDirEntry& entry) const;
  // The location an entry of the list leads to: the parent for "..", the folder or volume for a
  // folder; nothing for a file.
  std::optional<cLocation> LocationOf(const cDirEntry& entry) const;
  // The folder path with the mask ("/home/anna/Bilder/*.*"), or the display name of a folder
  // without a path; shown in the window title.
  std::u16string FolderPathWithMask() const;

  const std::u16string& Mask() const { return mask_; }
  // An empty mask (or one starting with a control character) is "*.*". Takes effect at the next
  // RebuildViews (every read does one).
  void SetMask(std::u16string_view mask);
  // The mask command: asks for a new mask in the input box. True when a mask was entered.
  bool SetMaskInteractively(cMessageService& messages);

  bool HasFolder() const { return folder_.has_value(); }
  const std::optional<cLocation>& Folder() const { return folder_; }
  const std::u16string& FolderPath() const { return folderPath_; }
  int Depth() const { return folder_ ? folder_->Depth() : 0; }
  const cFolderCounts& Counts() const { return counts_; }
  size_t EntryCount() const { return entries_.size(); }
  // The last read was a new reading of the folder already shown.
  bool Reread() const { return reread_; }
  // Milliseconds of a steady clock when a different folder was last read.
  int64_t FolderChangeTick() const { return folderChangeTick_; }
  const cOptions& Options() const { return options_; }
  cVolumeSource& Volumes() const { return volumes_; }

 private:
  cDirEntry& AddEntry();
  void ReadVolumes();
  void ReadFileSystemFolder();
  void MergeFrom(std::vector<std::unique_ptr<cDirEntry>>& old);
  bool PassesFilter(const cDirEntry& entry) const;
  void Count(const cDirEntry& entry, int delta);
  std::vector<cDirEntry*>& View(eFolderView view);
  const std::vector<cDirEntry*>& View(eFolderView view) const;

  const cOptions& options_;
  cVolumeSource& volumes_;
  cActiveListing* active_ = nullptr;
  std::vector<std::unique_ptr<cDirEntry>> entries_;
  std::vector<cDirEntry*> listView_;
  std::vector<cDirEntry*> pictureView_;
  std::optional<cLocation> folder_;
  std::u16string folderPath_;
  bool reread_ = false;
  int64_t folderChangeTick_ = 0;
  std::u16string mask_ = std::u16string(kDefaultMask);
  cFolderCounts counts_;
};

// The volumes of this machine, shared by everything that asks.
cVolumeSource& SystemVolumes();

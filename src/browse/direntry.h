// One item of the shown folder: the parent link, a folder or a file, with what the file system
// told about it and what was learned later (picture dimensions, thumbnail).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "support/filesystem.h"

class cFolderListing;
struct cOptions;

// The numeric order is the listing order of the types.
enum class EntryType : uint32_t {
  None = 0,
  ParentLink = 1025,
  Folder = 1026,
  File = 2048,
};

// A thumbnail kept with an entry. The thumbnail builder derives its pictures from it; the entry
// owns it and hands it on to its successor when a folder is read again.
class cEntryThumbnail {
 public:
  virtual ~cEntryThumbnail() = default;
};

// File attributes kept with an entry.
enum : uint32_t {
  FILE_ATTR_DIRECTORY = 0x10,
};

struct cDirEntry {
  // Flags.
  enum : uint32_t {
    NotPicture = 0x01,  // a file whose extension is no picture type
    Virtual = 0x02,     // an item without a file-system path
    DriveRoot = 0x08,   // a mounted volume of "Computer"
    ShareRoot = 0x10,   // the root of a network share
    Script = 0x20,      // a file with the script extension
  };
  // States.
  enum : uint32_t {
    Present = 0,
    Missing = 3,  // not found when it was last checked
  };

  cDirEntry();

  cFolderListing* owner = nullptr;
  std::u16string displayName;
  // The name on the file system where it differs from displayName; for a volume the whole
  // mount point. Empty when absent.
  std::u16string fileSystemName;
  // The folder the item lies in, only where it differs from the listed folder. Empty when absent.
  std::u16string parentPath;
  std::unique_ptr<cEntryThumbnail> thumbnail;
  EntryType type = EntryType::None;
  uint32_t state = Present;
  uint32_t flags = 0;
  int32_t iconIndex = 0;
  uint32_t attributes = 0;
  int64_t lastWrite = 0;  // nanoseconds since 1970, UTC
  uint64_t size = 0;
  int32_t randomKey = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bits = 0;
  uint32_t serial = 0;  // unique for the run, drawn when the entry is made
  uint8_t thumbState = 0;

  bool IsPictureFile() const { return type == EntryType::File && !(flags & NotPicture); }
  bool IsScriptFile() const { return type == EntryType::File && (flags & Script); }
};

// Fills type, attributes, time, size and flags of an entry from what the file system reports
// about it: ".." is the parent link, another folder a Folder, anything else a File, which is
// marked NotPicture unless its extension is a picture type (with the user's mapping), and Script
// when it has the script extension of options instead.
void SetEntryFileData(cDirEntry& entry, const lm::cPathStat& data, const cOptions& options);

// A copy of an entry's data without its thumbnail (and what was done towards one) and owner;
// it keeps the entry's serial.
std::unique_ptr<cDirEntry> CopyEntryData(const cDirEntry& entry);

// What identifies an entry across a new reading of its folder. Type None is no key.
struct cEntryKey {
  EntryType type = EntryType::None;
  std::u16string displayName;
  std::u16string fileSystemName;
  std::u16string parentPath;

  // The whole entry as it was when the key was taken, where it was taken with a copy: the list
  // finds the nearest entry in sort order by it when the entry itself is gone.
  std::shared_ptr<const cDirEntry> copy;

  bool IsSet() const { return type != EntryType::None; }
  static cEntryKey Of(const cDirEntry& entry, bool withCopy = false);
  // Type and names equal; a name the entry does not have matches anything in its place.
  bool Matches(const cDirEntry& entry) const;
};

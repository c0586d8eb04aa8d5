/*
 * Makes entries with a serial drawn from one atomic counter, fills their type, time, size and
 * flags from a path stat, and copies entry data for the keys that find an entry again after its
 * folder is read anew.
 */
#include "browse/direntry.h"

#include <atomic>

#include "image/framework/readerfactory.h"
#include "shell/options.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

std::atomic<uint32_t> entrySerial{0};

}  // namespace

cDirEntry::cDirEntry() : serial(++entrySerial) {}

void SetEntryFileData(cDirEntry& entry, const lm::cPathStat& data, const cOptions& options) {
  entry.attributes = data.isDirectory ? uint32_t{FILE_ATTR_DIRECTORY} : 0u;
  // Seconds and nanoseconds combined: modified 2 and modifiedNsec 500 give 2,000,000,500.
  entry.lastWrite = static_cast<int64_t>(data.modified) * 1000000000 + data.modifiedNsec;
  entry.size = data.size;
  if (entry.displayName == u"..") {
    entry.type = EntryType::ParentLink;
  } else if (data.isDirectory) {
    entry.type = EntryType::Folder;
  } else {
    entry.type = EntryType::File;
    // Flags are cleared only for files, so a folder or the parent link keeps flags set elsewhere,
    // such as DriveRoot.
    entry.flags = 0;
    const std::u16string_view extension = lm::ExtensionPart(entry.displayName);
    if (TypeOfExtension(extension) == FT_NONE) {
      entry.flags |= cDirEntry::NotPicture;
      if (!extension.empty() && lm::CompareNoCase(extension, options.scriptExtension) == 0)
        entry.flags |= cDirEntry::Script;
    }
  }
}

std::unique_ptr<cDirEntry> CopyEntryData(const cDirEntry& entry) {
  auto copy = std::make_unique<cDirEntry>();
  copy->displayName = entry.displayName;
  copy->fileSystemName = entry.fileSystemName;
  copy->parentPath = entry.parentPath;
  copy->type = entry.type;
  copy->state = entry.state;
  copy->flags = entry.flags;
  copy->iconIndex = entry.iconIndex;
  copy->attributes = entry.attributes;
  copy->lastWrite = entry.lastWrite;
  copy->size = entry.size;
  copy->randomKey = entry.randomKey;
  copy->width = entry.width;
  copy->height = entry.height;
  copy->bits = entry.bits;
  copy->serial = entry.serial;
  return copy;
}

cEntryKey cEntryKey::Of(const cDirEntry& entry, bool withCopy) {
  cEntryKey key{entry.type, entry.displayName, entry.fileSystemName, entry.parentPath, nullptr};
  if (withCopy) key.copy = CopyEntryData(entry);
  return key;
}

// An empty name on the entry matches any value in the key, but a name the entry has must equal the
// key's, even where the key's is empty.
bool cEntryKey::Matches(const cDirEntry& entry) const {
  return type == entry.type && displayName == entry.displayName &&
         (entry.fileSystemName.empty() || fileSystemName == entry.fileSystemName) &&
         (entry.parentPath.empty() || parentPath == entry.parentPath);
}

#include "platform/foldernames.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/folderwalk.h"

namespace {

// What an item stands for, links followed: 1 a folder, 0 a regular file, -1 anything else or
// unreadable.
int FolderKind(const dirent& entry, int fd) {
  if (entry.d_type == DT_DIR) return 1;
  if (entry.d_type == DT_REG) return 0;
  // Links, and file systems that do not tell the type: ask for what the name stands for.
  struct stat st;
  if (::fstatat(fd, entry.d_name, &st, 0) != 0) return -1;
  if (S_ISDIR(st.st_mode)) return 1;
  return S_ISREG(st.st_mode) ? 0 : -1;  // FIFOs, devices, sockets are neither
}

}  // namespace

bool ReadFolderNames(std::u16string_view folder, std::vector<cFolderName>& names) {
  return ForEachVisibleItem(folder, [&names](const dirent& entry, int fd) {
    const int kind = FolderKind(entry, fd);
    if (kind < 0) return;
    cFolderName item;
    item.isDirectory = kind == 1;
    item.name = lm::FromNativePath(entry.d_name);
    names.push_back(std::move(item));
  });
}

bool HasVisibleSubfolder(std::u16string_view folder) {
  bool found = false;
  ForEachVisibleItem(folder, [&found](const dirent& entry, int fd) {
    found = FolderKind(entry, fd) == 1;
    return !found;
  });
  return found;
}

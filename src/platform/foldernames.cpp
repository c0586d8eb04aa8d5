#include "platform/foldernames.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/folderwalk.h"

bool ReadFolderNames(std::u16string_view folder, std::vector<cFolderName>& names) {
  return ForEachVisibleItem(folder, [&names](const dirent& entry, int fd) {
    cFolderName item;
    if (entry.d_type == DT_DIR || entry.d_type == DT_REG) {
      item.isDirectory = entry.d_type == DT_DIR;
    } else {
      // Links, and file systems that do not tell the type: ask for what the name stands for.
      struct stat st;
      if (::fstatat(fd, entry.d_name, &st, 0) != 0) return;
      if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return;  // FIFOs, devices, sockets
      item.isDirectory = S_ISDIR(st.st_mode);
    }
    item.name = lm::FromNativePath(entry.d_name);
    names.push_back(std::move(item));
  });
}

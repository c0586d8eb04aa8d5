#include "platform/folderreader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/folderwalk.h"

bool ReadFolderItems(std::u16string_view folder, std::vector<lm::cPathStat>& items) {
  return ForEachVisibleItem(folder, [&items](const dirent& entry, int fd) {
    struct stat st;
    if (::fstatat(fd, entry.d_name, &st, 0) != 0) return;
    lm::cPathStat item;
    item.isDirectory = S_ISDIR(st.st_mode);
    item.size = item.isDirectory ? 0 : static_cast<uint64_t>(st.st_size);
    item.modified = st.st_mtim.tv_sec;
    item.modifiedNsec = st.st_mtim.tv_nsec;
    item.device = static_cast<uint64_t>(st.st_dev);
    item.inode = static_cast<uint64_t>(st.st_ino);
    item.name = lm::FromUtf8(entry.d_name);
    items.push_back(std::move(item));
  });
}

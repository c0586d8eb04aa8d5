#include "platform/folderreader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "support/paths.h"
#include "support/utf.h"

bool ReadFolderItems(std::u16string_view folder, std::vector<lm::cPathStat>& items) {
  if (folder.empty() || folder.size() > lm::kMaxPath || folder.find(u'\0') != folder.npos)
    return false;
  DIR* dir = ::opendir(lm::ToUtf8(folder).c_str());
  if (dir == nullptr) return false;
  const int fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
    struct stat st;
    if (::fstatat(fd, entry->d_name, &st, 0) != 0) continue;
    lm::cPathStat item;
    item.isDirectory = S_ISDIR(st.st_mode);
    item.size = item.isDirectory ? 0 : static_cast<uint64_t>(st.st_size);
    item.modified = st.st_mtim.tv_sec;
    item.modifiedNsec = st.st_mtim.tv_nsec;
    item.name = lm::FromUtf8(entry->d_name);
    items.push_back(std::move(item));
  }
  ::closedir(dir);
  return true;
}

#include "platform/foldernames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "support/paths.h"
#include "support/utf.h"

bool ReadFolderNames(std::u16string_view folder, std::vector<cFolderName>& names) {
  if (folder.empty() || folder.size() > lm::kMaxPath || folder.find(u'\0') != folder.npos)
    return false;
  DIR* dir = ::opendir(lm::ToUtf8(folder).c_str());
  if (dir == nullptr) return false;
  const int fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;  // hidden, and "." and ".."
    cFolderName item;
    if (entry->d_type == DT_DIR || entry->d_type == DT_REG) {
      item.isDirectory = entry->d_type == DT_DIR;
    } else {
      // Links, and file systems that do not tell the type: ask for what the name stands for.
      struct stat st;
      if (::fstatat(fd, entry->d_name, &st, 0) != 0) continue;
      item.isDirectory = S_ISDIR(st.st_mode);
    }
    item.name = lm::FromUtf8(entry->d_name);
    names.push_back(std::move(item));
  }
  ::closedir(dir);
  return true;
}

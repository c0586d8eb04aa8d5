// Going through the visible items of a folder (names starting with "." are hidden; "." and ".."
// are left out), for the readers of folders in this layer.
#pragma once

#include <dirent.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "support/nativepath.h"

// Calls visit(const dirent&, int folderDescriptor) for each visible item, then
// finish(folderDescriptor) while the folder is still open. A visit that returns bool ends the walk
// by returning false. False when the folder cannot be listed.
template <typename Visit, typename Finish>
bool ForEachVisibleItem(std::u16string_view folder, Visit visit, Finish finish) {
  std::string native;
  if (folder.empty() || !lm::ToNativePath(folder, native)) return false;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(native.c_str()), ::closedir);
  if (dir == nullptr) return false;
  const int fd = ::dirfd(dir.get());
  while (const dirent* entry = ::readdir(dir.get())) {
    if (entry->d_name[0] == '.') continue;
    if constexpr (std::is_same_v<decltype(visit(*entry, fd)), bool>) {
      if (!visit(*entry, fd)) break;
    } else {
      visit(*entry, fd);
    }
  }
  finish(fd);
  return true;
}

template <typename Visit>
bool ForEachVisibleItem(std::u16string_view folder, Visit visit) {
  return ForEachVisibleItem(folder, visit, [](int) {});
}

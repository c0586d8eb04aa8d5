#include "platform/folderreader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>
#include <thread>

#include "platform/folderwalk.h"
#include "support/nativepath.h"

namespace {

// Asking the file system for each item is most of the work on a large folder; from this many
// items on, the asking is shared out among the processors.
constexpr size_t kItemsPerThread = 4096;
constexpr unsigned kMostThreads = 4;

// Fills the data of the items [begin, end) and marks those read; an item that cannot be read
// (gone meanwhile, a dangling link) or that is no file or folder stays unmarked. Allocates nothing,
// so it cannot throw.
void StatItems(int fd, const std::vector<std::string>& names, lm::cPathStat* items, uint8_t* read,
               size_t begin, size_t end) noexcept {
  for (size_t i = begin; i < end; ++i) {
    struct stat st;
    lm::cPathStat& item = items[i];
    if (::fstatat(fd, names[i].c_str(), &st, 0) != 0) continue;
    // A FIFO, a device or a socket is neither a picture nor a folder: opening one as a picture
    // would hang, so it is not listed.
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
    item.isDirectory = S_ISDIR(st.st_mode);
    item.size = item.isDirectory ? 0 : static_cast<uint64_t>(st.st_size);
    item.modified = st.st_mtim.tv_sec;
    item.modifiedNsec = st.st_mtim.tv_nsec;
    item.device = static_cast<uint64_t>(st.st_dev);
    item.inode = static_cast<uint64_t>(st.st_ino);
    read[i] = 1;
  }
}

void StatAll(int fd, const std::vector<std::string>& names, lm::cPathStat* items, uint8_t* read) {
  const size_t count = names.size();
  const unsigned threads = static_cast<unsigned>(std::clamp<size_t>(
      std::min<size_t>(count / kItemsPerThread, std::thread::hardware_concurrency()), 1,
      kMostThreads));
  std::vector<std::thread> helpers;
  helpers.reserve(threads);        // nothing but starting a thread can fail once one runs
  size_t begin = count / threads;  // this thread takes the first part
  for (unsigned t = 1; t < threads; ++t) {
    const size_t end = t + 1 == threads ? count : begin + count / threads;
    try {
      helpers.emplace_back(StatItems, fd, std::cref(names), items, read, begin, end);
    } catch (const std::system_error&) {
      StatItems(fd, names, items, read, begin, end);  // no thread to spare: done here
    }
    begin = end;
  }
  StatItems(fd, names, items, read, 0, count / threads);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace

bool ReadFolderItems(std::u16string_view folder, std::vector<lm::cPathStat>& items) {
  std::vector<std::string> names;
  return ForEachVisibleItem(
      folder, [&names](const dirent& entry, int) { names.emplace_back(entry.d_name); },
      [&](int fd) {
        const size_t first = items.size();
        items.resize(first + names.size());
        std::vector<uint8_t> read(names.size());
        StatAll(fd, names, items.data() + first, read.data());
        size_t kept = first;
        for (size_t i = 0; i < names.size(); ++i) {
          if (!read[i]) continue;
          lm::cPathStat& item = items[kept++];
          if (kept - 1 != first + i) item = std::move(items[first + i]);
          item.name = lm::FromNativePath(names[i]);
        }
        items.resize(kept);
      });
}

#include "support/replacefile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "support/filehandle.h"
#include "support/paths.h"
#include "support/utf.h"

namespace lm {

namespace {

// Flushes what was written under the name to the disk.
bool SyncFile(const std::string& name, int flags) {
  cUniqueFd descriptor(::open(name.c_str(), flags));
  if (!descriptor.IsOpen()) return false;
  const bool synced = ::fsync(descriptor.Get()) == 0;
  return descriptor.Close() && synced;
}

}  // namespace

std::u16string ReplacementPath(std::u16string_view path) {
  std::u16string temporary(path);
  temporary += u".tmp";
  return temporary;
}

bool WriteFileReplacing(std::u16string_view path,
                        const std::function<bool(std::u16string_view file)>& write) {
  const std::u16string temporary = ReplacementPath(path);
  const std::string temporaryName = ToUtf8(temporary);
  const std::string target = ToUtf8(path);
  const bool written = write(temporary) && SyncFile(temporaryName, O_RDONLY);
  if (!written || std::rename(temporaryName.c_str(), target.c_str()) != 0) {
    std::remove(temporaryName.c_str());
    return false;
  }
  // Make the new name last, too; the file is complete under either name in any case.
  const std::u16string folder = DirectoryPart(path);
  SyncFile(folder.empty() ? std::string(".") : ToUtf8(folder), O_RDONLY | O_DIRECTORY);
  return true;
}

bool WriteFileReplacing(std::u16string_view path, std::string_view bytes) {
  return WriteFileReplacing(path, [bytes](std::u16string_view file) {
    cUniqueFile out(std::fopen(ToUtf8(file).c_str(), "wb"));
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.Get()) == bytes.size();
    return out.Close() && written;
  });
}

}  // namespace lm

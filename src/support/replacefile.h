// Replacing a file whole: the new content is written into a new file beside the target and
// renamed over it only when complete and on the disk. A failed or interrupted write (a full disk,
// a killed process) leaves the old file as it was; at worst a hidden temporary file remains.
//
// The temporary file gets a unique name in the target's folder, is created exclusively (never
// through a symbolic link or over a file that is already there) and its name fits the file
// system's limit whatever the length of the target's name.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "support/filehandle.h"

namespace lm {

// The folder part of a native path ("/" for a file in the root, empty for a bare name) and its
// last component.
std::string NativeFolderOf(const std::string& path);
std::string_view NativeNameOf(const std::string& path);

// Flushes the entries of the folder (native; empty for the current folder) to the disk, so that
// a name made, replaced or removed in it lasts.
void SyncFolder(const std::string& folder);

// Creates a new file with a unique hidden name in folder (native bytes; empty for the current
// folder), derived from name and at most 255 bytes long. Returns the open descriptor and the
// temporary file's path; a closed descriptor and errno on failure.
cUniqueFd CreateTemporaryFile(const std::string& folder, std::string_view name, mode_t mode,
                              std::string& temporaryPath);

// One file being written to replace (or create) a target.
class cReplacingFile {
 public:
  cReplacingFile() = default;
  ~cReplacingFile() { Discard(); }
  cReplacingFile(const cReplacingFile&) = delete;
  cReplacingFile& operator=(const cReplacingFile&) = delete;

  // Creates the temporary file for path; a file replaced keeps its permissions, a target that is
  // a symbolic link stays one (the file it points to is replaced). A target that is there but is
  // not a regular file (a folder, a device, a FIFO) is refused. False when it cannot be made;
  // Error() says why.
  bool Create(std::u16string_view path);
  // The stream to write to; nullptr before Create and after Commit or Discard.
  std::FILE* Get() const { return stream_.Get(); }
  explicit operator bool() const { return static_cast<bool>(stream_); }
  // Flushes the file to the disk and renames it over the target, then makes the folder's entry
  // durable. False when anything failed: the temporary file is removed and the target is as it
  // was.
  bool Commit();
  // Removes the temporary file; the target is untouched.
  void Discard();
  // The system's error number of the last failure.
  int Error() const { return error_; }

 private:
  std::string target_;
  std::string temporary_;
  cUniqueFile stream_;
  int error_ = 0;
};

// write fills the stream it is given and says whether all went well; the file then replaces
// path as Commit does. False when anything failed; path is untouched then.
bool WriteFileReplacing(std::u16string_view path, const std::function<bool(std::FILE*)>& write);

// The same with the bytes of the new file.
bool WriteFileReplacing(std::u16string_view path, std::string_view bytes);

}  // namespace lm

// File-system queries on native paths (UTF-16 texts, handed to the system as UTF-8). A path longer
// than kMaxPath characters is never found: the program does not build such paths, and a query
// must not succeed on a path that the other helpers would cut.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace lm {

// What the file system reports about one path. Symbolic links are followed.
struct cPathStat {
  uint64_t size = 0;
  std::time_t modified = 0;  // seconds since 1970 (UTC)
  long modifiedNsec = 0;     // and the nanoseconds within that second
  bool isDirectory = false;
  bool isRegular = false;  // a regular file (not a folder, FIFO, device or socket)
  // Which file it is: a file replaced under the same name has another identity.
  uint64_t device = 0;
  uint64_t inode = 0;
  std::u16string name;  // the last component of the path (FixCase finds the file system's spelling)
};

// The path exists and is not a directory.
bool FileExists(std::u16string_view path);
// Fills out; on failure out is reset to its empty state and the result is false.
bool StatPath(std::u16string_view path, cPathStat& out);
// As StatPath, but a symbolic link is described itself, not what it points to.
bool StatLink(std::u16string_view path, cPathStat& out);
// A file the file actions may act on: a regular file, or a symbolic link to one.
bool IsActionFile(std::u16string_view path);
// The folder can be listed. An empty path stands for the current folder. A path too long to take
// a listing mask ("/*.*") within kMaxPath characters only has to name a folder; a longer path
// than kMaxPath never exists.
bool FolderExists(std::u16string_view path);
// Makes the path absolute (against the current folder) and removes "." and ".." components and
// doubled separators, without asking the file system. The result is never cut: one longer than
// kMaxPath characters is returned whole (the helpers here do not find it; callers refuse it).
// False for an empty path, a result beyond 519 characters or no current folder.
bool MakeFullPath(std::u16string& path);
// Removes components from the end until FolderExists; false (and the path is left as the root or
// empty) when none exists.
bool WalkUpToExistingFolder(std::u16string& path);
// Replaces the last component by the spelling the file system has for it (on a case-insensitive
// file system a name given in other case). False when the path is not found or the result does
// not fit.
bool FixCase(std::u16string& path);

}  // namespace lm

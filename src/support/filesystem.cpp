#include "support/filesystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "support/nativepath.h"
#include "support/paths.h"
#include "support/utf.h"

namespace lm {

namespace {

bool Stat(std::u16string_view path, struct stat& st, bool followLinks = true) {
  std::string native;
  if (path.empty() || !ToNativePath(path, native)) return false;
  return (followLinks ? ::stat(native.c_str(), &st) : ::lstat(native.c_str(), &st)) == 0;
}

bool CanList(const std::string& native) {
  DIR* dir = ::opendir(native.empty() ? "." : native.c_str());
  if (dir == nullptr) return false;
  ::closedir(dir);
  return true;
}

std::u16string_view WithoutTrailingSeparators(std::u16string_view path) {
  while (path.size() > 1 && path.back() == kPathSeparator) path.remove_suffix(1);
  return path;
}

}  // namespace

bool FileExists(std::u16string_view path) {
  struct stat st;
  return Stat(path, st) && !S_ISDIR(st.st_mode);
}

namespace {

bool StatPathFollowing(std::u16string_view path, cPathStat& out, bool followLinks) {
  out = cPathStat{};
  struct stat st;
  if (!Stat(path, st, followLinks)) return false;
  out.size = S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size);
  out.modified = st.st_mtim.tv_sec;
  out.modifiedNsec = st.st_mtim.tv_nsec;
  out.isDirectory = S_ISDIR(st.st_mode);
  out.isRegular = S_ISREG(st.st_mode);
  out.device = static_cast<uint64_t>(st.st_dev);
  out.inode = static_cast<uint64_t>(st.st_ino);
  const std::u16string_view trimmed = WithoutTrailingSeparators(path);
  out.name = IsRoot(trimmed) ? std::u16string() : std::u16string(FileNamePart(trimmed));
  return true;
}

}  // namespace

bool StatPath(std::u16string_view path, cPathStat& out) {
  return StatPathFollowing(path, out, true);
}

bool StatLink(std::u16string_view path, cPathStat& out) {
  return StatPathFollowing(path, out, false);
}

bool IsActionFile(std::u16string_view path) {
  struct stat st;
  if (!Stat(path, st, false)) return false;
  if (S_ISLNK(st.st_mode) && !Stat(path, st)) return false;
  return S_ISREG(st.st_mode);
}

bool FolderExists(std::u16string_view path) {
  // A folder is there when it can be listed. Where the path leaves no room for a listing mask
  // within the path length, it only has to be a folder.
  std::u16string mask;
  std::string native;
  if (!ToNativePath(path, native)) return false;
  if (JoinPath(mask, path, u"*.*")) return CanList(native);
  struct stat st;
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFullPath(std::u16string& path) {
  if (path.empty() || path.find(u'\0') != std::u16string::npos) return false;
  const std::string native = ToUtf8(path);
  if (FromUtf8(native) != path) return false;  // a text that names no bytes
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(native, error);
  if (error) return false;
  const std::u16string result = FromUtf8(full.lexically_normal().native());
  if (result.size() > 2 * (kMaxPath + 1) - 1) return false;
  // Never cut: a cut path names another file. A result beyond kMaxPath is handed back whole for
  // the caller to refuse, and no file-system helper acts on it.
  path = result;
  return true;
}

bool WalkUpToExistingFolder(std::u16string& path) {
  for (;;) {
    if (!path.empty() && FolderExists(path)) return true;
    if (!RemoveLastComponent(path)) return false;
  }
}

bool FixCase(std::u16string& path) {
  struct stat target;
  if (!Stat(path, target)) return false;
  const std::u16string_view name = FileNamePart(path);
  if (name.empty()) return true;
  const std::u16string folder = DirectoryPart(path);
  std::string nativeFolder;
  ToNativePath(folder, nativeFolder);
  DIR* dir = ::opendir(nativeFolder.empty() ? "." : nativeFolder.c_str());
  if (dir == nullptr) return true;  // found, but its folder keeps its spelling to itself
  const std::u16string upperName = ToUpper(name);
  std::u16string spelling;
  while (const dirent* entry = ::readdir(dir)) {
    const std::u16string entryName = FromNativePath(entry->d_name);
    if (entryName == name) {
      spelling.clear();
      break;
    }
    if (!spelling.empty() || ToUpper(entryName) != upperName) continue;
    // Only the entry that is the same file counts: a case-sensitive folder may hold both.
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && st.st_dev == target.st_dev &&
        st.st_ino == target.st_ino) {
      spelling = entryName;
    }
  }
  ::closedir(dir);
  if (spelling.empty()) return true;
  if (path.size() - name.size() + spelling.size() > kMaxPath) return false;
  path.replace(path.size() - name.size(), name.size(), spelling);
  return true;
}

}  // namespace lm

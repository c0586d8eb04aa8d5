/*
 * Builds, splits and checks UTF-16 paths of at most kMaxPath characters. A root is one leading
 * separator, and RootLength tells the other helpers where it ends, so a separator at position 0
 * never splits components. JoinPath and AppendPath refuse a result that would not fit and leave
 * their output as it was; CopyPath, AppendPathTruncating and CombinePath cut it to kMaxPath
 * instead.
 */
#include "support/paths.h"

#include <algorithm>

namespace lm {

namespace {

// Position of the last separator behind the root, or npos.
size_t LastSeparatorAfterRoot(std::u16string_view path) {
  const size_t root = RootLength(path);
  const size_t pos = path.rfind(kPathSeparator);
  // A separator at position 0 is the root, not a boundary: "/a" gives npos and "/a/b" gives 2.
  return pos == std::u16string_view::npos || pos < root ? std::u16string_view::npos : pos;
}

bool NeedsSeparator(std::u16string_view dir) {
  // An empty directory gets no separator, so joining "" and "x" stays the relative "x".
  return !dir.empty() && dir.back() != kPathSeparator;
}

}  // namespace

void CopyPath(std::u16string& dst, std::u16string_view src) {
  dst.assign(src.substr(0, kMaxPath));
}

bool CopyPathIfFits(std::u16string& dst, std::u16string_view src) {
  if (!PathFits(src)) {
    dst.clear();
    return false;
  }
  dst.assign(src);
  return true;
}

bool JoinPath(std::u16string& dst, std::u16string_view dir, std::u16string_view name) {
  const bool separator = NeedsSeparator(dir);
  if (dir.size() + (separator ? 1 : 0) + name.size() > kMaxPath) return false;
  // Built apart from dst, so a failure leaves dst unchanged and dir or name may view dst itself.
  std::u16string joined(dir);
  if (separator) joined += kPathSeparator;
  joined += name;
  dst = std::move(joined);
  return true;
}

bool AppendPath(std::u16string& path, std::u16string_view name) {
  const bool separator = NeedsSeparator(path);
  if (path.size() + (separator ? 1 : 0) + name.size() > kMaxPath) return false;
  if (separator) path += kPathSeparator;
  path += name;
  return true;
}

bool AppendPathTruncating(std::u16string& path, std::u16string_view name) {
  if (AppendPath(path, name)) return true;
  // Past the limit, the separator is added only if there is room, then as much of name as fits;
  // the result ends at exactly kMaxPath characters.
  if (NeedsSeparator(path) && path.size() < kMaxPath) path += kPathSeparator;
  if (path.size() < kMaxPath) path += name.substr(0, kMaxPath - path.size());
  return false;
}

void AppendBackslash(std::u16string& path) {
  if (path.size() >= kMaxPath) return;
  // An empty path becomes the root.
  if (path.empty() || path.back() != kPathSeparator) path += kPathSeparator;
}

void CombinePath(std::u16string& out, std::u16string_view dir, std::u16string_view name) {
  CopyPath(out, dir);
  AppendPathTruncating(out, name);
}

size_t RootLength(std::u16string_view path) {
  return !path.empty() && path[0] == kPathSeparator ? 1 : 0;
}

std::u16string_view FileNamePart(std::u16string_view path) {
  const size_t pos = path.rfind(kPathSeparator);
  return pos == std::u16string_view::npos ? path : path.substr(pos + 1);
}

std::u16string_view ExtensionPart(std::u16string_view path) {
  const std::u16string_view name = FileNamePart(path);
  const size_t dot = name.rfind(u'.');
  // No dot gives an empty view at the end of the name; "a.tar.gz" gives "gz" and ".bashrc" gives
  // "bashrc".
  return dot == std::u16string_view::npos ? name.substr(name.size()) : name.substr(dot + 1);
}

std::u16string DirectoryPart(std::u16string_view path) {
  const size_t pos = LastSeparatorAfterRoot(path);
  // "/a/b" gives "/a", "/a" gives "/", "a" gives "", and "/a/" gives "/a".
  return std::u16string(path.substr(0, pos == std::u16string_view::npos ? RootLength(path) : pos));
}

bool RemoveLastComponent(std::u16string& path) {
  // Repeated calls take "/a/b" to "/a", then "/", then false; "a" becomes "" and then false.
  if (path.size() <= RootLength(path)) return false;
  const size_t pos = LastSeparatorAfterRoot(path);
  path.resize(pos == std::u16string_view::npos ? RootLength(path) : pos);
  return true;
}

void SplitPath(std::u16string_view path, std::u16string& dirOut, std::u16string& nameOut) {
  const size_t root = RootLength(path);
  const size_t pos = LastSeparatorAfterRoot(path);
  if (pos == std::u16string_view::npos) {
    dirOut.assign(path.substr(0, root));
    nameOut.assign(path.substr(root));
  } else {
    // Only the directory is cut to kMaxPath; the name is the whole rest.
    dirOut.assign(path.substr(0, std::min(pos, kMaxPath)));
    nameOut.assign(path.substr(pos + 1));
  }
}

bool HasMaskChars(std::u16string_view path) {
  return FileNamePart(path).find_first_of(u"*?") != std::u16string_view::npos;
}

bool IsAbsolutePath(std::u16string_view path) {
  return RootLength(path) > 0;
}

bool IsRoot(std::u16string_view path) {
  return path.size() == 1 && path[0] == kPathSeparator;
}

bool IsValidFileName(std::u16string_view name) {
  static constexpr char16_t kForbidden[] = u"/\\<>|*?:";
  if (name.empty()) return false;
  for (char16_t c : name) {
    if (c == 0 || std::u16string_view(kForbidden).find(c) != std::u16string_view::npos) {
      return false;
    }
  }
  return true;
}

bool IsValidExtension(std::u16string_view ext) {
  static constexpr char16_t kForbidden[] = u" .\\/:*?\"<>|";
  if (ext.empty() || ext.size() > 15) return false;
  return ext.find_first_of(kForbidden) == std::u16string_view::npos;
}

}  // namespace lm

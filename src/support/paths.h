// Helpers on native paths held as UTF-16 texts. "/" separates components and the root is "/".
// Paths are kept to at most kMaxPath characters: every helper that builds a path fails or cuts
// as it states rather than going beyond that.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lm {

inline constexpr size_t kMaxPath = 259;
inline constexpr char16_t kPathSeparator = u'/';

// True when the path has at most kMaxPath characters.
inline bool PathFits(std::u16string_view path) {
  return path.size() <= kMaxPath;
}

// Copies at most kMaxPath characters.
void CopyPath(std::u16string& dst, std::u16string_view src);
// Copies src when it fits; otherwise dst is left empty and the result is false.
bool CopyPathIfFits(std::u16string& dst, std::u16string_view src);

// dst := dir "/" name; no separator when dir is empty or already ends with one. Fails without
// writing when the result would be longer than kMaxPath.
bool JoinPath(std::u16string& dst, std::u16string_view dir, std::u16string_view name);
// The same in place.
bool AppendPath(std::u16string& path, std::u16string_view name);
// As AppendPath; when the whole name does not fit, the separator is still added if it fits and
// then as much of name as fits. False when something was cut.
bool AppendPathTruncating(std::u16string& path, std::u16string_view name);
// Appends "/" unless the path already ends with one or is longer than kMaxPath - 1 characters;
// an empty path becomes "/".
void AppendBackslash(std::u16string& path);
// out := dir (cut to kMaxPath), then AppendPathTruncating(out, name).
void CombinePath(std::u16string& out, std::u16string_view dir, std::u16string_view name);

// Number of root characters: 1 for a path starting with "/", else 0.
size_t RootLength(std::u16string_view path);
// The text after the last "/", or the whole path.
std::u16string_view FileNamePart(std::u16string_view path);
// The text after the last dot of FileNamePart; an empty view at the end when there is no dot.
std::u16string_view ExtensionPart(std::u16string_view path);
// The path cut at its last separator behind the root; only the root when there is none.
std::u16string DirectoryPart(std::u16string_view path);
// In place as DirectoryPart; false (path unchanged) when nothing follows the root.
bool RemoveLastComponent(std::u16string& path);
// name := the text after the last separator behind the root (or all text behind the root);
// dir := the text before that separator (cut to kMaxPath), or the root alone.
void SplitPath(std::u16string_view path, std::u16string& dirOut, std::u16string& nameOut);

// The file name part contains '*' or '?'.
bool HasMaskChars(std::u16string_view path);
bool IsAbsolutePath(std::u16string_view path);
inline bool IsRelativePath(std::u16string_view path) {
  return !IsAbsolutePath(path);
}
// Exactly "/".
bool IsRoot(std::u16string_view path);
// Non-empty and free of every character of "/\<>|*?:" (names stay portable to other systems)
// and of the character 0.
bool IsValidFileName(std::u16string_view name);
// 1 to 15 characters, none of " .\/:*?"<>|".
bool IsValidExtension(std::u16string_view ext);

}  // namespace lm

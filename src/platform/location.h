// A place the folder window can show: either "Computer", the root above everything that lists
// the mounted volumes, or a folder of the file system given by its absolute path. Locations have
// a parent, children, a display name, a path and equality, which is all the folder browsing
// needs of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class cLocation {
 public:
  // "Computer", the root.
  cLocation() = default;
  static cLocation Computer() { return cLocation(); }
  // A folder of the file system. The path is made absolute and normal (no "." or ".."
  // components, no doubled or trailing separators); nothing when that fails or the result would
  // be longer than the path limit.
  static std::optional<cLocation> FromPath(std::u16string_view path);

  bool IsComputer() const { return path_.empty(); }
  // The file-system path; empty for "Computer".
  const std::u16string& Path() const { return path_; }
  // Number of steps below "Computer": 0 for it, 1 for "/", 2 for "/home" and so on.
  int Depth() const;
  // "Computer", "/" for the file-system root, else the last component of the path.
  std::u16string DisplayName() const;
  // The location one step up; nothing for "Computer". The parent of "/" is "Computer".
  std::optional<cLocation> Parent() const;
  // The folder name inside this folder; nothing for "Computer", for names that are not a
  // single component, and when the path would be too long.
  std::optional<cLocation> Child(std::u16string_view name) const;

  bool operator==(const cLocation&) const = default;

 private:
  explicit cLocation(std::u16string path) : path_(std::move(path)) {}
  std::u16string path_;
};

// The name "Computer" shows.
inline constexpr std::u16string_view kComputerName = u"Computer";

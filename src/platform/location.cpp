/*
 * Locations are either a full path with its trailing separators removed, or an empty path standing
 * for the computer above every root. FromPath normalises and checks the path, Parent walks one
 * level up and Child one name down, so every location they produce keeps that form.
 */
#include "platform/location.h"

#include "support/filesystem.h"
#include "support/paths.h"

using namespace std::string_view_literals;

std::optional<cLocation> cLocation::FromPath(std::u16string_view path) {
  std::u16string full(path);
  if (!lm::MakeFullPath(full) || !lm::IsAbsolutePath(full)) return std::nullopt;
  while (full.size() > 1 && full.back() == lm::kPathSeparator) full.pop_back();
  // A location must leave room for a name below it: a path that reaches the limit is refused.
  if (full.size() >= lm::kMaxPath) return std::nullopt;
  return cLocation(std::move(full));
}

int cLocation::Depth() const {
  if (path_.empty()) return 0;
  int depth = 1;
  // The count starts past the leading separator, so a root such as "/" stays at depth 1 and the
  // computer alone is 0.
  for (size_t i = 1; i < path_.size(); ++i) {
    if (path_[i] == lm::kPathSeparator) ++depth;
  }
  // For "/a/b", one inner separator gives 2, plus the last name, so 3.
  return path_.size() > 1 ? depth + 1 : depth;
}

std::u16string cLocation::DisplayName() const {
  if (path_.empty()) return std::u16string(kComputerName);
  if (lm::IsRoot(path_)) return path_;
  return std::u16string(lm::FileNamePart(path_));
}

std::optional<cLocation> cLocation::Parent() const {
  if (path_.empty()) return std::nullopt;
  // Above a root comes Computer(), and above that nothing.
  if (lm::IsRoot(path_)) return Computer();
  std::u16string parent = path_;
  lm::RemoveLastComponent(parent);
  return cLocation(std::move(parent));
}

std::optional<cLocation> cLocation::Child(std::u16string_view name) const {
  // Any name the file system allows: one component, not "." or "..".
  if (path_.empty() || name.empty() || name == u"." || name == u".." ||
      name.find_first_of(u"/\0"sv) != std::u16string_view::npos) {
    return std::nullopt;
  }
  std::u16string child;
  if (!lm::JoinPath(child, path_, name)) return std::nullopt;
  return cLocation(std::move(child));
}

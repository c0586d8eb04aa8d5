/*
 * Computes the folder tree's contents without a window. It builds the root items, reads a node's
 * children, and orders them with CompareTreeChildren. PlanMerge assumes both its inputs follow
 * that same order and walks them in step, like a merge, so the tree can be updated without
 * rebuilding its nodes. TreeRoute uses the root items to find the chain of locations to expand
 * down to a folder.
 */
#include "browse/foldertree.h"

#include <algorithm>

#include "platform/foldernames.h"
#include "platform/volumes.h"
#include "support/filesystem.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

// Maps any comparison result onto -1, 0 or 1; -7 gives -1.
int Sign(int value) {
  return (value > 0) - (value < 0);
}

// The folder of the root for a path, when it names an existing folder.
bool AddRootFolder(std::vector<cTreeChild>& children, std::u16string_view path,
                   eTreeNodeKind kind) {
  // A root folder is skipped when its path is empty, does not exist, cannot become a location, or
  // equals one already added, such as a pictures folder that is the home folder. rank is the count
  // already added, so a missing home folder gives pictures rank 0.
  if (path.empty() || !lm::FolderExists(path)) return false;
  const std::optional<cLocation> location = cLocation::FromPath(path);
  if (!location) return false;
  for (const cTreeChild& child : children) {
    if (child.location == *location) return false;
  }
  cTreeChild child;
  child.location = *location;
  child.displayName = location->DisplayName();
  child.kind = kind;
  child.rank = static_cast<int>(children.size());
  children.push_back(std::move(child));
  return true;
}

// Whether path is base or lies below it.
bool IsWithin(std::u16string_view path, std::u16string_view base) {
  // The boundary check keeps "/foto" from holding "/fotos". A base ending in the separator, such
  // as "/", holds every path starting with it.
  if (path.substr(0, base.size()) != base) return false;
  return path.size() == base.size() || base.back() == lm::kPathSeparator ||
         path[base.size()] == lm::kPathSeparator;
}

// Appends the steps from base down to target (base itself first); false when a step cannot be
// made.
bool AppendSteps(std::vector<cLocation>& route, const cLocation& base, const cLocation& target) {
  // The caller ensures target lies within base. Base "/home/a" and target "/home/a/x/y" leave
  // "/x/y", giving the route base, base/x, base/x/y. A Child failure leaves the route partly
  // filled.
  route.push_back(base);
  std::u16string_view rest = std::u16string_view(target.Path()).substr(base.Path().size());
  while (!rest.empty()) {
    if (rest.front() == lm::kPathSeparator) {
      rest.remove_prefix(1);
      continue;
    }
    const size_t end = std::min(rest.find(lm::kPathSeparator), rest.size());
    const std::optional<cLocation> child = route.back().Child(rest.substr(0, end));
    if (!child) return false;
    route.push_back(*child);
    rest.remove_prefix(end);
  }
  return true;
}

}  // namespace

// Computer's rank comes after the folders actually added, so it is 2, 1 or 0.
std::vector<cTreeChild> RootChildren(const cTreeRoots& roots) {
  std::vector<cTreeChild> children;
  AddRootFolder(children, roots.home, eTreeNodeKind::kHome);
  AddRootFolder(children, roots.pictures, eTreeNodeKind::kPictures);
  cTreeChild computer;
  computer.displayName = std::u16string(kComputerName);
  computer.kind = eTreeNodeKind::kComputer;
  computer.rank = static_cast<int>(children.size());
  children.push_back(std::move(computer));
  return children;
}

// Volumes whose root cannot become a location are skipped, as are non-directories. Only neighbours
// are compared for duplicates, so the sort must bring equal locations together first.
std::vector<cTreeChild> ReadTreeChildren(const cLocation& folder, cVolumeSource& volumes, bool fast,
                                         bool numeric) {
  std::vector<cTreeChild> children;
  if (folder.IsComputer()) {
    for (const cVolume& volume : volumes.MountedVolumes()) {
      const std::optional<cLocation> location = cLocation::FromPath(volume.root);
      if (!location) continue;
      cTreeChild child;
      child.location = *location;
      child.displayName = volume.displayName;
      child.kind = eTreeNodeKind::kVolume;
      // A volume without its medium is not asked: that could wait for the device.
      child.hasChildren = fast || !volume.ready || HasVisibleSubfolder(location->Path());
      children.push_back(std::move(child));
    }
  } else {
    std::vector<cFolderName> names;
    ReadFolderNames(folder.Path(), names);
    for (cFolderName& name : names) {
      if (!name.isDirectory) continue;
      const std::optional<cLocation> location = folder.Child(name.name);
      if (!location) continue;  // too long a path to be shown
      cTreeChild child;
      child.location = *location;
      child.displayName = std::move(name.name);
      child.hasChildren = fast || HasVisibleSubfolder(location->Path());
      children.push_back(std::move(child));
    }
  }
  std::sort(children.begin(), children.end(), [numeric](const cTreeChild& a, const cTreeChild& b) {
    return CompareTreeChildren(a, b, numeric) < 0;
  });
  // Two volumes mounted on one place show once: the later mount hides the earlier.
  children.erase(std::unique(children.begin(), children.end(),
                             [](const cTreeChild& a, const cTreeChild& b) {
                               return a.location == b.location;
                             }),
                 children.end());
  return children;
}

// Below the root every rank is 0, so the rank test only orders the root's items. The final path
// comparison is by code unit: "/x/Bilder" sorts before "/x/bilder", and only the same path gives
// 0.
int CompareTreeChildren(const cTreeChild& a, const cTreeChild& b, bool numeric) {
  if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
  const std::u16string& pathA = a.location.Path();
  const std::u16string& pathB = b.location.Path();
  int order = 0;
  if (a.kind == eTreeNodeKind::kVolume && b.kind == eTreeNodeKind::kVolume) {
    order = lm::ComparePaths(pathA, pathB, numeric);
  } else {
    order = numeric ? lm::CompareNamesNumeric(a.displayName, b.displayName)
                    : lm::CollateNoCase(a.displayName, b.displayName);
  }
  if (order != 0) return Sign(order);
  return Sign(pathA.compare(pathB));
}

// row counts positions in the list as it is being edited. Keep and Insert advance row; Remove does
// not, because the next existing child moves up into that row. Existing [A, C] and fresh [A, B, C]
// give Keep(0,0), Insert(1,1), Keep(2,2). Existing [A, B] and fresh [B] give Remove(0), Keep(0,0).
std::vector<cMergeStep> PlanMerge(const std::vector<const cTreeChild*>& existing,
                                  const std::vector<cTreeChild>& fresh, bool numeric) {
  using eKind = cMergeStep::eKind;
  std::vector<cMergeStep> steps;
  size_t old = 0;
  int row = 0;  // where the next existing child stands after the steps so far
  for (size_t i = 0; i < fresh.size();) {
    const int freshIndex = static_cast<int>(i);
    // With no existing child left, order 1 makes every remaining fresh child an insert.
    const int order = old < existing.size() ? CompareTreeChildren(*existing[old], fresh[i], numeric)
                                            : 1;  // nothing left to keep: insert
    if (order == 0) {
      steps.push_back({eKind::kKeep, row++, freshIndex});
      ++old;
      ++i;
    } else if (order < 0) {
      steps.push_back({eKind::kRemove, row, -1});
      ++old;
    } else {
      steps.push_back({eKind::kInsert, row++, freshIndex});
      ++i;
    }
  }
  // Existing children beyond the last fresh one are each removed at the same row.
  for (; old < existing.size(); ++old) steps.push_back({eKind::kRemove, row, -1});
  return steps;
}

// The route starts at a root item: "Computer" alone for "Computer", else the deepest home or
// pictures folder holding the target. When neither folder holds it, the route goes through
// "Computer" and the volume. A step that cannot be made empties the route.
std::vector<cLocation> TreeRoute(const cLocation& target,
                                 const std::vector<cTreeChild>& rootChildren,
                                 const std::vector<cVolume>& volumes) {
  std::vector<cLocation> route;
  if (target.IsComputer()) return {target};
  // The deepest folder of the root that holds the target gives the shortest way.
  const cTreeChild* base = nullptr;
  for (const cTreeChild& child : rootChildren) {
    // "Computer" is skipped here; it is used below only when no root folder holds the target.
    if (child.location.IsComputer() || !IsWithin(target.Path(), child.location.Path())) continue;
    if (base == nullptr || child.location.Depth() > base->location.Depth()) base = &child;
  }
  if (base != nullptr) {
    if (!AppendSteps(route, base->location, target)) route.clear();
    return route;
  }
  const cVolume* volume = VolumeOfPath(volumes, target.Path());
  if (volume == nullptr) return route;
  const std::optional<cLocation> root = cLocation::FromPath(volume->root);
  route.push_back(cLocation::Computer());
  if (!root || !IsWithin(target.Path(), root->Path()) || !AppendSteps(route, *root, target))
    route.clear();
  return route;
}

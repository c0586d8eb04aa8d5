// What the folder tree shows, without a window: the items at its root (the home folder, the
// pictures folder and "Computer"), the children of a node (the volumes of "Computer", the
// visible sub-folders of a folder) in the order the tree keeps them, the steps that merge a new
// reading of a node's children into the ones it has, and the way from the root to a folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/location.h"

struct cVolume;
class cVolumeSource;

// What a node stands for; the icon follows from it.
enum class eTreeNodeKind { kRoot, kHome, kPictures, kComputer, kVolume, kFolder };

// One child of a tree node as a reading gives it.
struct cTreeChild {
  cLocation location;
  std::u16string displayName;
  eTreeNodeKind kind = eTreeNodeKind::kFolder;
  // The place among the root's items, which keep a fixed order; 0 below the root.
  int rank = 0;
  // Whether the node shows an expand button before its children are read.
  bool hasChildren = true;
};

// The folders the root lists besides "Computer": each is left out when it is empty or does not
// exist, the pictures folder also when it is the home folder.
struct cTreeRoots {
  std::u16string home;
  std::u16string pictures;
};

// The root's items: home folder, pictures folder, "Computer", in this order.
std::vector<cTreeChild> RootChildren(const cTreeRoots& roots);

// The children of a folder in the tree's order: for "Computer" the mounted volumes, for a
// folder its visible sub-folders (links to folders included). In fast mode every child shows an
// expand button; otherwise only one that has a visible sub-folder. A folder that cannot be read
// has none.
std::vector<cTreeChild> ReadTreeChildren(const cLocation& folder, cVolumeSource& volumes, bool fast,
                                         bool numeric);

// The tree's order of the children of one node: the root's items by rank; volumes by mount
// point, folders by name, in the list's name order (number-aware when numeric). Names that the
// order counts as equal but that are spelled differently ("Bilder", "bilder") are told apart by
// their spelling, so that 0 means the same folder.
int CompareTreeChildren(const cTreeChild& a, const cTreeChild& b, bool numeric);

// One step of a merge, applied in order to the existing children: Keep leaves the child at row
// (which now stands for fresh[freshIndex]) and goes on after it, Remove deletes the child at row,
// Insert puts fresh[freshIndex] at row.
struct cMergeStep {
  enum class eKind { kKeep, kRemove, kInsert };
  eKind kind;
  int row;
  int freshIndex;  // -1 for Remove
  bool operator==(const cMergeStep&) const = default;
};

// The steps that turn the existing children into the fresh ones (sorted in the tree's order)
// keeping every child that is in both, so that what hangs below it (its children, its
// expansion, the selection) survives. Afterwards the children are exactly the fresh ones in
// their order, also when the existing ones were sorted by an order that has changed since.
std::vector<cMergeStep> PlanMerge(const std::vector<const cTreeChild*>& existing,
                                  const std::vector<cTreeChild>& fresh, bool numeric);

// The locations from an item of the root down to target, each the child of the one before:
// through the deepest of the home and pictures folders that holds target, else through
// "Computer" and the volume that holds it. Empty when target lies on no such way (no volume holds
// it).
std::vector<cLocation> TreeRoute(const cLocation& target,
                                 const std::vector<cTreeChild>& rootChildren,
                                 const std::vector<cVolume>& volumes);

// The sort orders of a folder listing.
#pragma once

#include <cstdint>
#include <vector>

#include "browse/direntry.h"

// The name order of the list: number-aware ("Bild2" before "Bild10") or plain, both ignoring
// case and placing accented letters by their base letter. In a folder without a file-system path
// (the volumes of "Computer") the mount points decide first. Negative, 0 or positive.
int CompareEntryNames(const cDirEntry& a, const cDirEntry& b, bool numeric, bool virtualFolder);

// The primary comparison of a sort key; keys without one of their own compare by name.
int ComparePrimary(const cDirEntry& a, const cDirEntry& b, int sortKey, bool numeric,
                   bool virtualFolder);

// Strict weak order of the list view: the parent link, then folders, then files in either
// direction; within a type the key in the chosen direction; ties by name ascending.
class cEntryComparator {
 public:
  cEntryComparator(int sortKey, bool descending, bool numeric, bool virtualFolder);
  bool operator()(const cDirEntry* a, const cDirEntry* b) const;

 private:
  int key_;
  bool descending_;
  bool numeric_;
  bool virtualFolder_;
};

// Sorts a view into the order of cEntryComparator. In a file-system folder every entry's keys
// are made once and the keys are sorted, which is several times faster on large folders than
// comparing the names again and again.
void SortEntries(std::vector<cDirEntry*>& view, int sortKey, bool descending, bool numeric,
                 bool virtualFolder);

// The names in a file-system folder and whether each is a folder, without asking for sizes and
// times: for scans over whole trees, where one query per file would cost more than the listing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct cFolderName {
  std::u16string name;
  bool isDirectory = false;
};

// Appends the visible items of the folder (names starting with "." are hidden; "." and ".." are
// left out). Symbolic links count as what they point to; a dangling one is left out. False when
// the folder cannot be listed (names unchanged).
bool ReadFolderNames(std::u16string_view folder, std::vector<cFolderName>& names);

// Whether the folder holds a visible folder (a link to one counts); stops at the first. False
// when the folder cannot be listed.
bool HasVisibleSubfolder(std::u16string_view folder);

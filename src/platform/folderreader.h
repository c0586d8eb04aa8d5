// Reading the items of a file-system folder, fast enough for folders of a hundred thousand files:
// one pass over the folder, each item asked once.
#pragma once

#include <string_view>
#include <vector>

#include "support/filesystem.h"

// Appends every visible item of the folder to items: name, size, time and whether it is a
// folder (symbolic links followed). Hidden items (names starting with "."), items whose data
// cannot be read (a dangling link), items that are neither a regular file nor a folder (FIFOs,
// devices, sockets) and "." and ".." are left out. False when the folder
// cannot be listed (items unchanged).
bool ReadFolderItems(std::u16string_view folder, std::vector<lm::cPathStat>& items);

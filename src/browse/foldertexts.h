// The texts the folder window puts into the main window: the caption with the shown folder and
// the status line with what the folder holds.
#pragma once

#include <string>

#include "browse/folderlisting.h"

// "LUMORA", followed by " - " and the folder with its mask when there is one; at most 259
// characters.
std::u16string FolderWindowCaption(const cFolderListing& listing);

// The counts of the list view: volumes and folders when volumes and no files are listed, else
// folders and pictures, and with every file type shown also all files.
std::u16string FolderCountsText(const cFolderCounts& counts, bool showAllFileTypes);

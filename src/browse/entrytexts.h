// Texts the folder window shows for an entry: its last-write time, its size, and the tooltip of
// a thumbnail cell. lumora-cli list prints the same texts.
#pragma once

#include <string>

#include "browse/direntry.h"

// The last-write time as "dd.mm.yyyy hh:mm:ss" in local time; empty for other than files and
// folders or without a time.
std::u16string EntryDateLong(const cDirEntry& entry);
// The size in bytes with "." groups for a file; empty for anything else.
std::u16string EntrySizeText(const cDirEntry& entry);
// The tooltip of a thumbnail cell: name, time, size in bytes and, once known, the picture's
// width, height and depth, one per line. A missing entry gives the name "???".
std::u16string ThumbTipText(const cDirEntry* entry);

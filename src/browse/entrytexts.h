// The texts the folder window shows for an entry, column by column: the same functions make the
// list's columns and the lines of "lumora-cli list".
#pragma once

#include <cstdint>
#include <string>

#include "browse/direntry.h"

// The columns of the details list.
enum : int32_t {
  ENTRY_COLUMN_NAME = 0,
  ENTRY_COLUMN_SIZE = 1,
  ENTRY_COLUMN_DATE = 2,
  ENTRY_COLUMN_WIDTH = 3,
  ENTRY_COLUMN_HEIGHT = 4,
  ENTRY_COLUMN_BITS = 5,
  ENTRY_COLUMN_PIXELS = 6,
  ENTRY_COLUMN_COUNT = 7,
};

// Files only: the size in bytes with "." groups (all 64 bits of it).
std::u16string EntrySizeText(const cDirEntry& entry);
// Folders and files with a time: the last change as "dd.mm.yy hh:mm", or with longForm as
// "dd.mm.yyyy hh:mm:ss"; empty otherwise.
std::u16string EntryDateText(const cDirEntry& entry, bool longForm);
// The text of a column of the details list; the picture columns stay empty until the picture's
// bits are known.
std::u16string EntryColumnText(const cDirEntry& entry, int32_t column);
// The tooltip of a thumbnail cell: name, time, size in bytes and, once known, the picture's
// width, height and depth, one per line. A missing entry gives the name "???".
std::u16string ThumbTipText(const cDirEntry* entry);

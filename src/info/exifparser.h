// Reading the TIFF structure of an EXIF block into an entry list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "info/exifentry.h"

// Fills an empty list from the block: byte order, IFD offsets, thumbnail position and the
// entries of the IFD groups in groups (EXIF_GROUP_* bits), sorted by sort key, group and tag.
// Every offset and count comes from the file: whatever does not lie inside the block is left
// out, an entry whose value lies outside it is kept without data. Throws std::bad_alloc.
void ParseExifBlock(const uint8_t* data, size_t length, int groups, cExifEntryList& list);

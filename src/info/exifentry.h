// One EXIF field (ExifEntry) and the list that owns the fields of one block together with the
// block's byte order, its IFD offsets and its thumbnail position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/pointerarray.h"

// Value types of the TIFF structure.
enum : uint16_t {
  EXIF_BYTE = 1,
  EXIF_ASCII = 2,
  EXIF_SHORT = 3,
  EXIF_LONG = 4,
  EXIF_RATIONAL = 5,
  EXIF_UNDEFINED = 7,
  EXIF_SLONG = 9,
  EXIF_SRATIONAL = 10,
};

// The IFD groups; a set of them selects what a parse reads.
enum : int {
  EXIF_GROUP_IFD0 = 1,
  EXIF_GROUP_IFD1 = 2,
  EXIF_GROUP_EXIF = 4,
  EXIF_GROUP_GPS = 8,
  EXIF_GROUP_INTEROP = 16,
  EXIF_GROUPS_ALL = 31,
};

// Bytes per value of a type; 0 for the types that carry no data.
uint32_t ExifTypeSize(uint16_t type);

class cExifEntryList;

class ExifEntry {
 public:
  // dataSize 0: the entry has no data (none given, or it lies outside the block).
  ExifEntry(const cExifEntryList& owner, uint16_t tag, uint16_t type, uint32_t count, int group,
            int sortKey, size_t dataOffset, size_t dataSize);

  uint16_t Tag() const { return tag_; }
  uint16_t Type() const { return type_; }
  uint32_t Count() const { return count_; }
  int Group() const { return group_; }
  int SortKey() const { return sortKey_; }
  const cExifEntryList& Owner() const { return *owner_; }

  // The value bytes as stored (in the block's byte order); null without data.
  const uint8_t* Data() const;
  size_t DataSize() const { return dataSize_; }
  bool HasData() const { return dataSize_ != 0; }

  // The index-th 16-bit or 32-bit unit of the data in the block's byte order; the caller keeps
  // (index + 1) * unit size within DataSize().
  uint16_t Unsigned16(size_t index) const;
  uint32_t Unsigned32(size_t index) const;

 private:
  const cExifEntryList* owner_;
  size_t dataOffset_;
  size_t dataSize_;
  uint32_t count_;
  int group_;
  int sortKey_;
  uint16_t tag_;
  uint16_t type_;
};

// The entries of one block in listing order. The list keeps one copy of the block and every
// entry refers to its value bytes inside it: a block whose fields all point at the same large
// value then costs that value once, not once per field.
class cExifEntryList : public lm::cMultiClassPointer<ExifEntry> {
 public:
  // Takes a copy of the block the entries will refer to (throws std::bad_alloc).
  void AssignBlock(const uint8_t* data, size_t length);
  const std::vector<uint8_t>& Block() const { return block_; }

  bool IsLittleEndian() const { return littleEndian_; }
  void SetLittleEndian(bool little) { littleEndian_ = little; }
  uint16_t Read16(const uint8_t* p) const;
  uint32_t Read32(const uint8_t* p) const;

  // Offsets of the IFDs (0: none), indexed by the bit number of their group.
  uint32_t ifdOffsets[5] = {};
  uint32_t thumbnailOffset = 0;
  uint32_t thumbnailLength = 0;

 private:
  std::vector<uint8_t> block_;
  bool littleEndian_ = true;
};

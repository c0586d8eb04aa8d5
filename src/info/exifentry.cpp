/*
 * Implements the entry accessors over the list's shared block. An entry keeps only an offset and a
 * size, and Data() recomputes the pointer from the owner's current block on each call. The owner
 * list must outlive its entries. The list's byte-order flag decides how Read16 and Read32 combine
 * the bytes.
 */
#include "info/exifentry.h"

// Any type not listed, such as 6 or 8, gives 0.
uint32_t ExifTypeSize(uint16_t type) {
  switch (type) {
    case EXIF_BYTE:
    case EXIF_ASCII:
    case EXIF_UNDEFINED:
      return 1;
    case EXIF_SHORT:
      return 2;
    case EXIF_LONG:
    case EXIF_SLONG:
      return 4;
    case EXIF_RATIONAL:
    case EXIF_SRATIONAL:
      return 8;
    default:
      return 0;
  }
}

ExifEntry::ExifEntry(const cExifEntryList& owner, uint16_t tag, uint16_t type, uint32_t count,
                     int group, int sortKey, size_t dataOffset, size_t dataSize)
    : owner_(&owner),
      dataOffset_(dataOffset),
      dataSize_(dataSize),
      count_(count),
      group_(group),
      sortKey_(sortKey),
      tag_(tag),
      type_(type) {}

const uint8_t* ExifEntry::Data() const {
  return dataSize_ ? owner_->Block().data() + dataOffset_ : nullptr;
}

uint16_t ExifEntry::Unsigned16(size_t index) const {
  return owner_->Read16(Data() + 2 * index);
}

uint32_t ExifEntry::Unsigned32(size_t index) const {
  return owner_->Read32(Data() + 4 * index);
}

void cExifEntryList::AssignBlock(const uint8_t* data, size_t length) {
  block_.assign(data, data + length);
}

uint16_t cExifEntryList::Read16(const uint8_t* p) const {
  // For example, bytes 0x12 0x34 read as 0x3412 in little-endian order and as 0x1234 in big-endian
  // order.
  return littleEndian_ ? static_cast<uint16_t>(p[0] | p[1] << 8)
                       : static_cast<uint16_t>(p[0] << 8 | p[1]);
}

uint32_t cExifEntryList::Read32(const uint8_t* p) const {
  const uint32_t b0 = p[0], b1 = p[1], b2 = p[2], b3 = p[3];
  return littleEndian_ ? b0 | b1 << 8 | b2 << 16 | b3 << 24 : b0 << 24 | b1 << 16 | b2 << 8 | b3;
}

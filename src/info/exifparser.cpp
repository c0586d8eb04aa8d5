#include "info/exifparser.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "info/exifcatalogue.h"

namespace {

constexpr size_t kIfdEntrySize = 12;

// Tags that lead to other parts of the block instead of holding a value of their own.
constexpr uint16_t kThumbnailOffsetTag = 0x0201;
constexpr uint16_t kThumbnailLengthTag = 0x0202;
constexpr uint16_t kExifPointerTag = 0x8769;
constexpr uint16_t kGpsPointerTag = 0x8825;
constexpr uint16_t kInteropPointerTag = 0xA005;

// Index of a group's offset in the list (the bit number of the group).
enum { kIfd0, kIfd1, kIfdExif, kIfdGps, kIfdInterop };

class cExifParser {
 public:
  cExifParser(cExifEntryList& list, int groups)
      : list_(list), block_(list.Block().data()), size_(list.Block().size()), groups_(groups) {}

  void Run() {
    if (!ReadHeader()) return;
    // Each IFD is read at most once and in this fixed order, so offsets that point back at an
    // IFD already read cannot make the reading go round in circles.
    static constexpr struct {
      int index;
      int group;
    } kOrder[] = {{kIfd0, EXIF_GROUP_IFD0},
                  {kIfd1, EXIF_GROUP_IFD1},
                  {kIfdExif, EXIF_GROUP_EXIF},
                  {kIfdGps, EXIF_GROUP_GPS},
                  {kIfdInterop, EXIF_GROUP_INTEROP}};
    for (const auto& ifd : kOrder) {
      const uint32_t offset = list_.ifdOffsets[ifd.index];
      if ((groups_ & ifd.group) && offset != 0) ReadIfd(offset, ifd.group);
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
      if (a->SortKey() != b->SortKey()) return a->SortKey() < b->SortKey();
      if (a->Group() != b->Group()) return a->Group() < b->Group();
      return a->Tag() < b->Tag();
    });
    for (auto& entry : entries_) list_.Add(std::move(entry));
  }

 private:
  bool Holds(uint64_t end) const { return end <= size_; }

  bool ReadHeader() {
    if (size_ < 12) return false;
    if (block_[0] == 'I' && block_[1] == 'I')
      list_.SetLittleEndian(true);
    else if (block_[0] == 'M' && block_[1] == 'M')
      list_.SetLittleEndian(false);
    else
      return false;
    if (list_.Read16(block_ + 2) != 42) return false;
    const uint32_t ifd0 = list_.Read32(block_ + 4);
    if (!Holds(uint64_t{ifd0} + 6)) return false;
    list_.ifdOffsets[kIfd0] = ifd0;
    const uint64_t next = uint64_t{ifd0} + 2 + kIfdEntrySize * list_.Read16(block_ + ifd0);
    if (Holds(next + 4)) list_.ifdOffsets[kIfd1] = list_.Read32(block_ + next);
    return true;
  }

  void ReadIfd(uint32_t offset, int group) {
    if (!Holds(uint64_t{offset} + 6)) return;
    const uint32_t count = list_.Read16(block_ + offset);
    if (!Holds(uint64_t{offset} + 6 + kIfdEntrySize * count)) return;
    entries_.reserve(entries_.size() + count);
    for (uint32_t i = 0; i < count; ++i) ReadEntry(offset + 2 + kIfdEntrySize * i, group);
  }

  void ReadEntry(size_t at, int group) {
    const uint8_t* p = block_ + at;
    const uint16_t tag = list_.Read16(p);
    const uint16_t type = list_.Read16(p + 2);
    const uint32_t count = list_.Read32(p + 4);
    const uint32_t value = list_.Read32(p + 8);
    switch (tag) {
      case kThumbnailOffsetTag:
        list_.thumbnailOffset = value;
        return;
      case kThumbnailLengthTag:
        list_.thumbnailLength = value;
        return;
      // The EXIF and GPS IFDs hang off IFD0 and the Interoperability IFD off the EXIF IFD.
      // The same tags elsewhere are dropped: otherwise an IFD read early (IFD1) could move an
      // IFD read later, and a full parse would list other EXIF entries than the short one.
      case kExifPointerTag:
        if (group == EXIF_GROUP_IFD0) list_.ifdOffsets[kIfdExif] = value;
        return;
      case kGpsPointerTag:
        if (group == EXIF_GROUP_IFD0) list_.ifdOffsets[kIfdGps] = value;
        return;
      case kInteropPointerTag:
        if (group == EXIF_GROUP_EXIF) list_.ifdOffsets[kIfdInterop] = value;
        return;
      default:
        break;
    }
    // At most 8 * (2^32 - 1) bytes: no overflow in 64 bits.
    const uint64_t size = uint64_t{ExifTypeSize(type)} * count;
    uint64_t dataOffset = 0;
    if (size != 0) dataOffset = size < 5 ? at + 8 : value;
    const bool inside = size != 0 && Holds(dataOffset + size);
    entries_.push_back(std::make_unique<ExifEntry>(list_, tag, type, count, group,
                                                   FindExifTag(tag).sortKey,
                                                   inside ? dataOffset : 0, inside ? size : 0));
  }

  cExifEntryList& list_;
  const uint8_t* block_;
  size_t size_;
  int groups_;
  std::vector<std::unique_ptr<ExifEntry>> entries_;
};

}  // namespace

void ParseExifBlock(const uint8_t* data, size_t length, int groups, cExifEntryList& list) {
  list.AssignBlock(data, length);
  cExifParser(list, groups).Run();
}

// Builds EXIF blocks (the TIFF structure a JPEG carries in APP1 after "Exif\0\0") for tests and
// fuzz seeds: fields per IFD group in either byte order, with the pointers to the EXIF, GPS and
// Interoperability IFDs and the link to IFD1 filled in, and raw fields for broken blocks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace lmtest {

class cExifBlockBuilder {
 public:
  // Group numbers as the parser uses them.
  enum { kIfd0 = 1, kIfd1 = 2, kExif = 4, kGps = 8, kInterop = 16 };

  explicit cExifBlockBuilder(bool littleEndian = true) : little_(littleEndian) {}

  // A field whose value bytes are given in the block's byte order.
  cExifBlockBuilder& Field(int group, uint16_t tag, uint16_t type, uint32_t count,
                           std::vector<uint8_t> bytes) {
    Ifd(group).push_back({tag, type, count, std::move(bytes), false, 0});
    return *this;
  }
  // A field whose value-or-offset word is written as given, whatever the count says.
  cExifBlockBuilder& Raw(int group, uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    Ifd(group).push_back({tag, type, count, {}, true, value});
    return *this;
  }
  cExifBlockBuilder& Ascii(int group, uint16_t tag, const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return Field(group, tag, 2, static_cast<uint32_t>(bytes.size()), bytes);
  }
  cExifBlockBuilder& Bytes(int group, uint16_t tag, uint16_t type, std::vector<uint8_t> bytes) {
    const auto count = static_cast<uint32_t>(bytes.size());
    return Field(group, tag, type, count, std::move(bytes));
  }
  cExifBlockBuilder& Shorts(int group, uint16_t tag, const std::vector<uint16_t>& values) {
    std::vector<uint8_t> bytes;
    for (uint16_t v : values) Put(bytes, v, 2);
    return Field(group, tag, 3, static_cast<uint32_t>(values.size()), bytes);
  }
  // Long (type 4) or SLong (type 9) values.
  cExifBlockBuilder& Longs(int group, uint16_t tag, const std::vector<uint32_t>& values,
                           uint16_t type = 4) {
    std::vector<uint8_t> bytes;
    for (uint32_t v : values) Put(bytes, v, 4);
    return Field(group, tag, type, static_cast<uint32_t>(values.size()), bytes);
  }
  // Rational (type 5) or SRational (type 10) values as numerator and denominator bits.
  cExifBlockBuilder& Rationals(int group, uint16_t tag,
                               const std::vector<std::pair<uint32_t, uint32_t>>& values,
                               uint16_t type = 5) {
    std::vector<uint8_t> bytes;
    for (const auto& [n, d] : values) {
      Put(bytes, n, 4);
      Put(bytes, d, 4);
    }
    return Field(group, tag, type, static_cast<uint32_t>(values.size()), bytes);
  }
  // Thumbnail position in IFD1.
  cExifBlockBuilder& Thumbnail(uint32_t offset, uint32_t length) {
    Raw(kIfd1, 0x0201, 4, 1, offset);
    return Raw(kIfd1, 0x0202, 4, 1, length);
  }

  // Layout: header, IFD0, EXIF IFD, GPS IFD, Interoperability IFD, IFD1, each table followed
  // by the values that do not fit in their fields.
  std::vector<uint8_t> Build() const {
    std::vector<uint8_t> block;
    block.push_back(little_ ? 'I' : 'M');
    block.push_back(little_ ? 'I' : 'M');
    Put(block, 42, 2);
    Put(block, 8, 4);

    std::vector<Entry> ifds[5];
    for (int i = 0; i < 5; ++i) ifds[i] = ifds_[i];
    // Pointer fields get their values once the offsets are known.
    if (!ifds_[2].empty()) ifds[0].push_back({0x8769, 4, 1, {}, true, 0});
    if (!ifds_[3].empty()) ifds[0].push_back({0x8825, 4, 1, {}, true, 0});
    if (!ifds_[4].empty()) ifds[2].push_back({0xA005, 4, 1, {}, true, 0});

    const int order[] = {0, 2, 3, 4, 1};
    uint32_t offsets[5] = {};
    uint32_t at = 8;
    for (int i : order) {
      if (i != 0 && ifds[i].empty()) continue;
      offsets[i] = at;
      at += IfdSize(ifds[i]);
    }
    SetPointer(ifds[0], 0x8769, offsets[2]);
    SetPointer(ifds[0], 0x8825, offsets[3]);
    SetPointer(ifds[2], 0xA005, offsets[4]);
    for (int i : order)
      if (i == 0 || !ifds[i].empty()) WriteIfd(block, ifds[i], i == 0 ? offsets[1] : 0);
    return block;
  }

 private:
  struct Entry {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    std::vector<uint8_t> bytes;
    bool raw;
    uint32_t value;
  };

  std::vector<Entry>& Ifd(int group) {
    int index = 0;
    while ((1 << index) != group) ++index;
    return ifds_[index];
  }

  void Put(std::vector<uint8_t>& out, uint32_t value, int size) const {
    for (int i = 0; i < size; ++i) {
      const int shift = little_ ? 8 * i : 8 * (size - 1 - i);
      out.push_back(static_cast<uint8_t>(value >> shift));
    }
  }

  static uint32_t Extra(const Entry& e) {
    if (e.raw || e.bytes.size() <= 4) return 0;
    return static_cast<uint32_t>((e.bytes.size() + 1) & ~size_t{1});
  }

  static uint32_t IfdSize(const std::vector<Entry>& ifd) {
    uint32_t size = 2 + 12 * static_cast<uint32_t>(ifd.size()) + 4;
    for (const Entry& e : ifd) size += Extra(e);
    return size;
  }

  static void SetPointer(std::vector<Entry>& ifd, uint16_t tag, uint32_t offset) {
    for (Entry& e : ifd)
      if (e.raw && e.tag == tag && e.value == 0) e.value = offset;
  }

  void WriteIfd(std::vector<uint8_t>& block, const std::vector<Entry>& ifd, uint32_t next) const {
    const auto start = static_cast<uint32_t>(block.size());
    uint32_t data = start + 2 + 12 * static_cast<uint32_t>(ifd.size()) + 4;
    std::vector<uint8_t> values;
    Put(block, static_cast<uint32_t>(ifd.size()), 2);
    for (const Entry& e : ifd) {
      Put(block, e.tag, 2);
      Put(block, e.type, 2);
      Put(block, e.count, 4);
      if (e.raw) {
        Put(block, e.value, 4);
      } else if (e.bytes.size() <= 4) {
        std::vector<uint8_t> word = e.bytes;
        word.resize(4, 0);
        block.insert(block.end(), word.begin(), word.end());
      } else {
        Put(block, data, 4);
        values.insert(values.end(), e.bytes.begin(), e.bytes.end());
        if (e.bytes.size() % 2) values.push_back(0);
        data += Extra(e);
      }
    }
    Put(block, next, 4);
    block.insert(block.end(), values.begin(), values.end());
  }

  bool little_;
  std::vector<Entry> ifds_[5];
};

}  // namespace lmtest

/*
 * Assembles GIF files in memory, byte by byte, for tests. Each cGifBuilder call appends one block
 * to bytes_ in call order, and nothing checks that order, so a caller normally starts with Header
 * and ends with Trailer. Image runs the whole pipeline: Descriptor, a code size, interlaced row
 * order, codes from CompressCodes or PlainCodes, packing by PackCodes and splitting by SubBlocks.
 * The free helpers are public so that tests can build cut or hand-made streams and append them
 * through Raw.
 */
#include "gifmaker.h"

#include <algorithm>
#include <unordered_map>

namespace lmtest {

namespace {

// Little-endian; only the low 16 bits are kept, so 300 becomes 0x2C, 0x01.
void Put16(cGifBytes& b, int v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutTable(cGifBytes& b, const std::vector<cRgb>& palette) {
  // The table is padded to a power of two: 3 colours give TableBits 2, so 4 entries are written,
  // and the fourth is a default cRgb.
  const size_t entries = size_t{1} << TableBits(palette.size());
  for (size_t i = 0; i < entries; ++i) {
    const cRgb c = i < palette.size() ? palette[i] : cRgb{};
    b.insert(b.end(), {c.r, c.g, c.b});
  }
}

}  // namespace

int TableBits(size_t count) {
  int bits = 1;
  while (bits < 8 && (size_t{1} << bits) < count) ++bits;
  return bits;
}

std::vector<cRgb> DistinctPalette(int count) {
  std::vector<cRgb> colours;
  for (int i = 0; i < count; ++i)
    colours.push_back({static_cast<uint8_t>(37 * i + 11), static_cast<uint8_t>(255 - 13 * i),
                       static_cast<uint8_t>((97 * i + 200) & 0xFF)});
  return colours;
}

cGifBytes PackCodes(int minCodeSize, const std::vector<int>& codes) {
  const int clear = 1 << minCodeSize;
  int width = minCodeSize + 1;
  int next = clear + 2;
  // Right after a clear code, the first code adds no table entry; only later codes do.
  bool previous = false;
  cGifBytes out;
  uint32_t bits = 0;
  int count = 0;
  for (int code : codes) {
    // At most 7 leftover bits plus a 12-bit code are pending, so 32 bits are enough.
    bits |= static_cast<uint32_t>(code) << count;
    count += width;
    while (count >= 8) {
      out.push_back(static_cast<uint8_t>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
    if (code == clear) {
      width = minCodeSize + 1;
      next = clear + 2;
      previous = false;
      continue;
    }
    // Mirrors the decoder's table. With minCodeSize 2, the codes after a clear are 3 bits wide.
    // The second code makes next 7 and the third makes it 8, so from the fourth code on the width
    // is 4.
    if (previous && next < 4096) {
      ++next;
      if (next == 1 << width && width < 12) ++width;
    }
    previous = true;
  }
  // The last partial byte is padded with zero bits.
  if (count > 0) out.push_back(static_cast<uint8_t>(bits & 0xFF));
  return out;
}

std::vector<int> CompressCodes(const std::vector<uint8_t>& pixels, int minCodeSize, bool endCode) {
  const int clear = 1 << minCodeSize;
  std::vector<int> codes = {clear};
  // Maps a string's code shifted left 8, joined with the next pixel, to the code of the longer
  // string.
  std::unordered_map<int, int> table;
  int next = clear + 2;
  int prefix = -1;
  for (uint8_t pixel : pixels) {
    if (prefix < 0) {
      prefix = pixel;
      continue;
    }
    const int key = prefix << 8 | pixel;
    const auto found = table.find(key);
    if (found != table.end()) {
      prefix = found->second;
      continue;
    }
    codes.push_back(prefix);
    // When the table is full, a clear code follows the flushed prefix and the current pixel starts
    // afresh.
    if (next < 4096) {
      table[key] = next++;
    } else {
      codes.push_back(clear);
      table.clear();
      next = clear + 2;
    }
    prefix = pixel;
  }
  // Empty pixels give only the clear code and, if asked, the end code.
  if (prefix >= 0) codes.push_back(prefix);
  if (endCode) codes.push_back(clear + 1);
  return codes;
}

std::vector<int> PlainCodes(const std::vector<uint8_t>& pixels, int minCodeSize, bool endCode) {
  const int clear = 1 << minCodeSize;
  // After a clear code the table grows by one entry from the second code on; the width would
  // grow after clear - 1 codes.
  const size_t group = static_cast<size_t>(clear - 2);
  std::vector<int> codes;
  for (size_t i = 0; i < pixels.size(); ++i) {
    // With minCodeSize 2 the group is 2, giving clear, p, p, clear, p, p. The table then reaches
    // only next 7, so every code stays 3 bits wide in PackCodes.
    if (i % group == 0) codes.push_back(clear);
    // The mask keeps codes below clear: pixel 5 with clear 4 becomes 1.
    codes.push_back(pixels[i] & (clear - 1));
  }
  if (endCode) codes.push_back(clear + 1);
  return codes;
}

cGifBytes SubBlocks(const cGifBytes& data, int blockSize, bool terminator) {
  cGifBytes out;
  // The size byte holds the length, so blockSize must not exceed 255. For example, 300 bytes give
  // blocks of 255 and 45.
  for (size_t at = 0; at < data.size(); at += static_cast<size_t>(blockSize)) {
    const size_t n = std::min(data.size() - at, static_cast<size_t>(blockSize));
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  if (terminator) out.push_back(0);
  return out;
}

std::vector<uint8_t> InterlaceOrder(const std::vector<uint8_t>& pixels, int width, int height) {
  std::vector<uint8_t> out;
  // Passes take rows 0, 8, 16…, then 4, 12…, then 2, 6…, then the odd rows.
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass])
      out.insert(out.end(), pixels.begin() + static_cast<std::ptrdiff_t>(y) * width,
                 pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * width);
  return out;
}

cGifBuilder& cGifBuilder::Header(bool is89a, int width, int height,
                                 const std::vector<cRgb>& globalPalette, int background,
                                 int aspect) {
  const char* signature = is89a ? "GIF89a" : "GIF87a";
  bytes_.insert(bytes_.end(), signature, signature + 6);
  Put16(bytes_, width);
  Put16(bytes_, height);
  // The flag 0x80 marks a global table, and the low three bits hold its size as bits - 1.
  int packed = 0x70;  // 8 bits of colour resolution
  if (!globalPalette.empty()) packed |= 0x80 | (TableBits(globalPalette.size()) - 1);
  bytes_.push_back(static_cast<uint8_t>(packed));
  bytes_.push_back(static_cast<uint8_t>(background));
  bytes_.push_back(static_cast<uint8_t>(aspect));
  if (!globalPalette.empty()) PutTable(bytes_, globalPalette);
  return *this;
}

cGifBuilder& cGifBuilder::Control(int disposal, int delay, bool transparent, int transparentIndex,
                                  bool userInput) {
  // Extension introducer, graphic control label, and a data block of 4 bytes.
  bytes_.insert(bytes_.end(), {0x21, 0xF9, 4});
  bytes_.push_back(
      static_cast<uint8_t>((disposal & 7) << 2 | (userInput ? 2 : 0) | (transparent ? 1 : 0)));
  Put16(bytes_, delay);
  bytes_.push_back(static_cast<uint8_t>(transparentIndex));
  // The zero byte ends the extension's sub-blocks.
  bytes_.push_back(0);
  return *this;
}

cGifBuilder& cGifBuilder::Comment(const std::string& text) {
  bytes_.insert(bytes_.end(), {0x21, 0xFE});
  const cGifBytes blocks = SubBlocks(cGifBytes(text.begin(), text.end()));
  bytes_.insert(bytes_.end(), blocks.begin(), blocks.end());
  return *this;
}

cGifBuilder& cGifBuilder::Loop(int count) {
  bytes_.insert(bytes_.end(), {0x21, 0xFF, 11});
  const char* id = "NETSCAPE2.0";
  bytes_.insert(bytes_.end(), id, id + 11);
  // A 3-byte sub-block whose first byte is 1, followed by the 16-bit count.
  bytes_.insert(bytes_.end(), {3, 1});
  Put16(bytes_, count);
  bytes_.push_back(0);
  return *this;
}

cGifBuilder& cGifBuilder::Descriptor(const cGifImageParts& image) {
  bytes_.push_back(0x2C);
  Put16(bytes_, image.left);
  Put16(bytes_, image.top);
  Put16(bytes_, image.width);
  Put16(bytes_, image.height);
  // 0x40 is the interlace flag. Bit 0x80 and the size field work as in Header.
  int packed = image.interlaced ? 0x40 : 0;
  if (!image.localPalette.empty()) packed |= 0x80 | (TableBits(image.localPalette.size()) - 1);
  bytes_.push_back(static_cast<uint8_t>(packed));
  if (!image.localPalette.empty()) PutTable(bytes_, image.localPalette);
  return *this;
}

cGifBuilder& cGifBuilder::Image(const cGifImageParts& image) {
  Descriptor(image);
  int minCodeSize = image.minCodeSize;
  // The size comes from the highest pixel, not the palette: highest 5 gives TableBits(6) = 3, and
  // highest 1 gives 2, the minimum.
  if (minCodeSize == 0) {
    uint8_t highest = 0;
    for (uint8_t p : image.pixels) highest = std::max(highest, p);
    minCodeSize = std::max(2, TableBits(size_t{highest} + 1));
  }
  // Rows are reordered before coding, because the codes follow the stored order.
  const std::vector<uint8_t> stored =
      image.interlaced ? InterlaceOrder(image.pixels, image.width, image.height) : image.pixels;
  const std::vector<int> codes =
      image.plainCodes ? PlainCodes(stored, minCodeSize) : CompressCodes(stored, minCodeSize);
  // The code size byte comes directly before the data sub-blocks.
  bytes_.push_back(static_cast<uint8_t>(minCodeSize));
  const cGifBytes blocks = SubBlocks(PackCodes(minCodeSize, codes));
  bytes_.insert(bytes_.end(), blocks.begin(), blocks.end());
  return *this;
}

cGifBuilder& cGifBuilder::Raw(const cGifBytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

cGifBuilder& cGifBuilder::Trailer() {
  // The trailer byte marks the end of the file.
  bytes_.push_back(0x3B);
  return *this;
}

}  // namespace lmtest

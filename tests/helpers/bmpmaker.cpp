/*
 * Assembles bitmap files byte by byte for tests. InfoHeader writes an info header of any given
 * size, MakeBmp puts the 14-byte file header in front of it, and MakeRiffDib wraps header and
 * pixels in a RIFF container with a directory. The packing helpers turn index, RGB or word
 * pictures into rows padded to four bytes, stored bottom row first unless topDown is set.
 * cRleStream appends run-length commands, and EncodeRle uses it to compress a whole index picture.
 * Every number is written little-endian through Put16 and Put32.
 */
#include "bmpmaker.h"

#include <algorithm>
#include <cstring>

namespace lmtest {
namespace {

// Low byte first; only the low 16 bits of v are written.
void Put16(cBytes& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Little-endian: 0x12345678 becomes the bytes 78 56 34 12.
void Put32(cBytes& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Append32(cBytes& out, uint32_t v) {
  out.resize(out.size() + 4);
  Put32(out, out.size() - 4, v);
}
void Append(cBytes& out, const cBytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// Empty unless masksAfterHeader is set; then each mask follows the header as four bytes.
cBytes MasksAfterHeader(const cBmpParts& parts) {
  cBytes out;
  if (parts.masksAfterHeader)
    for (uint32_t m : parts.masks) Append32(out, m);
  return out;
}

}  // namespace

cBytes InfoHeader(const cBmpParts& parts) {
  // At least four bytes, so headerSize itself can always be written, even when it is smaller than
  // that.
  cBytes h(std::max<uint32_t>(parts.headerSize, 4));
  Put32(h, 0, parts.headerSize);
  // A 12-byte header holds width and height as 16 bits each, at offsets 4 and 6.
  if (parts.headerSize == 12) {
    Put16(h, 4, static_cast<uint16_t>(parts.width));
    Put16(h, 6, static_cast<uint16_t>(parts.height));
    Put16(h, 8, parts.planes);
    Put16(h, 10, parts.bits);
    return h;
  }
  // Larger headers receive each field only where it fits, so a size between 4 and 51 gives a
  // cut-off header; bytes that no field covers stay zero.
  if (h.size() >= 16) {
    Put32(h, 4, static_cast<uint32_t>(parts.width));
    Put32(h, 8, static_cast<uint32_t>(parts.height));
    Put16(h, 12, parts.planes);
    Put16(h, 14, parts.bits);
  }
  if (h.size() >= 20) Put32(h, 16, parts.compression);
  if (h.size() >= 36) Put32(h, 32, parts.clrUsed);
  if (h.size() >= 52) {
    Put32(h, 40, parts.masks[0]);
    Put32(h, 44, parts.masks[1]);
    Put32(h, 48, parts.masks[2]);
  }
  return h;
}

cBytes MakeBmp(const cBmpParts& parts, char sig0, char sig1) {
  cBytes body = InfoHeader(parts);
  Append(body, MasksAfterHeader(parts));
  Append(body, parts.palette);
  Append(body, parts.gap);
  // Taken before the pixels are appended: 14 plus header, masks, palette and gap, e.g. 14 + 40 + 8
  // + 0 = 62.
  const uint32_t pixelOffset = static_cast<uint32_t>(14 + body.size());
  Append(body, parts.pixels);
  // sig0 and sig1 become the first two bytes, the total size goes to offset 2 and the pixel offset
  // to 10; the rest stays zero.
  cBytes file(14);
  file[0] = static_cast<uint8_t>(sig0);
  file[1] = static_cast<uint8_t>(sig1);
  Put32(file, 2, static_cast<uint32_t>(14 + body.size()));
  Put32(file, 10, pixelOffset);
  Append(file, body);
  return file;
}

cBytes MakeRiffDib(const cBmpParts& parts, int otherEntries) {
  // "RIFF" at 0, its size at 4 (filled in last), "RDIBLIST" at 8, bytes 16 to 23 zero.
  cBytes file(24);
  std::memcpy(file.data(), "RIFF", 4);
  std::memcpy(file.data() + 8, "RDIBLIST", 8);
  // The "PAL " entries come before the "DIB " entry, so a reader has to search the directory for
  // it.
  for (int i = 0; i < otherEntries; ++i) {
    cBytes entry(16);
    std::memcpy(entry.data(), "PAL ", 4);
    Append(file, entry);
  }
  cBytes entry(16);
  std::memcpy(entry.data(), "DIB ", 4);
  const size_t entryAt = file.size();
  Append(file, entry);
  // Some padding between the directory and the bitmap, so that the position is really used.
  file.resize(file.size() + 8, 0xEE);
  // Bytes 12 to 15 of the DIB entry hold where the bitmap chunk starts; with no other entries that
  // is 24 + 16 + 8 = 48.
  Put32(file, entryAt + 12, static_cast<uint32_t>(file.size()));
  cBytes dib(14);
  std::memcpy(dib.data(), "DIB ", 4);
  Append(file, dib);
  Append(file, InfoHeader(parts));
  Append(file, MasksAfterHeader(parts));
  // Unlike MakeBmp, no palette or gap is written here.
  Append(file, parts.pixels);
  // The RIFF size counts everything after the first eight bytes.
  Put32(file, 4, static_cast<uint32_t>(file.size() - 8));
  return file;
}

cBytes Truncate(cBytes bytes, size_t count) {
  // An input that is already short enough comes back unchanged.
  if (bytes.size() > count) bytes.resize(count);
  return bytes;
}

cBytes QuadPalette(const std::vector<cRgb>& colours) {
  cBytes out;
  // Blue, green, red and a zero byte for each colour.
  for (const cRgb& c : colours) out.insert(out.end(), {c.b, c.g, c.r, 0});
  return out;
}

cBytes TriplePalette(const std::vector<cRgb>& colours) {
  cBytes out;
  for (const cRgb& c : colours) out.insert(out.end(), {c.b, c.g, c.r});
  return out;
}

cBytes StoreRows(const std::vector<cBytes>& rowsTopFirst, bool topDown) {
  cBytes out;
  const size_t n = rowsTopFirst.size();
  for (size_t i = 0; i < n; ++i) {
    // Without topDown the last row is stored first.
    const cBytes& row = rowsTopFirst[topDown ? i : n - 1 - i];
    Append(out, row);
    // Pads each row to a multiple of four: a 5-byte row gains 3 zeros, an 8-byte row none.
    out.resize(out.size() + (4 - row.size() % 4) % 4, 0);
  }
  return out;
}

cBytes PackIndices(const uint8_t* index, int count, int bits) {
  // Bytes per row round up: 3 pixels at 4 bits need (12 + 7) / 8 = 2 bytes.
  cBytes row((static_cast<size_t>(count) * bits + 7) / 8, 0);
  for (int x = 0; x < count; ++x) {
    const int bit = x * bits;
    // The first pixel takes the highest bits: at 4 bits pixel 0 is shifted by 4 and pixel 1 by 0;
    // at 1 bit pixel 0 is shifted by 7. Each index is masked to its bit count first.
    const int shift = 8 - bits - bit % 8;
    row[bit / 8] |= static_cast<uint8_t>((index[x] & ((1 << bits) - 1)) << shift);
  }
  return row;
}

cBytes PackPicture(const cIndexPicture& picture, int bits, bool topDown) {
  std::vector<cBytes> rows;
  for (int y = 0; y < picture.height; ++y)
    rows.push_back(
        PackIndices(&picture.index[static_cast<size_t>(y) * picture.width], picture.width, bits));
  return StoreRows(rows, topDown);
}

cBytes PackRgb24(const cRgbImage& picture, bool topDown) {
  std::vector<cBytes> rows;
  for (int y = 0; y < picture.height; ++y) {
    cBytes row;
    for (int x = 0; x < picture.width; ++x) {
      const cRgb c = picture.At(x, y);
      row.insert(row.end(), {c.b, c.g, c.r});
    }
    rows.push_back(row);
  }
  return StoreRows(rows, topDown);
}

cBytes PackWords(const std::vector<uint32_t>& words, int width, int height, int bytesPerPixel,
                 bool topDown) {
  std::vector<cBytes> rows;
  for (int y = 0; y < height; ++y) {
    cBytes row;
    for (int x = 0; x < width; ++x) {
      const uint32_t w = words[static_cast<size_t>(y) * width + x];
      // The low bytesPerPixel bytes of each word, low byte first.
      for (int i = 0; i < bytesPerPixel; ++i) row.push_back(static_cast<uint8_t>(w >> (8 * i)));
    }
    rows.push_back(row);
  }
  return StoreRows(rows, topDown);
}

cRleStream& cRleStream::Run(int count, uint8_t value) {
  // A count byte, then the value; the count is cut to 8 bits.
  bytes_.insert(bytes_.end(), {static_cast<uint8_t>(count), value});
  return *this;
}

cRleStream& cRleStream::Absolute(const std::vector<uint8_t>& pixels) {
  // An escape 0, then the number of pixels, not bytes; 4-bit pixels are packed two per byte, and
  // the data is padded to an even length, e.g. 5 pixels at 8 bits take 6 bytes.
  bytes_.insert(bytes_.end(), {0, static_cast<uint8_t>(pixels.size())});
  cBytes data = fourBit_ ? PackIndices(pixels.data(), static_cast<int>(pixels.size()), 4) : pixels;
  data.resize((data.size() + 1) / 2 * 2, 0);
  Append(bytes_, data);
  return *this;
}

cRleStream& cRleStream::EndOfLine() {
  return Raw({0, 0});
}
cRleStream& cRleStream::EndOfBitmap() {
  return Raw({0, 1});
}
cRleStream& cRleStream::Delta(int dx, int dy) {
  return Raw({0, 2, static_cast<uint8_t>(dx), static_cast<uint8_t>(dy)});
}

cRleStream& cRleStream::Raw(std::initializer_list<uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes);
  return *this;
}

cBytes EncodeRle(const cIndexPicture& picture, bool fourBit) {
  cRleStream stream(fourBit);
  // Starts at the bottom row, the order in which the bitmap stores its rows.
  for (int y = picture.height - 1; y >= 0; --y) {
    const uint8_t* row = &picture.index[static_cast<size_t>(y) * picture.width];
    const int n = picture.width;
    auto runAt = [&](int x) {
      int len = 1;
      while (x + len < n && row[x + len] == row[x] && len < 255) ++len;
      return len;
    };
    int x = 0;
    while (x < n) {
      const int run = runAt(x);
      if (run >= 3) {
        // At 4 bits the index goes into both nibbles, so every pixel of the run gets it.
        stream.Run(run, fourBit ? static_cast<uint8_t>(row[x] << 4 | row[x]) : row[x]);
        x += run;
        continue;
      }
      // Literal pixels up to the next run of three.
      int end = x;
      while (end < n && end - x < 255 && runAt(end) < 3) ++end;
      // Absolute mode needs at least 3 pixels because 0 followed by 0, 1 or 2 is an escape;
      // shorter stretches become runs of one, at 4 bits with the pixel in the high nibble. Row 1 1
      // 1 2 3 gives Run(3,1), Run(1,2), Run(1,3).
      if (end - x >= 3) {
        stream.Absolute(std::vector<uint8_t>(row + x, row + end));
      } else {
        for (int i = x; i < end; ++i)
          stream.Run(1, fourBit ? static_cast<uint8_t>(row[i] << 4) : row[i]);
      }
      x = end;
    }
    // Every row ends with an end of line, the last one included, and the bitmap then ends with end
    // of bitmap.
    stream.EndOfLine();
  }
  stream.EndOfBitmap();
  return stream.Bytes();
}

}  // namespace lmtest

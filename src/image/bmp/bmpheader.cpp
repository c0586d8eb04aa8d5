/*
 * Reads the file header of each wrapping and then the info header into a cBmpHeader, returning the
 * BMP reader's status codes. A short read gives kDamaged, and an unknown signature or header size
 * gives kNotBmp.
 */
#include "image/bmp/bmpheader.h"

#include <cstring>

#include "image/bmp/bmpreader.h"
#include "image/framework/readerutil.h"

namespace {

// Bounds the stack buffer of the info header; any declared size above it counts as damaged.
constexpr uint32_t kMaxHeaderSize = 1024;
// RIFF/DIB files are searched this far for their "DIB " entry.
constexpr int kMaxRiffEntries = 32;

using B = cBaseBmpReader;
using lm::ReadExactly;
using lm::ReadLe16;
using lm::ReadLe32;
using lm::ReadLeI16;
using lm::ReadLeI32;

}  // namespace

// The 14-byte header must start with "BM"; the pixel offset is the 32-bit value at byte 10.
int ReadBmpFileHeader(FILE* stream, cBmpHeader& header, bool& signatureSeen) {
  signatureSeen = false;
  uint8_t head[14];
  if (!ReadExactly(stream, head, sizeof head)) return B::kDamaged;
  if (head[0] != 'B' || head[1] != 'M') return B::kNotBmp;
  signatureSeen = true;
  header.pixelOffset = ReadLe32(head + 10);
  return B::kOk;
}

// Same layout as the BMP file header, but the first two bytes are not checked.
int ReadBmqFileHeader(FILE* stream, cBmpHeader& header) {
  uint8_t head[14];
  if (!ReadExactly(stream, head, sizeof head)) return B::kDamaged;
  header.pixelOffset = ReadLe32(head + 10);
  return B::kOk;
}

// After a 24-byte head that starts with "RIFF", up to 32 entries of 16 bytes are scanned for "DIB
// ". Bytes 12 to 15 of that entry give the file position where a 14-byte block must start with
// "DIB " again. pixelOffset 0 means the pixels follow the info header and the palette without a
// seek.
int ReadRiffFileHeader(FILE* stream, cBmpHeader& header, bool& signatureSeen) {
  signatureSeen = false;
  uint8_t head[24];
  if (!ReadExactly(stream, head, sizeof head)) return B::kDamaged;
  if (std::memcmp(head, "RIFF", 4) != 0) return B::kNotBmp;
  signatureSeen = true;
  uint8_t entry[16];
  bool found = false;
  for (int i = 0; i < kMaxRiffEntries && !found; ++i) {
    if (!ReadExactly(stream, entry, sizeof entry)) return B::kDamaged;
    found = std::memcmp(entry, "DIB ", 4) == 0;
  }
  if (!found) return B::kNotBmp;
  // The position is unsigned 32 bits; long holds it on every platform we build for.
  if (std::fseek(stream, static_cast<long>(ReadLe32(entry + 12)), SEEK_SET) != 0)
    return B::kDamaged;
  uint8_t dib[14];
  if (!ReadExactly(stream, dib, sizeof dib)) return B::kDamaged;
  if (std::memcmp(dib, "DIB ", 4) != 0) return B::kNotBmp;
  header.pixelOffset = 0;
  return B::kOk;
}

int ReadBmpInfoHeader(FILE* stream, cBmpHeader& header) {
  uint8_t h[kMaxHeaderSize];
  if (!ReadExactly(stream, h, 4)) return B::kDamaged;
  // The size field counts itself, so only size - 4 bytes remain to be read.
  const uint32_t size = ReadLe32(h);
  if (size > kMaxHeaderSize) return B::kDamaged;
  if (size > 4 && !ReadExactly(stream, h + 4, size - 4)) return B::kDamaged;
  header.size = size;

  int version = 0;
  header.compression = kBmpCompNone;
  header.colorsUsed = 0;
  header.redMask = header.greenMask = header.blueMask = 0;
  // The 12-byte header stores the width and height as 16-bit values, with the bit depth at byte
  // 10.
  if (size == 12) {
    header.width = ReadLeI16(h + 4);
    header.height = ReadLeI16(h + 6);
    header.bits = ReadLe16(h + 10);
    version = 3;
  } else if ((size >= 16 && size <= 40) || size == 52 || size == 56 || size == 64 || size >= 108) {
    header.width = ReadLeI32(h + 4);
    header.height = ReadLeI32(h + 8);
    header.bits = ReadLe16(h + 14);
    // The short OS/2 header ends before the compression field, and may end before the colour
    // count.
    if (size >= 40) header.compression = ReadLe32(h + 16);
    if (size >= 36) header.colorsUsed = ReadLe32(h + 32);
    // The 52- and 56-byte headers are the 40-byte header with the masks (and an alpha mask)
    // inside, where the larger headers have them too.
    if (size >= 52 && size != 64) {
      header.redMask = ReadLe32(h + 40);
      header.greenMask = ReadLe32(h + 44);
      header.blueMask = ReadLe32(h + 48);
    }
    // Examples: size 12 or 16 to 39 gives 3, 40, 52 or 56 gives 4, 64 gives 2, 108 to 123 gives 5,
    // and 124 or more gives 6.
    if (size >= 108)
      version = size < 124 ? 5 : 6;
    else
      version = size == 64 ? 2 : size >= 40 ? 4 : 3;
  } else {
    return B::kNotBmp;
  }
  const int32_t bits = header.bits;
  // Only a 40-byte header carries its bit-field masks as 12 extra bytes after the header.
  if (size == 40 && (bits == 16 || bits == 32) && header.compression == kBmpCompBitFields) {
    uint8_t masks[12];
    if (!ReadExactly(stream, masks, sizeof masks)) return B::kDamaged;
    header.redMask = ReadLe32(masks);
    header.greenMask = ReadLe32(masks + 4);
    header.blueMask = ReadLe32(masks + 8);
  }
  // Reached only on success; each early return leaves version as the caller set it.
  header.version = version;
  return B::kOk;
}

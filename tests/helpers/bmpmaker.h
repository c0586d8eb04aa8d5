// Builds BMP files in memory for the tests: every info-header size, palettes of 3 and 4-byte
// entries, packed rows of every depth, bit-field pixels, RLE8 and RLE4 streams with every
// escape, the modified BMP without signature and the RIFF/DIB container.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "pngref.h"

namespace lmtest {

using cBytes = std::vector<uint8_t>;

// A palette picture: one index per pixel, top row first.
struct cIndexPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> index;

  cIndexPicture() = default;
  cIndexPicture(int w, int h) : width(w), height(h), index(static_cast<size_t>(w) * h) {}
  uint8_t At(int x, int y) const { return index[static_cast<size_t>(y) * width + x]; }
  void Set(int x, int y, uint8_t v) { index[static_cast<size_t>(y) * width + x] = v; }
};

// The parts of a BMP file. Fields a header size does not hold are left out when it is built.
struct cBmpParts {
  uint32_t headerSize = 40;  // 12, 16 ... 40, 64, 108 ... 1024; any other value is written too
  int32_t width = 0;
  int32_t height = 0;  // as stored: negative for top-down rows
  uint16_t planes = 1;
  uint16_t bits = 24;
  uint32_t compression = 0;
  uint32_t clrUsed = 0;
  uint32_t masks[3] = {};         // red, green, blue: inside headers of 108 bytes and more ...
  bool masksAfterHeader = false;  // ... or as three words after the header
  cBytes palette;                 // as stored: 3 or 4 bytes per entry
  cBytes gap;                     // unused bytes between palette and pixels
  cBytes pixels;                  // as stored
};

// The info header alone, little-endian, headerSize bytes (at least 4).
cBytes InfoHeader(const cBmpParts& parts);
// A BMP file: file header ("BM", or two other signature bytes for the modified BMP), info
// header, masks, palette, gap and pixels; the file header points at the pixels.
cBytes MakeBmp(const cBmpParts& parts, char sig0 = 'B', char sig1 = 'M');
// A RIFF/DIB file: a 24-byte RIFF header, `otherEntries` directory entries of another kind, the
// "DIB " entry, then at the position it names the 14-byte "DIB " header, the info header, the
// masks and the pixels (the fixed palette is not stored).
cBytes MakeRiffDib(const cBmpParts& parts, int otherEntries = 0);
// The first count bytes of a file.
cBytes Truncate(cBytes bytes, size_t count);

// Palettes as stored: 4-byte entries (blue, green, red, 0) or 3-byte entries (blue, green, red).
cBytes QuadPalette(const std::vector<cRgb>& colours);
cBytes TriplePalette(const std::vector<cRgb>& colours);

// Rows of a picture as stored: bottom row first unless topDown, each padded to 4 bytes.
cBytes StoreRows(const std::vector<cBytes>& rowsTopFirst, bool topDown = false);
// One row of palette indices packed at 1, 4 or 8 bits (most significant first).
cBytes PackIndices(const uint8_t* index, int count, int bits);
// The stored rows of a palette picture at 1, 4 or 8 bits.
cBytes PackPicture(const cIndexPicture& picture, int bits, bool topDown = false);
// The stored rows of an RGB picture at 24 bits (blue, green, red).
cBytes PackRgb24(const cRgbImage& picture, bool topDown = false);
// The stored rows of pixel words of 2 or 4 bytes each, top row first in `words`.
cBytes PackWords(const std::vector<uint32_t>& words, int width, int height, int bytesPerPixel,
                 bool topDown = false);

// An RLE stream written code by code. For RLE4 the values of encoded runs are two nibbles and
// absolute runs take one pixel value (0 ... 15) per element.
class cRleStream {
 public:
  explicit cRleStream(bool fourBit) : fourBit_(fourBit) {}
  cRleStream& Run(int count, uint8_t value);
  // An absolute run of at least 3 pixels, padded as the format wants.
  cRleStream& Absolute(const std::vector<uint8_t>& pixels);
  cRleStream& EndOfLine();
  cRleStream& EndOfBitmap();
  cRleStream& Delta(int dx, int dy);
  cRleStream& Raw(std::initializer_list<uint8_t> bytes);
  const cBytes& Bytes() const { return bytes_; }

 private:
  bool fourBit_;
  cBytes bytes_;
};

// Encodes a palette picture (bottom row first, as stored) with encoded runs for repeated
// pixels and absolute runs for the rest, an end of line after every row and an end of bitmap.
cBytes EncodeRle(const cIndexPicture& picture, bool fourBit);

}  // namespace lmtest

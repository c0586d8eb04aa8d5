// Builds GIF files in memory for the tests: header and colour tables, control and other
// extensions, images compressed with LZW or written as plain codes (one code per pixel, so that
// a stream can be cut after an exact number of pixels), hand-made code lists packed with the
// code widths a decoder uses, and sub-blocks of any size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "helpers/pngref.h"

namespace lmtest {

using cGifBytes = std::vector<uint8_t>;

// LZW codes packed least significant bit first, each with the width the decoder reads it with:
// minCodeSize + 1 after a clear code, growing as the decoder's table fills.
cGifBytes PackCodes(int minCodeSize, const std::vector<int>& codes);
// The codes of an LZW compression of pixels: a clear code first, a clear code whenever the
// table is full, and with endCode the end code last.
std::vector<int> CompressCodes(const std::vector<uint8_t>& pixels, int minCodeSize,
                               bool endCode = true);
// Every pixel as its own code, with a clear code before the table would make codes wider: each
// pixel then takes minCodeSize + 1 bits.
std::vector<int> PlainCodes(const std::vector<uint8_t>& pixels, int minCodeSize,
                            bool endCode = true);
// Data in sub-blocks of at most blockSize bytes, with the terminating size byte 0 if asked.
cGifBytes SubBlocks(const cGifBytes& data, int blockSize = 255, bool terminator = true);
// Rows top to bottom in the order an interlaced image stores them.
std::vector<uint8_t> InterlaceOrder(const std::vector<uint8_t>& pixels, int width, int height);

// One image. Pixels are palette indexes, top row first, in picture order.
struct cGifImageParts {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<cRgb> localPalette;  // empty: no local table
  bool interlaced = false;
  std::vector<uint8_t> pixels;
  int minCodeSize = 0;  // 0: from the palette size (at least 2)
  bool plainCodes = false;
};

class cGifBuilder {
 public:
  // "GIF89a" or "GIF87a", the logical screen and the global table (empty: none). Tables are
  // padded to a power of two of at least 2 entries with black.
  cGifBuilder& Header(bool is89a, int width, int height, const std::vector<cRgb>& globalPalette,
                      int background = 0, int aspect = 0);
  // A graphic control extension; delay in 1/100 s.
  cGifBuilder& Control(int disposal, int delay, bool transparent, int transparentIndex,
                       bool userInput = false);
  cGifBuilder& Comment(const std::string& text);
  // An application extension such as the loop count ("NETSCAPE2.0").
  cGifBuilder& Loop(int count);
  // Descriptor, local table and LZW data (compressed, or plain codes).
  cGifBuilder& Image(const cGifImageParts& image);
  // Descriptor and local table only; the data follows by Raw.
  cGifBuilder& Descriptor(const cGifImageParts& image);
  cGifBuilder& Raw(const cGifBytes& bytes);
  cGifBuilder& Trailer();
  const cGifBytes& Bytes() const { return bytes_; }

 private:
  cGifBytes bytes_;
};

// Bits of a colour table holding count entries (1 ... 8).
int TableBits(size_t count);
// Distinct colours that stay apart when red and blue are swapped: index i of count.
std::vector<cRgb> DistinctPalette(int count);

}  // namespace lmtest

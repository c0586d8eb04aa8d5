// PNG files made for the tests: whole pictures written through libpng, and single chunks for
// files put together by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lmtest {

struct cPngPicture {
  int width = 0;
  int height = 0;
  int bitDepth = 8;
  int colorType = 2;  // as in the file: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  bool interlaced = false;
  // Rows as the file stores them before filtering: samples packed, 16-bit samples big-endian.
  std::vector<uint8_t> rows;
  std::vector<uint8_t> palette;       // red, green, blue per entry
  std::vector<uint8_t> paletteAlpha;  // tRNS of a palette picture
  int transparentGrey = -1;           // tRNS of a grey picture
  int transparentRgb[3] = {-1, -1, -1};
  int backgroundIndex = -1;  // bKGD of a palette picture
  int backgroundGrey = -1;   // bKGD of a grey picture

  int RowBytes() const;
};

// The file's bytes; empty when libpng refuses the picture.
std::vector<uint8_t> MakePng(const cPngPicture& picture);

// One chunk: length, type, data and CRC.
std::vector<uint8_t> PngChunk(const std::string& type, const std::vector<uint8_t>& data);
// The 8 signature bytes.
std::vector<uint8_t> PngSignature();
// IHDR data of a picture.
std::vector<uint8_t> IhdrData(uint32_t width, uint32_t height, int bitDepth, int colorType,
                              bool interlaced);

}  // namespace lmtest

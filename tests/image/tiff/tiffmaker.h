// TIFF files made for the tests: pictures written through libtiff in any layout, and files put
// together byte by byte for what libtiff would never write.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lmtest {

struct cTiffPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t samplesPerPixel = 1;
  uint16_t bitsPerSample = 8;
  uint16_t photometric = 1;  // black is zero
  uint16_t planar = 1;       // interleaved samples
  uint16_t compression = 1;  // none
  uint32_t rowsPerStrip = 8;
  uint32_t tileWidth = 0;  // tiled when both tile sides are set
  uint32_t tileLength = 0;
  std::vector<uint16_t> extraSamples;  // kinds of the extra samples
  std::vector<uint16_t> colormap;      // red, green, blue tables of 2^bits entries each
  // One value per sample: row by row, the samples of a pixel together.
  std::vector<uint16_t> samples;
  bool bigTiff = false;
  bool bigEndian = false;  // Motorola byte order

  uint16_t& At(uint32_t x, uint32_t y, uint16_t sample) {
    return samples[(static_cast<size_t>(y) * width + x) * samplesPerPixel + sample];
  }
};

// Writes the picture; false when libtiff refuses it.
bool WriteTiff(const std::filesystem::path& path, const cTiffPicture& picture);

// A field of a file put together by hand: SHORT (3) or LONG (4) values.
struct cTiffField {
  uint16_t tag;
  uint16_t type;
  std::vector<uint32_t> values;
};

// A little-endian classic TIFF: one directory with the fields (sorted by tag), then data. The
// values of StripOffsets and TileOffsets count from the start of data.
std::vector<uint8_t> CraftTiff(std::vector<cTiffField> fields, const std::vector<uint8_t>& data);

}  // namespace lmtest

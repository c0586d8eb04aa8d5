// Decoding speed of the TIFF reader on 6000 x 4000 RGB pictures written once by libtiff: LZW in
// strips of 16 rows, read line by line into a null sink and as lumora-cli reads it, and the same
// pixels in LZW tiles of 256 x 256, which take the library's RGBA raster.
#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <vector>

#include "readerbench.h"

namespace {

using namespace lmbench;

constexpr uint32_t kTile = 256;

bool WriteTiff(const std::string& path, bool tiled) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (!tiff) return false;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  bool written = true;
  if (tiled) {
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
    std::vector<uint8_t> tile(3 * kTile * kTile);
    for (uint32_t ty = 0; ty < kHeight && written; ty += kTile) {
      for (uint32_t tx = 0; tx < kWidth && written; tx += kTile) {
        for (uint32_t y = 0; y < kTile; ++y) PhotoRow(ty + y, tx, kTile, &tile[3 * kTile * y]);
        written = TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0) >= 0;
      }
    }
  } else {
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16);
    std::vector<uint8_t> row(3 * kWidth);
    for (uint32_t y = 0; y < kHeight && written; ++y) {
      PhotoRow(y, 0, kWidth, row.data());
      written = TIFFWriteScanline(tiff, row.data(), y, 0) >= 0;
    }
  }
  TIFFClose(tiff);
  return written;
}

const cBenchFile& Strips() {
  static const cBenchFile file("lzw.tif", [](const std::string& p) { return WriteTiff(p, false); });
  return file;
}

const cBenchFile& Tiles() {
  static const cBenchFile file("lzw-tiled.tif",
                               [](const std::string& p) { return WriteTiff(p, true); });
  return file;
}

void BM_TiffLzwDecode(benchmark::State& state) {
  Decode(state, Strips());
}
BENCHMARK(BM_TiffLzwDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TiffLzwLoadPicture(benchmark::State& state) {
  LoadPicture(state, Strips());
}
BENCHMARK(BM_TiffLzwLoadPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TiffLzwTilesRasterDecode(benchmark::State& state) {
  Decode(state, Tiles());
}
BENCHMARK(BM_TiffLzwTilesRasterDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

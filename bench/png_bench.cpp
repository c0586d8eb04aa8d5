// Decoding speed of the PNG reader on a 6000 x 4000 RGB picture written once by libpng at its
// default compression: the reader into a null sink (the library's decoding and little else),
// the reading as lumora-cli does it, and an interlaced copy, which is read whole into memory
// before its lines are passed on.
#include <benchmark/benchmark.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "readerbench.h"

namespace {

using namespace lmbench;

// Kept apart from the caller so that nothing with a destructor lives in the frame the library
// may jump back to.
bool WriteRows(FILE* out, bool interlaced, png_structp png, png_infop info,
               std::vector<uint8_t>& row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, out);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (uint32_t y = 0; y < kHeight; ++y) {
      PhotoRow(y, 0, kWidth, row.data());
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, info);
  return true;
}

bool WritePng(const std::string& path, bool interlaced) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::vector<uint8_t> row(3 * kWidth);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool written = info && WriteRows(out, interlaced, png, info, row);
  png_destroy_write_struct(&png, &info);
  return std::fclose(out) == 0 && written;
}

const cBenchFile& Plain() {
  static const cBenchFile file("rgb.png", [](const std::string& p) { return WritePng(p, false); });
  return file;
}

const cBenchFile& Interlaced() {
  static const cBenchFile file("interlaced.png",
                               [](const std::string& p) { return WritePng(p, true); });
  return file;
}

void BM_PngDecode(benchmark::State& state) {
  Decode(state, Plain());
}
BENCHMARK(BM_PngDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PngLoadPicture(benchmark::State& state) {
  LoadPicture(state, Plain());
}
BENCHMARK(BM_PngLoadPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PngInterlacedDecode(benchmark::State& state) {
  Decode(state, Interlaced());
}
BENCHMARK(BM_PngInterlacedDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

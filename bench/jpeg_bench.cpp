// Decoding speed of the JPEG reader on a 6000 x 4000 photograph-like picture written once by
// libjpeg at quality 90 with 4:2:0 chroma: the reader alone into a null sink, the reading as
// lumora-cli convert does it, and the reduced reading of --max 750x500, which the library
// decodes at 1/8.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "readerbench.h"

namespace {

using namespace lmbench;

struct cJumpError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JumpOut(j_common_ptr library) {
  std::longjmp(reinterpret_cast<cJumpError*>(library->err)->jump, 1);
}

// Kept apart from the caller so that nothing with a destructor lives in the frame the library
// may jump back to.
bool WriteRows(FILE* out, jpeg_compress_struct& info, cJumpError& error, uint8_t* row) {
  if (setjmp(error.jump)) return false;
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = kWidth;
  info.image_height = kHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    PhotoRow(info.next_scanline, 0, kWidth, row);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

bool WriteJpeg(const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::vector<uint8_t> row(3 * kWidth);
  jpeg_compress_struct info{};
  cJumpError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpOut;
  const bool written = WriteRows(out, info, error, row.data());
  jpeg_destroy_compress(&info);
  return std::fclose(out) == 0 && written;
}

const cBenchFile& Photo() {
  static const cBenchFile file("photo.jpg", WriteJpeg);
  return file;
}

void BM_JpegDecode(benchmark::State& state) {
  Decode(state, Photo());
}
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond);

void BM_JpegLoadPicture(benchmark::State& state) {
  LoadPicture(state, Photo());
}
BENCHMARK(BM_JpegLoadPicture)->Unit(benchmark::kMillisecond);

void BM_JpegLoadReduced750x500(benchmark::State& state) {
  cLoadRequest request;
  request.maxWidth = 750;
  request.maxHeight = 500;
  for (auto _ : state) {
    cLoadResult loaded = ::LoadPicture(Photo().Path(), request);
    if (!loaded.dib || loaded.status.code != 0 || loaded.sourceFormat.width != 750) {
      state.SkipWithError("reduced reading failed");
      break;
    }
    benchmark::DoNotOptimize(loaded.dib->bits());
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_JpegLoadReduced750x500)->Unit(benchmark::kMillisecond);

}  // namespace

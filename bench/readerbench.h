// Shared by the reader benchmarks of PNG and TIFF: a 6000 x 4000 picture with something of a
// photograph (waves of colour and a little noise), files in the temporary folder, and the two
// measurements, the decoder alone into a null sink and the whole reading as lumora-cli does it.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "image/framework/loadpicture.h"
#include "image/framework/readerfactory.h"
#include "support/utf.h"

namespace lmbench {

constexpr uint32_t kWidth = 6000;
constexpr uint32_t kHeight = 4000;

// Pixels from..from + count - 1 of row y as red, green, blue; outside the picture black.
inline void PhotoRow(uint32_t y, uint32_t from, uint32_t count, uint8_t* rgb) {
  uint32_t noise = y * 2654435761u + from;
  for (uint32_t i = 0; i < count; ++i, rgb += 3) {
    const uint32_t x = from + i;
    noise = noise * 1103515245 + 12345;
    const int n = static_cast<int>(noise >> 29);
    const bool inside = x < kWidth && y < kHeight;
    rgb[0] = inside ? static_cast<uint8_t>(128 + 100 * std::sin(x / 300.0 + y / 700.0) + n) : 0;
    rgb[1] = inside ? static_cast<uint8_t>(128 + 90 * std::sin(y / 250.0) + n) : 0;
    rgb[2] = inside ? static_cast<uint8_t>((x + y) / 64 % 256) : 0;
  }
}

// A file made once in the temporary folder, removed at the end unless LUMORA_BENCH_KEEP is set.
class cBenchFile {
 public:
  // write makes the file at the path it is given and says whether that worked.
  cBenchFile(const std::string& name, const std::function<bool(const std::string&)>& write)
      : path_(std::filesystem::temp_directory_path() /
              ("lumora-bench-" + std::to_string(getpid()) + "-" + name)) {
    if (!write(path_.string())) std::abort();
    if (std::getenv("LUMORA_BENCH_KEEP")) std::fprintf(stderr, "kept %s\n", path_.c_str());
  }
  ~cBenchFile() {
    if (!std::getenv("LUMORA_BENCH_KEEP")) std::filesystem::remove(path_);
  }
  std::u16string Path() const { return lm::FromUtf8(path_.string()); }

 private:
  std::filesystem::path path_;
};

// The reader alone: open, header, every line into a sink that does nothing.
inline void Decode(benchmark::State& state, const cBenchFile& file) {
  pic_cPicWriter nothing;
  for (auto _ : state) {
    cOpenedPicture opened = OpenPictureFile(file.Path(), nullptr, nullptr);
    if (!opened.reader) {
      state.SkipWithError("cannot open the picture");
      break;
    }
    opened.reader->ReadPicture(&nothing, int64_t{512} << 20);
    if (opened.reader->Status().code != 0) state.SkipWithError("reading failed");
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}

// What lumora-cli convert does before it writes the BMP file: the reduced-read chain into a
// stored bitmap.
inline void LoadPicture(benchmark::State& state, const cBenchFile& file) {
  for (auto _ : state) {
    cLoadResult loaded = ::LoadPicture(file.Path());
    if (!loaded.dib || loaded.status.code != 0) {
      state.SkipWithError("reading failed");
      break;
    }
    benchmark::DoNotOptimize(loaded.dib->bits());
  }
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}

}  // namespace lmbench

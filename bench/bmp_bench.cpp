// Decoding speed of the BMP reader on pictures of 6000 x 4000 pixels, an uncompressed 24-bit
// file and an RLE8 file, each once into a null sink (the decoder alone) and once into a stored
// bitmap (the RLE8 lines through the 8 to 24-bit conversion). The files are made once in the
// temporary folder and removed at the end; with LUMORA_BENCH_KEEP set they are kept and their
// paths printed, for comparing with plain reading (cat FILE > /dev/null).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "image/framework/readerfactory.h"
#include "image/framework/reducedchain.h"
#include "image/sinks/dibwriter.h"
#include "support/utf.h"

namespace {

// 6000 x 4000 gives 24 000 000 pixels, the item count every benchmark below reports per iteration.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// Writes the low 16 bits little-endian, low byte first: 0x1234 gives 0x34, then 0x12.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// Low half first, so the whole 32-bit value lands little-endian.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// File header and 40-byte info header; the pixel data follows `paletteBytes` of palette.
std::vector<uint8_t> Headers(int bits, uint32_t compression, uint32_t paletteBytes,
                             uint32_t pixelBytes) {
  std::vector<uint8_t> b = {'B', 'M'};
  // File size field: 14-byte file header, 40-byte info header, palette and pixel data.
  Put32(b, 14 + 40 + paletteBytes + pixelBytes);
  Put32(b, 0);
  // Offset of the pixel data from the file start, so readers skip the palette by it.
  Put32(b, 14 + 40 + paletteBytes);
  // Info header size, then width and height.
  for (uint32_t v : {40u, uint32_t{kWidth}, uint32_t{kHeight}}) Put32(b, v);
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(bits));
  // Compression, size of the pixel data, horizontal and vertical resolution, then zero for colours
  // used and important.
  for (uint32_t v : {compression, pixelBytes, 3937u, 3937u, 0u, 0u}) Put32(b, v);
  return b;
}

std::vector<uint8_t> MakeRgb24() {
  // Rows padded to a multiple of 4 bytes; here 3 * 6000 = 18000 is already one, so there is no
  // padding and the data is 18000 * 4000 = 72 000 000 bytes.
  const uint32_t stride = (3 * kWidth + 3) & ~3u;
  std::vector<uint8_t> pixels(static_cast<size_t>(stride) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < 3 * kWidth; ++x)
      pixels[static_cast<size_t>(y) * stride + x] = static_cast<uint8_t>(x * 7 + y * 3);
  std::vector<uint8_t> file = Headers(24, 0, 0, static_cast<uint32_t>(pixels.size()));
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

// Rows of alternating encoded runs and absolute runs, as photographs with flat areas give.
std::vector<uint8_t> MakeRle8() {
  std::vector<uint8_t> stream;
  for (int y = 0; y < kHeight; ++y) {
    int x = 0;
    for (int part = 0; x < kWidth; ++part) {
      // Even parts are 40 pixels, odd parts 24, each cut short at the row end. For 6000 pixels: 93
      // pairs cover 5952, then a 40-pixel run and an absolute run of 8 finish the row.
      const int n = std::min(kWidth - x, part % 2 == 0 ? 40 : 24);
      // An absolute run needs at least 3 pixels, because 0 followed by 0, 1 or 2 is an escape;
      // shorter tails are written as encoded runs.
      if (part % 2 == 0 || n < 3) {
        stream.push_back(static_cast<uint8_t>(n));
        // Encoded run: count, then one colour index, varied by row and part.
        stream.push_back(static_cast<uint8_t>(y + part));
      } else {
        stream.push_back(0);
        stream.push_back(static_cast<uint8_t>(n));
        for (int i = 0; i < n; ++i) stream.push_back(static_cast<uint8_t>(x + i + y));
        // Absolute runs are padded to an even byte count.
        if (n % 2) stream.push_back(0);
      }
      x += n;
    }
    // 0 0 ends the line.
    stream.push_back(0);
    stream.push_back(0);
  }
  // 0 1 ends the bitmap.
  stream.push_back(0);
  stream.push_back(1);
  // Compression 1 is RLE8; the palette is 256 entries of 4 bytes.
  std::vector<uint8_t> file = Headers(8, 1, 1024, static_cast<uint32_t>(stream.size()));
  for (int i = 0; i < 256; ++i) Put32(file, static_cast<uint32_t>(i * 0x010203));
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

class cBenchFile {
 public:
  // The process id in the name keeps runs in parallel from sharing a file; a failed open or short
  // write aborts the run rather than benchmarking a broken file.
  cBenchFile(const char* name, const std::vector<uint8_t>& bytes)
      : path_(std::filesystem::temp_directory_path() /
              ("lumora-bench-" + std::to_string(getpid()) + "-" + name)),
        size_(bytes.size()) {
    FILE* out = std::fopen(path_.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
    std::fclose(out);
    if (std::getenv("LUMORA_BENCH_KEEP")) std::fprintf(stderr, "kept %s\n", path_.c_str());
  }
  ~cBenchFile() {
    // With LUMORA_BENCH_KEEP set the file stays for comparing with plain reading.
    if (!std::getenv("LUMORA_BENCH_KEEP")) std::filesystem::remove(path_);
  }
  // UTF-16, the form OpenPictureFile takes.
  std::u16string Path() const { return lm::FromUtf8(path_.string()); }
  int64_t Size() const { return static_cast<int64_t>(size_); }

 private:
  std::filesystem::path path_;
  size_t size_;
};

const cBenchFile& Rgb24File() {
  // Made at the first call and removed when the static is destroyed at exit, so all benchmarks
  // share one file.
  static const cBenchFile file("rgb24.bmp", MakeRgb24());
  return file;
}

const cBenchFile& Rle8File() {
  static const cBenchFile file("rle8.bmp", MakeRle8());
  return file;
}

void BM_Rgb24ToDib(benchmark::State& state) {
  const cBenchFile& file = Rgb24File();
  cDibWriter writer;
  for (auto _ : state) {
    // The file is opened again each iteration, so opening and header parsing are part of the time.
    cOpenedPicture opened = OpenPictureFile(file.Path(), nullptr, nullptr);
    const cPicFormat f = opened.outputFormat;
    // Init runs every iteration, so each pass stores into a freshly set up bitmap.
    if (!opened.reader || !writer.Init({f.width, f.height, 24, PF_BGR}, f)) {
      state.SkipWithError("cannot open the picture");
      break;
    }
    opened.reader->ReadPicture(&writer, 0);
    writer.Finish();
    benchmark::DoNotOptimize(writer.Dib()->bits());
  }
  // Bytes are the file size per iteration, giving a rate comparable with reading the file.
  state.SetBytesProcessed(state.iterations() * file.Size());
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_Rgb24ToDib)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same into a bitmap that is already in memory: the fread and the block copy per row alone,
// without the first touch of a fresh 72 MB block (which costs more than the decoding on
// machines with expensive page faults).
void BM_Rgb24ToWarmDib(benchmark::State& state) {
  const cBenchFile& file = Rgb24File();
  cDibWriter writer;
  // Init only once; later iterations overwrite the same bitmap, and Finish is never called.
  bool ready = false;
  for (auto _ : state) {
    cOpenedPicture opened = OpenPictureFile(file.Path(), nullptr, nullptr);
    const cPicFormat f = opened.outputFormat;
    if (!opened.reader || (!ready && !writer.Init({f.width, f.height, 24, PF_BGR}, f))) {
      state.SkipWithError("cannot open the picture");
      break;
    }
    ready = true;
    opened.reader->ReadPicture(&writer, 0);
    benchmark::DoNotOptimize(writer.Dib()->bits());
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_Rgb24ToWarmDib)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Rgb24Decode(benchmark::State& state) {
  const cBenchFile& file = Rgb24File();
  // The base writer is used as the null sink, so only the decoder's work is timed.
  pic_cPicWriter nothing;
  for (auto _ : state) {
    cOpenedPicture opened = OpenPictureFile(file.Path(), nullptr, nullptr);
    if (!opened.reader) {
      state.SkipWithError("cannot open the picture");
      break;
    }
    opened.reader->ReadPicture(&nothing, 0);
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_Rgb24Decode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Rle8Decode(benchmark::State& state) {
  const cBenchFile& file = Rle8File();
  pic_cPicWriter nothing;
  for (auto _ : state) {
    cOpenedPicture opened = OpenPictureFile(file.Path(), nullptr, nullptr);
    if (!opened.reader) {
      state.SkipWithError("cannot open the picture");
      break;
    }
    opened.reader->ReadPicture(&nothing, 0);
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_Rle8Decode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Rle8ToDib(benchmark::State& state) {
  const cBenchFile& file = Rle8File();
  for (auto _ : state) {
    cOpenedPicture opened = OpenPictureFile(file.Path(), nullptr, nullptr);
    cPicWriterChain chain;
    cPicFormat lines;
    const cPicFormat f = opened.outputFormat;
    // Allocated by hand because the chain takes ownership only at SetTerminal; until then each
    // failure path must delete it.
    auto* writer = new cDibWriter;
    if (!opened.reader ||
        !BuildReducedReadChain(chain, f, {f.width, f.height, 24, f.flags | PF_BGR}, &lines)) {
      delete writer;
      state.SkipWithError("cannot build the chain");
      break;
    }
    chain.SetTerminal(std::unique_ptr<pic_cPicWriter>(writer));
    // The bitmap is set up with the chain's output format, not the file's.
    if (!writer->Init({lines.width, lines.height, 24, PF_BGR}, lines)) {
      state.SkipWithError("cannot store the picture");
      break;
    }
    opened.reader->ReadPicture(chain.Head(), 0);
    // Finish goes through the chain head so every stage flushes before the terminal writer.
    chain.Head()->Finish();
    benchmark::DoNotOptimize(writer->Dib()->bits());
  }
  state.SetBytesProcessed(state.iterations() * file.Size());
  state.SetItemsProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_Rle8ToDib)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

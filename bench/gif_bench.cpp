// LZW decoding speed of the GIF reader on large non-interlaced pictures of 6000 x 4000 pixels:
// a photograph-like picture (256 colours in short runs, so codes stand for short strings) and a
// graphic with long runs. Measured three ways: the decoder alone on data in memory, the reader
// from the file into a null sink, and the whole reading into a stored 24-bit picture. The rate
// is the decoder's output, one byte per pixel. The files are made once in the temporary folder
// and removed at the end; with LUMORA_BENCH_KEEP set they are kept and their paths printed.
// LUMORA_BENCH_GIF may name a GIF file of one's own (for example a photograph reduced to 256
// colours by ImageMagick), which is then read into a null sink as well.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "image/gif/giflzw.h"
#include "image/gif/gifreader.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A dithered gradient with noise: neighbouring pixels differ often.
std::vector<uint8_t> PhotoPixels() {
  std::vector<uint8_t> p(static_cast<size_t>(kWidth) * kHeight);
  uint32_t state = 12345;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      state = state * 1664525u + 1013904223u;
      const int base = (x / 24 + y / 16) & 0xFF;
      p[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(base + ((state >> 29) & 3));
    }
  return p;
}

// Flat areas and stripes, as drawings and screenshots have them.
std::vector<uint8_t> GraphicPixels() {
  std::vector<uint8_t> p(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      p[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(
          ((x / 150) * 7 + (y / 100) * 3 + ((x + y) % 400 < 4 ? 100 : 0)) & 0xFF);
  return p;
}

// An LZW encoder for 8-bit pixels: a clear code first and whenever the table is full.
class cEncoder {
 public:
  std::vector<uint8_t> Encode(const std::vector<uint8_t>& pixels) {
    Code(256);
    Reset();
    int prefix = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
      const uint8_t pixel = pixels[i];
      const size_t slot = static_cast<size_t>(prefix) * 256 + pixel;
      if (stamp_[slot] == generation_) {
        prefix = code_[slot];
        continue;
      }
      Code(prefix);
      if (next_ < 4096) {
        stamp_[slot] = generation_;
        code_[slot] = static_cast<uint16_t>(next_++);
      } else {
        Code(256);
        Reset();
      }
      prefix = pixel;
    }
    Code(prefix);
    Code(257);
    if (count_ > 0) out_.push_back(static_cast<uint8_t>(bits_));
    return out_;
  }

 private:
  void Reset() {
    ++generation_;
    next_ = 258;
  }
  // Writes a code with the width the decoder reads it with.
  void Code(int code) {
    bits_ |= static_cast<uint64_t>(code) << count_;
    count_ += width_;
    while (count_ >= 8) {
      out_.push_back(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
    if (code == 256) {
      width_ = 9;
      decoderNext_ = 258;
      previous_ = false;
      return;
    }
    if (previous_ && decoderNext_ < 4096 && ++decoderNext_ == 1 << width_ && width_ < 12) ++width_;
    previous_ = true;
  }

  std::vector<uint32_t> stamp_ = std::vector<uint32_t>(4096 * 256, 0);
  std::vector<uint16_t> code_ = std::vector<uint16_t>(4096 * 256, 0);
  uint32_t generation_ = 0;
  int next_ = 258;
  int decoderNext_ = 258;
  int width_ = 9;
  bool previous_ = false;
  uint64_t bits_ = 0;
  int count_ = 0;
  std::vector<uint8_t> out_;
};

// The image data as stored: code size byte and sub-blocks.
std::vector<uint8_t> ImageData(const std::vector<uint8_t>& pixels) {
  const std::vector<uint8_t> codes = cEncoder().Encode(pixels);
  std::vector<uint8_t> data = {8};
  for (size_t at = 0; at < codes.size(); at += 255) {
    const size_t n = std::min<size_t>(255, codes.size() - at);
    data.push_back(static_cast<uint8_t>(n));
    data.insert(data.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                codes.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  data.push_back(0);
  return data;
}

std::vector<uint8_t> GifFile(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> file = {
      'G',          'I',  'F', '8', '9', 'a', kWidth & 0xFF, kWidth >> 8, kHeight & 0xFF,
      kHeight >> 8, 0xF7, 0,   0};
  for (int i = 0; i < 256; ++i)
    file.insert(file.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                             static_cast<uint8_t>(i * 7)});
  file.insert(file.end(),
              {0x2C, 0, 0, 0, 0, kWidth & 0xFF, kWidth >> 8, kHeight & 0xFF, kHeight >> 8, 0});
  file.insert(file.end(), data.begin(), data.end());
  file.push_back(0x3B);
  return file;
}

struct cBenchPicture {
  std::vector<uint8_t> data;  // code size byte and sub-blocks
  std::filesystem::path path;
  explicit cBenchPicture(const char* name, const std::vector<uint8_t>& pixels)
      : data(ImageData(pixels)),
        path(std::filesystem::temp_directory_path() /
             ("lumora-bench-" + std::to_string(getpid()) + "-" + name + ".gif")) {
    const std::vector<uint8_t> file = GifFile(data);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size()) std::abort();
    std::fclose(out);
    if (std::getenv("LUMORA_BENCH_KEEP")) std::fprintf(stderr, "kept %s\n", path.c_str());
  }
  ~cBenchPicture() {
    if (!std::getenv("LUMORA_BENCH_KEEP")) std::filesystem::remove(path);
  }
};

const cBenchPicture& Picture(int kind) {
  static const cBenchPicture photo("photo", PhotoPixels());
  static const cBenchPicture graphic("graphic", GraphicPixels());
  return kind == 0 ? photo : graphic;
}

const char* KindName(int kind) {
  return kind == 0 ? "photo" : "graphic";
}

// Image data in memory.
class cMemoryReader : public lm::cBlockReader {
 public:
  cMemoryReader(const std::vector<uint8_t>& data) : data_(data) { Allocate(4096); }

 protected:
  size_t FillBuffer(size_t count) override {
    const size_t n = std::min(count, data_.size() - at_);
    std::memcpy(BufferStart(), data_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  const std::vector<uint8_t>& data_;
  size_t at_ = 0;
};

// Takes the decoded bytes a line at a time and lets them go.
class cDiscard : public lm::cBlockWriter {
 public:
  cDiscard() { Allocate(kWidth); }
  uint64_t total = 0;

 protected:
  size_t Drain(size_t count) override {
    total += BufferStart()[0];
    return count;
  }
};

void BM_GifLzwInMemory(benchmark::State& state) {
  const cBenchPicture& picture = Picture(static_cast<int>(state.range(0)));
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    cMemoryReader in(picture.data);
    cDiscard out;
    if (DecodeGifLzw(in, out, lm::DefaultCallback()) != 0) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(out.total);
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_GifLzwInMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GifReadIntoNullSink(benchmark::State& state) {
  const cBenchPicture& picture = Picture(static_cast<int>(state.range(0)));
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  const std::u16string path = lm::FromUtf8(picture.path.string());
  pic_cPicWriter sink;
  for (auto _ : state) {
    pic_cGIFFileReader reader(0);
    if (!reader.Open(path) || !reader.ReadHeader()) state.SkipWithError("header");
    reader.ReadPicture(&sink, 0);
    if (reader.Status().code != 0) state.SkipWithError("decoding failed");
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_GifReadIntoNullSink)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GifLoadStored(benchmark::State& state) {
  const cBenchPicture& picture = Picture(static_cast<int>(state.range(0)));
  state.SetLabel(KindName(static_cast<int>(state.range(0))));
  const std::u16string path = lm::FromUtf8(picture.path.string());
  for (auto _ : state) {
    const cLoadResult loaded = LoadPicture(path);
    if (loaded.status.code != 0 || !loaded.dib) state.SkipWithError("loading failed");
    benchmark::DoNotOptimize(loaded.dib->bits());
  }
  state.SetBytesProcessed(state.iterations() * int64_t{kWidth} * kHeight);
}
BENCHMARK(BM_GifLoadStored)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GifReadOwnFile(benchmark::State& state) {
  const char* file = std::getenv("LUMORA_BENCH_GIF");
  if (!file) {
    state.SkipWithError("LUMORA_BENCH_GIF names no file");
    return;
  }
  const std::u16string path = lm::FromUtf8(file);
  pic_cPicWriter sink;
  int64_t pixels = 0;
  for (auto _ : state) {
    pic_cGIFFileReader reader(0);
    if (!reader.Open(path) || !reader.ReadHeader()) {
      state.SkipWithError("header");
      break;
    }
    reader.ReadPicture(&sink, int64_t{1} << 30);
    pixels += int64_t{reader.Image().width} * reader.Image().height;
  }
  state.SetBytesProcessed(pixels);
}
BENCHMARK(BM_GifReadOwnFile)->Unit(benchmark::kMillisecond);

}  // namespace

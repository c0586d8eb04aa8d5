// Shared by the fuzz targets of the library-based readers: the input is written to a file of
// the reader's extension and opened and decoded as the viewer does it, 24-bit lines into a
// stored bitmap, palette lines into a sink that touches every byte it is given.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "image/dibwriter.h"
#include "image/readerfactory.h"
#include "support/utf.h"

namespace lmfuzz {

// Larger pictures are only opened: decoding them would test the machine's memory, not the reader.
constexpr int64_t kMaxPixels = int64_t{16} << 20;
// What the readers may hold besides the picture (the whole of an interlaced PNG, the RGBA raster
// of a TIFF).
constexpr int64_t kBudget = int64_t{80} << 20;

// Checks what a reader hands over for palette pictures. Reading every byte of each line lets
// the address sanitizer see a line buffer that is shorter than the format says.
class cPaletteCheck : public pic_cPicWriter {
 public:
  explicit cPaletteCheck(const cPicFormat& format)
      : lineBytes_((static_cast<size_t>(format.LineLength()) * format.bits + 7) / 8),
        lineCount_(format.LineCount()) {}
  void SetPalette(const uint8_t* palette, int count, int kind) override {
    if (count < 0 || count > 256) std::abort();
    const size_t bytes = static_cast<size_t>(count) * (kind == PAL_QUAD ? 4 : 3);
    for (size_t i = 0; i < bytes; ++i) sum_ += palette[i];
  }
  void WriteLine(int index, const uint8_t* data) override {
    if (index < 0 || index >= lineCount_) std::abort();
    for (size_t i = 0; i < lineBytes_; ++i) sum_ += data[i];
  }
  // The sum leaves through a volatile store, so the reads cannot be left out.
  void Finish() override { seen_ = sum_; }

 private:
  size_t lineBytes_;
  int lineCount_;
  unsigned sum_ = 0;
  volatile unsigned seen_ = 0;
};

inline void Decode(const std::u16string& path) {
  cOpenedPicture opened = OpenPictureFile(path, nullptr, nullptr);
  if (!opened.reader) return;
  const cPicFormat format = opened.outputFormat;
  if (!format.IsValid() || int64_t{format.width} * format.height > kMaxPixels) return;
  if (format.bits == 24) {
    cDibWriter writer;
    if (!writer.Init(cPicFormat{format.width, format.height, 24, PF_BGR}, format)) return;
    opened.reader->ReadPicture(&writer, kBudget);
    writer.Finish();
  } else {
    cPaletteCheck check(format);
    opened.reader->ReadPicture(&check, kBudget);
    check.Finish();
  }
}

// Writes the input to one file per process (in memory where the system offers it), decodes it
// and removes it.
inline void DecodeAsFile(const uint8_t* data, size_t size, const char* name) {
  static const std::string folder = [] {
    if (access("/dev/shm", W_OK) == 0) return std::string("/dev/shm");
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp");
  }();
  const std::string path = folder + "/lumora-fuzz-" + std::to_string(getpid()) + "-" + name;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return;
  const bool written = std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) == 0 && written) Decode(lm::FromUtf8(path));
  std::remove(path.c_str());
}

}  // namespace lmfuzz

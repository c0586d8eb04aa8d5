// What the fuzz targets of the picture readers share: the input file in memory where the system
// offers it, and a decoding as the viewer does it with the reader options, callback and budget of
// the target: 24-bit lines stored into a bitmap, palette lines handed to a sink that reads every
// byte it is given.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "image/framework/readerfactory.h"
#include "image/sinks/dibwriter.h"
#include "support/utf.h"

namespace readerfuzz {

// Larger pictures are only opened: decoding them would test the machine's memory, not the reader.
constexpr int64_t kMaxPixels = int64_t{16} << 20;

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

// The path of this process's input file, with the given name part and extension.
inline std::string InputPath(const char* name, const char* extension) {
  std::string folder = "/dev/shm";
  if (access(folder.c_str(), W_OK) != 0) {
    const char* tmp = std::getenv("TMPDIR");
    folder = tmp && *tmp ? tmp : "/tmp";
  }
  return folder + "/lumora-" + name + "-fuzz-" + std::to_string(getpid()) + extension;
}

// Decodes an opened picture whose header has been read, within the budget for what the reader
// may hold besides the picture. Returns the stored bitmap of a 24-bit picture (null for palette
// pictures and pictures beyond kMaxPixels), so a target can go on with it.
inline lm::cSharedDib DecodePicture(pic_cPicFileReader& reader, const cPicFormat& format,
                                    int64_t budget) {
  if (!format.IsValid() || int64_t{format.width} * format.height > kMaxPixels) return {};
  if (format.bits == 24) {
    cDibWriter writer;
    if (!writer.Init(cPicFormat{format.width, format.height, 24, PF_BGR}, format)) return {};
    reader.ReadPicture(&writer, budget);
    writer.Finish();
    writer.ShareDib();
    return writer.SharedDib();
  }
  cPaletteCheck check(format);
  reader.ReadPicture(&check, budget);
  check.Finish();
  return {};
}

// Opens and decodes the file as the viewer does.
// Returns the status the reading ends with.
inline cPicStatus Decode(const std::string& path, const cReaderOptions& options,
                         lm::cPicReaderCallback* callback = nullptr, int64_t budget = 0) {
  cOpenedPicture opened = OpenPictureFile(lm::FromUtf8(path), callback, nullptr, options);
  if (!opened.reader) return opened.status;
  DecodePicture(*opened.reader, opened.outputFormat, budget);
  return opened.reader->Status();
}

// Writes the bytes to the path; false when that failed. The caller removes the file.
inline bool WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = size == 0 || std::fwrite(data, 1, size, out) == size;
  return std::fclose(out) == 0 && written;
}

// Writes the bytes to the path and decodes them; the file is removed afterwards.
// Returns the status the reading ends with (code 0 when the file could not be written).
inline cPicStatus DecodeBytes(const std::string& path, const uint8_t* data, size_t size,
                              const cReaderOptions& options = {},
                              lm::cPicReaderCallback* callback = nullptr, int64_t budget = 0) {
  cPicStatus status;
  if (WriteInput(path, data, size)) status = Decode(path, options, callback, budget);
  std::remove(path.c_str());
  return status;
}

}  // namespace readerfuzz

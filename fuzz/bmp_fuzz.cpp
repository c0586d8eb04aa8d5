// Fuzz target of the BMP-family reader: the input is written to a file whose extension (chosen
// by the input's last byte) selects the ordinary BMP, the modified BMP or the RIFF/DIB reader,
// and the picture is opened and decoded as the viewer does it: 24-bit lines into a stored
// bitmap, palette lines into a sink that touches every byte it is given.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "image/dibwriter.h"
#include "image/readerfactory.h"
#include "support/utf.h"

namespace {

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

// One file per process, in memory where the system offers it.
const std::string& InputPath() {
  static const std::string path = [] {
    std::string folder = "/dev/shm";
    if (access(folder.c_str(), W_OK) != 0) {
      const char* tmp = std::getenv("TMPDIR");
      folder = tmp && *tmp ? tmp : "/tmp";
    }
    return folder + "/lumora-bmp-fuzz-" + std::to_string(getpid());
  }();
  return path;
}

void Decode(const std::u16string& path) {
  cOpenedPicture opened = OpenPictureFile(path, nullptr, nullptr);
  if (!opened.reader) return;
  const cPicFormat format = opened.outputFormat;
  if (!format.IsValid() || int64_t{format.width} * format.height > kMaxPixels) return;
  if (format.bits == 24) {
    cDibWriter writer;
    if (!writer.Init(cPicFormat{format.width, format.height, 24, PF_BGR}, format)) return;
    opened.reader->ReadPicture(&writer, 0);
    writer.Finish();
  } else {
    cPaletteCheck check(format);
    opened.reader->ReadPicture(&check, 0);
    check.Finish();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool mapped = [] {
    MapExtension(u"bmq", u"*bmq*");
    MapExtension(u"rdi", u"*rdi*");
    return true;
  }();
  (void)mapped;
  static const char* const kExtensions[] = {".bmp", ".bmq", ".rdi"};
  const std::string path = InputPath() + kExtensions[size > 0 ? data[size - 1] % 3 : 0];
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  const bool written = std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) == 0 && written) Decode(lm::FromUtf8(path));
  std::remove(path.c_str());
  return 0;
}

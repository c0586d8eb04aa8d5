// Fuzz target of the GIF reader: the input is written to a file and read as the viewer reads it.
// The first image goes into a stored bitmap (composed pictures) or into a sink that touches every
// byte of every palette line; then, for an animated file, the frames are loaded within a budget
// and played onto a picture of the output size once round and one frame further.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "image/dibwriter.h"
#include "image/gif/gifreader.h"
#include "image/gif/picanim.h"
#include "support/utf.h"

namespace {

// Larger pictures are only opened: decoding them (and drawing frames onto them) would test the
// machine's memory, not the reader.
constexpr int64_t kMaxPixels = int64_t{4} << 20;
// What the interlace buffer and the frames may take.
constexpr int64_t kBudget = int64_t{32} << 20;

// Checks what the reader hands over for palette pictures; reading every byte of each line lets
// the address sanitizer see a line buffer that is shorter than the format says.
class cPaletteCheck : public pic_cPicWriter {
 public:
  explicit cPaletteCheck(const cPicFormat& format)
      : lineBytes_(static_cast<size_t>(format.width)), lineCount_(format.height) {}
  void SetPalette(const uint8_t* palette, int count, int kind) override {
    if (count < 0 || count > 256 || kind != PAL_RGB) std::abort();
    for (int i = 0; i < 3 * count; ++i) sum_ += palette[i];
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
    return folder + "/lumora-gif-fuzz-" + std::to_string(getpid()) + ".gif";
  }();
  return path;
}

void Play(pic_cGIFFileReader& reader, lm::cDib* picture) {
  if (!reader.IsAnimation() || reader.LoadAnimation() != 0) return;
  reader.ContinueAnimation(kBudget);
  const std::shared_ptr<lcPicAnimBase> animation = reader.GetAnimation();
  if (!animation || !picture) return;
  const int frames = animation->FrameCount();
  // A frame is admitted while its pixels fit; its own overhead may go beyond.
  if (animation->MemoryTotal() > kBudget + 48 + 3 * 256) std::abort();
  animation->Rewind();
  for (int i = 0; i <= frames && animation->HasMore(); ++i) {
    (void)animation->CurrentDelay();
    animation->RenderCurrent(picture);
    animation->Next();
  }
}

void Decode(const std::u16string& path) {
  pic_cGIFFileReader reader(0);
  if (!reader.Open(path) || !reader.ReadHeader()) return;
  const cPicFormat format = reader.OutputFormat();
  if (!format.IsValid() || int64_t{format.width} * format.height > kMaxPixels) return;
  if (format.bits == 24) {
    cDibWriter writer;
    if (!writer.Init(cPicFormat{format.width, format.height, 24, PF_BGR}, format)) return;
    reader.ReadPicture(&writer, kBudget);
    writer.Finish();
    Play(reader, writer.Dib());
  } else {
    cPaletteCheck check(format);
    reader.ReadPicture(&check, kBudget);
    check.Finish();
    lm::cDib picture(format.width, format.height, 24);
    if (picture.header())
      std::memset(picture.bits(), 0x80, static_cast<size_t>(picture.header()->biSizeImage));
    Play(reader, picture.header() ? &picture : nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = InputPath();
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return 0;
  const bool written = std::fwrite(data, 1, size, out) == size;
  if (std::fclose(out) == 0 && written) Decode(lm::FromUtf8(path));
  std::remove(path.c_str());
  return 0;
}

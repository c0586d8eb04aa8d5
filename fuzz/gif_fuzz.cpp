// Fuzz target of the GIF reader: the input is written to a file and read as the viewer reads it.
// The first image goes into a stored bitmap (composed pictures) or into a sink that touches every
// byte of every palette line; then, for an animated file, the frames are loaded within a budget
// and played onto a picture of the output size once round and one frame further.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "image/gif/gifreader.h"
#include "image/gif/picanim.h"
#include "readerfuzz.h"
#include "support/utf.h"

namespace {

// Larger pictures are only opened: drawing frames onto them would test the machine's memory,
// not the reader.
constexpr int64_t kMaxPixels = int64_t{4} << 20;
// What the interlace buffer and the frames may take.
constexpr int64_t kBudget = int64_t{32} << 20;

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

void Decode(const std::string& path) {
  pic_cGIFFileReader reader(0);
  if (!reader.Open(lm::FromUtf8(path)) || !reader.ReadHeader()) return;
  const cPicFormat format = reader.OutputFormat();
  if (!format.IsValid() || int64_t{format.width} * format.height > kMaxPixels) return;
  const lm::cSharedDib stored = readerfuzz::DecodePicture(reader, format, kBudget);
  if (stored) {
    Play(reader, stored.get());
    return;
  }
  // Palette pictures: the frames are played onto a grey picture of the output size.
  lm::cDib picture(format.width, format.height, 24);
  if (picture.header())
    std::memset(picture.bits(), 0x80, static_cast<size_t>(picture.header()->biSizeImage));
  Play(reader, picture.header() ? &picture : nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = readerfuzz::InputPath("gif", ".gif");
  if (readerfuzz::WriteInput(path, data, size)) Decode(path);
  std::remove(path.c_str());
  return 0;
}

#include "image/gif/animload.h"

#include <algorithm>

#include "image/readerfactory.h"
#include "image/reducedchain.h"
#include "image/storeconv.h"

namespace {

// Reader buffers may use this much beyond the stored picture.
constexpr int64_t kReaderAllowance = int64_t{512} << 20;

}  // namespace

cAnimatedPicture LoadAnimatedPicture(std::u16string_view path, int64_t frameBudget,
                                     lm::cPicReaderCallback* callback, int64_t maxPixels) {
  cAnimatedPicture result;
  cOpenedPicture opened = OpenPictureFile(path, callback, nullptr);
  result.status = opened.status;
  if (!opened.reader) return result;
  result.headerRead = true;
  const cPicFormat source = opened.outputFormat;
  result.sourceFormat = source;
  if (!source.IsValid()) return result;
  if (maxPixels > 0 && int64_t{source.width} * source.height > maxPixels) return result;

  // Full size, 24 bits, upright: frames are drawn onto exactly this picture.
  cPicFormat target = source;
  target.bits = 24;
  target.flags |= PF_BGR;
  if (source.bits == 8) target.flags &= ~PF_MIRROR;
  cPicWriterChain chain;
  cPicFormat lines;
  if (!BuildReducedReadChain(chain, source, target, &lines)) return result;
  const cPicFormat stored{lines.width, lines.height, 24, PF_BGR};
  auto* store = new cStoreConv;
  chain.SetTerminal(store);
  if (!store->Init(stored, lines, nullptr)) {
    result.status.Set(cPicStatus::kHostError, u"Fehler beim Aufbau DIB");
    return result;
  }

  pic_cPicFileReader& reader = *opened.reader;
  const int64_t budget =
      std::max<int64_t>(0, kReaderAllowance - int64_t{stored.width} * stored.height * 3);
  while (reader.ReadPicture(chain.Head(), budget) != 0) {
  }
  chain.Head()->Finish();
  reader.AfterPicture();
  result.status = reader.Status();
  store->Writer().ShareDib();
  result.dib = store->Writer().SharedDib();

  if (reader.IsAnimation() && result.dib) {
    // Frames are drawn 1:1 onto the stored picture, which must be the reader's picture as is.
    if (result.dib->BitCount() != 24 || result.dib->Width() != source.width ||
        result.dib->Height() != source.height) {
      result.status.Set(1, u"Bild zu groß für Animation");
    } else if (reader.LoadAnimation() == 0) {
      result.animation = reader.GetAnimation();
      reader.ContinueAnimation(frameBudget);
      result.status = reader.Status();
    } else {
      result.status = reader.Status();
    }
  }
  reader.BeforeClose();
  reader.Close();
  return result;
}

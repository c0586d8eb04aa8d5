#include "image/loadpicture.h"

#include <algorithm>
#include <cstdint>

#include "image/reducedchain.h"
#include "image/storeconv.h"

namespace {

// Reader buffers may use this much beyond the stored picture.
constexpr int64_t kReaderAllowance = int64_t{512} << 20;

// The size of the source's proportions that fits into max (each side at least 1).
void FitInto(int32_t maxWidth, int32_t maxHeight, int32_t* width, int32_t* height) {
  const int64_t w = *width, h = *height;
  if (maxWidth <= 0 || maxHeight <= 0 || (w <= maxWidth && h <= maxHeight)) return;
  // Compare maxWidth / w with maxHeight / h without rounding.
  if (int64_t{maxWidth} * h <= int64_t{maxHeight} * w) {
    *width = maxWidth;
    *height = static_cast<int32_t>(std::max<int64_t>(1, (h * maxWidth + w / 2) / w));
  } else {
    *height = maxHeight;
    *width = static_cast<int32_t>(std::max<int64_t>(1, (w * maxHeight + h / 2) / h));
  }
}

}  // namespace

cLoadResult LoadPicture(std::u16string_view path, const cLoadRequest& request) {
  cLoadResult result;
  cOpenedPicture opened =
      OpenPictureFile(path, request.callback, request.metaSink, request.options);
  result.status = opened.status;
  result.storedFormat = opened.storedFormat;
  result.type = opened.type;
  if (!opened.reader) return result;
  result.headerRead = true;
  const cPicFormat source = opened.outputFormat;
  result.sourceFormat = source;
  if (!source.IsValid()) return result;

  // The wanted size in the source's orientation; the chain picks lines and pixels at integer
  // steps towards it, each direction on its own.
  cPicFormat target = source;
  FitInto(request.maxWidth, request.maxHeight, &target.width, &target.height);
  const bool reduced = target.width != source.width || target.height != source.height;
  target.bits = 24;
  target.flags |= PF_BGR;
  if (source.bits == 8 || (source.bits == 24 && reduced)) target.flags &= ~PF_MIRROR;

  cPicWriterChain chain;
  cPicFormat lines;
  if (!BuildReducedReadChain(chain, source, target, &lines)) return result;
  // The store keeps the picture upright: its bitmap has the displayed size.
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
  reader.BeforeClose();
  reader.Close();
  return result;
}

#include "image/framework/loadpicture.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "image/converters/storeconv.h"
#include "image/framework/fitsize.h"
#include "image/framework/reducedchain.h"

namespace {

// Reader buffers may use this much beyond the stored picture.
constexpr int64_t kReaderAllowance = int64_t{512} << 20;

// The size a reduced decode must still reach for the request, with its sides exchanged when
// turned: the size of the picture's proportions that fits into the largest size, else the smallest
// size wanted on each axis (no longer than the picture's side); 0 x 0 when nothing is asked.
void NeededSize(const cLoadRequest& request, int64_t width, int64_t height, bool turned,
                int64_t& neededWidth, int64_t& neededHeight) {
  const int32_t maxWidth = turned ? request.maxHeight : request.maxWidth;
  const int32_t maxHeight = turned ? request.maxWidth : request.maxHeight;
  if (maxWidth > 0 && maxHeight > 0) {
    auto w = static_cast<int32_t>(width), h = static_cast<int32_t>(height);
    FitInto(maxWidth, maxHeight, &w, &h);
    neededWidth = w;
    neededHeight = h;
    return;
  }
  const int32_t coverWidth = turned ? request.coverHeight : request.coverWidth;
  const int32_t coverHeight = turned ? request.coverWidth : request.coverHeight;
  neededWidth = coverWidth > 0 ? std::min<int64_t>(width, coverWidth) : width;
  neededHeight = coverHeight > 0 ? std::min<int64_t>(height, coverHeight) : height;
}

// Whether a picture of width x height decoded at 1/denominator (sides rounded up, as the
// decoders do it) still reaches what the request needs; a turn may exchange the sides.
bool ReducedReaches(const cLoadRequest& request, int64_t width, int64_t height, int denominator,
                    bool turned) {
  int64_t w = 0, h = 0;
  NeededSize(request, width, height, turned, w, h);
  return (width + denominator - 1) / denominator >= w &&
         (height + denominator - 1) / denominator >= h;
}

// A side reduced by the largest integer step that keeps it at least cover (unchanged when cover is
// not positive or the step would be 1). The step divides the side into whole parts, so that the
// picked pixels reach from one end to the other.
int32_t AtLeast(int32_t side, int32_t cover) {
  if (cover <= 0 || side <= cover) return side;
  const int32_t step = side / cover;
  return step >= 2 ? side / step : side;
}

// Answers a reader's question for a reduced decode from the wanted size: the strongest of the
// reductions 2, 4 and 8 whose result still covers it, so that the reduced-read chain picks the
// rest. Everything else goes to the caller's callback.
class cLoadCallback : public lm::cPicReaderCallback {
 public:
  explicit cLoadCallback(const cLoadRequest& request)
      : request_(request), caller_(request.callback ? *request.callback : lm::DefaultCallback()) {}

  int QueryReduction(int width, int height, int bits) override {
    const int asked = caller_.QueryReduction(width, height, bits);
    const int own = WantedReduction(width, height);
    return own != 0 && (asked == 0 || asked > own) ? own : asked;
  }
  void Trace(std::u16string_view label, std::u16string_view text) override {
    caller_.Trace(label, text);
  }
  void LibraryMessage(const char* label, const char* text) override {
    caller_.LibraryMessage(label, text);
  }
  bool IsAborted() override { return caller_.IsAborted(); }

 private:
  int WantedReduction(int width, int height) const {
    const bool fit = request_.maxWidth > 0 && request_.maxHeight > 0;
    const bool cover = request_.coverWidth > 0 || request_.coverHeight > 0;
    if (width <= 0 || height <= 0 || (!fit && !cover)) return 0;
    for (int denominator = 8; denominator >= 2; denominator /= 2) {
      // The reader asks before the picture is turned: a turn may exchange the sides.
      if (ReducedReaches(request_, width, height, denominator, false) &&
          (!request_.orient || ReducedReaches(request_, width, height, denominator, true)))
        return -denominator;
    }
    return 0;
  }

  const cLoadRequest& request_;
  lm::cPicReaderCallback& caller_;
};

}  // namespace

bool ReadIntoStore(pic_cPicFileReader& reader, const cPicFormat& source, const cPicFormat& target,
                   lm::cSharedDib& dib, cPicStatus& status) {
  cPicWriterChain chain;
  cPicFormat lines;
  if (!BuildReducedReadChain(chain, source, target, &lines)) return false;
  // The store keeps the picture upright: its bitmap has the displayed size.
  const cPicFormat stored{lines.width, lines.height, 24, PF_BGR};
  auto owned = std::make_unique<cStoreConv>();
  cStoreConv* store = owned.get();
  chain.SetTerminal(std::move(owned));
  if (!store->Init(stored, lines, nullptr)) {
    status.Set(cPicStatus::kHostError, u"Fehler beim Aufbau DIB");
    return false;
  }
  const int64_t budget =
      std::max<int64_t>(0, kReaderAllowance - int64_t{stored.width} * stored.height * 3);
  while (reader.ReadPicture(chain.Head(), budget) != 0) {
  }
  chain.Head()->Finish();
  reader.AfterPicture();
  status = reader.Status();
  store->Writer().ShareDib();
  dib = store->Writer().SharedDib();
  return true;
}

cLoadResult LoadPicture(std::u16string_view path, const cLoadRequest& request) {
  cLoadResult result;
  cLoadCallback callback(request);
  cOpenedPicture opened = OpenPictureFile(path, &callback, request.metaSink, request.options);
  result.status = opened.status;
  result.storedFormat = opened.storedFormat;
  result.type = opened.type;
  if (!opened.reader) return result;
  result.headerRead = true;
  cPicFormat source = opened.outputFormat;
  if (request.orient) request.orient(source);
  result.sourceFormat = source;
  if (!source.IsValid()) return result;

  // The wanted size in the source's orientation; the chain picks lines and pixels at integer
  // steps towards it, each direction on its own.
  cPicFormat target = source;
  if (request.maxWidth > 0 && request.maxHeight > 0) {
    FitInto(request.maxWidth, request.maxHeight, &target.width, &target.height);
  } else {
    target.width = AtLeast(source.width, request.coverWidth);
    target.height = AtLeast(source.height, request.coverHeight);
  }
  const bool reduced = target.width != source.width || target.height != source.height;
  target.bits = 24;
  target.flags |= PF_BGR;
  if (source.bits == 8 || (source.bits == 24 && reduced)) target.flags &= ~PF_MIRROR;

  if (!ReadIntoStore(*opened.reader, source, target, result.dib, result.status)) return result;
  opened.reader->BeforeClose();
  opened.reader->Close();
  return result;
}

#include "background/thumbjob.h"

#include <algorithm>
#include <utility>

#include "background/thumbchain.h"
#include "background/thumbgrid.h"
#include "display/diblinesource.h"
#include "display/targetformat.h"
#include "image/framework/fitsize.h"
#include "image/framework/readerfactory.h"
#include "image/framework/reducedchain.h"
#include "info/exifmanager.h"
#include "info/exiforientation.h"

namespace {

// What a reader may use for its buffers beside the thumbnail.
constexpr int64_t kReadBudget = 262144000;
// Pictures with a side of at least twice this are reduced by an integer factor before the zoom.
constexpr int32_t kPreReductionSide = 4000;

// An orientation that turns or mirrors the picture: programs differ in whether a cached
// thumbnail is turned already, so such pictures stay out of the cache.
bool Turns(int orientation) {
  return orientation >= 2 && orientation <= 8;
}

}  // namespace

int ThumbReduction(int width, int height, int32_t size) {
  const int64_t most = int64_t{4} * size;
  return ReductionWhere(width, height, [most](int64_t w, int64_t h) {
    return w <= most && h <= most;
  });
}

int cThumbReaderCallback::QueryReduction(int width, int height, int) {
  return ThumbReduction(width, height, size_);
}

bool cThumbReaderCallback::IsAborted() {
  return abortFlag_ && abortFlag_->load(std::memory_order_relaxed);
}

cThumbJob::cThumbJob(const cThumbJobSettings& settings, const cThumbCache& cache,
                     const std::atomic<bool>* abortFlag, std::u16string path)
    : settings_(settings),
      cache_(cache),
      callback_(abortFlag, settings.size, settings.autoRotate, std::move(path)) {}

cThumbJob::~cThumbJob() {
  // The sinks go before the reader that fed them.
  chain_.Clear();
  CloseReader();
}

void cThumbJob::Run() {
  state_ = THUMB_FAILED;
  const std::u16string& path = callback_.Path();
  lm::cPathStat file;
  const bool known = cache_.Serves(path) && lm::StatPath(path, file);

  cOpenedPicture opened = OpenPictureFile(path, &callback_, &metaSaver_, cReaderOptions{});
  status_ = opened.status;
  pictureSize_ = opened.storedFormat;
  if (!opened.reader) return;
  reader_ = std::move(opened.reader);
  lineFormat_ = opened.outputFormat;

  const std::shared_ptr<ExifManager>& exif = metaSaver_.Exif();
  const int orientation = exif ? exif->GetOrientation() : 0;
  if (settings_.autoRotate && exif) lm::ApplyExifOrientation(lineFormat_, orientation, &pictureSize_);

  const bool cacheable = known && !Turns(orientation);
  if (!(cacheable && UseCached(file))) Decode(cacheable);

  status_ = reader_->Status();
  reader_->AfterPicture();
  CloseReader();
  if (thumbnail_) state_ = status_.code == 0 ? THUMB_BUILT : THUMB_MESSAGE;
  if (cacheCopy_ && state_ == THUMB_BUILT)
    cache_.Store(path, file, *cacheCopy_, pictureSize_.width, pictureSize_.height);
  cacheCopy_.reset();
}

bool cThumbJob::UseCached(const lm::cPathStat& file) {
  if (status_.code != 0 || pictureSize_.width <= 0 || pictureSize_.height <= 0) return false;
  int32_t width = pictureSize_.width, height = pictureSize_.height;
  FitInto(settings_.size, settings_.size, &width, &height);
  const lm::cSharedDib cached = cache_.Find(callback_.Path(), file, width, height);
  if (!cached) return false;
  cDibLineSource source;
  if (!source.Init(*cached, TRAVERSE_ROWS)) return false;
  cPicWriterChain chain;
  cThumbDibWriter* writer = AppendThumbZoom(chain, source.OutputFormat(), width, height);
  if (!writer) return false;
  source.FeedAll(*chain.Head());
  chain.Head()->Finish();
  writer->ShareDib();
  thumbnail_ = writer->SharedDib();
  fromCache_ = true;
  return true;
}

void cThumbJob::Decode(bool feedCache) {
  if (!lineFormat_.IsValid()) return;
  // Very large pictures lose whole pixels and lines first, so that the zoom's input stays small.
  reducedFormat_ = lineFormat_;
  const int32_t k = std::max(lineFormat_.width, lineFormat_.height) / kPreReductionSide;
  if (k >= 2) {
    reducedFormat_.width = std::max(1, lineFormat_.width / k);
    reducedFormat_.height = std::max(1, lineFormat_.height / k);
  }
  reducedFormat_.bits = 24;
  reducedFormat_.flags = ReducedLineFlags(lineFormat_, k >= 2);

  cPicFormat lines;
  if (!BuildReducedReadChain(chain_, lineFormat_, reducedFormat_, &lines)) return;
  int32_t width = lines.width, height = lines.height;
  FitInto(settings_.size, settings_.size, &width, &height);

  // The cache keeps the larger standard size; it is fed only when the lines are large enough
  // for it (or are the whole picture), never with an enlarged copy.
  cThumbDibWriter* cacheWriter = nullptr;
  const int32_t cacheSize = ThumbCacheStoreSize(settings_.size);
  const bool whole = int64_t{lineFormat_.width} * lineFormat_.height ==
                     int64_t{pictureSize_.width} * pictureSize_.height;
  if (feedCache && (whole || std::max(lines.width, lines.height) >= cacheSize)) {
    int32_t cacheWidth = lines.width, cacheHeight = lines.height;
    FitInto(cacheSize, cacheSize, &cacheWidth, &cacheHeight);
    auto tee = std::make_unique<cThumbTeeConv>();
    cacheWriter = AppendThumbZoom(tee->Branch(), lines, cacheWidth, cacheHeight);
    if (cacheWriter) chain_.Append(std::move(tee));
  }
  cThumbDibWriter* writer = AppendThumbZoom(chain_, lines, width, height);
  if (!writer) {
    chain_.Clear();
    return;
  }
  while (reader_->ReadPicture(chain_.Head(), kReadBudget) != 0) {
  }
  chain_.Head()->Finish();
  writer->ShareDib();
  thumbnail_ = writer->SharedDib();
  if (cacheWriter) {
    cacheWriter->ShareDib();
    cacheCopy_ = cacheWriter->SharedDib();
  }
  chain_.Clear();
}

void cThumbJob::CloseReader() {
  if (!reader_) return;
  reader_->BeforeClose();
  reader_->Close();
  reader_.reset();
}

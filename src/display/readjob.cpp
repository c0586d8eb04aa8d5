/*
 * Performs the phases of one display reading in the order the reader host's worker calls them.
 * OpenAndReadHeader opens the file and fixes the line and target formats, and MakeChain builds the
 * reduced-read chain ending in the store converter that fills the shared display copy. ReadImage
 * pumps the reader through the chain, and CheckAnimation and LoadAnimationFrames deal with the
 * frames. Results and statuses go into the caller's cReadJobData, while the reader, the chain and
 * the store stay private to the job.
 */
#include "display/readjob.h"

#include <utility>

#include "display/targetformat.h"
#include "image/converters/storeconv.h"
#include "image/framework/readerfactory.h"
#include "image/framework/reducedchain.h"
#include "info/exifmanager.h"
#include "info/exiforientation.h"

namespace {

// Messages set with the status: after a reduced store, for an animation whose frames cannot be
// kept, and when the store cannot be set up.
constexpr char16_t kReducedText[] = u"Bild zu groß\r\nAuflösung verringert";
constexpr char16_t kTooLargeForAnimation[] = u"Bild zu groß für Animation";
constexpr char16_t kNoBitmapText[] = u"Fehler beim Aufbau DIB";

}  // namespace

cFileReadJob::cFileReadJob(cReadJobData& data, const cReadJobSettings& settings,
                           const std::atomic<bool>* abortFlag, cLineSignal* signal)
    : data_(data),
      settings_(settings),
      signal_(signal),
      callback_(abortFlag, settings.maxPixels) {}

cFileReadJob::~cFileReadJob() {
  // The chain's sinks go before the reader that fed them.
  chain_.Clear();
  CloseReader();
}

int cFileReadJob::OpenAndReadHeader() {
  // Reset first, so a failed second call never keeps the reader of an earlier one.
  reader_.reset();
  // The display's reader parameters are the defaults: Photo CD 4, TIFF 1, GIF 0.
  cOpenedPicture opened = OpenPictureFile(data_.path, &callback_, &metaSaver_, cReaderOptions{});
  // The status and the stored size are set even when opening fails, so the host can report them.
  data_.status = opened.status;
  data_.pictureSize = opened.storedFormat;
  if (!opened.reader) return kFailed;
  reader_ = std::move(opened.reader);
  data_.lineFormat = opened.outputFormat;
  data_.exif = metaSaver_.Exif();

  int orientation = settings_.forcedOrientation;
  bool fromMetadata = false;
  // A forced orientation wins; the EXIF one is used only when none is forced, auto-rotate is on
  // and an EXIF block parsed.
  if (orientation == 0 && settings_.autoRotate && data_.exif) {
    orientation = data_.exif->GetOrientation();
    fromMetadata = true;
  }
  // An orientation from the metadata describes the picture in the file, so its reported size
  // turns with it; a forced one only turns the display.
  lm::ApplyExifOrientation(data_.lineFormat, orientation,
                           fromMetadata ? &data_.pictureSize : nullptr);
  // The chain format is what the reduced chain delivers; the target format is what the store
  // keeps.
  const cTargetFormats formats = ComputeTargetFormat(data_.lineFormat, settings_.maxPixels);
  chainFormat_ = formats.chainFormat;
  data_.targetFormat = formats.targetFormat;
  return kOk;
}

int cFileReadJob::MakeChain() {
  chain_.Clear();
  store_ = nullptr;
  // An invalid line format gives no chain but still kOk; with store_ null, ReadImage then reads no
  // lines.
  if (!data_.lineFormat.IsValid()) return kOk;
  cPicFormat stored;
  if (!BuildReducedReadChain(chain_, data_.lineFormat, chainFormat_, &stored)) {
    chain_.Clear();
    // A chain that cannot be built is not a failure either; the read status then ends up as the
    // reader's own.
    return kOk;
  }
  auto store = std::make_unique<cStoreConv>();
  if (!store->Init(data_.targetFormat, stored, nullptr)) {
    chain_.Clear();
    // Recorded in the header status; the chain stays empty and store_ null, so no lines are read.
    data_.status.Set(cPicStatus::kHostError, kNoBitmapText);
    return kOk;
  }
  store_ = store.get();
  chain_.Append(std::move(store));
  if (signal_)
    chain_.SetTerminal(std::make_unique<cSignalWriter>(*signal_, store_->OutputFormat().width));
  // The store's bitmap is made shareable and handed to the job data, so the painter reads the rows
  // the store writes.
  store_->Writer().ShareDib();
  data_.dib = store_->Writer().SharedDib();
  return kOk;
}

void cFileReadJob::ReadImage() {
  if (store_ && reader_ && data_.lineFormat.IsValid()) {
    const int64_t allowance = ReadAllowance(data_.targetFormat, settings_.maxPixels);
    // ReadPicture runs again until it returns 0, each pass bounded by the allowance for this
    // target and budget.
    while (reader_->ReadPicture(chain_.Head(), allowance) != 0) {
    }
    chain_.Head()->Finish();
  }
  // Without a reader the header status is kept as the read status.
  readStatus_ = reader_ ? reader_->Status() : data_.status;
  // Width plus height does not change when they are exchanged, so a forced quarter turn is not
  // taken for a reduction; 8000 × 6000 stored as 4000 × 3000 gives 7000 < 14000.
  const int64_t target = int64_t{data_.targetFormat.width} + data_.targetFormat.height;
  const int64_t picture = int64_t{data_.pictureSize.width} + data_.pictureSize.height;
  if (readStatus_.code == 0 && store_ && target < picture)
    readStatus_.Set(cPicStatus::kHostError, kReducedText);
  data_.readStatus = readStatus_;
}

void cFileReadJob::AfterPicture() {
  if (reader_) reader_->AfterPicture();
}

int cFileReadJob::CheckAnimation() {
  if (reader_ && reader_->IsAnimation()) {
    const cPicFormat& target = data_.targetFormat;
    const cPicFormat& lines = data_.lineFormat;
    // Frames are only kept for a 24-bit target of the line format's own size, that is, one that
    // was not reduced.
    if (target.bits != 24 || target.width <= 0 || target.height <= 0 ||
        target.width != lines.width || target.height != lines.height) {
      cPicStatus status = readStatus_;
      // Keeps the text of the read status but sets code 1 with the animation message.
      status.Set(1, kTooLargeForAnimation);
      data_.readStatus = status;
      return kFailed;
    }
    // Frames load only when a store exists, since they need the display copy.
    if (store_ && reader_->LoadAnimation() == 0) {
      data_.anim = reader_->GetAnimation();
      return kOk;
    }
  }
  // The reader's own complaint, else what reading it came to (the reduction message).
  if (reader_ && reader_->Status().code != 0)
    data_.readStatus = reader_->Status();
  else
    data_.readStatus = readStatus_;
  return kFailed;
}

int cFileReadJob::LoadAnimationFrames() {
  // Run calls it only after CheckAnimation returned kOk, so these checks fail only on direct
  // calls.
  if (!reader_ || !store_ || !reader_->IsAnimation()) return kFailed;
  if (reader_->ContinueAnimation(ReadAllowance(data_.targetFormat, settings_.maxPixels)) == 0)
    return kOk;
  // finalStatus carries the frame error; the host publishes it with the end of the thread.
  data_.finalStatus = reader_->Status();
  return kFailed;
}

void cFileReadJob::CloseReader() {
  if (!reader_) return;
  // The reader is told it is about to close before Close, and is released after it.
  reader_->BeforeClose();
  reader_->Close();
  reader_.reset();
}

int64_t cFileReadJob::DibBytes() const {
  // 0 before MakeChain, and when no store was set up.
  return data_.dib ? data_.dib->TotalSize() : 0;
}

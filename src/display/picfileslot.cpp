/*
 * Tracks one picture file through the states Empty, Missing, Found, Reading and Loaded, whose
 * numeric order the comparisons rely on. A reading starts ahead of need through StartPrefetch or
 * for display through LoadForDisplay, which blocks until the header is read. CopyHeaderResults and
 * TakeResults move the results from the host's job data into the slot. After that the host is
 * destroyed and the slot is Loaded. SetPathIfChanged compares file system data to keep a slot that
 * is already reading or has read the same file.
 */
#include "display/picfileslot.h"

#include "display/memorybudget.h"
#include "image/gif/picanim.h"
#include "info/exifmanager.h"
#include "shell/options.h"

namespace {

constexpr char16_t kNotAvailable[] = u"Bildanzeige nicht möglich\r\nDatei nicht verfügbar";

// Whether path names a regular file; data receives what the file system says of it.
bool LookUp(std::u16string_view path, lm::cPathStat& data) {
  // Both a failed lookup and anything that is not a regular file count as not found.
  return lm::StatPath(path, data) && data.isRegular;
}

bool SameFile(const lm::cPathStat& a, const lm::cPathStat& b) {
  // The name, device, inode, modification time down to nanoseconds and size must all be equal.
  return a.name == b.name && a.device == b.device && a.inode == b.inode &&
         a.modified == b.modified && a.modifiedNsec == b.modifiedNsec && a.size == b.size;
}

}  // namespace

cReadJobSettings cReadEnvironment::Settings() const {
  cReadJobSettings settings;
  if (pictureOptions) {
    settings.forcedOrientation = pictureOptions->forcedOrientation;
    settings.autoRotate = pictureOptions->autoRotate != 0;
  }
  // Without a budget, a default-built cMemoryBudget supplies the pixel limit.
  settings.maxPixels = budget ? budget->maxPixels() : cMemoryBudget().maxPixels();
  return settings;
}

cPicFileSlot::~cPicFileSlot() {
  Clear();
}

void cPicFileSlot::Clear() {
  // The host goes first: its destructor stops the reader and waits for it.
  host_.reset();
  path_.clear();
  findData_ = lm::cPathStat{};
  state_ = Empty;
  displayRequested_ = false;
  status_ = cPicStatus{};
  pictureSize_ = fileFormat{};
  lineFormat_ = cPicFormat{};
  targetFormat_ = cPicFormat{};
  exif_.reset();
  dib_.reset();
  anim_.reset();
}

void cPicFileSlot::SetPath(std::u16string_view path) {
  Clear();
  path_ = path;
  state_ = LookUp(path_, findData_) ? Found : Missing;
}

void cPicFileSlot::SetPathIfChanged(std::u16string_view path) {
  // Names are compared as the file system compares them: exactly.
  if (state_ > Found && path_ == path) {
    lm::cPathStat now;
    if (LookUp(path, now) && SameFile(now, findData_)) return;
  }
  SetPath(path);
}

void cPicFileSlot::RenamePath(std::u16string_view path) {
  path_ = path;
  lm::cPathStat now;
  // If the new name cannot be looked up, the old file data stay.
  if (LookUp(path_, now)) findData_ = now;
}

void cPicFileSlot::MakeHost() {
  host_ = std::make_unique<cFileReaderHostAsync>(this, path_, environment_.Settings());
}

void cPicFileSlot::StartPrefetch() {
  // Empty and Missing slots are not read.
  if (state_ < Found) return;
  // A new host replaces (and so stops) an old one.
  MakeHost();
  host_->Start();
  state_ = Reading;
}

void cPicFileSlot::CopyHeaderResults() {
  if (!host_) return;
  const cReadJobData& job = host_->Job();
  pictureSize_ = job.pictureSize;
  lineFormat_ = job.lineFormat;
  targetFormat_ = job.targetFormat;
  status_ = job.status;
  exif_ = job.exif;
}

void cPicFileSlot::TakeDibAndAnimation() {
  const cReadJobData& job = host_->Job();
  // The display copy is taken once; later calls keep the copy first taken.
  if (!dib_) dib_ = job.dib;
  // The animation belongs to the worker until the picture data is complete.
  if (!anim_ && host_->DataDone() && job.anim) {
    anim_ = job.anim;
    // The animation is rewound so that it plays from its first frame.
    anim_->Rewind();
  }
}

void cPicFileSlot::TakeResults() {
  if (!host_) return;
  // Joining first ensures the worker has finished writing finalStatus.
  host_->Join();
  TakeDibAndAnimation();
  status_ = host_->Job().finalStatus;
  host_.reset();
  state_ = Loaded;
}

bool cPicFileSlot::Poll() {
  // A slot without a host counts as done, including Empty, Missing and Found slots.
  if (state_ == Loaded || !host_) return true;
  if (!host_->IsFinished()) return false;
  TakeResults();
  return true;
}

void cPicFileSlot::CollectAfterPaint() {
  if (host_) {
    TakeDibAndAnimation();
    if (state_ != Loaded && host_->IsFinished()) TakeResults();
  }
  displayRequested_ = false;
}

bool cPicFileSlot::LoadForDisplay() {
  displayRequested_ = true;
  if (state_ == Loaded) return true;
  // A finished reading ahead is adopted: the header results first, then the rest.
  if (host_ && host_->IsFinished()) {
    CopyHeaderResults();
    TakeResults();
    return true;
  }
  if (!host_) {
    if (state_ < Found) {
      status_.Set(cPicStatus::kHostError, kNotAvailable);
      return false;
    }
    MakeHost();
  }
  state_ = Loaded;
  const bool ok = host_->WaitForHeader();
  CopyHeaderResults();
  if (ok) {
    state_ = Reading;
    return true;
  }
  // On failure the host is destroyed while the state stays Loaded, so Poll and a later
  // LoadForDisplay report the slot as done without reading again.
  host_.reset();
  return false;
}

int64_t cPicFileSlot::MemoryUsed() const {
  // Once the display copy is taken, it and the animation are counted; before that, the host's own
  // figure is used.
  if (dib_) return dib_->TotalSize() + (anim_ ? anim_->MemoryTotal() : 0);
  return host_ ? host_->MemoryUsed() : 0;
}

int cPicFileSlot::AnimationState() const {
  if (!anim_) return 0;
  return state_ == Loaded ? 3 : 2;
}

// One of the three places of the picture file ring: a file, whether it is there, the reader host
// reading it, and once read, the display copy, the animation, the EXIF data and the status.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "display/readerhost.h"
#include "display/readjob.h"
#include "image/framework/dib.h"
#include "image/framework/picreader.h"
#include "support/filesystem.h"

class cMemoryBudget;
struct cOptions;
class ExifManager;
class lcPicAnimBase;

enum SlotState : int32_t {
  Empty = 0,
  Missing = 1,  // path set, file not there (or not a regular file)
  Found = 2,    // path set, file there
  Reading = 3,  // a host reads it
  Loaded = 5,   // the results are taken and the host is gone
};

// What a new reading takes: the settings of the picture to show and the memory budget.
struct cReadEnvironment {
  const cOptions* pictureOptions = nullptr;
  const cMemoryBudget* budget = nullptr;
  cReadJobSettings Settings() const;
};

class cPicFileSlot {
 public:
  explicit cPicFileSlot(const cReadEnvironment& environment) : environment_(environment) {}
  ~cPicFileSlot();
  cPicFileSlot(const cPicFileSlot&) = delete;
  cPicFileSlot& operator=(const cPicFileSlot&) = delete;

  // Empties the slot; a running reader is stopped and waited for.
  void Clear();
  // Clear, then takes the path and looks the file up: Found for a regular file, else Missing.
  void SetPath(std::u16string_view path);
  // Keeps a slot that was read or is being read from this very file (same name, same file, same
  // modification time and size); anything else is SetPath.
  void SetPathIfChanged(std::u16string_view path);
  // The file was renamed: the slot keeps what it read and takes the new path.
  void RenamePath(std::u16string_view path);
  // Starts reading a Found slot in the background.
  void StartPrefetch();
  // Makes the slot ready to be shown: waits for the header of its reading (starting one when
  // none runs; a reading ahead is adopted). False with the message in status when the picture
  // cannot be shown.
  bool LoadForDisplay();
  // True when the slot holds its results (taking them from a finished reading).
  bool Poll();
  void TakeResults();
  // After a paint: takes the display copy and a complete animation start from the host, and the
  // results once the reading is over.
  void CollectAfterPaint();
  void CopyHeaderResults();

  int64_t MemoryUsed() const;
  // 0 without animation, 3 when loaded, else 2.
  int AnimationState() const;

  const std::u16string& path() const { return path_; }
  SlotState state() const { return state_; }
  bool displayRequested() const { return displayRequested_; }
  const lm::cPathStat& findData() const { return findData_; }
  const cPicStatus& status() const { return status_; }
  const fileFormat& pictureSize() const { return pictureSize_; }
  const cPicFormat& lineFormat() const { return lineFormat_; }
  const cPicFormat& targetFormat() const { return targetFormat_; }
  const std::shared_ptr<ExifManager>& exif() const { return exif_; }
  cFileReaderHostAsync* host() const { return host_.get(); }
  const lm::cSharedDib& dib() const { return dib_; }
  const std::shared_ptr<lcPicAnimBase>& anim() const { return anim_; }

 private:
  void MakeHost();
  void TakeDibAndAnimation();

  cReadEnvironment environment_;
  std::u16string path_;
  SlotState state_ = Empty;
  bool displayRequested_ = false;
  lm::cPathStat findData_;
  cPicStatus status_;
  fileFormat pictureSize_;
  cPicFormat lineFormat_;
  cPicFormat targetFormat_;
  std::shared_ptr<ExifManager> exif_;
  std::unique_ptr<cFileReaderHostAsync> host_;
  lm::cSharedDib dib_;
  std::shared_ptr<lcPicAnimBase> anim_;
};

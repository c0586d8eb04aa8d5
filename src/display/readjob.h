// One reading of a picture for the display, on the reader host's worker thread: opens the file
// (retrying once with the type its signature announces), turns it by its orientation, chooses
// the stored size, builds the reduced-read chain into the display copy, reads the picture and
// loads the frames of an animation. Everything it finds goes into the host's job data.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "display/readcallbacks.h"
#include "display/readjobdata.h"
#include "image/framework/picwriter.h"

class cStoreConv;
class pic_cPicFileReader;

// What a reading takes from the settings and the budget when it starts.
struct cReadJobSettings {
  int32_t forcedOrientation = 0;  // 1 ... 8, or 0 to follow the metadata
  bool autoRotate = false;        // turn by the EXIF orientation
  uint32_t maxPixels = 0;         // the budget's pixel limit
};

class cFileReadJob {
 public:
  // Phase results.
  enum : int { kOk = 0, kFailed = 2 };

  // abortFlag and signal belong to the host (both may be null for a reading without one).
  cFileReadJob(cReadJobData& data, const cReadJobSettings& settings,
               const std::atomic<bool>* abortFlag, cLineSignal* signal);
  ~cFileReadJob();
  cFileReadJob(const cFileReadJob&) = delete;
  cFileReadJob& operator=(const cFileReadJob&) = delete;

  // Opens the file and reads its header, the metadata and the orientation; sets the job data's
  // formats and status.
  int OpenAndReadHeader();
  // Builds the chain into a new display copy, shared into the job data.
  int MakeChain();
  // Reads the lines; the job data's read status is the reader's, or "Bild zu groß" when the
  // picture was stored reduced.
  void ReadImage();
  // Tells the reader the picture is finished.
  void AfterPicture();
  // Starts an animation when the picture has frames and was not reduced.
  int CheckAnimation();
  // Reads the remaining frames of an animation.
  int LoadAnimationFrames();
  void CloseReader();

  // The memory of the display copy, once the chain is built.
  int64_t DibBytes() const;
  const cPicFormat& ChainFormat() const { return chainFormat_; }

 private:
  cReadJobData& data_;
  cReadJobSettings settings_;
  cLineSignal* signal_;
  cPicViewCallback callback_;
  cMetaSaver metaSaver_;
  cPicFormat chainFormat_;
  std::unique_ptr<pic_cPicFileReader> reader_;
  cPicWriterChain chain_;
  cStoreConv* store_ = nullptr;
  // The reader's status after reading, with the reduction message where it applies.
  cPicStatus readStatus_;
};

// Reading one file into a thumbnail on the worker thread: the file is opened as the display
// opens it (the type by extension, one retry by signature), turned by its EXIF orientation when
// automatic rotation is on, decoded reduced where the reader can, reduced further by integer
// steps when very large, and zoomed bilinearly into size x size. The shared cache is asked first
// and fed afterwards, for pictures without a turning orientation.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "background/thumbcache.h"
#include "display/readcallbacks.h"
#include "image/framework/dib.h"
#include "image/framework/picreader.h"
#include "image/framework/picwriter.h"

// What every job of a queue is made with.
struct cThumbJobSettings {
  int32_t size = 100;
  bool autoRotate = false;
  std::u16string cacheFolder;  // the shared cache's thumbnails folder; empty: no cache
};

// The reduced decode a reader is asked for: none when both sides are at most four times the
// thumbnail size, else the smallest 1/2^k that brings both there.
int ThumbReduction(int width, int height, int32_t size);

class cThumbReaderCallback : public lm::cPicReaderCallback {
 public:
  // abortFlag: the queue's stop flag (null: never aborted).
  cThumbReaderCallback(const std::atomic<bool>* abortFlag, int32_t size, bool autoRotate,
                       std::u16string path)
      : abortFlag_(abortFlag), size_(size), autoRotate_(autoRotate), path_(std::move(path)) {}
  int QueryReduction(int width, int height, int bits) override;
  bool IsAborted() override;
  bool AutoRotate() const { return autoRotate_; }
  const std::u16string& Path() const { return path_; }

 private:
  const std::atomic<bool>* abortFlag_;
  int32_t size_;
  bool autoRotate_;
  std::u16string path_;
};

// Keeps the EXIF block of the file being read, as the display's reading does.
class cThumbMetaSaver : public cMetaSaver {};

class cThumbJob {
 public:
  cThumbJob(const cThumbJobSettings& settings, const cThumbCache& cache,
            const std::atomic<bool>* abortFlag, std::u16string path);
  ~cThumbJob();
  cThumbJob(const cThumbJob&) = delete;
  cThumbJob& operator=(const cThumbJob&) = delete;

  // Builds the thumbnail; the outcome is read below.
  void Run();

  // THUMB_BUILT, THUMB_MESSAGE or THUMB_FAILED.
  uint8_t State() const { return state_; }
  const lm::cSharedDib& Thumbnail() const { return thumbnail_; }
  // As the reader reports it; width and height exchanged when an EXIF orientation transposes.
  const fileFormat& PictureSize() const { return pictureSize_; }
  const cPicStatus& Status() const { return status_; }
  // The thumbnail came from the shared cache.
  bool FromCache() const { return fromCache_; }

 private:
  bool UseCached(const lm::cPathStat& file);
  void Decode(bool feedCache);
  void CloseReader();

  cThumbJobSettings settings_;
  const cThumbCache& cache_;
  cThumbReaderCallback callback_;
  cThumbMetaSaver metaSaver_;
  std::unique_ptr<pic_cPicFileReader> reader_;
  cPicFormat lineFormat_;
  cPicFormat reducedFormat_;
  fileFormat pictureSize_;
  cPicStatus status_;
  cPicWriterChain chain_;
  lm::cSharedDib thumbnail_;
  lm::cSharedDib cacheCopy_;
  uint8_t state_ = 0;
  bool fromCache_ = false;
};

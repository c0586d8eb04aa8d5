// The name server of the folder window: walks the picture view of the folder listing, checking
// on the way that each file is still there. A file found missing is marked so and skipped, and
// the listing is flagged for a new reading.
#pragma once

#include <string>

#include "browse/filenameserver.h"

class cFolderListing;
struct cDirEntry;

class cFileWinNameServer : public cFileNameServer {
 public:
  explicit cFileWinNameServer(cFolderListing& listing);

  const std::u16string& CurrentPath() const override { return currentPath_; }
  bool Next() override;
  bool Previous() override;
  bool PeekNext(std::u16string& out) override;
  bool PeekPrevious(std::u16string& out) override;
  bool SetPosition(int index) override;
  bool SetPositionClamped(int index) override;
  bool FirstShowableFrom(int index) override;
  bool Prepare() override { return false; }
  int CurrentIndex() const override { return currentIndex_; }
  int Count() const override;
  void SetPictureInfo(int32_t width, int32_t height, int32_t bits) override;
  void FileActionDone(const cFileAction& action) override;
  void MarkChanged(const cFileAction&) override { changed_ = true; }

  // The listing no longer matches the disk and should be read again.
  bool Changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  // What the last check of the current file found.
  bool LastFound() const { return lastFound_; }
  bool LastNeedsRefresh() const { return lastNeedsRefresh_; }
  // The current entry while it is still in the picture view at the current index; nullptr
  // after the listing was read again.
  cDirEntry* CurrentEntry() const;

 private:
  struct cCheck {
    bool showable = false;
    bool needsRefresh = false;
    bool found = false;
  };
  // Asks the file system about the entry and refreshes its data or marks it missing.
  cCheck Check(cDirEntry& entry) const;
  // The first showable picture from index in steps of step; -1 when none. With mark, every
  // check that finds the listing out of date sets changed.
  int Scan(int index, int step, bool mark);
  void MakeCurrent(int index);

  cFolderListing& listing_;
  cDirEntry* currentEntry_ = nullptr;
  uint32_t currentSerial_ = 0;
  std::u16string currentPath_;
  bool lastFound_ = false;
  bool lastNeedsRefresh_ = false;
  int currentIndex_ = 0;
  bool changed_ = false;
};

// What the folder window asks of its two panes: the folder tree on the left and the view
// container (list, details or thumbnails) on the right. The panes implement these; the folder
// window's tests put stand-ins in their place.
#pragma once

#include <cstdint>
#include <string>

#include "browse/direntry.h"
#include "fileops/fileaction.h"

class QWidget;

class cFolderTreePort {
 public:
  virtual ~cFolderTreePort() = default;
  virtual QWidget* Widget() = 0;
  // Selects the shown folder without navigating.
  virtual void SyncToShownFolder() = 0;
  // Reads the expanded folders again (merging, keeping expansion and selection); with
  // processDeviceChanges only the pending device changes.
  virtual void Refresh(bool full) = 0;
};

class cFilePickPort {
 public:
  virtual ~cFilePickPort() = default;
  virtual QWidget* Widget() = 0;
  // After every read and after a mask change: sorts by the stored order and selects.
  virtual void ShowListing() = 0;
  virtual int32_t ViewMode() const = 0;
  virtual void SetViewMode(int32_t mode) = 0;
  virtual int32_t SortKey() const = 0;
  virtual void SortBy(int32_t sortKey) = 0;
  virtual int32_t SelectedIndex() const = 0;
  virtual cDirEntry* SelectedEntry() const = 0;
  // The selected entry's index in the picture view, -1 when it is no picture.
  virtual int32_t SelectedPictureIndex() const = 0;
  virtual void SelectPicture(int32_t pictureIndex) = 0;
  // The folder of the selected (or the first) entry; false when the view is empty.
  virtual bool SelectedFolderPath(std::u16string& path) const = 0;
  virtual void FileActionDone(int32_t command, int32_t selectedIndex, cDirEntry* entry,
                              const cFileAction& action) = 0;
  virtual void StartBackgroundWork(int32_t reason) = 0;
  virtual void StopBackgroundWork(int32_t reason) = 0;
  // The thumbnails are thrown away and built again.
  virtual void RebuildThumbnails() = 0;
  virtual void FocusView() = 0;
};

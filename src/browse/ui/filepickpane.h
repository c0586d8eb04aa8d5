// The view container as the folder window's right pane: what the window asks of it, answered by
// the container and the view it shows.
#pragma once

#include "browse/ui/filepickwin.h"
#include "browse/ui/filewinports.h"

// Holds a reference to the container, which must outlive the pane; each call goes either to the
// container or to the view it shows now, through Active().
class cFilePickPane : public cFilePickPort {
 public:
  explicit cFilePickPane(cFilePickWin& pick) : pick_(pick) {}

  QWidget* Widget() override { return &pick_; }
  void ShowListing() override { pick_.ShowListing(); }
  // View mode, selection and background work are asked of the view shown at the time of the call,
  // so they follow a swap of views.
  int32_t ViewMode() const override { return pick_.Active().ViewMode(); }
  void SetViewMode(int32_t mode) override { pick_.SetViewMode(mode); }
  int32_t SortKey() const override { return pick_.CurrentSortKey(); }
  void SortBy(int32_t sortKey) override { pick_.SortBy(sortKey); }
  int32_t SelectedIndex() const override { return pick_.Active().SelectedIndex(); }
  cDirEntry* SelectedEntry() const override { return pick_.Active().SelectedEntry(); }
  int32_t SelectedPictureIndex() const override { return pick_.SelectedPictureIndex(); }
  void SelectPicture(int32_t pictureIndex) override { pick_.SelectPicture(pictureIndex); }
  // Turns the optional path into the port's out-parameter form: an empty path and false when no
  // folder is selected.
  bool SelectedFolderPath(std::u16string& path) const override {
    const std::optional<std::u16string> folder = pick_.SelectedFolderPath();
    path = folder.value_or(std::u16string());
    return folder.has_value();
  }
  void FileActionDone(int32_t command, int32_t selectedIndex, cDirEntry* entry,
                      const cFileAction& action) override {
    pick_.FileActionDone(command, selectedIndex, entry, action);
  }
  void StartBackgroundWork(int32_t reason) override { pick_.Active().StartBackgroundWork(reason); }
  void StopBackgroundWork(int32_t reason) override { pick_.Active().StopBackgroundWork(reason); }
  // Until SetRebuild has set a function, the call does nothing.
  void RebuildThumbnails() override { rebuild_ ? rebuild_() : void(); }
  // The focus goes to the container widget, not to the view inside it.
  void FocusView() override { pick_.setFocus(); }
  // How the grid throws its thumbnails away and builds them again.
  void SetRebuild(std::function<void()> rebuild) { rebuild_ = std::move(rebuild); }

 private:
  cFilePickWin& pick_;
  std::function<void()> rebuild_;
};

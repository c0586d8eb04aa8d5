// Stand-ins for the tests of the folder window's right pane: the folder window as the pane's
// host, a thumbnail grid that remembers what it was told, and a folder of files to list.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <string>
#include <utility>

#include <QHeaderView>
#include "browse/browsetesting.h"

#include "browse/ui/filelistmodel.h"
#include "browse/ui/filelistwin.h"
#include "browse/ui/filepickhost.h"
#include "browse/ui/filepicksubwin.h"
#include "browse/ui/filepickwin.h"
#include "browse/ui/iconservice.h"
#include "shell/options.h"

namespace lmtest {

class cFakePickHost : public cFilePickHost {
 public:
  void OpenSelected() override { ++opened; }
  void GoUp() override { ++wentUp; }
  void FilePaneFocused() override { ++focused; }
  std::u16string TakeStartFileName() override { return std::exchange(startFile, {}); }
  void DropStartFileRequest() override { ++dropped; }
  cEntryKey& SelectKey() override { return key; }

  int opened = 0, wentUp = 0, focused = 0, dropped = 0;
  std::u16string startFile;
  cEntryKey key;
};

// A grid over the picture view with no painting of its own.
class cFakeGrid : public QWidget, public cFilePickSubWin {
 public:
  int32_t SelectedIndex() const override { return selected; }
  bool SelectIndex(int32_t index) override {
    if (index < 0 || index >= Count()) return false;
    selected = index;
    return true;
  }
  void EnsureSelectedVisible() override {}
  void SelectNow(int32_t index) override { selected = index; }
  void RedrawRange(int32_t, int32_t) override {}
  void Refresh() override {
    selected = TakePendingSelection();
    if (selected < 0 && Count() > 0) selected = 0;
  }
  int32_t ViewMode() const override { return 2; }
  void SetViewMode(int32_t) override {}
  void StartBackgroundWork(int32_t reason) override { started += reason == PICK_WORK_SWAPPED; }
  void StopBackgroundWork(int32_t reason) override { stopped += reason == PICK_WORK_SWAPPED; }
  void BeforeSort() override { ++sorts; }
  void Resize(int32_t width, int32_t height) override { resize(width, height); }
  int32_t ViewKind() const override { return PICK_VIEW_PICTURES; }
  void Activate() override { active = true; }
  void Deactivate() override { active = false; }

  int32_t selected = -1;
  int started = 0, stopped = 0, sorts = 0;
  bool active = false;
};

// A folder with a subfolder, pictures and other files of distinct sizes and ages, shown in a
// pane as the folder window shows it after a read.
class cPickFixture : public testing::Test {
 protected:
  void SetUp() override {
    options_.showAllFileTypes = 1;
    options_.fileSortKey = SORT_NAME;
    std::filesystem::create_directory(dir_.File("ordner"));
    MakeFile(dir_.File("a.jpg"), 300, 50);
    MakeFile(dir_.File("b.txt"), 100, 40);
    MakeFile(dir_.File("c.jpg"), 500, 30);
    MakeFile(dir_.File("d.jpg"), 200, 20);
    MakeFile(dir_.File("e.txt"), 400, 10);
    ReadAndShow();
    pick_.resize(500, 300);
  }
  void ReadAndShow() {
    listing_.ReadFolder(LocationOfPath(dir_.Path()));
    pick_.ShowListing();
  }
  cFileListWin& List() { return pick_.ListWin(); }
  int32_t Index(const char* name) const {
    for (int i = 0; i < listing_.ViewSize(eFolderView::kList); ++i)
      if (listing_.Entry(eFolderView::kList, i)->displayName == lm::FromUtf8(name)) return i;
    return -1;
  }
  std::string Selected() const {
    const cDirEntry* entry = pick_.Active().SelectedEntry();
    return entry ? lm::ToUtf8(entry->displayName) : "";
  }

  cTempDir dir_;
  cOptions options_;
  cFakeVolumes volumes_;
  cFolderListing listing_{options_, volumes_};
  cIconService icons_{0};
  cFakePickHost host_;
  cFilePickWin pick_{listing_, options_, icons_, host_};
};

}  // namespace lmtest

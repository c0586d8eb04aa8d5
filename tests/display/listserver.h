// A name server over a fixed list of paths, for the tests of the ring and the controller: it
// counts its preparations, keeps the file actions it was told of (a rename renames its entry) and
// the picture width it was told.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "browse/filenameserver.h"
#include "fileops/fileaction.h"

namespace displaytest {

class cListServer : public cFileNameServer {
 public:
  explicit cListServer(std::vector<std::u16string> paths)
      : cFileNameServer(FolderServer), paths_(std::move(paths)) {}
  const std::u16string& CurrentPath() const override { return paths_[index_]; }
  bool Next() override { return SetPosition(index_ + 1); }
  bool Previous() override { return SetPosition(index_ - 1); }
  bool PeekNext(std::u16string& out) override { return Peek(index_ + 1, out); }
  bool PeekPrevious(std::u16string& out) override { return Peek(index_ - 1, out); }
  bool SetPosition(int index) override {
    if (index < 0 || index >= Count()) return false;
    index_ = index;
    return true;
  }
  bool SetPositionClamped(int index) override { return SetPosition(index < 0 ? 0 : index); }
  bool FirstShowableFrom(int index) override { return SetPositionClamped(index); }
  bool Prepare() override {
    ++prepared;
    return false;
  }
  int CurrentIndex() const override { return index_; }
  int Count() const override { return static_cast<int>(paths_.size()); }
  void SetPictureInfo(int32_t width, int32_t, int32_t) override { reportedWidth = width; }
  void FileActionDone(const cFileAction& action) override {
    actions.push_back(action);
    if (action.kind == FILE_ACTION_RENAME) paths_[index_] = action.targetPath;
  }
  void MarkChanged(const cFileAction&) override {}

  int prepared = 0;
  int32_t reportedWidth = -1;
  std::vector<cFileAction> actions;

 private:
  bool Peek(int index, std::u16string& out) const {
    out.clear();
    if (index < 0 || index >= Count()) return false;
    out = paths_[index];
    return true;
  }
  std::vector<std::u16string> paths_;
  int index_ = 0;
};

}  // namespace displaytest

// The name server of the script window: walks the picture lines of the open script's selected
// range in their order. Stepping forward applies the ">options " lines passed on the way, and
// each picture line's own options are applied when its picture is prepared.
#pragma once

#include <string>

#include "browse/filenameserver.h"

class cScriptArray;
struct cSettings;

class cScriptWinNameServer : public cFileNameServer {
 public:
  cScriptWinNameServer(cScriptArray& script, cSettings& settings);

  const std::u16string& CurrentPath() const override { return currentPath_; }
  bool Next() override;
  bool Previous() override;
  bool PeekNext(std::u16string& out) override;
  bool PeekPrevious(std::u16string& out) override;
  // The first picture line at or after index (counted from the range start); the option lines
  // from the range start up to it are applied. False, with empty path and options, when none.
  bool SetPosition(int index) override;
  bool SetPositionClamped(int index) override { return SetPosition(index); }
  bool FirstShowableFrom(int index) override { return SetPosition(index); }
  // The line's own options go to the settings of this picture; true when it has any.
  bool Prepare() override;
  int CurrentIndex() const override { return currentLine_; }
  // Every line of the selected range, of whatever kind.
  int Count() const override;
  void SetPictureInfo(int32_t, int32_t, int32_t) override {}
  void FileActionDone(const cFileAction&) override {}
  void MarkChanged(const cFileAction&) override {}

  const std::u16string& EntryOptions() const { return entryOptions_; }
  const std::u16string& LineText() const { return lineText_; }

 private:
  void MakeCurrent(int line);
  // The resolved path of a line of the range; empty for -1.
  std::u16string PathOf(int line) const;

  cScriptArray& script_;
  cSettings& settings_;
  int currentLine_ = 0;
  std::u16string currentPath_;
  std::u16string entryOptions_;
  std::u16string lineText_;
};

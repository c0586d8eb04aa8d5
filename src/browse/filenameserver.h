// What the picture window walks: the pictures of the folder window or of a script, behind one
// interface. Exactly one server is active at a time; the window that opens the picture window
// makes its server the active one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/filesystem.h"

struct cFileAction;

class cFileNameServer {
 public:
  enum : int32_t { FolderServer = 1, ScriptServer = 2 };

  explicit cFileNameServer(int32_t kind) : kind_(kind) {}
  virtual ~cFileNameServer();

  // 1 folder server, 2 script server: the picture window offers its script-line commands only
  // for the script server.
  int32_t Kind() const { return kind_; }

  // The full path of the current file; stays the same until the next positioning.
  virtual const std::u16string& CurrentPath() const = 0;
  const std::u16string& CurrentPathAgain() const { return CurrentPath(); }
  // Moves to the next (previous) showable file; false, position unchanged, when there is none.
  virtual bool Next() = 0;
  virtual bool Previous() = 0;
  // The path Next (Previous) would reach, without moving; false and empty out when none.
  virtual bool PeekNext(std::u16string& out) = 0;
  virtual bool PeekPrevious(std::u16string& out) = 0;
  // Makes the item at index current; false when there is none there.
  virtual bool SetPosition(int index) = 0;
  // A negative index counts as 0.
  virtual bool SetPositionClamped(int index) = 0;
  // Moves to the first showable file at or after index; false when none.
  virtual bool FirstShowableFrom(int index) = 0;
  // Called before the current file is shown; true when it changed display settings.
  virtual bool Prepare() = 0;
  virtual int CurrentIndex() const = 0;
  virtual int Count() const = 0;
  // True when the file is not there; data receives what the file system reports (reset when
  // missing).
  bool FileMissing(std::u16string_view path, lm::cPathStat& data) const;
  // What the picture window learned of the current picture.
  virtual void SetPictureInfo(int32_t width, int32_t height, int32_t bits) = 0;
  // A file action was carried out on the file the picture window showed.
  virtual void FileActionDone(const cFileAction& action) = 0;
  // Files changed behind the server's back: the move of the record was undone. The record says
  // what was undone; the server only notes that its folder must be read again.
  virtual void MarkChanged(const cFileAction& undone) = 0;

 private:
  int32_t kind_;
};

// The server the picture window walks; nullptr while none is set.
cFileNameServer* ActiveNameServer();
void SetActiveNameServer(cFileNameServer* server);

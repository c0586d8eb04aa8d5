// What the views of the folder window's right pane ask of the folder window: opening the
// selected entry, going up a level, the note that the file pane has the focus, and the start-up
// file and select key from which the pane chooses the entry to select after a read.
#pragma once

#include <string>

#include "browse/direntry.h"

class cFilePickHost {
 public:
  virtual ~cFilePickHost() = default;

  // The open action on the selected entry (Enter, double click).
  virtual void OpenSelected() = 0;
  // "Höhere Ebene" (Backspace, Escape).
  virtual void GoUp() = 0;
  // The list or the grid got the keyboard focus: the file commands apply to it.
  virtual void FilePaneFocused() = 0;

  // The name of the file the start argument named, taken once: empty when none is pending.
  virtual std::u16string TakeStartFileName() = 0;
  // Drops the request to open the start argument's file in the picture window.
  virtual void DropStartFileRequest() = 0;
  // The key of the entry to select after the next read (type None: none).
  virtual cEntryKey& SelectKey() = 0;
};

// Asking for the new name of a file: the windows show the rename dialog, tests and lumora-cli
// answer from a queue.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "shell/services.h"

// The dialog checks each name (CheckNewFileName, then CheckExtensionChange) and stays open
// until one passes or the user cancels.
class cRenameDialogService {
 public:
  virtual ~cRenameDialogService() = default;
  // False when cancelled. maxChars is the longest name that keeps the full path within limits.
  virtual bool AskNewName(std::u16string_view sourcePath, int maxChars,
                          std::u16string& newName) = 0;
};

// Runs the checks the dialog runs on each name of its queue (empty queue: cancel) and records
// the names it was given. Its messages and questions go through services.
class cScriptedRenameDialog : public cRenameDialogService {
 public:
  explicit cScriptedRenameDialog(cServices& services) : services_(services) {}
  bool AskNewName(std::u16string_view sourcePath, int maxChars, std::u16string& newName) override;
  std::deque<std::u16string> names;
  int asked = 0;

 private:
  cServices& services_;
};

// Copy, move, rename and delete of one file as the user asks for them: the checks of the source,
// finding the target (the save dialog, the rename dialog, the QuickAction folder, the current
// folder), the questions, the safe transfer, the check of what happened, and the undo of the
// last QuickAction moves.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "fileops/fileaction.h"

// Target modes of RunFileAction.
enum : int {
  FILE_TARGET_NONE = 0,     // delete and rename
  FILE_TARGET_ASK = 1,      // the save dialog
  FILE_TARGET_QUICK = 2,    // straight into the QuickAction target folder
  FILE_TARGET_CURRENT = 3,  // into the current folder
};

// Asks for the new name of a file; the windows show the rename dialog, tests answer from a
// queue. The dialog checks each name (CheckNewFileName, then CheckExtensionChange) and stays open
// until one passes or the user cancels.
class cRenameDialogService {
 public:
  virtual ~cRenameDialogService() = default;
  // False when cancelled. maxChars is the longest name that keeps the full path within limits.
  virtual bool AskNewName(std::u16string_view sourcePath, int maxChars,
                          std::u16string& newName) = 0;
};

// Runs the checks the dialog runs on each name of its queue (empty queue: cancel) and records
// the names it was given.
class cScriptedRenameDialog : public cRenameDialogService {
 public:
  bool AskNewName(std::u16string_view sourcePath, int maxChars, std::u16string& newName) override;
  std::deque<std::u16string> names;
  int asked = 0;
};

cRenameDialogService* SetRenameDialogService(cRenameDialogService* service);

// The folder the save dialog was last used in, for the program's run (empty at first).
std::u16string& LastTargetFolder();

// Runs the action; the result is returned and stored in action.result. lastTargetFolder is the
// folder the save dialog was last used in (the windows pass LastTargetFolder()).
int RunFileAction(cFileAction& action, int targetMode, bool confirm,
                  std::u16string& lastTargetFolder);

// FILE_TARGET_QUICK when QuickAction is on, goes straight into its folder and that folder is
// there; else FILE_TARGET_ASK.
int CopyMoveMode();
// What the space key does in the picture window: 0, or FILE_ACTION_COPY / FILE_ACTION_MOVE.
int SpaceKeyAction();
// QuickAction is on and its target folder exists; an unavailable folder is reported (once) and
// switches QuickAction off.
bool QuickActionTargetValid();

// The message for a new name typed into the rename dialog, or empty when it can be used.
std::u16string CheckNewFileName(std::u16string_view oldName, std::u16string_view newName,
                                int maxChars);
inline constexpr std::u16string_view kRenameErrorCaption = u"Fehler beim Umbenennen";
// The longest new name for a file in the folder.
int MaxNewNameChars(std::u16string_view sourceFolder);
// 0 when the extension stays or the user agrees to the change, 2 when the user declines.
int CheckExtensionChange(std::u16string_view oldPath, std::u16string_view newPath);

// The last moves made while QuickAction is on, newest first undone.
struct cUndoRecord {
  int32_t kind = 0;
  std::u16string sourcePath;  // where the file was
  std::u16string targetPath;  // where it is now
};
void RecordMove(std::u16string_view source, std::u16string_view target);
bool UndoAvailable();
// Asks, then moves the file back. True (and the record) when it was moved back.
bool UndoLastMove(cUndoRecord* undone = nullptr);
void ClearUndoHistory();
inline constexpr int kUndoDepth = 5;

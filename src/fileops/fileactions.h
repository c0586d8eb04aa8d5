// Copy, move, rename and delete of one file as the user asks for them: the checks of the source,
// finding the target (the save dialog, the rename dialog, the QuickAction folder, the current
// folder), the questions, the safe transfer, the check of what happened, and the undo of the
// last QuickAction moves.
#pragma once

#include <string>
#include <string_view>

#include "fileops/fileaction.h"
#include "fileops/fileopscontext.h"

// Target modes of RunFileAction.
enum : int {
  FILE_TARGET_NONE = 0,     // delete and rename
  FILE_TARGET_ASK = 1,      // the save dialog
  FILE_TARGET_QUICK = 2,    // straight into the QuickAction target folder
  FILE_TARGET_CURRENT = 3,  // into the current folder
};

// Runs the action; the result is returned and stored in action.result. The save dialog starts
// in, and updates, the context's last target folder.
int RunFileAction(cFileOpsContext& context, cFileAction& action, int targetMode, bool confirm);

// FILE_TARGET_QUICK when QuickAction is on, goes straight into its folder and that folder is
// there; else FILE_TARGET_ASK.
int CopyMoveMode(cShellContext& context);
// What the space key does in the picture window: 0, or FILE_ACTION_COPY / FILE_ACTION_MOVE.
int SpaceKeyAction(cShellContext& context);
// QuickAction is on and its target folder exists; an unavailable folder is reported (once) and
// switches QuickAction off.
bool QuickActionTargetValid(cShellContext& context);

// The last moves made while QuickAction is on, newest first undone.
void RecordMove(cFileOpsContext& context, std::u16string_view source, std::u16string_view target);
bool UndoAvailable(const cFileOpsContext& context);
// Asks, then moves the file back. True (and the record) when it was moved back.
bool UndoLastMove(cFileOpsContext& context, cUndoRecord* undone = nullptr);
void ClearUndoHistory(cFileOpsContext& context);

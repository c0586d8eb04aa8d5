/*
 * Runs one file action in stages. `RunFileAction` checks the source path, `FindTarget` fills
 * `targetPath` according to the target mode, and `Execute` transfers the file, passing the replace
 * or delete-for-good question as a callback. The target's state before and after then decides how
 * a copy or move ended. Messages for a missing source, a name that is too long, or an internal
 * error follow, the last one showing the stage reached. Completed moves go into the context's undo
 * ring while QuickAction is on, and `UndoLastMove` drops the newest record only after moving that
 * file back.
 */
#include "fileops/fileactions.h"

#include <string>

#include "fileops/fileactiontexts.h"
#include "fileops/renamerules.h"
#include "platform/filetransfer.h"
#include "support/dates.h"
#include "support/filesystem.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

using namespace fileactiontext;

// A snapshot of one path, compared as a whole by the defaulted `==`.
struct cFileState {
  bool exists = false;
  uint64_t size = 0;
  long long modified = 0;
  long modifiedNsec = 0;
  // The identity tells a replaced file from the old one when size and time are the same.
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const cFileState&) const = default;
};

// A symbolic link is described itself: a link moved is there even when what it points to is not
// reachable from its new place.
cFileState StateOf(std::u16string_view path) {
  cFileState state;
  lm::cPathStat stat;
  // A folder, or a path that cannot be examined, leaves the state at "not there".
  if (lm::StatLink(path, stat) && !stat.isDirectory) {
    state.exists = true;
    state.size = stat.size;
    state.modified = static_cast<long long>(stat.modified);
    state.modifiedNsec = stat.modifiedNsec;
    state.device = stat.device;
    state.inode = stat.inode;
  }
  return state;
}

// The question before an existing target is replaced.
bool AskReplace(cServices& services, std::u16string_view source, std::u16string_view target) {
  lm::cPathStat old, replacement;
  lm::StatPath(target, old);
  lm::StatPath(source, replacement);
  // The question shows the existing target's size and date first, then the source's.
  const std::u16string text =
      Fill(kReplaceQuestion, {std::u16string(lm::FileNamePart(target)), Bytes(old.size),
                              lm::FormatDateTimeLong(old.modified), Bytes(replacement.size),
                              lm::FormatDateTimeLong(replacement.modified)});
  return services.ShowMessage(text, MSG_ICON_QUESTION, MSG_BUTTONS_YES_NO, kReplaceCaption) ==
         MSG_ANSWER_YES;
}

bool AskDeleteForGood(cServices& services, std::u16string_view path) {
  const std::u16string text =
      Fill(kDeleteForGoodQuestion, {std::u16string(lm::FileNamePart(path))});
  return services.ShowMessage(text, MSG_ICON_WARNING, MSG_BUTTONS_YES_NO, kDeleteCaption) ==
         MSG_ANSWER_YES;
}

// What the system said when a transfer failed.
void ReportFailure(cServices& services, const cFileAction& action, int error) {
  // The index is limited to 1..4, the kinds with an entry in `kFailureWhat`; index 0 holds the
  // empty text.
  const std::u16string_view what =
      action.kind >= 1 && action.kind <= 4 ? kFailureWhat[action.kind] : u"";
  services.ShowMessage(
      Fill(kFailure, {action.sourcePath, std::u16string(what), lm::SystemErrorText(error)}),
      MSG_ICON_ERROR, MSG_BUTTONS_OK, kFailureCaption);
}

// Steps 1 and 2 of the save dialog: until a usable name is chosen or the dialog is cancelled.
bool AskTarget(cFileOpsContext& context, cFileAction& action) {
  std::u16string& lastTargetFolder = context.lastTargetFolder;
  const std::u16string folder = lm::DirectoryPart(action.sourcePath);
  std::u16string name(lm::FileNamePart(action.sourcePath));
  // The first save dialog opens in the source's own folder.
  if (lastTargetFolder.empty()) lastTargetFolder = folder;
  cFileDialogRequest request;
  request.title = action.kind == FILE_ACTION_COPY ? kCopyTitle : kMoveTitle;
  request.confirmOverwrite = true;
  std::u16string start;
  lm::CombinePath(start, lastTargetFolder, name);
  for (;;) {
    request.start = start;
    const std::u16string chosen = context.services.FileDialogs().AskSavePath(request);
    if (chosen.empty()) return false;
    // The chosen folder is remembered even when the name is rejected below, so the dialog reopens
    // there.
    lastTargetFolder = lm::DirectoryPart(chosen);
    start = chosen;
    if (chosen.size() > lm::kMaxPath) {
      context.services.ShowMessage(kTooLong, MSG_ICON_ERROR, MSG_BUTTONS_OK, kError);
      continue;
    }
    // Any result other than 0 reopens the dialog at the chosen path.
    if (CheckExtensionChange(context.services, action.sourcePath, chosen) != 0) continue;
    action.targetPath = chosen;
    return true;
  }
}

// Fills `action.targetPath` for the mode and returns a `FILE_ACTION_*` code. Modes that do not
// suit the kind give `FILE_ACTION_INTERNAL`.
int FindTarget(cFileOpsContext& context, cFileAction& action, int targetMode, bool confirm) {
  const std::u16string folder = lm::DirectoryPart(action.sourcePath);
  const std::u16string_view name = lm::FileNamePart(action.sourcePath);
  const bool copyOrMove = action.kind == FILE_ACTION_COPY || action.kind == FILE_ACTION_MOVE;
  switch (targetMode) {
    case FILE_TARGET_ASK:
      if (!copyOrMove) return FILE_ACTION_INTERNAL;
      return AskTarget(context, action) ? FILE_ACTION_DONE : FILE_ACTION_CANCELLED;
    case FILE_TARGET_QUICK: {
      if (!copyOrMove) return FILE_ACTION_INTERNAL;
      const std::u16string& target = context.settings.globalOptions.quickAction.targetFolder;
      // A join that fails is reported as a name that is too long.
      if (!lm::JoinPath(action.targetPath, target, name)) return FILE_ACTION_NAME_TOO_LONG;
      if (!confirm) return FILE_ACTION_DONE;
      const bool copy = action.kind == FILE_ACTION_COPY;
      const std::u16string question = Fill(
          kQuickQuestion,
          {std::u16string(copy ? kQuickCopy : kQuickMove), std::u16string(name), folder, target});
      const int answer =
          context.services.ShowMessage(question, MSG_ICON_QUESTION, MSG_BUTTONS_OK_CANCEL,
                                       copy ? kQuickCopyCaption : kQuickMoveCaption);
      return answer == MSG_ANSWER_OK ? FILE_ACTION_DONE : FILE_ACTION_CANCELLED;
    }
    case FILE_TARGET_CURRENT: {
      std::u16string current = u".";
      // The relative "." is turned into the absolute current folder before the file name is joined
      // to it.
      if (!copyOrMove || !lm::MakeFullPath(current)) return FILE_ACTION_INTERNAL;
      return lm::JoinPath(action.targetPath, current, name) ? FILE_ACTION_DONE
                                                            : FILE_ACTION_NAME_TOO_LONG;
    }
    case FILE_TARGET_NONE:
      if (action.kind == FILE_ACTION_DELETE) {
        // A delete has no target, but the later checks and the internal-error text still get a
        // path.
        action.targetPath = action.sourcePath;
        return FILE_ACTION_DONE;
      }
      if (action.kind == FILE_ACTION_RENAME) {
        std::u16string newName;
        // A missing rename dialog counts as a cancellation, like a refused one.
        if (!context.renameDialog ||
            !context.renameDialog->AskNewName(action.sourcePath, MaxNewNameChars(folder), newName))
          return FILE_ACTION_CANCELLED;
        if (newName.empty()) return FILE_ACTION_INTERNAL;
        return lm::JoinPath(action.targetPath, folder, newName) ? FILE_ACTION_DONE
                                                                : FILE_ACTION_NAME_TOO_LONG;
      }
      return FILE_ACTION_INTERNAL;
    default:
      return FILE_ACTION_INTERNAL;
  }
}

int Execute(cFileOpsContext& context, cFileAction& action, int targetMode) {
  cServices& services = context.services;
  const std::u16string& source = action.sourcePath;
  const std::u16string& target = action.targetPath;
  // The save dialog has asked about replacing already.
  const lm::cReplaceQuestion ask = targetMode == FILE_TARGET_ASK ? lm::cReplaceQuestion{} : [&] {
    return AskReplace(services, source, target);
  };
  lm::cTransferResult result;
  switch (action.kind) {
    case FILE_ACTION_COPY:
      result = lm::CopyFileSafely(source, target, ask);
      break;
    case FILE_ACTION_MOVE:
      result = lm::MoveFileSafely(source, target, ask);
      break;
    case FILE_ACTION_DELETE:
      result = lm::DeleteToTrash(source, [&] { return AskDeleteForGood(services, source); });
      break;
    case FILE_ACTION_RENAME:
      result = lm::RenameFileSafely(source, target);
      break;
    default:
      return FILE_ACTION_INTERNAL;
  }
  if (result.outcome == lm::eTransfer::kFailed) {
    ReportFailure(services, action, result.error);
    return FILE_ACTION_FAILED;
  }
  if (result.outcome == lm::eTransfer::kCancelled) return FILE_ACTION_CANCELLED;
  // Only a finished move is recorded. Any other outcome that is neither failed nor cancelled still
  // returns done.
  if (result.outcome == lm::eTransfer::kDone && action.kind == FILE_ACTION_MOVE)
    RecordMove(context, source, target);
  return FILE_ACTION_DONE;
}

}  // namespace

int RunFileAction(cFileOpsContext& context, cFileAction& action, int targetMode, bool confirm) {
  // Records how far the action got: 0 checking the source, 1 finding the target, 2 transferring.
  // It appears in the internal-error message.
  int stage = 0;
  int result = FILE_ACTION_DONE;
  cFileState targetBefore;
  const bool copyOrMove = action.kind == FILE_ACTION_COPY || action.kind == FILE_ACTION_MOVE;
  if (action.sourcePath.size() > lm::kMaxPath) {
    result = FILE_ACTION_NAME_TOO_LONG;
  } else if (lm::DirectoryPart(action.sourcePath).empty() ||
             lm::FileNamePart(action.sourcePath).empty() || lm::IsRelativePath(action.sourcePath)) {
    result = FILE_ACTION_INTERNAL;
  } else if (!lm::IsActionFile(action.sourcePath)) {
    // Only regular files (or links to them) are acted on; a FIFO, a device or a folder is not
    // a file the user can mean here.
    result = FILE_ACTION_NO_SOURCE;
  } else {
    stage = 1;
    action.targetPath.clear();
    result = FindTarget(context, action, targetMode, confirm);
    if (result == FILE_ACTION_DONE && lm::IsRelativePath(action.targetPath))
      result = FILE_ACTION_INTERNAL;
    if (result == FILE_ACTION_DONE) {
      stage = 2;
      // Taken before the transfer, so that afterwards a replaced or untouched target can be told
      // apart.
      targetBefore = StateOf(action.targetPath);
      result = Execute(context, action, targetMode);
    }
    if (result == FILE_ACTION_DONE && copyOrMove) {
      const cFileState targetAfter = StateOf(action.targetPath);
      // A missing target means cancelled, and a new or changed target means done. An unchanged
      // target makes a copy "unchanged", and a move done only once its source is gone. Declining a
      // replace therefore leaves a move cancelled.
      if (!targetAfter.exists)
        result = FILE_ACTION_CANCELLED;
      else if (!targetBefore.exists || !(targetAfter == targetBefore))
        result = FILE_ACTION_DONE;
      else if (action.kind == FILE_ACTION_COPY)
        result = FILE_ACTION_UNCHANGED;
      else
        result = StateOf(action.sourcePath).exists ? FILE_ACTION_CANCELLED : FILE_ACTION_DONE;
    }
  }
  action.result = result;
  cServices& services = context.services;
  if (result == FILE_ACTION_NO_SOURCE) {
    services.ShowMessage(Fill(kNoSource, {std::u16string(lm::FileNamePart(action.sourcePath))}),
                         MSG_ICON_ERROR, MSG_BUTTONS_OK, kError);
  } else if (result == FILE_ACTION_NAME_TOO_LONG) {
    services.ShowMessage(kTooLong, MSG_ICON_ERROR, MSG_BUTTONS_OK, kError);
  } else if (result > FILE_ACTION_FAILED) {
    services.ShowMessage(Fill(kInternal, {Number(action.kind), Number(targetMode), Number(result),
                                          Number(stage), action.sourcePath, action.targetPath}),
                         MSG_ICON_ERROR, MSG_BUTTONS_OK, kError);
    action.result = result = FILE_ACTION_INTERNAL;
  }
  return result;
}

int CopyMoveMode(cShellContext& context) {
  const cQuickActionOptions& quick = context.settings.globalOptions.quickAction;
  // The validity check can show a message and switch QuickAction off, which then falls back to the
  // dialog.
  return quick.enabled && quick.targetIsDirect && QuickActionTargetValid(context)
             ? FILE_TARGET_QUICK
             : FILE_TARGET_ASK;
}

int SpaceKeyAction(cShellContext& context) {
  const cQuickActionOptions& quick = context.settings.globalOptions.quickAction;
  if (!quick.enabled || !QuickActionTargetValid(context)) return 0;
  return quick.spaceAction;
}

bool QuickActionTargetValid(cShellContext& context) {
  cQuickActionOptions& quick = context.settings.globalOptions.quickAction;
  if (!quick.enabled) return false;
  // Once verified, the folder is not looked at again.
  if (quick.targetVerified) return true;
  if (!quick.targetFolder.empty() && lm::FolderExists(quick.targetFolder)) {
    quick.targetVerified = 1;
    return true;
  }
  // After this, `enabled` is 0, so later calls return at the first check without a message.
  context.services.ShowMessage(kTargetMissing, MSG_ICON_ERROR);
  quick.enabled = 0;
  return false;
}

void RecordMove(cFileOpsContext& context, std::u16string_view source, std::u16string_view target) {
  // Moves are recorded only while QuickAction is on, matching `UndoAvailable`.
  if (!context.settings.globalOptions.quickAction.enabled) return;
  context.undoRing.Record(
      cUndoRecord{FILE_ACTION_MOVE, std::u16string(source), std::u16string(target)});
}

bool UndoAvailable(const cFileOpsContext& context) {
  return context.settings.globalOptions.quickAction.enabled && !context.undoRing.Empty();
}

bool UndoLastMove(cFileOpsContext& context, cUndoRecord* undone) {
  if (!UndoAvailable(context)) return false;
  cServices& services = context.services;
  // The record is copied because it is dropped from the ring before being handed back.
  const cUndoRecord record = context.undoRing.Newest();
  bool moved = false;
  if (record.kind == FILE_ACTION_MOVE && !record.sourcePath.empty() && !record.targetPath.empty()) {
    const std::u16string question =
        Fill(kUndoQuestion, {std::u16string(lm::FileNamePart(record.sourcePath)),
                             lm::DirectoryPart(record.sourcePath), record.targetPath});
    // Saying no returns without an error message and keeps the record.
    if (services.ShowMessage(question, MSG_ICON_QUESTION, MSG_BUTTONS_YES_NO, kUndoCaption) !=
        MSG_ANSWER_YES)
      return false;
    // The paths are reversed, and the replace question concerns the file at the original source
    // path.
    const lm::cTransferResult result = lm::MoveFileSafely(
        record.targetPath, record.sourcePath,
        [&] { return AskReplace(services, record.targetPath, record.sourcePath); });
    moved = result.outcome == lm::eTransfer::kDone;
  }
  // A record that is not a move, or a move back that did not finish, shows the error and keeps the
  // record.
  if (!moved) {
    services.ShowMessage(kUndoImpossible, MSG_ICON_ERROR, MSG_BUTTONS_OK, kUndoErrorCaption);
    return false;
  }
  context.undoRing.DropNewest();
  if (undone) *undone = record;
  return true;
}

void ClearUndoHistory(cFileOpsContext& context) {
  context.undoRing.Clear();
}

#include "fileops/fileactions.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/filetransfer.h"
#include "shell/filedialogs.h"
#include "shell/messageservice.h"
#include "shell/options.h"
#include "support/dates.h"
#include "support/filesystem.h"
#include "support/paths.h"
#include "support/texts.h"
#include "support/utf.h"

namespace {

constexpr std::u16string_view kTooLong = u"Der Zielname (Pfad- + Dateiname) ist zu lang";
constexpr std::u16string_view kTargetMissing =
    u"Der angegebene Zielordner ist nicht vorhanden oder nicht verfügbar.\n QuickAction "
    u"funktioniert nur mit existierenden und verfügbaren Zielordnern.";

// Replaces the %s and %d of text in order.
std::u16string Fill(std::u16string_view text, const std::vector<std::u16string>& values) {
  std::u16string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'%' && i + 1 < text.size() && (text[i + 1] == u's' || text[i + 1] == u'd') &&
        next < values.size()) {
      out += values[next++];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::u16string Number(long long value) {
  return lm::FromUtf8(std::to_string(value));
}

// Bytes with a dot between thousands.
std::u16string Bytes(uint64_t value) {
  const std::string digits = std::to_string(value);
  std::u16string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u'.';
    out += static_cast<char16_t>(digits[i]);
  }
  return out + u" Bytes";
}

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

cFileState StateOf(std::u16string_view path) {
  cFileState state;
  lm::cPathStat stat;
  if (lm::StatPath(path, stat) && !stat.isDirectory) {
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
bool AskReplace(std::u16string_view source, std::u16string_view target) {
  lm::cPathStat old, replacement;
  lm::StatPath(target, old);
  lm::StatPath(source, replacement);
  const std::u16string text = Fill(
      u"Im Zielordner ist bereits eine Datei namens \"%s\" vorhanden.\n\nSoll die vorhandene "
      u"Datei\n\n    %s, geändert am %s\n\ndurch diese Datei ersetzt werden?\n\n    %s, "
      u"geändert am %s",
      {std::u16string(lm::FileNamePart(target)), Bytes(old.size),
       lm::FormatDateTimeLong(old.modified), Bytes(replacement.size),
       lm::FormatDateTimeLong(replacement.modified)});
  return ShowMessage(text, MSG_ICON_QUESTION, MSG_BUTTONS_YES_NO, u"Datei ersetzen") ==
         MSG_ANSWER_YES;
}

bool AskDeleteForGood(std::u16string_view path) {
  const std::u16string text = Fill(
      u"Die Datei \"%s\" kann nicht in den Papierkorb verschoben werden.\n\nSoll sie "
      u"endgültig gelöscht werden?",
      {std::u16string(lm::FileNamePart(path))});
  return ShowMessage(text, MSG_ICON_WARNING, MSG_BUTTONS_YES_NO, u"Datei löschen") ==
         MSG_ANSWER_YES;
}

// What the system said when a transfer failed.
void ReportFailure(const cFileAction& action, int error) {
  static constexpr std::u16string_view kWhat[] = {u"", u"kopiert", u"verschoben", u"gelöscht",
                                                  u"umbenannt"};
  const std::u16string_view what = action.kind >= 1 && action.kind <= 4 ? kWhat[action.kind] : u"";
  ShowMessage(Fill(u"Die Datei \"%s\" konnte nicht %s werden.\n\n%s",
                   {action.sourcePath, std::u16string(what), lm::SystemErrorText(error)}),
              MSG_ICON_ERROR, MSG_BUTTONS_OK, u"Fehler bei Dateiaktion");
}

cRenameDialogService* renameDialogs = nullptr;

struct cUndoRing {
  std::array<cUndoRecord, kUndoDepth> records;
  int count = 0;
  int newest = kUndoDepth - 1;
};

cUndoRing& Ring() {
  static cUndoRing ring;
  return ring;
}

// Steps 1 and 2 of the save dialog: until a usable name is chosen or the dialog is cancelled.
bool AskTarget(cFileAction& action, std::u16string& lastTargetFolder) {
  const std::u16string folder = lm::DirectoryPart(action.sourcePath);
  std::u16string name(lm::FileNamePart(action.sourcePath));
  if (lastTargetFolder.empty()) lastTargetFolder = folder;
  cFileDialogRequest request;
  request.title =
      action.kind == FILE_ACTION_COPY ? u"Datei kopieren nach..." : u"Datei verschieben nach...";
  request.confirmOverwrite = true;
  std::u16string start;
  lm::CombinePath(start, lastTargetFolder, name);
  for (;;) {
    request.start = start;
    const std::u16string chosen = FileDialogService().AskSavePath(request);
    if (chosen.empty()) return false;
    lastTargetFolder = lm::DirectoryPart(chosen);
    start = chosen;
    if (chosen.size() > lm::kMaxPath) {
      ShowMessage(kTooLong, MSG_ICON_ERROR, MSG_BUTTONS_OK, u"Fehler");
      continue;
    }
    if (CheckExtensionChange(action.sourcePath, chosen) != 0) continue;
    action.targetPath = chosen;
    return true;
  }
}

int FindTarget(cFileAction& action, int targetMode, bool confirm,
               std::u16string& lastTargetFolder) {
  const std::u16string folder = lm::DirectoryPart(action.sourcePath);
  const std::u16string_view name = lm::FileNamePart(action.sourcePath);
  const bool copyOrMove = action.kind == FILE_ACTION_COPY || action.kind == FILE_ACTION_MOVE;
  switch (targetMode) {
    case FILE_TARGET_ASK:
      if (!copyOrMove) return FILE_ACTION_INTERNAL;
      return AskTarget(action, lastTargetFolder) ? FILE_ACTION_DONE : FILE_ACTION_CANCELLED;
    case FILE_TARGET_QUICK: {
      if (!copyOrMove) return FILE_ACTION_INTERNAL;
      const std::u16string& target = globalOptions.quickAction.targetFolder;
      if (!lm::JoinPath(action.targetPath, target, name)) return FILE_ACTION_NAME_TOO_LONG;
      if (!confirm) return FILE_ACTION_DONE;
      const bool copy = action.kind == FILE_ACTION_COPY;
      const std::u16string question =
          Fill(u"%s Datei \"%s\"\n\nvon:  %s\n\nnach: %s?",
               {copy ? u"Kopieren" : u"Verschieben", std::u16string(name), folder, target});
      const int answer = ShowMessage(question, MSG_ICON_QUESTION, MSG_BUTTONS_OK_CANCEL,
                                     copy ? u"Datei kopieren" : u"Datei verschieben");
      return answer == MSG_ANSWER_OK ? FILE_ACTION_DONE : FILE_ACTION_CANCELLED;
    }
    case FILE_TARGET_CURRENT: {
      std::u16string current = u".";
      if (!copyOrMove || !lm::MakeFullPath(current)) return FILE_ACTION_INTERNAL;
      return lm::JoinPath(action.targetPath, current, name) ? FILE_ACTION_DONE
                                                            : FILE_ACTION_NAME_TOO_LONG;
    }
    case FILE_TARGET_NONE:
      if (action.kind == FILE_ACTION_DELETE) {
        action.targetPath = action.sourcePath;
        return FILE_ACTION_DONE;
      }
      if (action.kind == FILE_ACTION_RENAME) {
        std::u16string newName;
        if (!renameDialogs ||
            !renameDialogs->AskNewName(action.sourcePath, MaxNewNameChars(folder), newName))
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

int Execute(cFileAction& action, int targetMode) {
  const std::u16string& source = action.sourcePath;
  const std::u16string& target = action.targetPath;
  // The save dialog has asked about replacing already.
  const lm::cReplaceQuestion ask = targetMode == FILE_TARGET_ASK ? lm::cReplaceQuestion{} : [&] {
    return AskReplace(source, target);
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
      result = lm::DeleteToTrash(source, [&] { return AskDeleteForGood(source); });
      break;
    case FILE_ACTION_RENAME:
      result = lm::RenameFileSafely(source, target);
      break;
    default:
      return FILE_ACTION_INTERNAL;
  }
  if (result.outcome == lm::eTransfer::failed) {
    ReportFailure(action, result.error);
    return FILE_ACTION_FAILED;
  }
  if (result.outcome == lm::eTransfer::cancelled) return FILE_ACTION_CANCELLED;
  if (result.outcome == lm::eTransfer::done && action.kind == FILE_ACTION_MOVE)
    RecordMove(source, target);
  return FILE_ACTION_DONE;
}

}  // namespace

bool cScriptedRenameDialog::AskNewName(std::u16string_view sourcePath, int maxChars,
                                       std::u16string& newName) {
  ++asked;
  const std::u16string folder = lm::DirectoryPart(sourcePath);
  const std::u16string_view oldName = lm::FileNamePart(sourcePath);
  while (!names.empty()) {
    std::u16string name = std::move(names.front());
    names.pop_front();
    const std::u16string error = CheckNewFileName(oldName, name, maxChars);
    if (!error.empty()) {
      ShowMessage(error, MSG_ICON_ERROR, MSG_BUTTONS_OK, kRenameErrorCaption);
      continue;
    }
    std::u16string path;
    lm::CombinePath(path, folder, name);
    if (CheckExtensionChange(sourcePath, path) != 0) continue;
    newName = std::move(name);
    return true;
  }
  return false;
}

cRenameDialogService* SetRenameDialogService(cRenameDialogService* service) {
  cRenameDialogService* before = renameDialogs;
  renameDialogs = service;
  return before;
}

std::u16string& LastTargetFolder() {
  static std::u16string folder;
  return folder;
}

int RunFileAction(cFileAction& action, int targetMode, bool confirm,
                  std::u16string& lastTargetFolder) {
  int stage = 0;
  int result = FILE_ACTION_DONE;
  cFileState targetBefore;
  const bool copyOrMove = action.kind == FILE_ACTION_COPY || action.kind == FILE_ACTION_MOVE;
  if (action.sourcePath.size() > lm::kMaxPath) {
    result = FILE_ACTION_NAME_TOO_LONG;
  } else if (lm::DirectoryPart(action.sourcePath).empty() ||
             lm::FileNamePart(action.sourcePath).empty() || lm::IsRelativePath(action.sourcePath)) {
    result = FILE_ACTION_INTERNAL;
  } else if (!lm::FileExists(action.sourcePath)) {
    result = FILE_ACTION_NO_SOURCE;
  } else {
    stage = 1;
    action.targetPath.clear();
    result = FindTarget(action, targetMode, confirm, lastTargetFolder);
    if (result == FILE_ACTION_DONE && lm::IsRelativePath(action.targetPath))
      result = FILE_ACTION_INTERNAL;
    if (result == FILE_ACTION_DONE) {
      stage = 2;
      targetBefore = StateOf(action.targetPath);
      result = Execute(action, targetMode);
    }
    if (result == FILE_ACTION_DONE && copyOrMove) {
      const cFileState targetAfter = StateOf(action.targetPath);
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
  if (result == FILE_ACTION_NO_SOURCE) {
    ShowMessage(Fill(u"Die Datei \"%s\" \nist nicht vorhanden oder nicht verfügbar.",
                     {std::u16string(lm::FileNamePart(action.sourcePath))}),
                MSG_ICON_ERROR, MSG_BUTTONS_OK, u"Fehler");
  } else if (result == FILE_ACTION_NAME_TOO_LONG) {
    ShowMessage(kTooLong, MSG_ICON_ERROR, MSG_BUTTONS_OK, u"Fehler");
  } else if (result > FILE_ACTION_FAILED) {
    ShowMessage(Fill(u"Interner Fehler bei Dateiaktion:\n\nFunc: %d-%d  RC: %d  Prog: "
                     u"%d\nQuelle: %s\nZiel: %s",
                     {Number(action.kind), Number(targetMode), Number(result), Number(stage),
                      action.sourcePath, action.targetPath}),
                MSG_ICON_ERROR, MSG_BUTTONS_OK, u"Fehler");
    action.result = result = FILE_ACTION_INTERNAL;
  }
  return result;
}

int CopyMoveMode() {
  const cQuickActionOptions& quick = globalOptions.quickAction;
  return quick.enabled && quick.targetIsDirect && QuickActionTargetValid() ? FILE_TARGET_QUICK
                                                                           : FILE_TARGET_ASK;
}

int SpaceKeyAction() {
  if (!globalOptions.quickAction.enabled || !QuickActionTargetValid()) return 0;
  return globalOptions.quickAction.spaceAction;
}

bool QuickActionTargetValid() {
  cQuickActionOptions& quick = globalOptions.quickAction;
  if (!quick.enabled) return false;
  if (quick.targetVerified) return true;
  if (!quick.targetFolder.empty() && lm::FolderExists(quick.targetFolder)) {
    quick.targetVerified = 1;
    return true;
  }
  ShowMessage(kTargetMissing, MSG_ICON_ERROR);
  quick.enabled = 0;
  return false;
}

int MaxNewNameChars(std::u16string_view sourceFolder) {
  const long chars = 258 - static_cast<long>(sourceFolder.size());
  return static_cast<int>(chars < 0 ? 0 : chars > 259 ? 259 : chars);
}

std::u16string CheckNewFileName(std::u16string_view oldName, std::u16string_view newName,
                                int maxChars) {
  if (newName.empty())
    return u"Der neue Dateiname fehlt.\nDas Eingabefeld für den neuen Namen wurde nicht "
           u"ausgefüllt.";
  if (static_cast<long>(newName.size()) > maxChars || newName.size() > 259)
    return Fill(u"Der neue Dateiname ist zu lang.\nEr darf maximal %d Zeichen lang sein.",
                {Number(maxChars)});
  if (newName.find_first_of(u"/\\<>|*?:") != std::u16string_view::npos)
    return u"Der neue Dateiname enhält ungültige Zeichen.\n Folgende Zeichen sind in "
           u"Dateinamen nicht erlaubt:\n                          / \\ < > | : * ?";
  if (newName == oldName) return u"Alter und neuer Name sind identisch.";
  return {};
}

int CheckExtensionChange(std::u16string_view oldPath, std::u16string_view newPath) {
  const std::u16string_view oldExtension = lm::ExtensionPart(oldPath);
  const std::u16string_view newExtension = lm::ExtensionPart(newPath);
  if (lm::CompareNoCase(oldExtension, newExtension) == 0) return 0;
  const std::u16string text =
      newPath.size() > 257
          ? Fill(
                u"Der Zielname (Pfad- + Dateiname) ist möglicherweise zu lang und am Ende "
                u"abgeschnitten worden. Die Dateinamenserweiterung hat sich (deshalb?) von "
                u"\"%s\" in \"%s\" geändert.\n\nDer neue (abgeschnittene?) Name ist:\n\n%s\n\n"
                u"Wollen Sie wirklich diesen neuen Namen für die Datei verwenden?",
                {std::u16string(oldExtension), std::u16string(newExtension),
                 std::u16string(newPath)})
          : Fill(
                u"Die Dateinamenserweiterung soll von \"%s\" in \"%s\" geändert werden.\n"
                u"Dadurch wird die Datei möglicherweise unbrauchbar.\n\nMöchten Sie trotzdem "
                u"ändern?",
                {std::u16string(oldExtension), std::u16string(newExtension)});
  return ShowMessage(text, MSG_ICON_WARNING, MSG_BUTTONS_YES_NO, u"Typänderung") == MSG_ANSWER_YES
             ? 0
             : 2;
}

void RecordMove(std::u16string_view source, std::u16string_view target) {
  if (!globalOptions.quickAction.enabled) return;
  cUndoRing& ring = Ring();
  ring.newest = (ring.newest + 1) % kUndoDepth;
  ring.records[static_cast<size_t>(ring.newest)] =
      cUndoRecord{FILE_ACTION_MOVE, std::u16string(source), std::u16string(target)};
  if (ring.count < kUndoDepth) ++ring.count;
}

bool UndoAvailable() {
  return globalOptions.quickAction.enabled && Ring().count > 0;
}

bool UndoLastMove(cUndoRecord* undone) {
  if (!UndoAvailable()) return false;
  cUndoRing& ring = Ring();
  const cUndoRecord record = ring.records[static_cast<size_t>(ring.newest)];
  bool moved = false;
  if (record.kind == FILE_ACTION_MOVE && !record.sourcePath.empty() && !record.targetPath.empty()) {
    const std::u16string question =
        Fill(u"Verschiebung Datei \"%s\"\n\nvon: %s\n\nnach: %s\n\nwieder rückgängig machen?",
             {std::u16string(lm::FileNamePart(record.sourcePath)),
              lm::DirectoryPart(record.sourcePath), record.targetPath});
    if (ShowMessage(question, MSG_ICON_QUESTION, MSG_BUTTONS_YES_NO,
                    u"Verschiebung rückgängig machen") != MSG_ANSWER_YES)
      return false;
    const lm::cTransferResult result =
        lm::MoveFileSafely(record.targetPath, record.sourcePath,
                           [&] { return AskReplace(record.targetPath, record.sourcePath); });
    moved = result.outcome == lm::eTransfer::done;
  }
  if (!moved) {
    ShowMessage(u"Rückgängig-Funktion nicht möglich.", MSG_ICON_ERROR, MSG_BUTTONS_OK,
                u"Fehler bei Rückgängig-Funktion");
    return false;
  }
  ring.count -= 1;
  ring.newest = (ring.newest + kUndoDepth - 1) % kUndoDepth;
  if (undone) *undone = record;
  return true;
}

void ClearUndoHistory() {
  Ring() = cUndoRing();
}

/*
 * Checks and stores the QuickAction target folder, and clears the undo history when the dialog
 * opens. The check returns only the first message that applies, so the dialog shows one problem at
 * a time.
 */
#include "fileops/quickaction.h"

#include "fileops/fileactions.h"
#include "support/filesystem.h"
#include "support/paths.h"
#include "support/texts.h"

using namespace fileactiontext;

std::u16string CheckQuickActionTarget(std::u16string_view folder) {
  const std::u16string_view trimmed = lm::TrimView(folder);
  // Text made only of blanks counts as no target. The absolute and existence tests run on the
  // trimmed text, which is also what StoreQuickAction keeps.
  if (trimmed.empty()) return std::u16string(kNoTarget);
  if (!lm::IsAbsolutePath(trimmed)) return std::u16string(kTargetNotAbsolute);
  if (!lm::FolderExists(trimmed)) return std::u16string(kTargetMissing);
  return {};
}

void StoreQuickAction(cSettings& settings, bool on, int targetIsDirect, int spaceAction,
                      std::u16string_view folder) {
  cQuickActionOptions& quick = settings.globalOptions.quickAction;
  quick.enabled = on ? 1 : 0;
  // Turning QuickAction off leaves targetVerified as it was.
  if (on) quick.targetVerified = 1;
  quick.targetIsDirect = targetIsDirect;
  quick.spaceAction = spaceAction;
  quick.targetFolder = lm::TrimView(folder);
}

void BeginQuickActionDialog(cFileOpsContext& context) {
  ClearUndoHistory(context);
}

/*
 * Plays the rename dialog from a queue of names, putting each name through the same checks the
 * dialog uses.
 */
#include "fileops/renamedialogservice.h"

#include "fileops/renamerules.h"
#include "support/paths.h"

bool cScriptedRenameDialog::AskNewName(std::u16string_view sourcePath, int maxChars,
                                       std::u16string& newName) {
  // Counts every call, including calls that end cancelled.
  ++asked;
  const std::u16string folder = lm::DirectoryPart(sourcePath);
  const std::u16string_view oldName = lm::FileNamePart(sourcePath);
  // A name that fails either check is dropped and the next one is tried, as when a user types
  // again. When the queue runs out, the call counts as cancelled and newName stays untouched.
  while (!names.empty()) {
    std::u16string name = std::move(names.front());
    names.pop_front();
    const std::u16string error = CheckNewFileName(oldName, name, maxChars);
    if (!error.empty()) {
      services_.ShowMessage(error, MSG_ICON_ERROR, MSG_BUTTONS_OK, kRenameErrorCaption);
      continue;
    }
    std::u16string path;
    lm::CombinePath(path, folder, name);
    // The extension question needs the full new path, which is built in the source's folder.
    if (CheckExtensionChange(services_, sourcePath, path) != 0) continue;
    newName = std::move(name);
    return true;
  }
  return false;
}

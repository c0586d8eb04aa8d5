/*
 * Holds the length, character and extension rules for new file names. CheckNewFileName only builds
 * messages; CheckExtensionChange is the one that asks the user.
 */
#include "fileops/renamerules.h"

#include "support/paths.h"
#include "support/texts.h"

using namespace fileactiontext;

int MaxNewNameChars(std::u16string_view sourceFolder) {
  // Gives the room left after the folder, clamped to 0..259. A 100-character folder leaves 158. A
  // folder of 258 or more characters leaves 0, which makes every non-empty name too long.
  const long chars = 258 - static_cast<long>(sourceFolder.size());
  return static_cast<int>(chars < 0 ? 0 : chars > 259 ? 259 : chars);
}

std::u16string CheckNewFileName(std::u16string_view oldName, std::u16string_view newName,
                                int maxChars) {
  // The checks run in this order. So an empty name reports missing, not unchanged, and an
  // over-long name holding a slash reports its length first.
  if (newName.empty()) return std::u16string(kNameMissing);
  if (static_cast<long>(newName.size()) > maxChars || newName.size() > 259)
    return Fill(kNameTooLong, {Number(maxChars)});
  if (newName.find_first_of(u"/\\<>|*?:") != std::u16string_view::npos)
    return std::u16string(kNameInvalid);
  if (newName == oldName) return std::u16string(kNameUnchanged);
  return {};
}

int CheckExtensionChange(cServices& services, std::u16string_view oldPath,
                         std::u16string_view newPath) {
  const std::u16string_view oldExtension = lm::ExtensionPart(oldPath);
  const std::u16string_view newExtension = lm::ExtensionPart(newPath);
  // Extensions are compared without case, so renaming a.JPG to b.jpg asks nothing.
  if (lm::CompareNoCase(oldExtension, newExtension) == 0) return 0;
  const std::u16string text =
      newPath.size() > 257
          ? Fill(kExtensionCutQuestion, {std::u16string(oldExtension), std::u16string(newExtension),
                                         std::u16string(newPath)})
          : Fill(kExtensionQuestion, {std::u16string(oldExtension), std::u16string(newExtension)});
  // Any answer other than yes counts as declined.
  return services.ShowMessage(text, MSG_ICON_WARNING, MSG_BUTTONS_YES_NO, kExtensionCaption) ==
                 MSG_ANSWER_YES
             ? 0
             : 2;
}

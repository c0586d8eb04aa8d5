// The rules a new file name must pass, in the rename dialog and in the save dialog of copy and
// move: what the name may hold, how long it may be, and the question before the extension
// changes.
#pragma once

#include <string>
#include <string_view>

#include "fileops/fileactiontexts.h"
#include "shell/services.h"

// The message for a new name typed into the rename dialog, or empty when it can be used.
std::u16string CheckNewFileName(std::u16string_view oldName, std::u16string_view newName,
                                int maxChars);
inline constexpr std::u16string_view kRenameErrorCaption = fileactiontext::kRenameCaption;
// The longest new name for a file in the folder.
int MaxNewNameChars(std::u16string_view sourceFolder);
// 0 when the extension stays or the user agrees to the change (asked through services), 2 when
// the user declines.
int CheckExtensionChange(cServices& services, std::u16string_view oldPath,
                         std::u16string_view newPath);

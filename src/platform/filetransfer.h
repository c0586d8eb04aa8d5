// Copying, moving, renaming and deleting one file so that no file is ever lost: a copy is made
// under a temporary name in the target folder, checked and renamed into place; a move within one
// file system is a rename, across file systems a checked copy after which the source goes; a
// rename never replaces another file; a deletion goes to the desktop trash.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lm {

enum class eTransfer {
  kDone,
  kDeclined,  // the target exists and the user kept it: nothing changed
  kCancelled,
  kFailed,
};

struct cTransferResult {
  eTransfer outcome = eTransfer::kFailed;
  int error = 0;             // the system's error number when failed
  std::u16string trashedAs;  // where the trash keeps a deleted file
};

// Asked before an existing target is replaced: true replaces it. Not asked when empty.
using cReplaceQuestion = std::function<bool()>;

cTransferResult CopyFileSafely(std::u16string_view source, std::u16string_view target,
                               const cReplaceQuestion& mayReplace);
cTransferResult MoveFileSafely(std::u16string_view source, std::u16string_view target,
                               const cReplaceQuestion& mayReplace);
// Renames within the folder; an existing target (another file) is never replaced.
cTransferResult RenameFileSafely(std::u16string_view source, std::u16string_view target);
// Moves the file to the desktop trash; when the trash cannot take it, mayDeleteForGood decides
// whether it is deleted permanently (false: cancelled, the file stays).
cTransferResult DeleteToTrash(std::u16string_view path,
                              const std::function<bool()>& mayDeleteForGood);

// The German words for a system error number, for messages.
std::u16string SystemErrorText(int error);

}  // namespace lm

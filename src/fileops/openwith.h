// "Öffnen mit...": what can be done with a path (open it as a script, show it in hexadecimal,
// start it, edit it, show its folder in the file manager, open a terminal there, start another
// viewer on the folder), the texts the dialog shows for it, and carrying out the chosen action.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/programlauncher.h"
#include "shell/services.h"

// The actions, one bit each; a mask of them says what a path allows.
enum : int {
  OPEN_WITH_NONE = 0,
  OPEN_WITH_SCRIPT = 1,
  OPEN_WITH_HEX_VIEW = 2,
  OPEN_WITH_START = 4,
  OPEN_WITH_EDITOR = 8,
  OPEN_WITH_FILE_MANAGER = 256,
  OPEN_WITH_TERMINAL = 512,
  OPEN_WITH_NEW_INSTANCE = 1024,
};

// What a path is, decided from the text alone, in this order: empty, a folder (ends with "/"),
// a file the picture readers do not know, a test-pattern file, a picture file.
enum class eOpenWithTarget { kNothing, kFolder, kOtherFile, kTestPattern, kPicture };

eOpenWithTarget ClassifyOpenWithTarget(std::u16string_view path);
// The actions a kind of path allows.
int AllowedOpenWithActions(eOpenWithTarget target);

// An action's button: its bit, its control number and its text.
struct cOpenWithButton {
  int action;
  int id;
  std::u16string_view text;
};
// The buttons in the order the dialog shows them: the file's actions, then the folder's.
extern const cOpenWithButton kOpenWithButtons[7];
inline constexpr size_t kOpenWithFileButtons = 4;

// Everything the dialog shows for a path. Every allowed action has its button enabled, the
// terminal on a network folder as well.
struct cOpenWithView {
  eOpenWithTarget target = eOpenWithTarget::kNothing;
  int allowed = 0;
  std::u16string prompt;       // at most 519 characters
  std::u16string fileGroup;    // "Aktion für Datei" with the file's name
  std::u16string folderGroup;  // "Aktion für Ordner" with the folder's name
};
cOpenWithView DescribeOpenWith(std::u16string_view path);

// The folder the actions work in: the path without its last component; a folder path loses
// only its final "/", and the root stays whole.
std::u16string OpenWithFolder(std::u16string_view path);

// Shows the hex view of a file; handed in by the window that owns the dialog.
using cHexViewHook = std::function<void(std::u16string_view path)>;

// Carries out action on path through launcher, telling the user through services what fails.
// Returns 1 for OPEN_WITH_SCRIPT (the caller opens the path as a script), else 0.
int PerformOpenWithAction(cServices& services, int action, std::u16string_view path,
                          cProgramLauncher& launcher, const cHexViewHook& hexView);

// Opening, saving and closing the open script as the user does it: with or without the file
// dialogs, with the messages for every failure, the question before unsaved changes are lost,
// and the settings a script's option lines change kept apart from the saved ones. The messages and
// dialogs go through the context's services; the settings are the context's.
#pragma once

#include <string>
#include <string_view>

#include "scripts/scriptarray.h"
#include "shell/shellcontext.h"

// The message for a failed LoadScript (every result but 0 and 3).
std::u16string ScriptLoadErrorText(int result, std::u16string_view path);

// Opens the script file without a dialog. The old script stays open unless the new one loads
// (result 0, or 3 after the warning); any other result is shown as an error. Returns the result.
int OpenScriptPath(cShellContext& context, cScriptArray& script, std::u16string_view path);

// Asks for a script file until one loads or the user cancels; true when one was opened. The
// dialog starts in the last script's folder, or in folderWindowFolder.
bool OpenScriptWithDialog(cShellContext& context, cScriptArray& script,
                          std::u16string_view folderWindowFolder);

// Saves the script in the script encoding setting (1 ANSI, 2 UTF-8, 3 UTF-16) as SaveScript
// does. When a file in that encoding would lose lines or change what they name, it asks whether
// to save in UTF-8 (or UTF-16) instead: Yes saves every line in it; No saves in the chosen
// encoding without those lines, which are then marked deleted in the script. Returns what
// SaveScript returns; a failed save leaves the marks and modified as they were.
int SaveScriptAskingForEncoding(cServices& services, cScriptArray& script, std::u16string_view path,
                                int scriptEncoding);

enum class eScriptSave { kSaved, kFailed, kCancelled };
// Asks for the file name and writes the script in the script encoding setting (asking as
// SaveScriptAskingForEncoding does when the encoding cannot hold every line); a failure is shown.
// On success the file becomes the open script's path.
eScriptSave SaveScriptWithDialog(cShellContext& context, cScriptArray& script,
                                 std::u16string_view folderWindowFolder);

// Before the open script is closed, replaced or made anew: while it has unsaved changes, asks
// whether to save them. False when the action is to stop (Cancel).
bool ConfirmScriptChanges(cShellContext& context, cScriptArray& script,
                          std::u16string_view folderWindowFolder);

// Closes the script: lines, sections and paths go, the settings of before it come back.
void CloseScript(cSettings& settings, cScriptArray& script);

// Applies the ">options " lines between two picture lines (indexes from the range start: from
// the line after `from`, -1 for the range start, up to before `to`) to the settings for all
// pictures, refreshing the settings of the picture after each. Returns the number applied.
int ApplyScriptOptionLines(cSettings& settings, const cScriptArray& script, int from, int to);

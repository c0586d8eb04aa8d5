// The mark file: a text file the user collects the paths of chosen pictures in, one line per
// press of X (or the space bar), optionally relative to the file's folder and followed by a
// remark. Each line is a picture line of a script, so the file can be opened as a script later.
// The settings are globalOptions.markFile (flags and the file's full path); the open file
// belongs to the context's cMarkFileState.
#pragma once

#include <string>
#include <string_view>

#include "shell/filedialogs.h"
#include "shell/options.h"
#include "support/textfile.h"

struct cFileOpsContext;
struct cSettings;

struct cMarkFileState {
  // The mark file most recently opened or closed; proposed when the next one is chosen.
  std::u16string lastPath;
  // The open file and its writer; the mark file is open exactly when it holds a stream.
  lm::cTextFile textFile;
  // Set by the dialog and carried out after its OK: open markFile.path, close the open file.
  bool openRequested = false;
  bool closeRequested = false;
};

// The title of the remark's input box and the longest remark taken.
inline constexpr std::u16string_view kMarkRemarkTitle = u"Schreiben Markierungsdatei";
inline constexpr size_t kMarkRemarkMaxLength = 4095;
inline constexpr std::u16string_view kMarkFileOpenFailed =
    u"Markierungsdatei konnte nicht geöffnet werden!";

// A mark file is set: command 1019 can be used.
bool MarkFileWritable(const cOptions& options);
// A mark file is set and the space bar writes to it.
bool MarkFileUsesSpaceKey(const cOptions& options);

// Opens markFile.path, appending or replacing as the flags say, in the encoding of new scripts
// (appending keeps the encoding of an existing Unicode file). On failure the message is shown
// and no mark file is set any more. False when there is no path or the file cannot be opened.
bool OpenMarkFile(cFileOpsContext& context);
// Closes the open mark file, if any. False when what was written could not all be saved.
bool CloseMarkFile(cFileOpsContext& context);
// Writes the line of the picture: its path (relative to the mark file's folder when so set and
// it lies below it), then the remark asked for when so set: after one blank when it starts with
// "/" (picture options), after " // " otherwise (a comment). The path is quoted where a script
// would read it otherwise. False when nothing was written: no mark file, the file is not open
// (then the path is cleared), or the remark was cancelled. Write failures are not reported.
bool WriteMarkLine(cFileOpsContext& context, std::u16string_view picturePath);
// The key wx: closes an open mark file and sets markFile.path to the full path of text, without
// opening it.
void SetMarkFilePath(cFileOpsContext& context, std::u16string_view text);

// The line WriteMarkLine writes for the picture (without its line end), given the mark file's
// path, its flags and the remark.
std::u16string MarkLineText(std::u16string_view markFilePath, int32_t flags,
                            std::u16string_view picturePath, std::u16string_view remark);

// What the mark file dialog edits: copies of the settings and of the state's requests.
struct cMarkFileChoices {
  std::u16string path;
  std::u16string lastPath;
  int32_t flags = 0;
  bool openRequested = false;
  bool closeRequested = false;
};

// The dialog's starting point: the current path, the last one and the flags; no requests.
cMarkFileChoices MarkFileChoicesOf(const cFileOpsContext& context);
// "Datei schließen": close the file after OK; the path is given up and proposed next time.
void RequestMarkFileClose(cMarkFileChoices& choices);
// The save dialog of "Datei öffnen": script files or any file, the script extension added to a
// name without one, starting at the current or last mark file, else in folderWindowFolder.
cFileDialogRequest MarkFileDialogRequest(const cMarkFileChoices& choices,
                                         std::u16string_view scriptExtension,
                                         std::u16string_view folderWindowFolder);
// "Datei öffnen" with the answer of the file dialog (empty when cancelled): a chosen file
// becomes the path to open after OK.
void TakeChosenMarkFile(cMarkFileChoices& choices, std::u16string_view chosen);
// OK: stores the choices into the settings and the state, then closes the open file when either
// request is set and opens the chosen one when asked to; both requests are cleared.
void ApplyMarkFileChoices(cFileOpsContext& context, const cMarkFileChoices& choices);

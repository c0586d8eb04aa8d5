/*
 * Keeps the mark file's settings, its open stream and the dialog that edits them in step. The path
 * and flags live in globalOptions.markFile and are copied into pictureOptions on each change,
 * while the stream lives in the context's cMarkFileState. OpenMarkFile and WriteMarkLine work from
 * the settings, and a failure in either gives the path up. The dialog works on a cMarkFileChoices
 * copy: MarkFileChoicesOf starts it, RequestMarkFileClose and TakeChosenMarkFile record requests,
 * and ApplyMarkFileChoices carries them out on OK.
 */
#include "fileops/markfile.h"

#include <cstdio>

#include "fileops/fileopscontext.h"
#include "scripts/scriptsyntax.h"
#include "shell/optionvalues.h"
#include "support/nativepath.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

// The flags the dialog edits; ApplyMarkFileChoices stores only these, so any other bit in
// markFile.flags is dropped on OK.
constexpr int32_t kDialogFlags =
    MARKFILE_APPEND | MARKFILE_SPACE_WRITES | MARKFILE_ASK_REMARK | MARKFILE_RELATIVE;

// The mark file belongs to the whole program, not to one picture: the picture window's copy of
// the settings follows every change at once, so X and the space bar see the file just set.
void SetMarkFileOptions(cSettings& settings, std::u16string_view path, int32_t flags) {
  cMarkFileOptions& mark = settings.globalOptions.markFile;
  mark.path = path;
  mark.flags = flags;
  settings.pictureOptions.markFile = mark;
}

void ClearMarkFilePath(cSettings& settings) {
  // The flags are kept and only the path goes, which makes MarkFileWritable false.
  SetMarkFileOptions(settings, {}, settings.globalOptions.markFile.flags);
}

}  // namespace

bool MarkFileWritable(const cOptions& options) {
  return !options.markFile.path.empty();
}

bool MarkFileUsesSpaceKey(const cOptions& options) {
  return MarkFileWritable(options) && (options.markFile.flags & MARKFILE_SPACE_WRITES) != 0;
}

bool OpenMarkFile(cFileOpsContext& context) {
  const cOptions& options = context.settings.globalOptions;
  const std::u16string path = options.markFile.path;
  if (path.empty()) return false;
  cMarkFileState& state = context.markFile;
  // Recorded before opening, so even a path that fails to open is proposed next time.
  state.lastPath = path;
  const int encoding = lm::EncodingOfScriptSetting(options.scriptEncoding);
  const bool opened = (options.markFile.flags & MARKFILE_APPEND)
                          ? state.textFile.Append(path, encoding)
                          : state.textFile.Create(path, encoding);
  if (opened) return true;
  context.services.ShowMessage(kMarkFileOpenFailed, MSG_ICON_ERROR);
  // The path is given up, so X and the space bar no longer write to a file that is not open.
  ClearMarkFilePath(context.settings);
  return false;
}

bool CloseMarkFile(cFileOpsContext& context) {
  lm::cTextFile& file = context.markFile.textFile;
  if (!file.IsOpen()) return true;
  // The error flag is read before closing, because the stream cannot be asked afterwards; an
  // earlier failed write makes the result false even when closing succeeds.
  const bool written = std::ferror(file.Stream()) == 0;
  return file.Close() && written;
}

std::u16string MarkLineText(std::u16string_view markFilePath, int32_t flags,
                            std::u16string_view picturePath, std::u16string_view remark) {
  std::u16string_view written = picturePath;
  // Example: when the mark file's folder with its separator is "/home/u/", the picture
  // "/home/u/pics/a.jpg" is written as "pics/a.jpg", and a picture outside that folder keeps its
  // full path. A mark file path without a folder cuts nothing.
  if (flags & MARKFILE_RELATIVE) {
    std::u16string prefix = lm::DirectoryPart(markFilePath);
    if (!prefix.empty()) lm::AppendBackslash(prefix);
    // Names are compared as the file system does: exactly.
    if (!prefix.empty() && lm::StartsWith(picturePath, prefix))
      written.remove_prefix(prefix.size());
  }
  std::u16string line = ScriptTextForPath(written);
  const size_t first = lm::SkipBlanks(remark);
  // A remark of only blanks adds nothing. Otherwise the whole remark follows, leading blanks
  // included: "/ro:90" after one blank as picture options, "nice" after " // " as a comment.
  if (first < remark.size()) {
    line += remark[first] == u'/' ? u" " : u" // ";
    line += remark;
  }
  return line;
}

bool WriteMarkLine(cFileOpsContext& context, std::u16string_view picturePath) {
  const cMarkFileOptions& mark = context.settings.globalOptions.markFile;
  if (mark.path.empty()) return false;
  lm::cTextFile& file = context.markFile.textFile;
  // A path that is set without an open stream, as SetMarkFilePath leaves it, is given up here
  // rather than kept.
  if (!file.IsOpen()) {
    ClearMarkFilePath(context.settings);
    return false;
  }
  std::u16string remark;
  if ((mark.flags & MARKFILE_ASK_REMARK) &&
      !InputBox(context.services.Messages(), kMarkRemarkTitle, lm::DisplayText(picturePath), remark,
                kMarkRemarkMaxLength)) {
    // A cancelled remark writes nothing.
    return false;
  }
  file.WriteLine(MarkLineText(mark.path, mark.flags, picturePath, remark));
  return true;
}

void SetMarkFilePath(cFileOpsContext& context, std::u16string_view text) {
  // The old stream is closed first, so it never stays open under a new path.
  CloseMarkFile(context);
  cOptions& options = context.settings.globalOptions;
  // The text goes through the parser of the wx option. When that field is not found, the options
  // stay as they were but are still copied to the picture options.
  if (const cOptionField* field = FindOptionField(u"wx")) ApplyOptionValue(options, *field, text);
  SetMarkFileOptions(context.settings, options.markFile.path, options.markFile.flags);
}

cMarkFileChoices MarkFileChoicesOf(const cFileOpsContext& context) {
  const cMarkFileOptions& mark = context.settings.globalOptions.markFile;
  cMarkFileChoices choices;
  choices.path = mark.path;
  choices.lastPath = context.markFile.lastPath;
  choices.flags = mark.flags & kDialogFlags;
  return choices;
}

void RequestMarkFileClose(cMarkFileChoices& choices) {
  choices.closeRequested = true;
  choices.openRequested = false;
  // The path moves to lastPath to be proposed next time, and a close cancels any pending open.
  choices.lastPath = choices.path;
  choices.path.clear();
}

cFileDialogRequest MarkFileDialogRequest(const cMarkFileChoices& choices,
                                         std::u16string_view scriptExtension,
                                         std::u16string_view folderWindowFolder) {
  cFileDialogRequest request;
  request.title = u"Markierungsdatei zum Schreiben öffnen";
  std::u16string pattern = u"*.";
  pattern += scriptExtension;
  request.filters.push_back({u"Lumora Script (" + pattern + u")", pattern});
  request.filters.push_back({u"Alle Dateien (*.*)", u"*.*"});
  request.defaultExtension = scriptExtension;
  request.confirmOverwrite = true;
  // The dialog starts at the current path, else at the last one, else in the folder window's
  // folder.
  request.start = !choices.path.empty()       ? choices.path
                  : !choices.lastPath.empty() ? choices.lastPath
                                              : std::u16string(folderWindowFolder);
  return request;
}

void TakeChosenMarkFile(cMarkFileChoices& choices, std::u16string_view chosen) {
  // Cleared first, so a cancelled dialog also withdraws an open that an earlier choice requested.
  choices.openRequested = false;
  if (chosen.empty()) return;
  lm::CopyPath(choices.path, chosen);
  choices.lastPath = choices.path;
  choices.openRequested = true;
}

void ApplyMarkFileChoices(cFileOpsContext& context, const cMarkFileChoices& choices) {
  // The settings are stored before opening, because OpenMarkFile reads the path and the append
  // flag from globalOptions.
  SetMarkFileOptions(context.settings, choices.path, choices.flags & kDialogFlags);
  cMarkFileState& state = context.markFile;
  state.lastPath = choices.lastPath;
  state.openRequested = choices.openRequested;
  state.closeRequested = choices.closeRequested;
  // Closing comes first, so choosing the open file again reopens it, replaced or appended as the
  // new flags say.
  if (state.openRequested || state.closeRequested) CloseMarkFile(context);
  if (state.openRequested && !choices.path.empty()) OpenMarkFile(context);
  // Both requests are cleared, so each is carried out only once.
  state.openRequested = false;
  state.closeRequested = false;
}

/*
 * Opens, saves, confirms and closes the open script, with the messages and file dialogs around
 * these steps. LoadInto reads into a separate array and replaces the open script only when the
 * load succeeded or stopped at the line limit. OpenScriptPath and OpenScriptWithDialog add the
 * messages and the retry loop. Every dialog save goes through SaveScriptAskingForEncoding, which
 * checks which lines the chosen encoding would lose. It then offers a Unicode encoding, or writes
 * those lines as deleted. ApplyScriptOptionLines applies the ">options " lines between two indexes
 * of the selected range to the settings.
 */
#include "scripts/scriptfile.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "scripts/scriptreadback.h"
#include "shell/optiontokens.h"
#include "support/filesystem.h"
#include "support/numbers.h"
#include "support/paths.h"
#include "support/textfile.h"

namespace {

constexpr std::u16string_view kOpenErrorCaption = u"Fehler beim Script Öffnen";

// Only the first "%s" is replaced, so successive calls fill the placeholders in order.
// ShowLineLimitWarning fills the path first and then the line count.
std::u16string Replace(std::u16string_view text, std::u16string_view value) {
  std::u16string out(text);
  const size_t at = out.find(u"%s");
  if (at != std::u16string::npos) out.replace(at, 2, value);
  return out;
}

void ShowLineLimitWarning(cServices& services, std::u16string_view path) {
  std::u16string text = Replace(
      u"Die Datei \"%s\" wurde nicht vollständig eingelesen.\n\nDie maximal zulässige Anzahl "
      u"von %s Zeilen wurde erreicht.",
      path);
  text = Replace(text, lm::FormatGroupedUInt(static_cast<uint32_t>(kMaxScriptLines)));
  services.ShowMessage(text, MSG_ICON_WARNING, MSG_BUTTONS_OK, u"Maximale Zeilenzahl erreicht");
}

cFileDialogRequest ScriptDialogRequest(const cSettings& settings, std::u16string_view title,
                                       std::u16string start) {
  const std::u16string& extension = settings.globalOptions.scriptExtension;
  cFileDialogRequest request;
  request.title = title;
  request.filters = {
      {u"Lumora Script (*." + extension + u")", u"*." + extension},
      {u"Alle Dateien (*.*)", u"*.*"},
  };
  request.start = std::move(start);
  return request;
}

// Loads without messages; the open script is replaced only by one that loaded.
int LoadInto(cSettings& settings, cScriptArray& script, std::u16string_view path) {
  if (!lm::FileExists(path)) return SCRIPT_LOAD_NOT_FOUND;
  // A load that fails leaves the open script, its path and its options as they were.
  cScriptArray loaded;
  const int result = loaded.LoadScript(path);
  if (result != SCRIPT_LOAD_OK && result != SCRIPT_LOAD_LINE_LIMIT) return result;
  CloseScript(settings, script);
  // The move below would replace the dialog path, so the open script's one is carried over.
  loaded.lastDialogPath = std::move(script.lastDialogPath);
  script = std::move(loaded);
  script.scriptPath = path;
  // Options are pushed only for a script that has option lines.
  if (script.OptionLineCount() > 0) PushOptions(settings);
  return result;
}

}  // namespace

int SaveScriptAskingForEncoding(cServices& services, cScriptArray& script, std::u16string_view path,
                                int scriptEncoding) {
  const int encoding = lm::EncodingOfScriptSetting(scriptEncoding);
  const std::vector<size_t> lost = ScriptLinesLostInFile(script, encoding);
  // When nothing is lost, the file is written in the chosen encoding with no question.
  if (lost.empty()) return script.SaveScript(path, scriptEncoding);
  // The first Unicode encoding that carries every line is offered instead.
  for (const int other : {2, 3}) {
    const int otherEncoding = lm::EncodingOfScriptSetting(other);
    if (otherEncoding == encoding || !ScriptLinesLostInFile(script, otherEncoding).empty())
      continue;
    std::u16string text =
        lm::FormatGroupedUInt(static_cast<uint32_t>(lost.size())) +
        u" Zeilen des Scripts können in der Kodierung %s nicht gespeichert werden.\n\nScript "
        u"stattdessen in %s speichern?\n\nBei \"Nein\" wird das Script in %s ohne diese Zeilen "
        u"gespeichert; sie bleiben als gelöscht markiert.";
    // The three "%s" are filled in order: the chosen encoding, the offered one, then the chosen
    // one again.
    text = Replace(text, EncodingName(encoding));
    text = Replace(text, EncodingName(otherEncoding));
    text = Replace(text, EncodingName(encoding));
    if (services.ShowMessage(text, MSG_ICON_QUESTION, MSG_BUTTONS_YES_NO, u"Script speichern") ==
        MSG_ANSWER_YES)
      return script.SaveScript(path, other);
    break;
  }
  // Without the lines the file holds only lines that name what they name in the script; the
  // marks show which ones are not in the file. A failed save takes them back.
  const bool modified = script.IsModified();
  // SaveScript skips deleted lines. If the save fails, the marks and the modified flag from before
  // are restored, so the script is left as it was.
  for (size_t index : lost) script.MarkDeleted(index, true);
  const int saved = script.SaveScript(path, scriptEncoding);
  if (saved < 0) {
    for (size_t index : lost) script.MarkDeleted(index, false);
    script.SetModified(modified);
  }
  return saved;
}

std::u16string ScriptLoadErrorText(int result, std::u16string_view path) {
  switch (result) {
    case SCRIPT_LOAD_READ_ERROR:
      return Replace(u"Beim Lesen der Datei \"%s\" ist ein Lesefehler aufgetreten.", path);
    case SCRIPT_LOAD_NUL_CHARACTER:
      return Replace(u"Die Datei \"%s\" ist keine Scriptdatei.\n\nSie enthält ungültige Zeichen.",
                     path);
    case SCRIPT_LOAD_LINE_TOO_LONG:
      return Replace(u"Die Datei \"%s\" ist keine Scriptdatei.\n\nDie Zeilen sind zu lang.", path);
    case SCRIPT_LOAD_NO_PICTURES:
      return Replace(
          u"Die Datei \"%s\" ist keine Scriptdatei.\n\nSie enthält keine Dateinamen von Bildern.",
          path);
    case SCRIPT_LOAD_NOT_FOUND:
      return Replace(u"Die Datei \"%s\" ist nicht vorhanden oder nicht verfügbar.", path);
    case SCRIPT_LOAD_CANNOT_OPEN:
      return Replace(
          u"Die Datei \"%s\" konnte nicht geöffnet werden. Sie ist nicht vorhanden oder defekt "
          u"oder Sie haben keine Zugriffsberechtigung.",
          path);
    // This covers every code without its own text, including OK and the line limit. "%d" is filled
    // after the path has been inserted.
    default: {
      std::u16string text = Replace(
          u"Beim Öffnen der Datei \"%s\" ist ein unbekannter Fehler (Interner Code %d) "
          u"aufgetreten.",
          path);
      const size_t at = text.find(u"%d");
      if (at != std::u16string::npos) text.replace(at, 2, lm::FormatGroupedInt(result));
      return text;
    }
  }
}

int OpenScriptPath(cShellContext& context, cScriptArray& script, std::u16string_view path) {
  const int result = LoadInto(context.settings, script, path);
  if (result == SCRIPT_LOAD_LINE_LIMIT)
    ShowLineLimitWarning(context.services, path);
  else if (result != SCRIPT_LOAD_OK)
    context.services.ShowMessage(ScriptLoadErrorText(result, path), MSG_ICON_ERROR, MSG_BUTTONS_OK,
                                 kOpenErrorCaption);
  return result;
}

bool OpenScriptWithDialog(cShellContext& context, cScriptArray& script,
                          std::u16string_view folderWindowFolder) {
  // The dialog starts in the folder of the last dialog path, or else in the folder window's
  // folder.
  std::u16string start = script.lastDialogPath.empty() ? std::u16string(folderWindowFolder)
                                                       : lm::DirectoryPart(script.lastDialogPath);
  for (;;) {
    const std::u16string path = context.services.FileDialogs().AskOpenPath(
        ScriptDialogRequest(context.settings, u"Script öffnen", start));
    if (path.empty()) return false;
    // The path is remembered even when the open fails. After a failure the dialog opens again in
    // that file's folder, and an empty path ends the loop.
    script.lastDialogPath = path;
    const int result = OpenScriptPath(context, script, path);
    if (result == SCRIPT_LOAD_OK || result == SCRIPT_LOAD_LINE_LIMIT) return true;
    start = lm::DirectoryPart(path);
  }
}

eScriptSave SaveScriptWithDialog(cShellContext& context, cScriptArray& script,
                                 std::u16string_view folderWindowFolder) {
  const cOptions& globalOptions = context.settings.globalOptions;
  // A created script's path ("- neu - " and its folder) names no file yet.
  const std::u16string& last =
      lm::IsAbsolutePath(script.scriptPath) ? script.scriptPath : script.lastDialogPath;
  cFileDialogRequest request =
      ScriptDialogRequest(context.settings, u"Script speichern unter",
                          lm::IsAbsolutePath(last) ? last : std::u16string(folderWindowFolder));
  request.defaultExtension = globalOptions.scriptExtension;
  request.confirmOverwrite = true;
  const std::u16string path = context.services.FileDialogs().AskSavePath(request);
  if (path.empty()) return eScriptSave::kCancelled;
  script.lastDialogPath = path;
  if (SaveScriptAskingForEncoding(context.services, script, path, globalOptions.scriptEncoding) <
      0) {
    context.services.ShowMessage(
        Replace(u"Beim Schreiben der Datei\n\n  %s\n\nist ein Fehler aufgetreten.", path),
        MSG_ICON_ERROR, MSG_BUTTONS_OK, u"Fehler beim Speichern Script");
    return eScriptSave::kFailed;
  }
  script.scriptPath = path;
  return eScriptSave::kSaved;
}

bool ConfirmScriptChanges(cShellContext& context, cScriptArray& script,
                          std::u16string_view folderWindowFolder) {
  // If the user says Yes but the save fails or is cancelled, the question is asked again. No
  // clears the modified flag, so a later close does not ask.
  while (script.IsModified()) {
    const int answer = context.services.ShowMessage(
        u"Der Inhalt des offenen Scripts wurde geändert.\n\nAktuelle Änderungen speichern?",
        MSG_ICON_QUESTION, MSG_BUTTONS_YES_NO_CANCEL);
    if (answer == MSG_ANSWER_CANCEL) return false;
    if (answer == MSG_ANSWER_NO) {
      script.SetModified(false);
      return true;
    }
    if (SaveScriptWithDialog(context, script, folderWindowFolder) == eScriptSave::kSaved)
      return true;
  }
  return true;
}

void CloseScript(cSettings& settings, cScriptArray& script) {
  // The dialog path survives Clear.
  const std::u16string lastDialogPath = script.lastDialogPath;
  script.Clear();
  script.scriptPath.clear();
  script.lastDialogPath = lastDialogPath;
  PopOptions(settings);
}

int ApplyScriptOptionLines(cSettings& settings, const cScriptArray& script, int from, int to) {
  const long start = from < 0 ? 0 : long{from} + 1;
  const long end = to < 0 ? 0 : std::min<long>(to, static_cast<long>(script.RangeLineCount()));
  int applied = 0;
  for (long i = start; i < end; ++i) {
    const cScriptArrayEntry& entry = script[script.RangeStart() + static_cast<size_t>(i)];
    if (entry.kind != SCRIPT_LINE_OPTIONS) continue;
    ApplyOptionText(settings.globalOptions, settings.windowState,
                    ParseScriptCommand(entry.text).argument, eOptionOrigin::scriptOptions);
    // pictureOptions follows globalOptions after each applied line.
    settings.pictureOptions = settings.globalOptions;
    ++applied;
  }
  return applied;
}

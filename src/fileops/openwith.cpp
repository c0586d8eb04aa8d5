/*
 * Decides which actions the "open with" dialog offers for a path and carries out the one chosen.
 * ClassifyOpenWithTarget sorts the path, AllowedOpenWithActions turns that into a bit set of
 * actions, and DescribeOpenWith builds the prompt and the two group labels from both.
 * PerformOpenWithAction then runs the chosen action through the launcher, using the path in the
 * form PathForProgram gives and the folder cut from that form. Failures are shown as messages.
 */
#include "fileops/openwith.h"

#include <QDir>

#include "fileops/fileactiontexts.h"
#include "fileops/programstart.h"
#include "image/framework/readerfactory.h"
#include "platform/terminal.h"
#include "support/paths.h"
#include "support/texts.h"

namespace {

constexpr std::u16string_view kNoFilePrompt =
    u"Es ist keine Datei ausgewählt. Welche Aktion soll durchgeführt werden?";
constexpr std::u16string_view kOtherFilePrompt =
    u"Die Datei \"%s\" kann nicht als Bild angezeigt werden. Welche Aktion soll damit "
    u"durchgeführt werden?";
constexpr std::u16string_view kPicturePrompt =
    u"Die Datei \"%s\" ist eine Bilddatei. Welche Aktion soll damit durchgeführt werden?";
constexpr size_t kMaxPromptChars = 519;

constexpr std::u16string_view kFileGroup = u"Aktion für Datei";
constexpr std::u16string_view kFolderGroup = u"Aktion für Ordner";
constexpr std::u16string_view kNamedGroup = u"%s \"%s\"";

constexpr std::u16string_view kStartFailed =
    u"Die Datei \"%s\" konnte nicht mit dem Standardprogramm gestartet werden.\nMögliche "
    u"Ursachen: Der Dateityp ist nicht registriert oder die Datei\nist nicht verfügbar.";
constexpr std::u16string_view kStartFailedCaption = u"Fehler beim Starten Datei";
constexpr std::u16string_view kFileManagerFailed =
    u"Der Dateimanager konnte nicht für den Ordner \"%s\" gestartet werden.\nMögliche Ursache: "
    u"Der Ordner ist nicht verfügbar.";
constexpr std::u16string_view kFileManagerFailedCaption = u"Fehler beim Starten Dateimanager";
constexpr size_t kMaxActionMessageChars = 1023;

// Run where no terminal was found, so that the failure names the program to install.
constexpr std::u16string_view kStandardTerminal = u"x-terminal-emulator";
// The system's editor (the Debian alternative) when neither the desktop nor $VISUAL or $EDITOR
// names one.
constexpr std::u16string_view kStandardEditor = u"editor";

constexpr int kActionsOfFile =
    OPEN_WITH_SCRIPT | OPEN_WITH_HEX_VIEW | OPEN_WITH_START | OPEN_WITH_EDITOR;

std::u16string NamedGroup(std::u16string_view group, std::u16string_view name) {
  // Without a name the group label stands alone; with one it becomes, for example, Aktion für
  // Datei "a.txt".
  if (name.empty()) return std::u16string(group);
  return fileactiontext::Fill(kNamedGroup, {std::u16string(group), std::u16string(name)});
}

std::u16string Terminal(cProgramLauncher& launcher) {
  std::u16string terminal = launcher.FindTerminal();
  // When no terminal is found, kStandardTerminal is run anyway, so that the failure message names
  // it.
  return terminal.empty() ? std::u16string(kStandardTerminal) : terminal;
}

void StartEditor(cServices& services, cProgramLauncher& launcher, const std::u16string& file,
                 const std::u16string& folder) {
  // When no editor is found, kStandardEditor is run on the file inside a terminal.
  const cEditorCall editor = launcher.FindTextEditor(file).value_or(
      cEditorCall{{std::u16string(kStandardEditor), {file}}, true});
  const cProgramCall call =
      editor.inTerminal ? CommandInTerminal(Terminal(launcher), editor.call) : editor.call;
  RunProgramInFolder(services, launcher, call, folder);
}

void ShowInFileManager(cServices& services, cProgramLauncher& launcher, std::u16string_view path,
                       const std::u16string& file, const std::u16string& folder) {
  // Nothing chosen: the user's home folder is the place to start from.
  const std::u16string shown = path.empty() ? QDir::homePath().toStdU16String() : folder;
  const eOpenWithTarget target = ClassifyOpenWithTarget(path);
  const bool isFile = target != eOpenWithTarget::kNothing && target != eOpenWithTarget::kFolder;
  if (launcher.ShowInFileManager(shown, isFile ? file : std::u16string())) return;
  services.ShowMessage(
      ProgramMessage(kFileManagerFailed, lm::FileNamePart(shown), kMaxActionMessageChars),
      MSG_ICON_ERROR, MSG_BUTTONS_OK, kFileManagerFailedCaption);
}

}  // namespace

const cOpenWithButton kOpenWithButtons[7] = {
    {OPEN_WITH_SCRIPT, 4004, u"Als LUMORA-Script öffnen"},
    {OPEN_WITH_HEX_VIEW, 4005, u"Hexadezimal anzeigen"},
    {OPEN_WITH_EDITOR, 4010, u"Mit Editor öffnen"},
    {OPEN_WITH_START, 4006, u"Starten / ausführen"},
    {OPEN_WITH_FILE_MANAGER, 4007, u"Dateimanager starten"},
    {OPEN_WITH_TERMINAL, 4009, u"Befehlszeile starten"},
    {OPEN_WITH_NEW_INSTANCE, 4008, u"LUMORA starten"},
};

eOpenWithTarget ClassifyOpenWithTarget(std::u16string_view path) {
  if (path.empty()) return eOpenWithTarget::kNothing;
  // A trailing separator marks a folder, and the file system is not asked.
  if (path.back() == lm::kPathSeparator) return eOpenWithTarget::kFolder;
  const int type = TypeOfPath(path);
  // A path for which TypeOfPath finds no type counts as some other file.
  if (type == FT_NONE) return eOpenWithTarget::kOtherFile;
  // The test pattern is a text file: the editor and the script action make sense for it.
  if (type == FT_TEST) return eOpenWithTarget::kTestPattern;
  return eOpenWithTarget::kPicture;
}

int AllowedOpenWithActions(eOpenWithTarget target) {
  switch (target) {
    case eOpenWithTarget::kNothing:
      // With nothing chosen, only the file manager is offered.
      return OPEN_WITH_FILE_MANAGER;
    case eOpenWithTarget::kFolder:
      return OPEN_WITH_FILE_MANAGER | OPEN_WITH_TERMINAL | OPEN_WITH_NEW_INSTANCE;
    case eOpenWithTarget::kOtherFile:
    case eOpenWithTarget::kTestPattern:
      return 0x70F;
    case eOpenWithTarget::kPicture:
      return 0x706;
  }
  return OPEN_WITH_NONE;
}

cOpenWithView DescribeOpenWith(std::u16string_view path) {
  cOpenWithView view;
  view.target = ClassifyOpenWithTarget(path);
  view.allowed = AllowedOpenWithActions(view.target);
  const std::u16string name(lm::FileNamePart(path));
  switch (view.target) {
    case eOpenWithTarget::kNothing:
    case eOpenWithTarget::kFolder:
      // A folder gets the same prompt as no selection, because no file is chosen.
      view.prompt = kNoFilePrompt;
      break;
    case eOpenWithTarget::kOtherFile:
      view.prompt = fileactiontext::Fill(kOtherFilePrompt, {name});
      break;
    case eOpenWithTarget::kTestPattern:
    case eOpenWithTarget::kPicture:
      view.prompt = fileactiontext::Fill(kPicturePrompt, {name});
      break;
  }
  // The filled prompt is cut to kMaxPromptChars, so a long file name cannot lengthen it without
  // bound.
  view.prompt = std::u16string(lm::CutText(view.prompt, kMaxPromptChars));
  // The file group carries the name only when some file action is allowed, so a folder's file
  // group stays unnamed.
  view.fileGroup = NamedGroup(kFileGroup, (view.allowed & kActionsOfFile) ? name : u"");
  const std::u16string folder = lm::DirectoryPart(path);
  view.folderGroup =
      NamedGroup(kFolderGroup, lm::IsRoot(folder) ? folder : lm::FileNamePart(folder));
  return view;
}

std::u16string OpenWithFolder(std::u16string_view path) {
  std::u16string folder(path);
  // Drops the last component of the program form of the path, which gives the folder the programs
  // start in.
  lm::RemoveLastComponent(folder);
  return folder;
}

int PerformOpenWithAction(cServices& services, int action, std::u16string_view path,
                          cProgramLauncher& launcher, const cHexViewHook& hexView) {
  const std::u16string file = PathForProgram(path);
  const std::u16string folder = OpenWithFolder(file);
  switch (action) {
    case OPEN_WITH_SCRIPT:
      // The script action is left to the caller: 1 asks it to open the path as a script, and every
      // other action returns 0.
      return 1;
    case OPEN_WITH_HEX_VIEW:
      // The hex view gets the path as given, not its program form; without a hook nothing happens.
      if (hexView) hexView(path);
      break;
    case OPEN_WITH_START:
      if (!launcher.OpenWithDefaultApplication(file))
        services.ShowMessage(
            ProgramMessage(kStartFailed, lm::FileNamePart(file), kMaxActionMessageChars),
            MSG_ICON_ERROR, MSG_BUTTONS_OK, kStartFailedCaption);
      break;
    case OPEN_WITH_EDITOR:
      StartEditor(services, launcher, file, folder);
      break;
    case OPEN_WITH_FILE_MANAGER:
      ShowInFileManager(services, launcher, path, file, folder);
      break;
    case OPEN_WITH_TERMINAL:
      RunProgramInFolder(services, launcher, {Terminal(launcher), {}}, folder);
      break;
    case OPEN_WITH_NEW_INSTANCE:
      // A new instance started here gets only the folder, without the geometry options that
      // StartNewInstance adds.
      if (cProgramCall call{launcher.OwnProgram(), {folder}}; !launcher.StartProgram(call, {}))
        ReportProgramCallFailure(services, call);
      break;
    default:
      break;
  }
  return 0;
}

// "Öffnen mit...": what each kind of path allows and how the dialog words it, and what each
// action hands to the launcher (program, arguments, working folder) or tells the user when it
// cannot be done. No program is started: the launcher only records.
#include "fileops/openwith.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/environment.h"
#include "helpers/recordinglauncher.h"
#include "helpers/tempdir.h"
#include "image/framework/readerfactory.h"
#include "shell/messageservice.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

// Checks the "Öffnen mit..." dialog and its actions. DescribeOpenWith sorts a path into nothing,
// folder, picture, test pattern or other file, by a trailing "/" and by the extension known to the
// reader mapping. It returns the mask of allowed actions and the dialog's texts.
// PerformOpenWithAction carries out one action on a path: through the launcher's program starts,
// default opening or file manager, or through a hex-view callback. Failures go to the message
// service. This prompt serves both an empty path and a folder.
constexpr std::u16string_view kNoFilePrompt =
    u"Es ist keine Datei ausgewählt. Welche Aktion soll durchgeführt werden?";

// Masks: 0x100 for an empty path, 0x700 for folders, 0x70F for other files and test patterns,
// 0x706 for pictures. The folder group names the last folder, and the root appears as "/".
TEST(OpenWithTarget, ClassesActionsAndTextsFollowThePath) {
  struct cCase {
    std::u16string path;
    eOpenWithTarget target;
    int allowed;
    std::u16string prompt;
    std::u16string fileGroup;
    std::u16string folderGroup;
  };
  const std::u16string otherPrompt =
      u"Die Datei \"liste.txt\" kann nicht als Bild angezeigt werden. Welche Aktion soll damit "
      u"durchgeführt werden?";
  // Extensions match in any case ("bild.JPG"). A name without a dot, like "LIESMICH", is another
  // file.
  const cCase cases[] = {
      {u"", eOpenWithTarget::kNothing, 0x100, std::u16string(kNoFilePrompt), u"Aktion für Datei",
       u"Aktion für Ordner"},
      {u"/", eOpenWithTarget::kFolder, 0x700, std::u16string(kNoFilePrompt), u"Aktion für Datei",
       u"Aktion für Ordner \"/\""},
      {u"/bilder/urlaub/", eOpenWithTarget::kFolder, 0x700, std::u16string(kNoFilePrompt),
       u"Aktion für Datei", u"Aktion für Ordner \"urlaub\""},
      {u"/bilder/liste.txt", eOpenWithTarget::kOtherFile, 0x70F, otherPrompt,
       u"Aktion für Datei \"liste.txt\"", u"Aktion für Ordner \"bilder\""},
      {u"/bilder/LIESMICH", eOpenWithTarget::kOtherFile, 0x70F,
       u"Die Datei \"LIESMICH\" kann nicht als Bild angezeigt werden. Welche Aktion soll damit "
       u"durchgeführt werden?",
       u"Aktion für Datei \"LIESMICH\"", u"Aktion für Ordner \"bilder\""},
      // The extension is what follows the last dot of the whole path.
      {u"/alt.jpg/notiz", eOpenWithTarget::kOtherFile, 0x70F,
       u"Die Datei \"notiz\" kann nicht als Bild angezeigt werden. Welche Aktion soll damit "
       u"durchgeführt werden?",
       u"Aktion für Datei \"notiz\"", u"Aktion für Ordner \"alt.jpg\""},
      {u"/bilder/muster.Lumora_Test", eOpenWithTarget::kTestPattern, 0x70F,
       u"Die Datei \"muster.Lumora_Test\" ist eine Bilddatei. Welche Aktion soll damit "
       u"durchgeführt werden?",
       u"Aktion für Datei \"muster.Lumora_Test\"", u"Aktion für Ordner \"bilder\""},
      {u"/bild.JPG", eOpenWithTarget::kPicture, 0x706,
       u"Die Datei \"bild.JPG\" ist eine Bilddatei. Welche Aktion soll damit durchgeführt "
       u"werden?",
       u"Aktion für Datei \"bild.JPG\"", u"Aktion für Ordner \"/\""},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(lm::ToUtf8(c.path));
    const cOpenWithView view = DescribeOpenWith(c.path);
    EXPECT_EQ(view.target, c.target);
    EXPECT_EQ(view.allowed, c.allowed);
    EXPECT_EQ(view.prompt, c.prompt);
    EXPECT_EQ(view.fileGroup, c.fileGroup);
    EXPECT_EQ(view.folderGroup, c.folderGroup);
  }
}

TEST(OpenWithTarget, PictureExtensionsAreThoseTheReadersAreMappedTo) {
  // The mapping is shared by the whole process. An extension mapped to an empty name stops
  // counting as a picture. ClearExtensionMapping restores jpg, so later tests see the default
  // mapping.
  MapExtension(u"muster", u"lumora_test");
  MapExtension(u"raw", u"tif");
  MapExtension(u"jpg", u"");  // switched off: no longer read as a picture
  EXPECT_EQ(ClassifyOpenWithTarget(u"/a/b.muster"), eOpenWithTarget::kTestPattern);
  EXPECT_EQ(ClassifyOpenWithTarget(u"/a/b.RAW"), eOpenWithTarget::kPicture);
  EXPECT_EQ(ClassifyOpenWithTarget(u"/a/b.jpg"), eOpenWithTarget::kOtherFile);
  ClearExtensionMapping();
  EXPECT_EQ(ClassifyOpenWithTarget(u"/a/b.jpg"), eOpenWithTarget::kPicture);
}

TEST(OpenWithTarget, ThePromptIsCutTo519Characters) {
  // A 600-character name makes the prompt longer than the limit. The prompt is cut to 519
  // characters, keeping its beginning.
  const std::u16string name(600, u'x');
  const cOpenWithView view = DescribeOpenWith(u"/a/" + name + u".txt");
  ASSERT_EQ(view.prompt.size(), 519u);
  EXPECT_EQ(view.prompt.substr(0, 11), u"Die Datei \"");
}

TEST(OpenWithTarget, TheFolderOfTheActions) {
  // The last part is removed. For a folder path, only the trailing "/" goes. The root stays "/"
  // and an empty path stays empty.
  EXPECT_EQ(OpenWithFolder(u"/a/b/c.jpg"), u"/a/b");
  EXPECT_EQ(OpenWithFolder(u"/a/b/"), u"/a/b");  // only the final "/" goes
  EXPECT_EQ(OpenWithFolder(u"/c.jpg"), u"/");
  EXPECT_EQ(OpenWithFolder(u"/"), u"/");
  EXPECT_EQ(OpenWithFolder(u""), u"");
}

class OpenWithActions : public ::testing::Test {
 protected:
  void SetUp() override {
    services.SetMessages(&messages);
    // The folder and liste.txt exist, so actions that check the file's folder find it.
    fs::create_directories(Folder());
    lmtest::WriteFile(Folder() / "liste.txt", {'a'});
  }
  fs::path Folder() const { return dir.Path() / "ordner"; }
  std::u16string File() const { return U16(Folder() / "liste.txt"); }
  int Perform(int action, std::u16string_view path) {
    // The hex view goes to a callback that records the path instead of showing it.
    return PerformOpenWithAction(services, action, path, launcher,
                                 [this](std::u16string_view p) { hexViewed.emplace_back(p); });
  }
  void ExpectOneMessage(std::u16string_view caption, std::u16string_view text) {
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, caption);
    EXPECT_EQ(messages.messages[0].text, text);
    EXPECT_EQ(messages.messages[0].icon, MSG_ICON_ERROR);
    // Cleared after the check, so the next action's message is counted alone.
    messages.messages.clear();
  }

  lmtest::cTempDir dir;
  cServices services;
  cScriptedMessageService messages;
  lmtest::cRecordingLauncher launcher;
  std::vector<std::u16string> hexViewed;
};

TEST_F(OpenWithActions, EachActionHandsItsProgramArgumentsAndFolderToTheLauncher) {
  const std::u16string folder = U16(Folder());
  const auto starts = [](const std::vector<lmtest::cRecordingLauncher::cStart>& s) {
    std::vector<std::pair<cProgramCall, std::u16string>> out;
    for (const auto& start : s) out.emplace_back(start.call, start.workingFolder);
    return out;
  };
  using cExpected = std::vector<std::pair<cProgramCall, std::u16string>>;

  // OPEN_WITH_SCRIPT returns 1 and OPEN_WITH_NONE returns 0, and neither touches the launcher.
  EXPECT_EQ(Perform(OPEN_WITH_SCRIPT, File()), 1);
  EXPECT_EQ(Perform(OPEN_WITH_NONE, File()), 0);
  EXPECT_TRUE(launcher.starts.empty() && launcher.opened.empty() && launcher.shown.empty());

  EXPECT_EQ(Perform(OPEN_WITH_HEX_VIEW, File()), 0);
  EXPECT_EQ(hexViewed, std::vector<std::u16string>{File()});

  Perform(OPEN_WITH_START, File());
  EXPECT_EQ(launcher.opened, std::vector<std::u16string>{File()});

  Perform(OPEN_WITH_EDITOR, File());
  Perform(OPEN_WITH_TERMINAL, File());
  Perform(OPEN_WITH_NEW_INSTANCE, File());
  // Editor and terminal run in the file's folder. The new instance gets that folder as its only
  // argument and no working folder.
  EXPECT_EQ(starts(launcher.starts),
            (cExpected{{{u"/usr/bin/gedit", {u"--new-window", File()}}, folder},
                       {{u"/usr/bin/x-terminal-emulator", {}}, folder},
                       {{u"/opt/lumora/lumora", {folder}}, u""}}));
  launcher.starts.clear();

  // A folder path works in that folder.
  Perform(OPEN_WITH_TERMINAL, folder + u"/");
  Perform(OPEN_WITH_NEW_INSTANCE, folder + u"/");
  EXPECT_EQ(starts(launcher.starts), (cExpected{{{u"/usr/bin/x-terminal-emulator", {}}, folder},
                                                {{u"/opt/lumora/lumora", {folder}}, u""}}));
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(OpenWithActions, TheEditorRunsInTheTerminalWhenItNeedsOne) {
  // An editor marked as needing a terminal runs through the default terminal: "-e", the editor,
  // then the file.
  launcher.editor = cEditorCall{{u"vim", {}}, true};
  Perform(OPEN_WITH_EDITOR, File());
  // Without any editor named, the system's editor runs in the terminal; without a terminal the
  // standard name is tried, so a failure names what to install.
  launcher.editor.reset();
  launcher.terminal = u"/usr/bin/kitty";
  Perform(OPEN_WITH_EDITOR, File());
  launcher.terminal.clear();
  Perform(OPEN_WITH_TERMINAL, File());
  ASSERT_EQ(launcher.starts.size(), 3u);
  EXPECT_EQ(launcher.starts[0].call,
            (cProgramCall{u"/usr/bin/x-terminal-emulator", {u"-e", u"vim", File()}}));
  EXPECT_EQ(launcher.starts[1].call, (cProgramCall{u"/usr/bin/kitty", {u"editor", File()}}));
  EXPECT_EQ(launcher.starts[2].call, (cProgramCall{u"x-terminal-emulator", {}}));
  // Every start, editor or terminal, runs in the file's folder.
  for (const auto& start : launcher.starts) EXPECT_EQ(start.workingFolder, U16(Folder()));
}

TEST_F(OpenWithActions, TheFileManagerShowsTheFileSelectedOrTheFolderOrHome) {
  lmtest::cScopedEnvironment environment;
  // HOME is set so the empty-path case has a known folder. A file selects itself in its folder,
  // and a folder path shows that folder without a file. An empty path shows HOME.
  environment.Set("HOME", dir.Path().string());
  Perform(OPEN_WITH_FILE_MANAGER, File());
  Perform(OPEN_WITH_FILE_MANAGER, U16(Folder()) + u"/");
  Perform(OPEN_WITH_FILE_MANAGER, u"/");
  Perform(OPEN_WITH_FILE_MANAGER, u"");
  ASSERT_EQ(launcher.shown.size(), 4u);
  EXPECT_EQ(launcher.shown[0].folder, U16(Folder()));
  EXPECT_EQ(launcher.shown[0].file, File());
  EXPECT_EQ(launcher.shown[1].folder, U16(Folder()));
  EXPECT_EQ(launcher.shown[1].file, u"");
  EXPECT_EQ(launcher.shown[2].folder, u"/");
  EXPECT_EQ(launcher.shown[3].folder, U16(dir.Path()));
  EXPECT_EQ(launcher.shown[3].file, u"");
  EXPECT_TRUE(launcher.starts.empty());
}

TEST_F(OpenWithActions, AMissingFolderIsReportedAndNothingStarts) {
  const std::u16string gone = U16(dir.Path() / "weg" / "notiz.txt");
  const std::u16string message =
      u"Das Programm kann nicht aufgerufen werden, weil der\n"
      u"Standardordner \"" +
      U16(dir.Path() / "weg") + u"\" nicht verfügbar ist.";
  // Both actions check the file's folder before starting and report it when missing.
  for (const int action : {OPEN_WITH_EDITOR, OPEN_WITH_TERMINAL}) {
    SCOPED_TRACE(action);
    Perform(action, gone);
    ExpectOneMessage(u"Fehler bei Programmaufruf", message);
  }
  EXPECT_TRUE(launcher.starts.empty());

  // The folder in the message is cut to 260 characters.
  const std::u16string deep = U16(dir.Path()) + u"/" + std::u16string(300, u'd');
  // The folder, 300 characters and more, appears in the message cut to its first 260 characters.
  Perform(OPEN_WITH_TERMINAL, deep + u"/x.txt");
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_NE(messages.messages[0].text.find(u"\"" + deep.substr(0, 260) + u"\" nicht"),
            std::u16string::npos);
  EXPECT_TRUE(launcher.starts.empty());
}

TEST_F(OpenWithActions, AFailedStartIsReportedWithTheCall) {
  launcher.startSucceeds = false;
  launcher.openSucceeds = false;
  launcher.showSucceeds = false;
  const std::u16string spaced = U16(Folder() / "a b.txt");
  const std::u16string folder = U16(Folder());
  const auto callFailed = [](std::u16string_view call) {
    return u"Der Programmaufruf\n\n" + std::u16string(call) +
           u"\n\nkonnte nicht durchgeführt werden.\n\nMögliche Ursachen: Das Programm ist nicht "
           u"vorhanden\noder nicht im Programmsuchpfad.";
  };
  // The editor call quotes the spaced path. The new instance shows the folder, which has no blank.
  // The default-program failure names only the file, and the file manager failure names the last
  // folder.
  Perform(OPEN_WITH_EDITOR, spaced);
  ExpectOneMessage(u"Fehler bei Programmaufruf",
                   callFailed(u"/usr/bin/gedit --new-window \"" + spaced + u"\""));
  Perform(OPEN_WITH_TERMINAL, spaced);
  ExpectOneMessage(u"Fehler bei Programmaufruf", callFailed(u"/usr/bin/x-terminal-emulator"));
  Perform(OPEN_WITH_NEW_INSTANCE, spaced);
  ExpectOneMessage(u"Fehler bei Programmaufruf", callFailed(u"/opt/lumora/lumora " + folder));
  Perform(OPEN_WITH_START, spaced);
  ExpectOneMessage(u"Fehler beim Starten Datei",
                   u"Die Datei \"a b.txt\" konnte nicht mit dem Standardprogramm gestartet "
                   u"werden.\nMögliche Ursachen: Der Dateityp ist nicht registriert oder die "
                   u"Datei\nist nicht verfügbar.");
  Perform(OPEN_WITH_FILE_MANAGER, spaced);
  ExpectOneMessage(u"Fehler beim Starten Dateimanager",
                   u"Der Dateimanager konnte nicht für den Ordner \"ordner\" gestartet "
                   u"werden.\nMögliche Ursache: Der Ordner ist nicht verfügbar.");
}

TEST_F(OpenWithActions, AnOddNameArrivesAsOneUnchangedArgument) {
  // Dashes, quotes, apostrophes, a newline and blanks must all arrive as one argument. START uses
  // the launcher's open list, so only the two editor calls are counted.
  const std::u16string odd = u"-a \"b\" 'c'\nd e.txt";
  const std::u16string file = U16(Folder()) + u"/" + odd;
  lmtest::WriteFile(Folder() / lm::ToUtf8(odd), {'a'});
  Perform(OPEN_WITH_EDITOR, file);
  Perform(OPEN_WITH_START, file);
  launcher.editor = cEditorCall{{u"nano", {}}, true};
  Perform(OPEN_WITH_EDITOR, file);
  ASSERT_EQ(launcher.starts.size(), 2u);
  EXPECT_EQ(launcher.starts[0].call.arguments,
            (std::vector<std::u16string>{u"--new-window", file}));
  EXPECT_EQ(launcher.starts[1].call.arguments, (std::vector<std::u16string>{u"-e", u"nano", file}));
  EXPECT_EQ(launcher.opened, std::vector<std::u16string>{file});

  // A relative name is made absolute, so that its leading "-" is never read as an option.
  launcher.starts.clear();
  // "-x y.txt" is joined to the current folder.
  Perform(OPEN_WITH_EDITOR, u"-x y.txt");
  ASSERT_EQ(launcher.starts.size(), 1u);
  EXPECT_EQ(launcher.starts[0].call.arguments.back(), U16(fs::current_path()) + u"/-x y.txt");
}

}  // namespace

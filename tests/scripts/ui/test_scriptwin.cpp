// The script window offscreen: its tree and list, opening a picture and walking the script in the
// picture window's place, deleting lines and saving, the question before a changed script is
// closed, and the rows' folders handed to the folder window, open-with and a new window.
#include <gtest/gtest.h>

#include <QListView>
#include <QTreeWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "browse/ui/iconservice.h"
#include "context/appcontext.h"
#include "helpers/tempdir.h"
#include "scripts/scriptfile.h"
#include "scripts/ui/scriptwin.h"
#include "shell/filedialogs.h"
#include "shell/messageservice.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

// Command ids that the tests hand to the window's OnCommand.
enum : int32_t {
  CMD_OPEN = 1008,
  CMD_CLOSE = 1054,
  CMD_SAVE_AS = 1057,
  CMD_OPEN_WITH = 1066,
  CMD_OPEN_FOLDER = 1071,
  CMD_NEW_WINDOW = 1074,
  CMD_DELETE_LINE = 1085,
  CMD_RESTORE_LINE = 1086,
  CMD_DELETE_MISSING = 1098,
};

// Turns the saved bytes into a string so that its start can be compared with a byte order mark.
std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

class ScriptWin : public ::testing::Test {
 protected:
  // Four pictures exist in "urlaub" and "fehlt.jpg" does not; the script's nine lines are rows 0
  // to 8, and five of them are picture lines (rows 2, 3, 5, 7 and 8).
  void SetUp() override {
    context.services.SetMessages(&messages);
    context.services.SetFileDialogs(&dialogs);
    fs::create_directories(dir.Path() / "urlaub");
    for (const char* name : {"rot.jpg", "gruen.jpg", "blau.jpg", "gelb.jpg"})
      lmtest::WriteFile(dir.Path() / "urlaub" / name, {0});
    folder = U16(dir.Path() / "urlaub");
    // The path line names the absolute temporary folder, so `folder` is both the path line's
    // argument and the folder of its pictures.
    WriteScript({"// Ferien", ">path " + dir.Path().string() + "/urlaub", "rot.jpg", "gruen.jpg",
                 ">options /zf:250", "blau.jpg", ">label Rest", "gelb.jpg", "fehlt.jpg"});
  }

  // Lines end in CR LF and no byte order mark is written; each call overwrites reise.lmscript.
  void WriteScript(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    scriptPath = dir.Path() / "reise.lmscript";
    lmtest::WriteFile(scriptPath, std::vector<uint8_t>(text.begin(), text.end()));
  }

  // Opens the script as the main view does and shows the window.
  void Open() {
    // Loads the file into the context's script before the window is told that a script was loaded
    // from a file.
    ASSERT_EQ(OpenScriptPath(context, context.script, U16(scriptPath)), SCRIPT_LOAD_OK);
    window.ScriptLoaded(SCRIPT_ORIGIN_FILE);
    window.resize(800, 500);
    window.OnSubWinActivated(SUBWIN_FOLDER);
  }

  // Each hook records what it gets, in `modes` or `calls`, and does not act, so the tests can
  // check what the window hands on.
  cScriptWinHooks Hooks() {
    cScriptWinHooks hooks;
    hooks.switchSubWin = [this](int32_t mode) { modes.push_back(mode); };
    hooks.openFolder = [this](const std::u16string& path) { calls.push_back(u"folder " + path); };
    hooks.openWith = [this](const std::u16string& path) { calls.push_back(u"with " + path); };
    hooks.newWindow = [this](const std::u16string& path) { calls.push_back(u"new " + path); };
    // The folder window's folder is the temporary folder that the test uses.
    hooks.folderWindowFolder = [this] { return U16(dir.Path()); };
    return hooks;
  }

  lmtest::cTempDir dir;
  fs::path scriptPath;
  std::u16string folder;
  cScriptedMessageService messages;
  cScriptedFileDialogService dialogs;
  cAppContext context;
  cIconService icons{16};
  std::vector<int32_t> modes;
  std::vector<std::u16string> calls;
  // Declared last, so the members that Hooks() and its lambdas use already exist when the window
  // is built.
  cScriptWin window{context, icons, Hooks()};
};

TEST_F(ScriptWin, ShowsTheStructureAsTreeAndTheLinesAsList) {
  Open();
  EXPECT_EQ(window.State(), SCRIPTWIN_SHOWN);
  // One row per line, the missing "fehlt.jpg" included.
  EXPECT_EQ(window.List()->model()->rowCount(), 9);
  EXPECT_EQ(window.List()->model()->index(2, 0).data().toString(), QStringLiteral("rot.jpg"));
  QTreeWidgetItem* root = window.Tree()->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), QStringLiteral("[Script] reise.lmscript"));
  // "[ohne Angabe]" holds the comment before the path line; then come the path and the label
  // "Rest".
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->child(0)->text(0), QStringLiteral("[ohne Angabe]"));
  EXPECT_EQ(root->child(1)->text(0), QString::fromStdU16String(folder));
  EXPECT_EQ(root->child(2)->text(0), QStringLiteral("Rest"));
  EXPECT_EQ(window.TreeMode(), 2);
  // The five picture lines are counted whether their files exist or not; "fehlt.jpg" is one of
  // them.
  EXPECT_EQ(window.StatusText(), u"[Script]  9 Zeilen,  5 Bilddatei(en)");
  EXPECT_EQ(window.Title(), u"LUMORA - [SCRIPT] " + U16(scriptPath));
  // A row beyond the selected tree item takes the tree along.
  window.SelectRow(7);
  EXPECT_EQ(window.Tree()->currentItem(), root->child(2));
  // An item chosen in the tree selects its line.
  window.Tree()->setCurrentItem(root->child(1));
  EXPECT_EQ(window.SelectedRow(), 1);
}

TEST_F(ScriptWin, OpensTheThirdPictureAndThePictureWindowWalksTheScript) {
  Open();
  // Picture rows are 2, 3 and 5, so row 5 is the third picture.
  window.SelectRow(5);  // blau.jpg, the third picture
  ASSERT_TRUE(window.OnCommand(CMD_OPEN));
  // Opening asks once, through the hook, for the picture window.
  EXPECT_EQ(modes, (std::vector<int32_t>{SUBWIN_PICTURE_REQUEST}));
  cFileNameServer* server = ActiveNameServer();
  ASSERT_EQ(server, &window.NameServer());
  EXPECT_EQ(server->CurrentPath(), folder + u"/blau.jpg");
  // The option line before it took effect for it and the pictures after it.
  EXPECT_EQ(context.settings.pictureOptions.zoomFactorPercent, 250);
  ASSERT_TRUE(server->Next());
  EXPECT_EQ(server->CurrentPath(), folder + u"/gelb.jpg");
  // Back in the script window, the row of the picture shown last is selected.
  window.OnSubWinDeactivate(SUBWIN_FRAMED_PICTURE);
  window.OnSubWinActivated(SUBWIN_FRAMED_PICTURE);
  EXPECT_EQ(window.SelectedRow(), 7);
  // The picture window's "Scriptzeile löschen" marks that line.
  EXPECT_TRUE(window.MarkCurrentLine(true));
  EXPECT_EQ(window.StatusText(), u"[Script]  9 Zeilen,  4 Bilddatei(en)");
  EXPECT_FALSE(window.MarkCurrentLine(true));
  // A comment row opens the picture below it; none below opens nothing.
  modes.clear();
  window.SelectRow(0);
  // Row 0 is a comment, and the first picture below it is rot.jpg in row 2.
  window.OnCommand(CMD_OPEN);
  EXPECT_EQ(window.NameServer().CurrentPath(), folder + u"/rot.jpg");
  window.SelectRow(7);
  // Row 7 is now deleted, so the next picture line, "fehlt.jpg", opens even though its file is
  // missing.
  window.OnCommand(CMD_OPEN);
  EXPECT_EQ(window.NameServer().CurrentPath(), folder + u"/fehlt.jpg");
  // Both opens asked for the picture window again.
  EXPECT_EQ(modes.size(), 2u);
}

TEST_F(ScriptWin, DeletedLinesAreLeftOutWhenSavedInEachEncoding) {
  Open();
  // Rows 2 and 3 are deleted and row 2 restored, then row 8 is deleted: gruen.jpg and fehlt.jpg
  // remain marked, so 5 picture lines become 3.
  window.SelectRow(2);
  window.OnCommand(CMD_DELETE_LINE);
  window.SelectRow(3);
  window.OnCommand(CMD_DELETE_LINE);
  window.SelectRow(2);
  window.OnCommand(CMD_RESTORE_LINE);
  window.SelectRow(8);
  window.OnCommand(CMD_DELETE_LINE);
  EXPECT_EQ(window.StatusText(), u"[Script]  9 Zeilen,  3 Bilddatei(en)");
  struct cCase {
    int encoding;
    std::string bom;
  };
  // Encoding 1 writes no byte order mark, 2 the UTF-8 one and 3 the UTF-16 little-endian one.
  const cCase cases[] = {{1, ""}, {2, "\xEF\xBB\xBF"}, {3, "\xFF\xFE"}};
  for (const cCase& c : cases) {
    context.settings.globalOptions.scriptEncoding = c.encoding;
    const fs::path saved = dir.Path() / ("neu" + std::to_string(c.encoding) + ".lmscript");
    // The scripted file dialog answers the save-as with this path.
    dialogs.answers.push_back(U16(saved));
    window.OnCommand(CMD_SAVE_AS);
    const std::string bytes = Text(lmtest::ReadFile(saved));
    ASSERT_FALSE(bytes.empty()) << c.encoding;
    EXPECT_EQ(bytes.substr(0, c.bom.size()), c.bom) << c.encoding;
    // Read back, the file holds the lines not deleted.
    cScriptArray back;
    ASSERT_EQ(back.LoadScript(U16(saved)), SCRIPT_LOAD_OK) << c.encoding;
    std::vector<std::u16string> lines;
    for (size_t i = 0; i < back.Size(); ++i) lines.push_back(back[i].text);
    // Nine lines less the two deleted ones leave seven, in their old order.
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"// Ferien", u">path " + folder, u"rot.jpg",
                                                  u">options /zf:250", u"blau.jpg", u">label Rest",
                                                  u"gelb.jpg"}))
        << c.encoding;
    // Each save-as makes the saved file the window's script path, so the title follows it.
    EXPECT_EQ(window.Title(), u"LUMORA - [SCRIPT] " + U16(saved));
  }
}

TEST_F(ScriptWin, CloseAsksAboutChangesAndTakesEachAnswer) {
  const fs::path savedAs = dir.Path() / "gesichert.lmscript";
  struct cCase {
    int answer;
    bool closed;
  };
  // Cancel keeps the script open; No closes it without saving; Yes saves through a file dialog and
  // then closes.
  const cCase cases[] = {{MSG_ANSWER_CANCEL, false}, {MSG_ANSWER_NO, true}, {MSG_ANSWER_YES, true}};
  for (const cCase& c : cases) {
    // The script is loaded again for each case, and one deletion makes it changed, so each close
    // has to ask.
    Open();
    window.SelectRow(2);
    window.OnCommand(CMD_DELETE_LINE);
    modes.clear();
    messages.messages.clear();
    messages.answers.push_back(c.answer);
    // Yes needs a path from the file dialog to save to.
    if (c.answer == MSG_ANSWER_YES) dialogs.answers.push_back(U16(savedAs));
    window.OnCommand(CMD_CLOSE);
    ASSERT_EQ(messages.messages.size(), 1u) << c.answer;
    EXPECT_EQ(messages.messages[0].text,
              u"Der Inhalt des offenen Scripts wurde geändert.\n\nAktuelle Änderungen speichern?");
    EXPECT_EQ(window.State(), c.closed ? SCRIPTWIN_NO_SCRIPT : SCRIPTWIN_SHOWN) << c.answer;
    // A closed script leaves the context's script empty.
    EXPECT_EQ(context.script.Size() == 0, c.closed) << c.answer;
    // Closing asks through the hook for the folder window; a cancelled close asks for nothing.
    EXPECT_EQ(modes, c.closed ? std::vector<int32_t>{SUBWIN_FOLDER} : std::vector<int32_t>{})
        << c.answer;
  }
  // Yes saved the script without the deleted line before it closed.
  cScriptArray back;
  ASSERT_EQ(back.LoadScript(U16(savedAs)), SCRIPT_LOAD_OK);
  // Nine lines less the deleted rot.jpg.
  EXPECT_EQ(back.Size(), 8u);
}

TEST_F(ScriptWin, RowsHandTheirFolderOrFileOn) {
  Open();
  window.SelectRow(3);
  window.OnCommand(CMD_OPEN_FOLDER);
  window.OnCommand(CMD_OPEN_WITH);
  window.OnCommand(CMD_NEW_WINDOW);
  window.SelectRow(1);
  // Row 1 is the path line, so open-with gets the folder with a trailing slash and no file.
  window.OnCommand(CMD_OPEN_WITH);
  EXPECT_EQ(calls,
            (std::vector<std::u16string>{u"folder " + folder, u"with " + folder + u"/gruen.jpg",
                                         u"new " + folder + u"/*.*", u"with " + folder + u"/"}));
  // A folder that is gone is told, not opened.
  fs::rename(dir.Path() / "urlaub", dir.Path() / "weg");
  calls.clear();
  // Row 1 is still selected, so its folder is checked, reported as missing and not handed on.
  window.OnCommand(CMD_OPEN_FOLDER);
  EXPECT_TRUE(calls.empty());
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, u"Der Ordner \"" + folder + u"\" ist nicht verfügbar.\n");
  EXPECT_EQ(messages.messages[0].icon, MSG_ICON_ERROR);
  // Every picture is missing now.
  messages.messages.clear();
  // All five picture lines point into the renamed folder, so each is marked deleted.
  window.OnCommand(CMD_DELETE_MISSING);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, u"5 Zeilen als gelöscht markiert!");
  EXPECT_EQ(window.StatusText(), u"[Script]  9 Zeilen,  0 Bilddatei(en)");
}

TEST_F(ScriptWin, ScriptWithSectionsListsNothingUntilOneIsChosen) {
  // With sections, the list stays empty until a section is chosen, and the status counts sections.
  WriteScript({">section Eins", "a.jpg", ">section Zwei", ">path /bilder", "b.jpg", "c.jpg"});
  Open();
  EXPECT_EQ(window.List()->model()->rowCount(), 0);
  EXPECT_EQ(window.StatusText(), u"[Script]  2 Sektion(en)");
  QTreeWidgetItem* root = window.Tree()->topLevelItem(0);
  ASSERT_EQ(root->childCount(), 2);
  window.Tree()->setCurrentItem(root->child(1));
  // Section "Zwei" lists the three lines after its header: the path line and two pictures.
  EXPECT_EQ(window.List()->model()->rowCount(), 3);
  EXPECT_EQ(window.StatusText(), u"[Script]  3 Zeilen,  2 Bilddatei(en)");
  // The root is looked up again after the choice; the chosen section now holds its path item.
  root = window.Tree()->topLevelItem(0);
  ASSERT_EQ(root->child(1)->childCount(), 1);
  EXPECT_EQ(root->child(1)->child(0)->text(0), QStringLiteral("/bilder"));
  // Walking stays inside the section.
  window.SelectRow(2);
  window.OnCommand(CMD_OPEN);
  EXPECT_EQ(window.NameServer().CurrentPath(), u"/bilder/c.jpg");
  EXPECT_FALSE(window.NameServer().Next());
}

}  // namespace

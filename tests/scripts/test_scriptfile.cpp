// Opening and saving scripts as the user does it: messages, dialogs, the question before
// changes are lost, and the settings a script changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/tempdir.h"
#include "scripts/scriptfile.h"
#include "shell/filedialogs.h"
#include "shell/messageservice.h"
#include "shell/options.h"

namespace {

namespace fs = std::filesystem;
using lmtest::cTempDir;
using lmtest::U16;

// Every line ends in CRLF, the last one included, so the bytes match what a saved script holds.
std::vector<uint8_t> Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return std::vector<uint8_t>(out.begin(), out.end());
}

class ScriptFileFlow : public ::testing::Test {
 protected:
  // Both services are scripted: message answers and dialog answers are queued by each test, and
  // what was asked is recorded.
  void SetUp() override {
    context.services.SetMessages(&messages);
    context.services.SetFileDialogs(&dialogs);
  }

  cTempDir dir;
  cScriptedMessageService messages;
  cScriptedFileDialogService dialogs;
  cScriptArray script;
  cShellContext context;
  // These references are bound after context, which is declared above them, so they refer to a
  // fully built member.
  cOptions& globalOptions = context.settings.globalOptions;
  cOptions& pictureOptions = context.settings.pictureOptions;
};

// A good script is opened first, so each failure can be shown to leave its path and its single
// line in place.
TEST_F(ScriptFileFlow, FailuresShowTheirMessageAndKeepTheOpenScript) {
  const std::u16string good = dir.Write("gut.lmscript", Lines({"a.jpg"}));
  ASSERT_EQ(OpenScriptPath(context, script, good), SCRIPT_LOAD_OK);
  EXPECT_TRUE(messages.messages.empty());

  // A file holding only a comment line loads as SCRIPT_LOAD_NO_PICTURES. A path with no file gives
  // SCRIPT_LOAD_NOT_FOUND.
  const std::u16string comments = dir.Write("leer.lmscript", Lines({"// nichts"}));
  const std::u16string missing = U16(dir.File("fehlt.lmscript"));
  struct cCase {
    std::u16string path;
    int result;
    std::u16string text;
  } cases[] = {
      {comments, SCRIPT_LOAD_NO_PICTURES,
       u"Die Datei \"" + comments +
           u"\" ist keine Scriptdatei.\n\nSie enthält keine Dateinamen von Bildern."},
      {missing, SCRIPT_LOAD_NOT_FOUND,
       u"Die Datei \"" + missing + u"\" ist nicht vorhanden oder nicht verfügbar."},
  };
  for (const cCase& c : cases) {
    // The messages are cleared per case, so exactly one error message is expected from each
    // failing open.
    messages.messages.clear();
    EXPECT_EQ(OpenScriptPath(context, script, c.path), c.result);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, u"Fehler beim Script Öffnen");
    EXPECT_EQ(messages.messages[0].text, c.text);
    EXPECT_EQ(messages.messages[0].icon, MSG_ICON_ERROR);
    EXPECT_EQ(script.scriptPath, good);
    EXPECT_EQ(script.Size(), 1u);
  }
  // A code with no text of its own falls back to a generic text that shows the number.
  EXPECT_EQ(ScriptLoadErrorText(42, u"x"),
            u"Beim Öffnen der Datei \"x\" ist ein unbekannter Fehler (Interner Code 42) "
            u"aufgetreten.");
}

TEST_F(ScriptFileFlow, LineLimitWarnsAndOpens) {
  // One line more than the limit: loading keeps kMaxScriptLines lines, returns
  // SCRIPT_LOAD_LINE_LIMIT and warns. The message writes the limit as 20.000.
  std::vector<std::string> lines(kMaxScriptLines + 1, "bild.jpg");
  const std::u16string path = dir.Write("lang.lmscript", Lines(lines));
  EXPECT_EQ(OpenScriptPath(context, script, path), SCRIPT_LOAD_LINE_LIMIT);
  EXPECT_EQ(script.Size(), kMaxScriptLines);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, u"Maximale Zeilenzahl erreicht");
  EXPECT_EQ(messages.messages[0].icon, MSG_ICON_WARNING);
  EXPECT_EQ(messages.messages[0].text,
            u"Die Datei \"" + path +
                u"\" wurde nicht vollständig eingelesen.\n\nDie maximal zulässige Anzahl von "
                u"20.000 Zeilen wurde erreicht.");
}

// The first answer fails to load and shows one error. The dialog then asks again, now starting in
// that file's folder, and the second answer loads.
TEST_F(ScriptFileFlow, OpenDialogAsksAgainUntilAScriptLoads) {
  const std::u16string bad = dir.Write("schlecht.lmscript", Lines({"// nichts"}));
  const std::u16string good = dir.Write("gut.lmscript", Lines({"a.jpg"}));
  dialogs.answers = {bad, good};
  EXPECT_TRUE(OpenScriptWithDialog(context, script, u"/ordnerfenster"));
  EXPECT_EQ(script.scriptPath, good);
  ASSERT_EQ(dialogs.asked.size(), 2u);
  const cFileDialogRequest& first = dialogs.asked[0].request;
  EXPECT_FALSE(dialogs.asked[0].save);
  EXPECT_EQ(first.title, u"Script öffnen");
  EXPECT_EQ(first.start, u"/ordnerfenster");
  ASSERT_EQ(first.filters.size(), 2u);
  EXPECT_EQ(first.filters[0].label, u"Lumora Script (*.lmscript)");
  EXPECT_EQ(first.filters[0].pattern, u"*.lmscript");
  EXPECT_EQ(first.filters[1].label, u"Alle Dateien (*.*)");
  EXPECT_EQ(dialogs.asked[1].request.start, U16(dir.Path()));
  EXPECT_EQ(messages.messages.size(), 1u);

  // Cancelling opens nothing and keeps the open script; the dialog started in its folder.
  EXPECT_FALSE(OpenScriptWithDialog(context, script, u"/ordnerfenster"));
  EXPECT_EQ(script.scriptPath, good);
  ASSERT_EQ(dialogs.asked.size(), 3u);
  EXPECT_EQ(dialogs.asked[2].request.start, U16(dir.Path()));
}

TEST_F(ScriptFileFlow, ChangedContentQuestionFollowsTheAnswers) {
  const std::u16string path = dir.Write("s.lmscript", Lines({"a.jpg", "b.jpg"}));
  const std::u16string copy = U16(dir.File("kopie.lmscript"));
  const std::u16string blocked = U16(dir.File("besetzt.lmscript"));
  // A folder with content sits at this file path, so writing there fails.
  fs::create_directories(dir.File("besetzt.lmscript") / "inhalt");
  const std::u16string question =
      u"Der Inhalt des offenen Scripts wurde geändert.\n\nAktuelle Änderungen speichern?";

  ASSERT_EQ(OpenScriptPath(context, script, path), SCRIPT_LOAD_OK);
  // An unmodified script returns true without asking anything.
  EXPECT_TRUE(ConfirmScriptChanges(context, script, u"/"));  // nothing changed: no question
  EXPECT_TRUE(messages.messages.empty());

  script.MarkDeleted(0, true);
  messages.answers = {MSG_ANSWER_CANCEL};
  EXPECT_FALSE(ConfirmScriptChanges(context, script, u"/"));
  EXPECT_TRUE(script.IsModified());
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, question);
  EXPECT_EQ(messages.messages[0].buttons, MSG_BUTTONS_YES_NO_CANCEL);
  EXPECT_EQ(messages.messages[0].icon, MSG_ICON_QUESTION);

  // Yes with a cancelled dialog asks again; Yes with a failing write shows the error and asks
  // again; Yes with a good name saves.
  messages.messages.clear();
  // The replies go in this order. Yes, but the empty dialog name cancels, so the question comes
  // again. Yes, then the write to the folder path fails and the error is answered OK. Yes, and
  // "kopie" is saved. That gives four messages, with the error third.
  messages.answers = {MSG_ANSWER_YES, MSG_ANSWER_YES, MSG_ANSWER_OK, MSG_ANSWER_YES};
  dialogs.answers = {u"", blocked, copy};
  EXPECT_TRUE(ConfirmScriptChanges(context, script, u"/"));
  EXPECT_FALSE(script.IsModified());
  EXPECT_EQ(script.scriptPath, copy);
  ASSERT_EQ(messages.messages.size(), 4u);
  EXPECT_EQ(messages.messages[2].caption, u"Fehler beim Speichern Script");
  EXPECT_EQ(messages.messages[2].text,
            u"Beim Schreiben der Datei\n\n  " + blocked + u"\n\nist ein Fehler aufgetreten.");
  EXPECT_EQ(lmtest::ReadFile(dir.File("kopie.lmscript")), Lines({"b.jpg"}));
  const cFileDialogRequest& save = dialogs.asked.back().request;
  EXPECT_TRUE(dialogs.asked.back().save);
  EXPECT_EQ(save.title, u"Script speichern unter");
  EXPECT_EQ(save.defaultExtension, u"lmscript");
  EXPECT_TRUE(save.confirmOverwrite);

  // No drops the changes.
  script.MarkDeleted(1, true);
  // No returns true and drops the changes, so the script is no longer modified.
  messages.answers = {MSG_ANSWER_NO};
  EXPECT_TRUE(ConfirmScriptChanges(context, script, u"/"));
  EXPECT_FALSE(script.IsModified());
}

TEST_F(ScriptFileFlow, OptionLinesChangeTheSettingsOnlyWhileTheScriptIsOpen) {
  globalOptions.zoomFactorPercent = 100;
  // There are two option lines, at indices 1 and 3, with a picture line on each side.
  const std::u16string path = dir.Write(
      "o.lmscript", Lines({"a.jpg", ">options /zf:250", "b.jpg", ">options /zf:300", "c.jpg"}));
  ASSERT_EQ(OpenScriptPath(context, script, path), SCRIPT_LOAD_OK);
  // Opening the script sets pushedOptions in use, so closing can restore the options saved before.
  EXPECT_TRUE(context.settings.pushedOptions.inUse);
  EXPECT_EQ(ApplyScriptOptionLines(context.settings, script, 0, 2), 1);
  EXPECT_EQ(globalOptions.zoomFactorPercent, 250);
  EXPECT_EQ(pictureOptions.zoomFactorPercent, 250);
  // From -1 to 5 both option lines are applied in order, so the later value, 300, is the one left.
  EXPECT_EQ(ApplyScriptOptionLines(context.settings, script, -1, 5), 2);
  EXPECT_EQ(globalOptions.zoomFactorPercent, 300);
  // Closing restores the zoom to 100, clears the pushed options and empties the script.
  CloseScript(context.settings, script);
  EXPECT_FALSE(context.settings.pushedOptions.inUse);
  EXPECT_EQ(globalOptions.zoomFactorPercent, 100);
  EXPECT_EQ(script.Size(), 0u);
  EXPECT_TRUE(script.scriptPath.empty());
}

}  // namespace

namespace {

// A script whose lines ANSI cannot all hold: a folder and a file named in Japanese. Without the
// ">subpath" line, "b.jpg" would name the file in the folder above.
class ScriptSaveEncoding : public ScriptFileFlow {
 protected:
  // Three lines ANSI cannot hold: the Japanese ">subpath" at index 2, "b.jpg" at index 3 which
  // depends on it, and "日本.jpg" at index 6. Hence the question names 3 lines.
  void SetUp() override {
    ScriptFileFlow::SetUp();
    script.SetScriptFolder(U16(dir.Path()));
    for (const std::u16string& line :
         {u">path " + U16(dir.Path() / "Fotos"), std::u16string(u"a.jpg"),
          std::u16string(u">subpath 日本"), std::u16string(u"b.jpg"), std::u16string(u">subpath *"),
          std::u16string(u"ö.jpg"), std::u16string(u"日本.jpg")})
      script.AddLine(line);
    // The script is marked modified by hand, since the lines are added directly rather than
    // loaded.
    script.ContentChanged();
    script.SetModified(true);
    globalOptions.scriptEncoding = 1;  // ANSI
    // One save name is queued, so the save dialog returns this file.
    dialogs.answers.push_back(U16(dir.File("s.lmscript")));
  }

  // The lines of the saved file as the program reads them.
  std::vector<std::u16string> SavedLines() {
    cScriptArray saved;
    // The file is reloaded into a separate array, so the comparison checks what was written, not
    // the open script.
    EXPECT_EQ(saved.LoadScript(U16(dir.File("s.lmscript"))), SCRIPT_LOAD_OK);
    std::vector<std::u16string> lines;
    for (size_t i = 0; i < saved.Size(); ++i) lines.push_back(saved[i].text);
    return lines;
  }

  const std::u16string question =
      u"3 Zeilen des Scripts können in der Kodierung ANSI nicht gespeichert werden.\n\nScript "
      u"stattdessen in UTF-8 speichern?\n\nBei \"Nein\" wird das Script in ANSI ohne diese "
      u"Zeilen gespeichert; sie bleiben als gelöscht markiert.";
};

TEST_F(ScriptSaveEncoding, YesSavesEveryLineInUtf8) {
  messages.answers.push_back(MSG_ANSWER_YES);
  ASSERT_EQ(SaveScriptWithDialog(context, script, U16(dir.Path())), eScriptSave::kSaved);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, question);
  EXPECT_EQ(messages.messages[0].buttons, MSG_BUTTONS_YES_NO);
  EXPECT_EQ(messages.messages[0].icon, MSG_ICON_QUESTION);
  const std::vector<uint8_t> bytes = lmtest::ReadFile(dir.File("s.lmscript"));
  // The file must start with the UTF-8 byte order mark, and every line must come back unchanged.
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3),
            (std::vector<uint8_t>{0xEF, 0xBB, 0xBF}));
  std::vector<std::u16string> all;
  for (size_t i = 0; i < script.Size(); ++i) all.push_back(script[i].text);
  EXPECT_EQ(SavedLines(), all);
  EXPECT_FALSE(script.IsModified());
  // Choosing UTF-8 applies to this save only and leaves the encoding setting at ANSI.
  EXPECT_EQ(globalOptions.scriptEncoding, 1);  // the setting stays as it was
}

TEST_F(ScriptSaveEncoding, NoSavesInAnsiWithoutTheLinesAndMarksThem) {
  messages.answers.push_back(MSG_ANSWER_NO);
  ASSERT_EQ(SaveScriptWithDialog(context, script, U16(dir.Path())), eScriptSave::kSaved);
  ASSERT_EQ(messages.messages.size(), 1u);
  const std::vector<uint8_t> bytes = lmtest::ReadFile(dir.File("s.lmscript"));
  const std::string text(bytes.begin(), bytes.end());
  // No replacement characters are written. The three lines are left out instead, and "ö" is
  // written as one byte.
  EXPECT_EQ(text.find('?'), std::string::npos);
  EXPECT_NE(text.find("\r\n\xF6.jpg\r\n"), std::string::npos);  // "ö" in Windows-1252
  EXPECT_EQ(SavedLines(), (std::vector<std::u16string>{u">path " + U16(dir.Path() / "Fotos"),
                                                       u"a.jpg", u">subpath *", u"ö.jpg"}));
  // Only the three lines ANSI cannot hold end up marked deleted in the open script.
  for (size_t i = 0; i < script.Size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(script[i].IsDeleted(), i == 2 || i == 3 || i == 6);
  }
  EXPECT_FALSE(script.IsModified());
}

TEST_F(ScriptSaveEncoding, ScriptTheEncodingHoldsIsSavedWithoutQuestion) {
  // With those three lines already deleted, everything left fits in ANSI, so the save asks nothing
  // and writes 4 lines.
  script.MarkDeleted(2, true);
  script.MarkDeleted(3, true);
  script.MarkDeleted(6, true);
  ASSERT_EQ(SaveScriptWithDialog(context, script, U16(dir.Path())), eScriptSave::kSaved);
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_EQ(SavedLines().size(), 4u);
}

}  // namespace

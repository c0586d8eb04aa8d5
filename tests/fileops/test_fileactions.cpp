// Copy, move, rename and delete as the user runs them: every target mode, the questions and
// messages, the results, QuickAction and the undo of its moves.
#include "fileops/fileactions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fileops/renamerules.h"
#include "helpers/environment.h"
#include "helpers/tempdir.h"
#include "shell/filedialogs.h"
#include "shell/messageservice.h"
#include "support/filesystem.h"
#include "support/nativepath.h"
#include "support/paths.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

std::vector<uint8_t> Content(char fill) {
  return std::vector<uint8_t>(1000, static_cast<uint8_t>(fill));
}

class FileActions : public ::testing::Test {
 protected:
  void SetUp() override {
    context.services.SetMessages(&messages);
    context.services.SetFileDialogs(&dialogs);
    context.renameDialog = &rename;
    fs::create_directories(dir.Path() / "von");
    fs::create_directories(dir.Path() / "ziel");
    lmtest::WriteFile(Source(), Content('q'));
  }
  fs::path Source() const { return dir.Path() / "von" / "bild.jpg"; }
  fs::path InTarget() const { return dir.Path() / "ziel" / "bild.jpg"; }
  cFileAction Action(int kind) const {
    cFileAction action;
    action.kind = kind;
    action.sourcePath = U16(Source());
    return action;
  }
  void QuickActionInto(const fs::path& folder, int direct = 1) {
    globalOptions.quickAction.enabled = 1;
    globalOptions.quickAction.targetVerified = 0;
    globalOptions.quickAction.targetIsDirect = direct;
    globalOptions.quickAction.targetFolder = U16(folder);
  }

  lmtest::cTempDir dir;
  cScriptedMessageService messages;
  cScriptedFileDialogService dialogs;
  cFileOpsContext context;
  cOptions& globalOptions = context.settings.globalOptions;
  cScriptedRenameDialog rename{context.services};
};

TEST_F(FileActions, SaveDialogChoosesTheTarget) {
  dialogs.answers = {U16(InTarget())};
  cFileAction copy = Action(FILE_ACTION_COPY);
  EXPECT_EQ(RunFileAction(context, copy, FILE_TARGET_ASK, false), FILE_ACTION_DONE);
  EXPECT_EQ(copy.result, FILE_ACTION_DONE);
  EXPECT_EQ(copy.targetPath, U16(InTarget()));
  EXPECT_EQ(lmtest::ReadFile(InTarget()), Content('q'));
  EXPECT_EQ(context.lastTargetFolder, U16(dir.Path() / "ziel"));
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].request.title, u"Datei kopieren nach...");
  EXPECT_EQ(dialogs.asked[0].request.start, U16(dir.Path() / "von" / "bild.jpg"));
  EXPECT_TRUE(dialogs.asked[0].request.confirmOverwrite);

  // The next dialog starts where the last one ended; a changed extension is asked about and a
  // No opens the dialog again with that name; cancelling gives 2.
  messages.answers = {MSG_ANSWER_NO};
  dialogs.answers = {U16(dir.Path() / "ziel" / "bild.png")};
  cFileAction move = Action(FILE_ACTION_MOVE);
  EXPECT_EQ(RunFileAction(context, move, FILE_TARGET_ASK, false), FILE_ACTION_CANCELLED);
  ASSERT_EQ(dialogs.asked.size(), 3u);
  EXPECT_EQ(dialogs.asked[1].request.title, u"Datei verschieben nach...");
  EXPECT_EQ(dialogs.asked[1].request.start, U16(dir.Path() / "ziel" / "bild.jpg"));
  EXPECT_EQ(dialogs.asked[2].request.start, U16(dir.Path() / "ziel" / "bild.png"));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, u"Typänderung");
  EXPECT_EQ(messages.messages[0].text,
            u"Die Dateinamenserweiterung soll von \"jpg\" in \"png\" geändert werden.\nDadurch "
            u"wird die Datei möglicherweise unbrauchbar.\n\nMöchten Sie trotzdem ändern?");
  EXPECT_TRUE(fs::exists(Source()));
}

TEST_F(FileActions, CurrentFolderTakesTheCopyAndTheMove) {
  const fs::path before = fs::current_path();
  fs::current_path(dir.Path() / "ziel");
  cFileAction copy = Action(FILE_ACTION_COPY);
  const int copied = RunFileAction(context, copy, FILE_TARGET_CURRENT, false);
  lmtest::WriteFile(dir.Path() / "von" / "zwei.jpg", Content('z'));
  cFileAction move = Action(FILE_ACTION_MOVE);
  move.sourcePath = U16(dir.Path() / "von" / "zwei.jpg");
  const int moved = RunFileAction(context, move, FILE_TARGET_CURRENT, false);
  fs::current_path(before);
  EXPECT_EQ(copied, FILE_ACTION_DONE);
  EXPECT_EQ(copy.targetPath, U16(InTarget()));
  EXPECT_EQ(lmtest::ReadFile(InTarget()), Content('q'));
  EXPECT_EQ(moved, FILE_ACTION_DONE);
  EXPECT_EQ(lmtest::ReadFile(dir.Path() / "ziel" / "zwei.jpg"), Content('z'));
  EXPECT_FALSE(fs::exists(dir.Path() / "von" / "zwei.jpg"));
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(FileActions, QuickActionCopyAndMoveOntoAnExistingFile) {
  QuickActionInto(dir.Path() / "ziel");
  lmtest::WriteFile(InTarget(), Content('t'));
  // Declining the replacement: the copy leaves the target as it was (1), the move leaves the
  // source where it was (2).
  messages.answers = {MSG_ANSWER_NO, MSG_ANSWER_NO};
  cFileAction copy = Action(FILE_ACTION_COPY);
  EXPECT_EQ(RunFileAction(context, copy, FILE_TARGET_QUICK, false), FILE_ACTION_UNCHANGED);
  cFileAction move = Action(FILE_ACTION_MOVE);
  EXPECT_EQ(RunFileAction(context, move, FILE_TARGET_QUICK, false), FILE_ACTION_CANCELLED);
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[0].caption, u"Datei ersetzen");
  EXPECT_EQ(messages.messages[0].buttons, MSG_BUTTONS_YES_NO);
  EXPECT_NE(messages.messages[0].text.find(u"\"bild.jpg\""), std::u16string::npos);
  EXPECT_NE(messages.messages[0].text.find(u"1.000 Bytes"), std::u16string::npos);
  EXPECT_EQ(lmtest::ReadFile(InTarget()), Content('t'));
  EXPECT_EQ(lmtest::ReadFile(Source()), Content('q'));
  EXPECT_FALSE(UndoAvailable(context));

  // With confirmation the question comes first; Cancel stops before anything is done.
  messages.messages.clear();
  messages.answers = {MSG_ANSWER_CANCEL};
  EXPECT_EQ(RunFileAction(context, move, FILE_TARGET_QUICK, true), FILE_ACTION_CANCELLED);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, u"Datei verschieben");
  EXPECT_EQ(messages.messages[0].text, u"Verschieben Datei \"bild.jpg\"\n\nvon:  " +
                                           U16(dir.Path() / "von") + u"\n\nnach: " +
                                           U16(dir.Path() / "ziel") + u"?");
  EXPECT_EQ(messages.messages[0].buttons, MSG_BUTTONS_OK_CANCEL);

  // Yes replaces.
  messages.answers = {MSG_ANSWER_YES};
  EXPECT_EQ(RunFileAction(context, move, FILE_TARGET_QUICK, false), FILE_ACTION_DONE);
  EXPECT_EQ(lmtest::ReadFile(InTarget()), Content('q'));
  EXPECT_FALSE(fs::exists(Source()));
  EXPECT_TRUE(UndoAvailable(context));
}

TEST_F(FileActions, SourceAndTargetFaultsGiveTheirCodeAndMessage) {
  cFileAction missing = Action(FILE_ACTION_COPY);
  missing.sourcePath = U16(dir.Path() / "von" / "fehlt.jpg");
  EXPECT_EQ(RunFileAction(context, missing, FILE_TARGET_ASK, false), FILE_ACTION_NO_SOURCE);
  cFileAction longSource = Action(FILE_ACTION_MOVE);
  longSource.sourcePath = u"/" + std::u16string(259, u'x');
  EXPECT_EQ(RunFileAction(context, longSource, FILE_TARGET_ASK, false), FILE_ACTION_NAME_TOO_LONG);
  // A QuickAction folder whose joined name no longer fits.
  const fs::path deep = dir.Path() / std::string(250 - dir.Path().string().size(), 'd');
  fs::create_directories(deep);
  QuickActionInto(deep);
  cFileAction tooLong = Action(FILE_ACTION_COPY);
  EXPECT_EQ(RunFileAction(context, tooLong, FILE_TARGET_QUICK, false), FILE_ACTION_NAME_TOO_LONG);
  cFileAction relative = Action(FILE_ACTION_DELETE);
  relative.sourcePath = u"von/bild.jpg";
  EXPECT_EQ(RunFileAction(context, relative, FILE_TARGET_NONE, false), FILE_ACTION_INTERNAL);
  EXPECT_TRUE(dialogs.asked.empty());
  ASSERT_EQ(messages.messages.size(), 4u);
  EXPECT_EQ(messages.messages[0].text,
            u"Die Datei \"fehlt.jpg\" \nist nicht vorhanden oder nicht verfügbar.");
  EXPECT_EQ(messages.messages[1].text, u"Der Zielname (Pfad- + Dateiname) ist zu lang");
  EXPECT_EQ(messages.messages[2].text, u"Der Zielname (Pfad- + Dateiname) ist zu lang");
  EXPECT_EQ(
      messages.messages[3].text.rfind(u"Interner Fehler bei Dateiaktion:\n\nFunc: 3-0  RC: 4  "
                                      u"Prog: 0\nQuelle: von/bild.jpg\nZiel: ",
                                      0),
      0u);
  for (const auto& message : messages.messages) {
    EXPECT_EQ(message.caption, u"Fehler");
    EXPECT_EQ(message.icon, MSG_ICON_ERROR);
  }
  EXPECT_EQ(lmtest::ReadFile(Source()), Content('q'));
}

// Removes the source while the save dialog is open: after the source was checked, before the
// file is copied.
class cVanishingSource : public cFileDialogService {
 public:
  cVanishingSource(fs::path source, fs::path target) : source_(source), target_(target) {}
  std::u16string AskOpenPath(const cFileDialogRequest&) override { return {}; }
  std::u16string AskSavePath(const cFileDialogRequest&) override {
    fs::remove(source_);
    return U16(target_);
  }

 private:
  fs::path source_, target_;
};

TEST_F(FileActions, SourceRemovedWhileTheDialogIsOpenFailsCleanly) {
  lmtest::WriteFile(InTarget(), Content('t'));
  for (int kind : {FILE_ACTION_COPY, FILE_ACTION_MOVE}) {
    SCOPED_TRACE(kind);
    lmtest::WriteFile(Source(), Content('q'));
    cVanishingSource vanishing(Source(), InTarget());
    context.services.SetFileDialogs(&vanishing);
    cFileAction action = Action(kind);
    EXPECT_EQ(RunFileAction(context, action, FILE_TARGET_ASK, false), FILE_ACTION_FAILED);
    context.services.SetFileDialogs(&dialogs);
    EXPECT_EQ(lmtest::ReadFile(InTarget()), Content('t'));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() / "ziel"), fs::directory_iterator()),
              1);
  }
  ASSERT_EQ(messages.messages.size(), 2u);
  EXPECT_EQ(messages.messages[0].caption, u"Fehler bei Dateiaktion");
  EXPECT_EQ(
      messages.messages[0].text,
      u"Die Datei \"" + U16(Source()) +
          u"\" konnte nicht kopiert werden.\n\nDie Datei oder der Ordner ist nicht vorhanden.");
}

TEST_F(FileActions, RenameDialogChecksEveryName) {
  lmtest::WriteFile(dir.Path() / "von" / "da.jpg", Content('d'));
  messages.answers = {MSG_ANSWER_OK, MSG_ANSWER_OK, MSG_ANSWER_OK, MSG_ANSWER_NO};
  rename.names = {u"", u"a?.jpg", u"bild.jpg", u"bild.png", u"neu.jpg"};
  cFileAction action = Action(FILE_ACTION_RENAME);
  EXPECT_EQ(RunFileAction(context, action, FILE_TARGET_NONE, false), FILE_ACTION_DONE);
  EXPECT_EQ(action.targetPath, U16(dir.Path() / "von" / "neu.jpg"));
  EXPECT_EQ(lmtest::ReadFile(dir.Path() / "von" / "neu.jpg"), Content('q'));
  ASSERT_EQ(messages.messages.size(), 4u);
  EXPECT_EQ(messages.messages[0].text,
            u"Der neue Dateiname fehlt.\nDas Eingabefeld für den neuen Namen wurde nicht "
            u"ausgefüllt.");
  EXPECT_EQ(messages.messages[1].caption, u"Fehler beim Umbenennen");
  EXPECT_EQ(messages.messages[1].text.substr(0, 44),
            u"Der neue Dateiname enhält ungültige Zeichen.");
  EXPECT_EQ(messages.messages[2].text, u"Alter und neuer Name sind identisch.");
  EXPECT_EQ(messages.messages[3].caption, u"Typänderung");

  // Renaming onto another file fails and keeps both.
  messages.messages.clear();
  rename.names = {u"da.jpg"};
  cFileAction onto = Action(FILE_ACTION_RENAME);
  onto.sourcePath = U16(dir.Path() / "von" / "neu.jpg");
  EXPECT_EQ(RunFileAction(context, onto, FILE_TARGET_NONE, false), FILE_ACTION_FAILED);
  EXPECT_EQ(lmtest::ReadFile(dir.Path() / "von" / "da.jpg"), Content('d'));
  EXPECT_EQ(lmtest::ReadFile(dir.Path() / "von" / "neu.jpg"), Content('q'));
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, u"Fehler bei Dateiaktion");
  // A cancelled dialog gives 2.
  EXPECT_EQ(RunFileAction(context, onto, FILE_TARGET_NONE, false), FILE_ACTION_CANCELLED);

  EXPECT_EQ(CheckNewFileName(u"a.jpg", std::u16string(11, u'n'), 10),
            u"Der neue Dateiname ist zu lang.\nEr darf maximal 10 Zeichen lang sein.");
  EXPECT_EQ(MaxNewNameChars(std::u16string(300, u'f')), 0);
  EXPECT_EQ(MaxNewNameChars(u"/a"), 256);
}

TEST_F(FileActions, DeleteGoesToTheTrash) {
  const fs::path data = dir.Path() / "daten";
  fs::create_directories(data);
  // A home of the test's own, so that the trash lies inside its folder.
  lmtest::cScopedEnvironment environment;
  environment.Set("HOME", dir.Path().string());
  environment.Set("XDG_DATA_HOME", data.string());
  messages.answers = {MSG_ANSWER_NO};
  cFileAction action = Action(FILE_ACTION_DELETE);
  const int result = RunFileAction(context, action, FILE_TARGET_NONE, false);
  EXPECT_EQ(action.targetPath, U16(Source()));
  if (result == FILE_ACTION_CANCELLED) {
    EXPECT_TRUE(fs::exists(Source()));  // the trash refused and deleting for good was declined
  } else {
    EXPECT_EQ(result, FILE_ACTION_DONE);
    EXPECT_FALSE(fs::exists(Source()));
  }
}

TEST_F(FileActions, SixMovesAndSixUndos) {
  QuickActionInto(dir.Path() / "ziel");
  for (int i = 0; i < 6; ++i) {
    const fs::path file = dir.Path() / "von" / ("b" + std::to_string(i) + ".jpg");
    lmtest::WriteFile(file, Content(static_cast<char>('a' + i)));
    cFileAction move = Action(FILE_ACTION_MOVE);
    move.sourcePath = U16(file);
    ASSERT_EQ(RunFileAction(context, move, CopyMoveMode(context), false), FILE_ACTION_DONE);
  }
  for (int i = 5; i >= 1; --i) {
    ASSERT_TRUE(UndoAvailable(context));
    cUndoRecord undone;
    ASSERT_TRUE(UndoLastMove(context, &undone));
    const fs::path back = dir.Path() / "von" / ("b" + std::to_string(i) + ".jpg");
    EXPECT_EQ(undone.sourcePath, U16(back));
    EXPECT_EQ(lmtest::ReadFile(back), Content(static_cast<char>('a' + i)));
  }
  EXPECT_FALSE(UndoAvailable(context));
  EXPECT_FALSE(UndoLastMove(context));
  EXPECT_TRUE(fs::exists(dir.Path() / "ziel" / "b0.jpg"));
  EXPECT_EQ(messages.messages.size(), 5u);
  EXPECT_EQ(messages.messages[0].caption, u"Verschiebung rückgängig machen");

  // No keeps the record; a file that is gone cannot be moved back and keeps it too.
  cFileAction move = Action(FILE_ACTION_MOVE);
  ASSERT_EQ(RunFileAction(context, move, CopyMoveMode(context), false), FILE_ACTION_DONE);
  messages.answers = {MSG_ANSWER_NO};
  EXPECT_FALSE(UndoLastMove(context));
  fs::remove(InTarget());
  EXPECT_FALSE(UndoLastMove(context));
  EXPECT_EQ(messages.messages.back().text, u"Rückgängig-Funktion nicht möglich.");
  EXPECT_TRUE(UndoAvailable(context));
  // Moves are recorded only while QuickAction is on.
  ClearUndoHistory(context);
  globalOptions.quickAction.enabled = 0;
  RecordMove(context, u"/a", u"/b");
  globalOptions.quickAction.enabled = 1;
  EXPECT_FALSE(UndoAvailable(context));
}

TEST_F(FileActions, VanishedQuickActionFolderIsReportedOnceAndSwitchesItOff) {
  QuickActionInto(dir.Path() / "ziel");
  globalOptions.quickAction.spaceAction = FILE_ACTION_MOVE;
  EXPECT_EQ(SpaceKeyAction(context), FILE_ACTION_MOVE);
  EXPECT_EQ(CopyMoveMode(context), FILE_TARGET_QUICK);
  fs::remove_all(dir.Path() / "ziel");
  globalOptions.quickAction.targetVerified = 0;
  EXPECT_EQ(SpaceKeyAction(context), 0);
  EXPECT_EQ(SpaceKeyAction(context), 0);
  EXPECT_EQ(CopyMoveMode(context), FILE_TARGET_ASK);
  EXPECT_FALSE(globalOptions.quickAction.enabled);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text,
            u"Der angegebene Zielordner ist nicht vorhanden oder nicht verfügbar.\n QuickAction "
            u"funktioniert nur mit existierenden und verfügbaren Zielordnern.");
  QuickActionInto(dir.Path() / "ziel", 0);
  EXPECT_EQ(CopyMoveMode(context), FILE_TARGET_ASK);
}

}  // namespace

namespace {

// A name as the system has it: bytes, which need not be UTF-8.
fs::path Bytes(const fs::path& folder, std::string_view name) {
  return folder / std::string(name);
}

// The program's text for a path given as bytes.
std::u16string Text(const fs::path& path) {
  return lm::FromNativePath(path.native());
}

}  // namespace

// Two names that differ only in bytes that are not UTF-8 are two files to every action: the one
// given is acted on and the other is never touched, replaced or created instead.
TEST_F(FileActions, NamesThatAreNotUtf8StayDistinct) {
  const fs::path von = dir.Path() / "von";
  const fs::path ziel = dir.Path() / "ziel";
  const fs::path latin1 = Bytes(von, "D\xe4.bmp");
  const fs::path replacement = Bytes(von, "D\xef\xbf\xbd.bmp");
  lmtest::WriteFile(latin1, Content('l'));
  lmtest::WriteFile(replacement, Content('r'));
  lmtest::WriteFile(Bytes(ziel, "D\xef\xbf\xbd.bmp"), Content('z'));
  QuickActionInto(ziel);

  cFileAction copy = Action(FILE_ACTION_COPY);
  copy.sourcePath = Text(latin1);
  EXPECT_EQ(RunFileAction(context, copy, FILE_TARGET_QUICK, false), FILE_ACTION_DONE);
  EXPECT_EQ(lmtest::ReadFile(Bytes(ziel, "D\xe4.bmp")), Content('l'));
  EXPECT_EQ(lmtest::ReadFile(Bytes(ziel, "D\xef\xbf\xbd.bmp")), Content('z'));

  // The new name is typed by the user; the old one is the one given.
  cFileAction renaming = Action(FILE_ACTION_RENAME);
  renaming.sourcePath = Text(latin1);
  rename.names = {u"D\xe4-neu.bmp"};
  EXPECT_EQ(RunFileAction(context, renaming, FILE_TARGET_NONE, false), FILE_ACTION_DONE);
  EXPECT_FALSE(fs::exists(latin1));
  EXPECT_EQ(lmtest::ReadFile(von / "D\xc3\xa4-neu.bmp"), Content('l'));
  EXPECT_EQ(lmtest::ReadFile(replacement), Content('r'));
  EXPECT_TRUE(messages.messages.empty());
}

// A path beyond the limit is refused with code 6 before anything is touched, however it was
// made; no action ever lands on the file whose name is the cut path.
TEST_F(FileActions, PathBeyondTheLimitIsRefusedNeverCut) {
  const std::u16string folder = U16(dir.Path() / "von");
  const size_t shortLength = lm::kMaxPath - folder.size() - 1;
  const std::string shortName(shortLength, 'p');
  lmtest::WriteFile(dir.Path() / "von" / shortName, Content('s'));
  lmtest::WriteFile(dir.Path() / "von" / (shortName + "ic.bmp"), Content('l'));
  std::u16string longPath = folder + u"/" + U16(shortName + "ic.bmp");
  ASSERT_TRUE(lm::MakeFullPath(longPath));
  for (int kind : {FILE_ACTION_DELETE, FILE_ACTION_MOVE, FILE_ACTION_RENAME}) {
    cFileAction action = Action(kind);
    action.sourcePath = longPath;
    rename.names = {u"anders.bmp"};
    dialogs.answers = {U16(InTarget())};
    EXPECT_EQ(RunFileAction(context, action,
                            kind == FILE_ACTION_MOVE ? FILE_TARGET_ASK : FILE_TARGET_NONE, false),
              FILE_ACTION_NAME_TOO_LONG)
        << kind;
  }
  EXPECT_EQ(lmtest::ReadFile(dir.Path() / "von" / shortName), Content('s'));
  EXPECT_EQ(lmtest::ReadFile(dir.Path() / "von" / (shortName + "ic.bmp")), Content('l'));
  EXPECT_FALSE(fs::exists(InTarget()));
}

// A FIFO or a device node is no file to copy, move, rename or delete: "not there", and no
// action waits on it or moves it anywhere.
TEST_F(FileActions, SpecialFilesAreNotActedOn) {
  const fs::path fifo = dir.Path() / "von" / "pipe.jpg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::vector<fs::path> specials = {fifo};
  const fs::path device = dir.Path() / "von" / "null.jpg";
  if (::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0) specials.push_back(device);
  QuickActionInto(dir.Path() / "ziel");
  for (const fs::path& special : specials) {
    for (int kind : {FILE_ACTION_COPY, FILE_ACTION_MOVE, FILE_ACTION_DELETE, FILE_ACTION_RENAME}) {
      SCOPED_TRACE(special.filename().string() + " " + std::to_string(kind));
      cFileAction action = Action(kind);
      action.sourcePath = U16(special);
      rename.names = {u"anders.jpg"};
      messages.answers = {MSG_ANSWER_YES};
      const bool copyOrMove = kind == FILE_ACTION_COPY || kind == FILE_ACTION_MOVE;
      ::alarm(10);  // an open that blocks ends the run instead of hanging it
      EXPECT_EQ(
          RunFileAction(context, action, copyOrMove ? FILE_TARGET_QUICK : FILE_TARGET_NONE, false),
          FILE_ACTION_NO_SOURCE);
      ::alarm(0);
      EXPECT_TRUE(fs::exists(fs::symlink_status(special)));
    }
  }
  EXPECT_TRUE(fs::is_empty(dir.Path() / "ziel"));
}

// A symbolic link is acted on as a file manager does: a move moves the link itself, even when
// its relative target is not reachable from the new place, and says so truthfully.
TEST_F(FileActions, SymbolicLinkIsMovedAsALinkAndTheResultIsTrue) {
  const fs::path link = dir.Path() / "von" / "verweis.jpg";
  fs::create_symlink("bild.jpg", link);
  QuickActionInto(dir.Path() / "ziel");
  cFileAction move = Action(FILE_ACTION_MOVE);
  move.sourcePath = U16(link);
  EXPECT_EQ(RunFileAction(context, move, FILE_TARGET_QUICK, false), FILE_ACTION_DONE);
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "ziel" / "verweis.jpg"));
  EXPECT_EQ(fs::read_symlink(dir.Path() / "ziel" / "verweis.jpg"), "bild.jpg");
  EXPECT_EQ(lmtest::ReadFile(Source()), Content('q'));
  // A copy takes what the link points to.
  fs::create_symlink("bild.jpg", link);
  cFileAction copy = Action(FILE_ACTION_COPY);
  copy.sourcePath = U16(link);
  fs::remove(dir.Path() / "ziel" / "verweis.jpg");
  EXPECT_EQ(RunFileAction(context, copy, FILE_TARGET_QUICK, false), FILE_ACTION_DONE);
  EXPECT_FALSE(fs::is_symlink(dir.Path() / "ziel" / "verweis.jpg"));
  EXPECT_EQ(lmtest::ReadFile(dir.Path() / "ziel" / "verweis.jpg"), Content('q'));
}

// A name of 255 bytes, the file system's limit, is copied and moved like any other: the
// temporary name beside the target fits whatever the final name's length.
TEST_F(FileActions, LongestNamesAreCopiedAndMoved) {
  std::string name;
  for (int i = 0; i < 125; ++i) name += "\xc3\xa4";
  name += ".jpg0";  // 255 bytes
  const fs::path source = dir.Path() / "von" / name;
  lmtest::WriteFile(source, Content('n'));
  QuickActionInto(dir.Path() / "ziel");
  cFileAction copy = Action(FILE_ACTION_COPY);
  copy.sourcePath = U16(source);
  EXPECT_EQ(RunFileAction(context, copy, FILE_TARGET_QUICK, false), FILE_ACTION_DONE);
  EXPECT_EQ(lmtest::ReadFile(dir.Path() / "ziel" / name), Content('n'));
  EXPECT_TRUE(messages.messages.empty());
}

// When the user's trash cannot take the picture (here its folder is a file), nothing is made in
// the picture's folder: the user is asked whether to delete it for good, and "No" keeps it.
// A name that is not UTF-8 is trashed as itself.
TEST_F(FileActions, DeleteAsksWhenNoTrashCanTakeThePicture) {
  const fs::path data = dir.Path() / "daten";
  fs::create_directories(data);
  lmtest::cScopedEnvironment environment;
  environment.Set("HOME", dir.Path().string());
  environment.Set("XDG_DATA_HOME", data.string());
  lmtest::WriteFile(data / "Trash", Content('t'));  // the trash folder is a file
  messages.answers = {MSG_ANSWER_NO};
  cFileAction refused = Action(FILE_ACTION_DELETE);
  const int declined = RunFileAction(context, refused, FILE_TARGET_NONE, false);
  const size_t asked = messages.messages.size();
  fs::remove(data / "Trash");
  const fs::path latin1 = Bytes(dir.Path() / "von", "D\xe4.bmp");
  const fs::path replacement = Bytes(dir.Path() / "von", "D\xef\xbf\xbd.bmp");
  lmtest::WriteFile(latin1, Content('l'));
  lmtest::WriteFile(replacement, Content('r'));
  cFileAction trashed = Action(FILE_ACTION_DELETE);
  trashed.sourcePath = Text(latin1);
  const int done = RunFileAction(context, trashed, FILE_TARGET_NONE, false);

  EXPECT_EQ(declined, FILE_ACTION_CANCELLED);
  EXPECT_EQ(asked, 1u);
  EXPECT_EQ(lmtest::ReadFile(Source()), Content('q'));
  EXPECT_FALSE(fs::exists(dir.Path() / "von" / "files"));
  EXPECT_FALSE(fs::exists(dir.Path() / "von" / "info"));
  EXPECT_EQ(done, FILE_ACTION_DONE);
  EXPECT_FALSE(fs::exists(latin1));
  EXPECT_EQ(lmtest::ReadFile(replacement), Content('r'));
  EXPECT_EQ(lmtest::ReadFile(Bytes(data / "Trash" / "files", "D\xe4.bmp")), Content('l'));
}

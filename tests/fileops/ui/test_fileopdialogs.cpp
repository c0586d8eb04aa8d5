// The rename and QuickAction dialogs, offscreen: their checks keep them open with the German
// messages, and what they store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "context/appcontext.h"
#include "fileops/fileactions.h"
#include "fileops/quickaction.h"
#include "fileops/ui/quickactiondialog.h"
#include "fileops/ui/renamedialog.h"
#include "helpers/tempdir.h"
#include "shell/messageservice.h"

namespace {

using lmtest::U16;

// Each test builds a fresh context whose message service is the scripted one: tests queue answers
// in it and then read back the caption and text of every message the dialogs raised.
class FileOpDialogs : public ::testing::Test {
 protected:
  void SetUp() override { context.services.SetMessages(&messages); }
  cScriptedMessageService messages;
  lmtest::cTempDir dir;
  cAppContext context;
  // Bound after context is built (members initialise in declaration order), so whatever a dialog
  // stores into the context's options can be read here directly.
  cOptions& globalOptions = context.settings.globalOptions;
};

TEST_F(FileOpDialogs, RenameDialogStaysOpenUntilTheNameIsUsable) {
  // The third argument becomes the edit's maximum length, and the edit starts with the file name
  // part of the path.
  cRenameDialog dialog(context, u"/daten/bild.jpg", 20);
  EXPECT_EQ(dialog.NewNameEdit()->text(), QStringLiteral("bild.jpg"));
  EXPECT_EQ(dialog.NewNameEdit()->maxLength(), 20);
  dialog.show();
  // One answer per refused name, in order: the unchanged name and the name with '|' are each
  // acknowledged with OK, and NO to the "Typänderung" question for the .png name keeps the dialog
  // open.
  messages.answers = {MSG_ANSWER_OK, MSG_ANSWER_OK, MSG_ANSWER_NO};
  for (const char* name : {"bild.jpg", "a|b.jpg", "bild.png"}) {
    dialog.NewNameEdit()->setText(QString::fromUtf8(name));
    // accept runs the dialog's checks; a failing check raises a message and leaves the dialog
    // visible.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()) << name;
  }
  ASSERT_EQ(messages.messages.size(), 3u);
  EXPECT_EQ(messages.messages[0].text, u"Alter und neuer Name sind identisch.");
  EXPECT_EQ(messages.messages[0].caption, u"Fehler beim Umbenennen");
  EXPECT_EQ(messages.messages[2].caption, u"Typänderung");
  // Differs from the old name and keeps the .jpg ending, so accept ends the dialog as Accepted and
  // NewName returns the edited text.
  dialog.NewNameEdit()->setText(QStringLiteral("neu.jpg"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.NewName(), u"neu.jpg");
}

TEST_F(FileOpDialogs, QuickActionSwitchesOnOnlyWithAnExistingFolder) {
  globalOptions.quickAction.enabled = 1;
  RecordMove(context, u"/a/x.jpg", u"/b/x.jpg");
  ASSERT_TRUE(UndoAvailable(context));
  // BeginQuickActionDialog is what forgets the recorded moves; the last test shows that
  // constructing the dialog alone leaves them.
  BeginQuickActionDialog(context);
  cQuickActionDialog dialog(context);
  EXPECT_FALSE(UndoAvailable(context));  // opening forgets the moves
  // Cleared so that a value of 1 afterwards can only come from a successful click on "on".
  globalOptions.quickAction.enabled = 0;
  auto* target = static_cast<QLineEdit*>(dialog.Control(cQuickActionDialog::IDC_TARGET));
  auto* on = static_cast<QPushButton*>(dialog.Control(cQuickActionDialog::IDC_ON));
  dialog.show();
  const std::u16string missing = U16(dir.Path() / "fehlt");
  // A blank text, a relative path and an absolute path that does not exist are each refused with a
  // message, and the dialog stays open.
  for (const QString& text : {QStringLiteral("  "), QStringLiteral("relativ/ordner"),
                              QString::fromStdU16String(missing)}) {
    target->setText(text);
    on->click();
    EXPECT_TRUE(dialog.isVisible());
  }
  ASSERT_EQ(messages.messages.size(), 3u);
  for (const auto& message : messages.messages)
    EXPECT_EQ(message.caption, u"Ungültiger Zielordner");
  EXPECT_EQ(messages.messages[0].text,
            u"Es wurde kein Zielordner angegeben.\n Für QuickAction ist die Angabe eines "
            u"Zielordners unbedingt erforderlich.");
  EXPECT_FALSE(globalOptions.quickAction.enabled);

  // These choices are stored only on success: direct gives targetIsDirect 1, the space-move choice
  // gives spaceAction 2.
  static_cast<QRadioButton*>(dialog.Control(cQuickActionDialog::IDC_DIRECT))->setChecked(true);
  static_cast<QRadioButton*>(dialog.Control(cQuickActionDialog::IDC_SPACE_MOVE))->setChecked(true);
  // The temporary folder is absolute and exists, so this click passes the check and also sets
  // targetVerified.
  target->setText(QString::fromStdU16String(U16(dir.Path())));
  on->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const cQuickActionOptions& quick = globalOptions.quickAction;
  EXPECT_EQ(quick.enabled, 1);
  EXPECT_EQ(quick.targetVerified, 1);
  EXPECT_EQ(quick.targetIsDirect, 1);
  EXPECT_EQ(quick.spaceAction, 2);
  EXPECT_EQ(quick.targetFolder, U16(dir.Path()));
}

TEST_F(FileOpDialogs, QuickActionOffStoresWithoutCheckAndCancelStoresNothing) {
  globalOptions.quickAction.enabled = 1;
  globalOptions.quickAction.targetFolder = u"/alt";
  {
    cQuickActionDialog dialog(context);
    static_cast<QLineEdit*>(dialog.Control(cQuickActionDialog::IDC_TARGET))
        ->setText(QStringLiteral("/gibt/es/nicht"));
    dialog.reject();
  }
  EXPECT_EQ(globalOptions.quickAction.targetFolder, u"/alt");
  EXPECT_EQ(globalOptions.quickAction.enabled, 1);
  cQuickActionDialog dialog(context);
  static_cast<QLineEdit*>(dialog.Control(cQuickActionDialog::IDC_TARGET))
      ->setText(QStringLiteral("/gibt/es/nicht"));
  // "off" stores the typed folder without checking it, so a path that does not exist raises no
  // message.
  static_cast<QPushButton*>(dialog.Control(cQuickActionDialog::IDC_OFF))->click();
  EXPECT_EQ(globalOptions.quickAction.enabled, 0);
  EXPECT_EQ(globalOptions.quickAction.targetFolder, u"/gibt/es/nicht");
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(FileOpDialogs, TheQuickActionCommandForgetsTheMovesTheDialogItselfDoesNot) {
  globalOptions.quickAction.enabled = 1;
  RecordMove(context, u"/a/x.jpg", u"/b/x.jpg");
  {
    cQuickActionDialog dialog(context);
    EXPECT_TRUE(UndoAvailable(context));  // building the dialog changes no logic state
  }
  // Command 1041: the moves are forgotten before the dialog shows; Cancel stores nothing.
  bool shown = false;
  bool availableWhileShown = true;
  // The zero timer fires only once QuickActionDialog runs its modal loop; it finds the visible
  // dialog, notes whether undo is available at that moment and cancels.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<cQuickActionDialog*>(widget);
      if (!dialog || !dialog->isVisible()) continue;
      shown = true;
      availableWhileShown = UndoAvailable(context);
      dialog->reject();
    }
  });
  // Cancel makes QuickActionDialog return false.
  EXPECT_FALSE(QuickActionDialog(context, nullptr));
  EXPECT_TRUE(shown);
  EXPECT_FALSE(availableWhileShown);
  EXPECT_FALSE(UndoAvailable(context));
  EXPECT_EQ(globalOptions.quickAction.enabled, 1);
}

}  // namespace

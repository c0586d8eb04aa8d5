// The dialogs of the script creation, offscreen: the options dialog with its mask check and
// maximum list, and the progress dialog that runs, ends and cancels the worker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <filesystem>
#include <string>

#include "context/appcontext.h"
#include "helpers/tempdir.h"
#include "scripts/ui/scriptcreatedialog.h"
#include "scripts/ui/scriptrundialog.h"
#include "shell/messageservice.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

// Processes events until the condition holds or 10 s have passed.
template <typename Condition>
bool WaitFor(Condition condition) {
  // Polls in slices of 10 ms so the worker's queued notices reach the dialog while the test waits;
  // the 10 s limit makes a dialog that never reaches the state fail instead of hanging.
  QElapsedTimer timer;
  timer.start();
  while (!condition() && timer.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  // The condition is checked once more after the loop, so a state reached during the last slice
  // still counts as success.
  return condition();
}

// Runs the event loop for a fixed time whatever happens, unlike WaitFor; used after a cancel to
// show that late notices change nothing.
void ProcessEventsFor(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Makes `folders` subfolders "Ordner f" under `start`, each with `pictures` one-byte .jpg files;
// for example 3 and 4 give 12 pictures in 3 folders.
void MakeTree(const fs::path& start, int folders, int pictures) {
  for (int f = 0; f < folders; ++f) {
    const fs::path folder = start / ("Ordner " + std::to_string(f));
    fs::create_directories(folder);
    for (int p = 0; p < pictures; ++p)
      lmtest::WriteFile(folder / ("Bild " + std::to_string(p) + ".jpg"), {0});
  }
}

class ScriptDialogs : public ::testing::Test {
 protected:
  // The dialogs report through the scripted service, so their messages are recorded in `messages`
  // and none is shown.
  void SetUp() override { context.services.SetMessages(&messages); }
  // Declared before `context`, so it outlives the pointer that SetUp hands to the context.
  cScriptedMessageService messages;
  lmtest::cTempDir dir;
  cAppContext context;
};

TEST_F(ScriptDialogs, OptionsDialogKeepsABadMaskAndTakesAGoodOne) {
  cScriptCreateOptions remembered;
  remembered.startFolder = u"/daten/Fotos";
  cScriptCreateDialog dialog(context, remembered);
  // Control returns a base widget; the test casts it to the control type it knows the id has.
  auto* combo = static_cast<QComboBox*>(dialog.Control(cScriptCreateDialog::IDC_MAX_IMAGES));
  // Without a test level the maximum list has three entries; with test level 1 it has four, as the
  // next test shows.
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentText(), QStringLiteral(" 10.000"));  // nothing remembered yet
  auto* mask = static_cast<QLineEdit*>(dialog.Control(cScriptCreateDialog::IDC_MASK));
  EXPECT_EQ(mask->text(), QStringLiteral("*.*"));

  static_cast<QCheckBox*>(dialog.Control(cScriptCreateDialog::IDC_USE_MASK))->setChecked(true);
  static_cast<QCheckBox*>(dialog.Control(cScriptCreateDialog::IDC_SUBFOLDERS))->setChecked(true);
  // The dialog rejects this mask; the test relies on the check running in accept().
  mask->setText(QStringLiteral("c:*.jpg"));
  dialog.show();
  // With a bad mask, accept() shows one error message and leaves the dialog open and not accepted.
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, u"Fehler bei Eingabe der Maske");
  EXPECT_EQ(messages.messages[0].icon, MSG_ICON_ERROR);

  // The blanks around the mask are trimmed, as Options().mask shows below.
  mask->setText(QStringLiteral("  2016*/*.jpg "));
  // Entry 2 of the three is the maximum of 20000 checked below.
  combo->setCurrentIndex(2);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Options().mask, u"2016*/*.jpg");
  EXPECT_TRUE(dialog.Options().useMask);
  EXPECT_TRUE(dialog.Options().includeSubfolders);
  EXPECT_EQ(dialog.Options().maxImages, 20000);
  // The start folder is taken unchanged from the remembered options, since the dialog has no
  // control for it here.
  EXPECT_EQ(dialog.Options().startFolder, u"/daten/Fotos");
}

TEST_F(ScriptDialogs, MaximumListFollowsTheTestLevelAndTheRememberedValue) {
  // Test level 1 adds a fourth entry to the list; "unbegrenzt" is one of the cases shown.
  context.settings.pictureOptions.testLevel = 1;
  const struct {
    int32_t remembered;
    QString shown;
  } cases[] = {
      {15000, " 20.000"}, {5000, " 5.000"}, {999, " 10.000"}, {kUnlimitedImages, " unbegrenzt"}};
  for (const auto& c : cases) {
    cScriptCreateOptions remembered;
    remembered.maxImages = c.remembered;
    cScriptCreateDialog dialog(context, remembered);
    auto* combo = static_cast<QComboBox*>(dialog.Control(cScriptCreateDialog::IDC_MAX_IMAGES));
    EXPECT_EQ(combo->count(), 4);
    EXPECT_EQ(combo->currentText(), c.shown) << c.remembered;
  }
}

TEST_F(ScriptDialogs, ProgressDialogClosesByItselfWhenDone) {
  // 3 folders of 4 pictures give 12 pictures; 4 folders are searched, the start folder and its 3
  // subfolders.
  MakeTree(dir.Path() / "Fotos", 3, 4);
  cScriptRunState run(context, ScriptCreateOptionsWithSubfolders(U16(dir.Path() / "Fotos")));
  cScriptRunDialog dialog(run);
  dialog.show();
  // When the worker finishes without a reason to stop, the dialog hides itself and is accepted.
  ASSERT_TRUE(WaitFor([&] { return !dialog.isVisible(); }));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Field(cScriptRunDialog::IDC_STATUS)->text(),
            QStringLiteral("Scripterstellung beendet."));
  EXPECT_EQ(dialog.Field(cScriptRunDialog::IDC_IMAGES_FOUND)->text(), QStringLiteral("12"));
  EXPECT_EQ(dialog.Field(cScriptRunDialog::IDC_FOLDERS_SEARCHED)->text(), QStringLiteral("4"));
  cScriptArray script;
  // The run's result is handed to a new script array; it holds each picture that was found.
  ASSERT_TRUE(run.Complete(script, true));
  EXPECT_EQ(script.RangePictureCount(), 12u);
}

TEST_F(ScriptDialogs, ReachedMaximumKeepsTheDialogOpenWithOk) {
  MakeTree(dir.Path() / "Fotos", 2, 5);
  cScriptCreateOptions options = ScriptCreateOptionsWithSubfolders(U16(dir.Path() / "Fotos"));
  // A maximum of 3, below the 10 pictures of the tree, makes the worker stop at the maximum.
  options.maxImages = 3;
  cScriptRunState run(context, options);
  cScriptRunDialog dialog(run);
  dialog.show();
  // Reaching the maximum does not close the dialog: Ok is enabled so the status can be read, and
  // End is disabled.
  ASSERT_TRUE(WaitFor([&] { return dialog.OkButton()->isEnabled(); }));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.EndButton()->isEnabled());
  EXPECT_EQ(dialog.Field(cScriptRunDialog::IDC_STATUS)->text(),
            QStringLiteral("Scripterstellung beendet.\n\nDie zugelassene Maximalzahl von 3 "
                           "Bildern wurde erreicht."));
  dialog.OkButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  cScriptArray script;
  ASSERT_TRUE(run.Complete(script, true));
  EXPECT_EQ(script.RangePictureCount(), 3u);
}

// A dialog that would close by itself stays open when names were left out, so that the status
// saying so is read.
TEST_F(ScriptDialogs, LeftOutNamesKeepTheDialogOpenToSaySo) {
  MakeTree(dir.Path() / "Fotos", 1, 2);
  // A name with a line break cannot be written as a script line in any encoding, so this file is
  // left out and counted in the status.
  lmtest::WriteFile(dir.Path() / "Fotos" / "Ordner 0" / "zwei\nZeilen.jpg", {0});
  // Encoding 2 is saved with the UTF-8 byte order mark in the script window tests; not even UTF-8
  // lets a line hold a line break.
  context.settings.globalOptions.scriptEncoding = 2;
  cScriptRunState run(context, ScriptCreateOptionsWithSubfolders(U16(dir.Path() / "Fotos")));
  cScriptRunDialog dialog(run);
  dialog.show();
  // Waits for either outcome, so a dialog that closes by itself fails the visibility check and
  // does not time out.
  ASSERT_TRUE(WaitFor([&] { return dialog.OkButton()->isEnabled() || !dialog.isVisible(); }));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Field(cScriptRunDialog::IDC_STATUS)->text(),
            QStringLiteral("Scripterstellung beendet.\n\n1 Dateinamen konnten im Script nicht "
                           "dargestellt werden und wurden ausgelassen."));
  dialog.OkButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  cScriptArray script;
  ASSERT_TRUE(run.Complete(script, true));
  // Only the two "Bild" files are in the script; the name with the line break is not.
  EXPECT_EQ(script.RangePictureCount(), 2u);
}

TEST_F(ScriptDialogs, CancelStopsTheWorkerAndDropsEverything) {
  // 200 folders of 5 pictures keep the worker busy long enough for the cancel to arrive while it
  // still runs.
  MakeTree(dir.Path() / "Fotos", 200, 5);
  cScriptRunState run(context, ScriptCreateOptionsWithSubfolders(U16(dir.Path() / "Fotos")));
  cScriptRunDialog dialog(run);
  dialog.show();
  ASSERT_TRUE(dialog.CancelButton()->isEnabled());
  dialog.CancelButton()->click();
  // The worker has stopped when the click returns: nothing counts on afterwards.
  const int folders = run.FoldersSearched();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(run.IsCancelled());
  EXPECT_EQ(run.StopReason(), SCRIPT_STOP_CANCELLED);
  ProcessEventsFor(100);  // let queued notices arrive
  EXPECT_EQ(run.FoldersSearched(), folders);
  cScriptArray script;
  // A cancelled run has nothing to hand over, and cancelling shows no message.
  EXPECT_FALSE(run.Complete(script, false));
  EXPECT_TRUE(messages.messages.empty());
}

}  // namespace

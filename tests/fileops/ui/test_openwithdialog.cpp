// The dialog "Öffnen mit...", offscreen: which buttons a path enables, that a button ends it with
// its action and Escape or Enter with none, its help topic, its pictures, and OpenWith carrying
// the chosen action out through the context's launcher.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <set>

#include "fileops/openwith.h"
#include "fileops/ui/openwithdialog.h"
#include "fileops/ui/openwithicons.h"
#include "helpers/recordinglauncher.h"
#include "shell/messageservice.h"
#include "support/utf.h"

namespace {

// Every action that has a button; EnabledButtons ORs these values, so each expected mask below is
// a combination of them.
constexpr int kAllActions[] = {OPEN_WITH_SCRIPT,      OPEN_WITH_HEX_VIEW,     OPEN_WITH_EDITOR,
                               OPEN_WITH_START,       OPEN_WITH_FILE_MANAGER, OPEN_WITH_TERMINAL,
                               OPEN_WITH_NEW_INSTANCE};

class OpenWithDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    context.services.SetMessages(&messages);
    context.launcher = &launcher;
  }
  // The mask of the actions whose buttons are enabled, 0 if none is.
  int EnabledButtons(const cOpenWithDialog& dialog) const {
    int enabled = 0;
    for (const int action : kAllActions)
      if (dialog.ActionButton(action)->isEnabled()) enabled |= action;
    return enabled;
  }

  cScriptedMessageService messages;
  lmtest::cRecordingLauncher launcher;
  cFileOpsContext context;
};

TEST_F(OpenWithDialog, ThePathDecidesTheEnabledButtonsAndTheTexts) {
  const std::pair<std::u16string, int> cases[] = {
      {u"", 0x100},
      {u"/", 0x700},
      {u"/mnt/netz/ordner/", 0x700},  // a network folder offers the terminal too
      {u"/bilder/liste.txt", 0x70F},
      {u"/bilder/muster.LUMORA_TEST", 0x70F},
      {u"/bilder/bild.jpg", 0x706},
  };
  for (const auto& [path, enabled] : cases) {
    SCOPED_TRACE(lm::ToUtf8(path));
    cOpenWithDialog dialog(context, path);
    EXPECT_EQ(EnabledButtons(dialog), enabled);
    // Cancel is the default button for every path, which is why Return below ends the dialog as
    // rejected.
    EXPECT_TRUE(dialog.CancelButton()->isDefault());
    EXPECT_TRUE(dialog.CancelButton()->isEnabled());
    // DescribeOpenWith computes the texts for a path; the dialog must show exactly that view.
    const cOpenWithView view = DescribeOpenWith(path);
    EXPECT_EQ(dialog.Prompt()->text(), QString::fromStdU16String(view.prompt));
    EXPECT_EQ(dialog.FileGroup()->title(), QString::fromStdU16String(view.fileGroup));
    EXPECT_EQ(dialog.FolderGroup()->title(), QString::fromStdU16String(view.folderGroup));
  }
  cOpenWithDialog dialog(context, u"/bilder/liste.txt");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Öffnen mit..."));
  EXPECT_EQ(dialog.ActionButton(OPEN_WITH_FILE_MANAGER)->text(),
            QStringLiteral("Dateimanager starten"));
  EXPECT_EQ(dialog.ActionButton(OPEN_WITH_TERMINAL)->text(),
            QStringLiteral("Befehlszeile starten"));
  EXPECT_EQ(dialog.ActionButton(OPEN_WITH_SCRIPT)->text(),
            QStringLiteral("Als LUMORA-Script öffnen"));
  // OPEN_WITH_NONE has no button of its own.
  EXPECT_EQ(dialog.ActionButton(OPEN_WITH_NONE), nullptr);
}

TEST_F(OpenWithDialog, AButtonEndsTheDialogWithItsActionEscapeAndEnterWithNone) {
  for (const int action : kAllActions) {
    SCOPED_TRACE(action);
    cOpenWithDialog dialog(context, u"/bilder/liste.txt");
    dialog.show();
    // The click ends the dialog as Accepted, and ChosenAction reports that button's action.
    dialog.ActionButton(action)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenAction(), action);
  }
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    cOpenWithDialog dialog(context, u"/bilder/liste.txt");
    dialog.show();
    // Escape rejects; Return presses the default Cancel button; both leave OPEN_WITH_NONE.
    QTest::keyClick(&dialog, key);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.ChosenAction(), OPEN_WITH_NONE);
  }
}

TEST_F(OpenWithDialog, F1AsksForItsHelpTopic) {
  std::vector<int> topics;
  context.services.SetHelpHandler([&topics](int topic) { topics.push_back(topic); });
  cOpenWithDialog dialog(context, u"/bilder/bild.jpg");
  dialog.show();
  // The shortcut answers in the active window.
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_F1);
  // Exactly one help request, for topic 103, and the dialog stays open.
  EXPECT_EQ(topics, std::vector<int>{103});
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(OpenWithDialog, EachActionHasAPictureOfItsOwn) {
  std::set<QByteArray> pictures;
  for (const int action : kAllActions) {
    // Each picture is drawn at scale 1.0 as 20 by 20 pixels; its raw pixel bytes go into a set,
    // where two equal pictures would count once.
    const QImage image = OpenWithIcon(action, 1.0).toImage();
    ASSERT_EQ(image.size(), QSize(20, 20));
    pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                               static_cast<qsizetype>(image.sizeInBytes())));
  }
  // Seven distinct byte arrays for seven actions.
  EXPECT_EQ(pictures.size(), std::size(kAllActions));
  EXPECT_TRUE(OpenWithIcon(OPEN_WITH_NONE).isNull());
}

// Runs OpenWith with the button of action (or Escape for OPEN_WITH_NONE) pressed in the dialog.
int RunOpenWith(cFileOpsContext& context, std::u16string_view path, int action,
                const cHexViewHook& hexView = {}) {
  // The timer fires inside OpenWith's modal loop, where the dialog is the active modal widget;
  // without one it does nothing.
  QTimer::singleShot(0, [action] {
    auto* dialog = qobject_cast<cOpenWithDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (action == OPEN_WITH_NONE)
      QTest::keyClick(dialog, Qt::Key_Escape);
    else
      dialog->ActionButton(action)->click();
  });
  return OpenWith(nullptr, context, path, hexView);
}

TEST_F(OpenWithDialog, OpenWithCarriesTheChosenActionOut) {
  // Only the script action returns 1; cancel and the other actions return 0.
  EXPECT_EQ(RunOpenWith(context, u"/bilder/liste.txt", OPEN_WITH_SCRIPT), 1);
  EXPECT_EQ(RunOpenWith(context, u"/bilder/liste.txt", OPEN_WITH_NONE), 0);
  // Neither the script action nor cancel used the launcher.
  EXPECT_TRUE(launcher.starts.empty() && launcher.opened.empty() && launcher.shown.empty());
  std::vector<std::u16string> hexViewed;
  // The hex view goes through the hook, which receives the chosen path.
  EXPECT_EQ(RunOpenWith(context, u"/bilder/bild.jpg", OPEN_WITH_HEX_VIEW,
                        [&hexViewed](std::u16string_view path) { hexViewed.emplace_back(path); }),
            0);
  EXPECT_EQ(hexViewed, std::vector<std::u16string>{u"/bilder/bild.jpg"});
  EXPECT_EQ(RunOpenWith(context, u"/", OPEN_WITH_NEW_INSTANCE), 0);
  ASSERT_EQ(launcher.starts.size(), 1u);
  // The new instance is started with the chosen path as its only argument.
  EXPECT_EQ(launcher.starts[0].call, (cProgramCall{u"/opt/lumora/lumora", {u"/"}}));

  // Without a launcher nothing starts, and the user is told.
  context.launcher = nullptr;
  // Without a launcher the call raises exactly one message, captioned "Fehler bei Programmaufruf".
  RunOpenWith(context, u"/", OPEN_WITH_NEW_INSTANCE);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, u"Fehler bei Programmaufruf");
}

}  // namespace

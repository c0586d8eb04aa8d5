// The help window over the pages of the source tree, offscreen: topics by number through the
// program's services, contents, back and forward, the keyboard page, closing; the missing pages
// through the services; and the program information box with this machine's facts.
#include "shell/ui/help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <memory>

#include "helpers/tempdir.h"
#include "image/codecversions.h"
#include "shell/shellcontext.h"
#include "shell/ui/programinfobox.h"
#include "shell/ui/qtext.h"
#include "shell/ui/textbox.h"

namespace {

const QString kSourceHelp = QStringLiteral(LUMORA_SOURCE_DIR "/docs/help");

QString ShownPage(const cHelpWindow& window) {
  return QFileInfo(window.Browser()->source().toLocalFile()).fileName();
}

TEST(HelpWindow, RunsFromTheBuildFolderFindTheSourceTreesPages) {
  // The test program lies in the build folder, with no help beside it.
  EXPECT_EQ(QFileInfo(lm::ToQString(LocateHelpFolder())).canonicalFilePath(),
            QFileInfo(kSourceHelp).canonicalFilePath());
}

TEST(HelpWindow, ShowsTopicsByNumberAndWalksBackAndForward) {
  QWidget owner;
  cShellContext context;
  auto help = std::make_unique<cInstalledHelp>(context, &owner, lm::FromQString(kSourceHelp));
  ASSERT_TRUE(help->State().HelpFileFound());
  EXPECT_EQ(help->Viewer().Window(), nullptr) << "made at the first page only";

  context.services.ShowHelpTopic(74);
  cHelpWindow* window = help->Viewer().Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(ShownPage(*window), QStringLiteral("einstellungen-zoom.html"));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("LUMORA-Hilfe - Einstellungen: Seite „Zoom“"));
  EXPECT_FALSE(window->BackButton()->isEnabled());

  context.services.ShowHelpTopic(83);
  EXPECT_EQ(ShownPage(*window), QStringLiteral("tastatur.html"));
  EXPECT_TRUE(window->BackButton()->isEnabled());
  EXPECT_FALSE(window->ForwardButton()->isEnabled());
  window->BackButton()->click();
  EXPECT_EQ(ShownPage(*window), QStringLiteral("einstellungen-zoom.html"));
  EXPECT_TRUE(window->ForwardButton()->isEnabled());
  window->ForwardButton()->click();
  EXPECT_EQ(ShownPage(*window), QStringLiteral("tastatur.html"));
  window->ContentsButton()->click();
  EXPECT_EQ(ShownPage(*window), QStringLiteral("index.html"));
  EXPECT_TRUE(window->Browser()->toPlainText().contains(QStringLiteral("Die Fenster")));

  // The first link of the contents after the line at the top ("Inhalt"), chosen with the
  // keyboard, leads to its page in the window.
  QTest::keyClick(window->Browser(), Qt::Key_Tab);
  QTest::keyClick(window->Browser(), Qt::Key_Tab);
  QTest::keyClick(window->Browser(), Qt::Key_Return);
  EXPECT_EQ(ShownPage(*window), QStringLiteral("ordnerfenster.html"));
  EXPECT_TRUE(window->Browser()->toPlainText().contains(QStringLiteral("Liste, Details und Vorschau")));
  // Alt+Left and Alt+Right walk the history as the buttons do; Esc closes the window.
  QTest::keyClick(window->Browser(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(ShownPage(*window), QStringLiteral("index.html"));
  QTest::keyClick(window->Browser(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(ShownPage(*window), QStringLiteral("ordnerfenster.html"));
  QTest::keyClick(window->Browser(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());

  // One window for the run: a later topic shows in it again after it was closed.
  context.services.ShowHelpTopic(0);
  EXPECT_EQ(help->Viewer().Window(), window);
  EXPECT_TRUE(window->isVisible());

  // Gone with the help: the window closes and the services ask nobody.
  help.reset();
  EXPECT_FALSE(context.services.SetHelpHandler({}));
}

TEST(HelpWindow, WithoutPagesTheServicesShowTheMessageOnceThenTheKeys) {
  QWidget owner;
  cShellContext context;
  cScriptedMessageService messages;
  context.services.SetMessages(&messages);
  {
    cInstalledHelp help(context, &owner, u"");
    context.services.ShowHelpTopic(0);
    context.services.ShowHelpTopic(83);
    EXPECT_EQ(help.Viewer().Window(), nullptr);
  }
  context.services.SetMessages(nullptr);
  ASSERT_EQ(messages.messages.size(), 3u);
  EXPECT_EQ(messages.messages[0].caption, u"Hilfedateien fehlen");
  EXPECT_EQ(messages.messages[1].caption, u"Kurzhilfe Tastaturbelegung");
  EXPECT_EQ(messages.messages[2].caption, u"Kurzhilfe Tastaturbelegung");
}

TEST(ProgramInformation, GathersThisProgramsFacts) {
  const cProgramFacts facts = GatherProgramFacts();
  EXPECT_EQ(lm::ToQString(facts.executablePath), QCoreApplication::applicationFilePath());
  EXPECT_TRUE(lm::ToQString(facts.commandLine).startsWith(QCoreApplication::arguments().first()));
  EXPECT_EQ(facts.screens.size(), static_cast<size_t>(QGuiApplication::screens().size()));
  EXPECT_EQ(lm::ToQString(facts.qtRuntimeVersion), QString::fromLatin1(qVersion()));
  EXPECT_EQ(facts.codecs.size(), CodecLibraryVersions().size());
  EXPECT_GT(facts.memory.totalPhysical, 0u);
  EXPECT_EQ(QFileInfo(lm::ToQString(facts.helpFolder)).canonicalFilePath(),
            QFileInfo(kSourceHelp).canonicalFilePath());
}

TEST(ProgramInformation, ShowsItsLinesInTheTextBox) {
  lmtest::cTempDir dir;
  cShellContext context;
  // The configuration in a folder of the test's own, so that nothing is made elsewhere.
  context.settings.globalOptions.configLocation = 2;
  context.settings.configPlaces.installationFolder = lmtest::U16(dir.Path());
  bool shown = false;
  QString title, label, text;
  bool fixedPitch = true;
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<cTextBox*>(widget);
      if (!box || !box->isVisible()) continue;
      shown = true;
      title = box->windowTitle();
      label = box->Label()->text();
      text = box->Text()->toPlainText();
      fixedPitch = box->Text()->font().fixedPitch();
      box->CloseButton()->click();
    }
  });
  ShowProgramInformation(context, nullptr);
  ASSERT_TRUE(shown);
  EXPECT_EQ(title, QStringLiteral("Programminfo"));
  EXPECT_EQ(label, QStringLiteral("Programminformationen"));
  EXPECT_FALSE(fixedPitch) << "the proportional font";
  const QStringList lines = text.split(u'\n');
  ASSERT_GE(lines.size(), 7);
  EXPECT_EQ(lines[0], QStringLiteral("Programm: ") + QCoreApplication::applicationFilePath());
  EXPECT_EQ(lines[2], QStringLiteral("Konfigdatei (Lesen): ") +
                          lm::ToQString(lmtest::U16(dir.File("LUMORA.CFG"))));
  EXPECT_EQ(lines[5], QStringLiteral("Ort für Konfigdatei: Programmordner"));
  EXPECT_TRUE(lines.contains(QStringLiteral("Bildschirme: %1").arg(QGuiApplication::screens().size())));
  EXPECT_TRUE(text.contains(QStringLiteral("\nQt: %1 (übersetzt mit %2)\n")
                                .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR))));
  for (const cCodecVersion& codec : CodecLibraryVersions())
    EXPECT_TRUE(lines.contains(lm::ToQString(codec.library + u": " + codec.version)));
}

}  // namespace

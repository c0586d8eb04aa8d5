// The viewer window offscreen: a picture opened with its folder, painted through the display
// pipeline into the picture window's surface, stepping with Enter and Backspace, a damaged file's
// message in the hint window, and a folder opened at its first picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "app/mainframe.h"
#include "app/mainmenu.h"
#include <QMenuBar>
#include "app/mainview.h"
#include "context/appcontext.h"
#include "helpers/bmpmaker.h"
#include "helpers/tempdir.h"
#include "picwin/picwindow.h"
#include "shell/errors.h"
#include "shell/messageservice.h"
#include "shell/options.h"
#include "shell/ui/errorguard.h"

namespace {

using lmtest::cRgb;

// A BMP of one colour.
std::vector<uint8_t> Plain(int w, int h, cRgb colour) {
  lmtest::cRgbImage picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.Set(x, y, colour);
  lmtest::cBmpParts parts;
  parts.width = w;
  parts.height = h;
  parts.pixels = lmtest::PackRgb24(picture);
  return lmtest::MakeBmp(parts);
}

class MainFrame : public testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("a.bmp", Plain(60, 40, kRed));
    dir_.Write("b.bmp", Plain(40, 60, kGreen));
    dir_.Write("c.bmp", {'B', 'M', 1, 2, 3});  // damaged
    window_.resize(400, 300);
    window_.show();
  }
  // Waits until the shown picture is painted and read completely.
  void Settle() {
    QElapsedTimer timer;
    timer.start();
    cPicViewController& controller = window_.View()->Controller();
    while (timer.elapsed() < 5000 &&
           (window_.View()->FramedWindow()->IsPainting() || controller.IsRepaintPending() ||
            (controller.Slot() && controller.Slot()->dib() && !controller.PrefetchStarted())))
      QTest::qWait(5);
  }
  // The colour at the centre of the picture window.
  uint32_t Centre() const {
    const cQImagePaintSurface* surface = window_.View()->FramedWindow()->Surface();
    return surface ? surface->Pixel(surface->Width() / 2, surface->Height() / 2) : 0;
  }
  QString Path(const char* name) const { return QString::fromStdString(dir_.File(name).string()); }

  static constexpr cRgb kRed{220, 20, 0};
  static constexpr cRgb kGreen{0, 170, 40};
  lmtest::cTempDir dir_;
  cAppContext context_;
  cMainFrame window_{context_};
};

TEST_F(MainFrame, ShowsThePictureAndStepsThroughItsFolder) {
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  EXPECT_EQ(Centre(), 0xDC1400u);
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("LUMORA - ") + Path("a.bmp"));
  EXPECT_TRUE(window_.StatusText().contains(QStringLiteral("1/3"))) << window_.StatusText().toStdString();
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Centre(), 0x00AA28u);
  EXPECT_TRUE(window_.StatusText().contains(QStringLiteral("b.bmp")));
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Backspace);
  Settle();
  EXPECT_EQ(Centre(), 0xDC1400u);
}

TEST_F(MainFrame, DamagedFileShowsItsMessageAndSteppingGoesOn) {
  ASSERT_TRUE(window_.Open(Path("c.bmp")));
  Settle();
  EXPECT_TRUE(window_.View()->FramedWindow()->HintText().startsWith(QStringLiteral("Fehler:\n")))
      << window_.View()->FramedWindow()->HintText().toStdString();
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Backspace);
  Settle();
  EXPECT_EQ(Centre(), 0x00AA28u);
}

TEST_F(MainFrame, FolderOpensInTheFolderWindowOrAtItsFirstPicture) {
  const QString folder = QString::fromStdString(dir_.Path().string());
  context_.settings.globalOptions.openFileMode = 0;
  ASSERT_TRUE(window_.Open(folder));
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FOLDER);
  context_.settings.globalOptions.openFileMode = 1;
  ASSERT_TRUE(window_.Open(folder));
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FRAMED_PICTURE);
  Settle();
  EXPECT_EQ(Centre(), 0xDC1400u);
}

TEST_F(MainFrame, FullScreenTakesThePicturesAlongAndBack) {
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  const lm::cSharedDib shown = window_.View()->Controller().Slot()->dib();
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_F4);
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FULL_SCREEN_PICTURE);
  EXPECT_TRUE(window_.View()->FullScreenWindow()->isVisible());
  EXPECT_EQ(window_.View()->Controller().Slot()->dib(), shown);
  QTest::keyClick(window_.View()->FullScreenWindow(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(window_.View()->Controller().Slot()->targetFormat().width, 40);
  QTest::keyClick(window_.View()->FullScreenWindow(), Qt::Key_F4);
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FRAMED_PICTURE);
  EXPECT_FALSE(window_.View()->FullScreenWindow()->isVisible());
  Settle();
  EXPECT_EQ(Centre(), 0x00AA28u);
  // Esc goes back to the folder window and lets the pictures go.
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Escape);
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FOLDER);
  EXPECT_EQ(window_.View()->Controller().Slot(), nullptr);
}

TEST_F(MainFrame, ZoomKeysChangeTheZoom) {
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  const int32_t before = window_.View()->Controller().ZoomPercent();
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Plus);
  Settle();
  EXPECT_GT(window_.View()->Controller().ZoomPercent(), before);
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_1);
  Settle();
  EXPECT_EQ(window_.View()->Controller().ZoomPercent(), 100);
}

TEST_F(MainFrame, MenuCommandsGoToThePictureWindowOrNowhere) {
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  window_.UpdateActions();
  ASSERT_TRUE(window_.Action(1013));
  EXPECT_TRUE(window_.Action(1013)->isEnabled());
  EXPECT_TRUE(window_.Action(1033)->isEnabled());
  // Commands whose windows are not there yet are not offered.
  EXPECT_TRUE(window_.Action(1037)->isEnabled());
  EXPECT_FALSE(window_.Action(1018)->isEnabled());
  window_.RunCommand(1013);
  Settle();
  EXPECT_EQ(Centre(), 0x00AA28u);
  // The autozoom items of the main view carry the mark of the mode in force.
  window_.RunCommand(1032);
  EXPECT_EQ(context_.settings.globalOptions.autoZoomMode, 0);
  window_.UpdateActions();
  EXPECT_TRUE(window_.Action(1032)->isChecked());
  EXPECT_FALSE(window_.Action(1029)->isChecked());
  // In the folder window the picture commands are not offered.
  window_.RunCommand(1007);
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FOLDER);
  window_.UpdateActions();
  EXPECT_FALSE(window_.Action(1013)->isEnabled());
}

TEST_F(MainFrame, UndocumentedMenuIsInsertedOnceBeforeHelp) {
  const auto titles = [this] {
    QStringList list;
    for (QAction* action : window_.menuBar()->actions()) list << action->text();
    return list;
  };
  EXPECT_EQ(titles(), (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Ansicht"),
                                   QStringLiteral("&Bild"), QStringLiteral("&Extras"),
                                   QStringLiteral("&Fensterposition"), QStringLiteral("&Hilfe")}));
  window_.RunCommand(1072);
  window_.RunCommand(1072);
  QStringList expected = titles();
  EXPECT_EQ(expected.size(), 7);
  EXPECT_EQ(expected.value(5), QStringLiteral("&Undokum."));
  window_.RunCommand(1073);
  EXPECT_EQ(titles().size(), 6);
}

TEST_F(MainFrame, SlideShowStepsOnItsIntervalAndRepeats) {
  context_.settings.globalOptions.slideShowIntervalMs = 50;
  context_.settings.globalOptions.slideShowFlags = 1;  // start again at the end
  context_.settings.pictureOptions = context_.settings.globalOptions;
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_F3);
  EXPECT_EQ(context_.settings.globalOptions.slideShowRunning, 1);
  EXPECT_EQ(context_.settings.pictureOptions.slideShowRunning, 1);
  // a, b, c (damaged, shown with its message), then a again.
  QStringList seen;
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 5000 && seen.size() < 4) {
    QTest::qWait(10);
    const QString name = window_.StatusText().section(QLatin1Char(' '), 0, 0);
    if (!name.isEmpty() && (seen.isEmpty() || seen.back() != name)) seen << name;
  }
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a.bmp"), QStringLiteral("b.bmp"),
                               QStringLiteral("c.bmp"), QStringLiteral("a.bmp")}));
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_F3);
  EXPECT_EQ(context_.settings.globalOptions.slideShowRunning, 0);
}

TEST_F(MainFrame, SpaceMovesIntoTheQuickActionFolderAndUndoBringsItBack) {
  const std::filesystem::path target = dir_.File("ziel");
  std::filesystem::create_directory(target);
  cScriptedMessageService messages;
  context_.services.SetMessages(&messages);
  cQuickActionOptions& quick = context_.settings.globalOptions.quickAction;
  quick.enabled = 1;
  quick.targetIsDirect = 1;
  quick.spaceAction = 2;  // move
  quick.targetFolder = lmtest::U16(target);
  context_.settings.pictureOptions = context_.settings.globalOptions;
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Space);
  EXPECT_TRUE(std::filesystem::exists(target / "a.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("a.bmp")));
  EXPECT_EQ(window_.View()->FramedWindow()->HintText(), QStringLiteral("Datei verschoben"));
  // Stepping goes on with the pictures that are left.
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Centre(), 0x00AA28u);
  // Undo asks, then moves the file back.
  messages.answers.push_back(MSG_ANSWER_YES);
  messages.answers.push_back(MSG_ANSWER_OK);
  window_.UpdateActions();
  ASSERT_TRUE(window_.Action(1065)->isEnabled());
  window_.RunCommand(1065);
  EXPECT_TRUE(std::filesystem::exists(dir_.File("a.bmp")));
  EXPECT_FALSE(std::filesystem::exists(target / "a.bmp"));
  context_.services.SetMessages(nullptr);
}

TEST_F(MainFrame, ClosingTheFullScreenWindowEndsTheProgramAndKeepsThePlacement) {
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_F4);
  ASSERT_EQ(window_.View()->Mode(), SUBWIN_FULL_SCREEN_PICTURE);
  window_.View()->FullScreenWindow()->close();
  EXPECT_FALSE(window_.isVisible());
  EXPECT_FALSE(window_.View()->FullScreenWindow()->isVisible());
  const cWindowPlacement& placement = context_.settings.windowState.capturedPlacement;
  EXPECT_TRUE(placement.valid);
  EXPECT_EQ(placement.right - placement.left, window_.normalGeometry().width());
}

TEST(MainMenu, EveryCommandHasItsTextAndTheToolBarItsLayout) {
  std::function<void(const std::vector<cMenuEntry>&)> check = [&](const auto& entries) {
    for (const cMenuEntry& entry : entries) {
      if (!entry.submenu.empty()) {
        check(entry.submenu);
      } else if (entry.command != 0) {
        EXPECT_FALSE(entry.text.empty()) << entry.command;
      }
    }
  };
  for (const cMenuPopup& popup : MainMenu()) check(popup.entries);
  check(UndocumentedMenu().entries);
  EXPECT_EQ(CommandText(1013), u"&Nächstes Bild\tEingabetaste");
  EXPECT_EQ(CommandText(1079), u"Breite 1/3 - R&echts");
  const std::vector<int32_t> toolbar = {1007, 1009, 1054, 0,    1014, 1013, 0,    1010,
                                        0,    1020, 0,    1029, 1030, 1031, 1032, -1,
                                        1033, 1034, 0,    1060, 1059, 0,    1037, 1038,
                                        1039, 1040, 0,    1042, 1043, 1107};
  EXPECT_EQ(ToolBarLayout(), toolbar);
}

}  // namespace

int main(int argc, char** argv) {
  cGuardedApplication app(argc, argv);
  // A failing test ends with exit code 64 and the report on stderr instead of waiting on a box.
  SetShowCriticalErrorHook(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

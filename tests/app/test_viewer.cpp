// The viewer window offscreen: a picture opened with its folder, painted through the display
// pipeline into the picture window's surface, stepping with Enter and Backspace, a damaged file's
// message in the hint window, and a folder opened at its first picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <functional>
#include <set>

#include "app/helpcommands.h"
#include "app/mainframe.h"
#include "info/itemsets.h"
#include "app/mainmenu.h"
#include <QMenuBar>
#include "app/mainview.h"
#include "browse/ui/filewin.h"
#include "context/appcontext.h"
#include "fileops/markfile.h"
#include "helpers/bmpmaker.h"
#include "helpers/tempdir.h"
#include "picwin/picwindow.h"
#include "scripts/ui/scriptwin.h"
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
  // The status line shows the items of its item set: here the name and the position.
  context_.settings.globalOptions.statusLineItems = static_cast<int32_t>(CodesToItems(u"fn,pn"));
  context_.settings.pictureOptions = context_.settings.globalOptions;
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  EXPECT_EQ(Centre(), 0xDC1400u);
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("LUMORA - ") + Path("a.bmp"));
  EXPECT_EQ(window_.StatusText(), QStringLiteral("a.bmp      1/3"));
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Centre(), 0x00AA28u);
  EXPECT_EQ(window_.StatusText(), QStringLiteral("b.bmp      2/3"));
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

TEST_F(MainFrame, AMissingStartFileIsToldAndItsFolderShown) {
  cScriptedMessageService messages;
  context_.services.SetMessages(&messages);
  EXPECT_FALSE(window_.Open(Path("fehlt.bmp")));
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FOLDER);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_NE(messages.messages[0].text.find(u"ist nicht verfügbar"), std::u16string::npos);
  EXPECT_EQ(window_.StatusText(), QStringLiteral("0 Ordner,  3 Bilddatei(en)"));
  context_.services.SetMessages(nullptr);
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
  EXPECT_TRUE(window_.Action(1037)->isEnabled());
  EXPECT_TRUE(window_.Action(1018)->isEnabled());
  window_.RunCommand(1013);
  Settle();
  EXPECT_EQ(Centre(), 0x00AA28u);
  // The autozoom items of the main view carry the mark of the mode in force.
  // The autozoom modes reach the picture: the small picture fills the window, then is 1:1.
  window_.RunCommand(1029);
  Settle();
  EXPECT_GT(window_.View()->Controller().ZoomPercent(), 100);
  window_.RunCommand(1032);
  Settle();
  EXPECT_EQ(window_.View()->Controller().ZoomPercent(), 100);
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
    const QString name = window_.windowTitle().section(QLatin1Char('/'), -1);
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

TEST_F(MainFrame, ClosingDuringALongReadDoesNotWaitForIt) {
  // 1000 lines at 10 ms each: ten seconds of reading.
  const std::string slow = "lumora_test\nsize 100 1000\ndelay 10 0 0\n";
  dir_.Write("slow.lumora_test", std::vector<uint8_t>(slow.begin(), slow.end()));
  auto frame = std::make_unique<cMainFrame>(context_);
  frame->resize(400, 300);
  frame->show();
  ASSERT_TRUE(frame->Open(Path("slow.lumora_test")));
  QTest::qWait(300);
  ASSERT_TRUE(frame->View()->Controller().Slot());
  QElapsedTimer timer;
  timer.start();
  frame->close();
  frame.reset();
  // The read is abandoned, not waited for (the bound is loose on purpose: it is not a benchmark).
  EXPECT_LT(timer.elapsed(), 3000);
}

TEST_F(MainFrame, TheShownFileGoneFromOutsideIsNoCrash) {
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  std::filesystem::remove(dir_.File("a.bmp"));
  // F5 reads the picture again: it is not there, and stepping goes on.
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_F5);
  Settle();
  ASSERT_TRUE(window_.View()->Controller().Slot());
  EXPECT_TRUE(window_.View()->FramedWindow()->HintText().startsWith(QStringLiteral("Fehler:\n")));
  // The next file renamed from outside: Enter steps past it without a crash, and the window
  // still shows a picture or its message.
  std::filesystem::rename(dir_.File("b.bmp"), dir_.File("d.bmp"));
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Return);
  Settle();
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Return);
  Settle();
  EXPECT_TRUE(IsPictureMode(window_.View()->Mode()) || window_.View()->Mode() == SUBWIN_FOLDER);
}

TEST_F(MainFrame, TheFolderWindowShowsThumbnailsAndLightsVSWhileItBuilds) {
  context_.settings.globalOptions.openFileMode = 0;
  ASSERT_TRUE(window_.Open(QString::fromStdString(dir_.Path().string())));
  ASSERT_EQ(window_.View()->Mode(), SUBWIN_FOLDER);
  EXPECT_EQ(window_.windowTitle(),
            QStringLiteral("LUMORA - ") + QString::fromStdString(dir_.Path().string()) +
                QStringLiteral("/*.*"));
  EXPECT_EQ(window_.StatusText(), QStringLiteral("0 Ordner,  3 Bilddatei(en)"));
  QSignalSpy building(window_.View(), &cMainView::ThumbnailsBuilding);
  window_.RunCommand(1107);
  EXPECT_EQ(context_.settings.globalOptions.folderViewMode, 2);
  window_.UpdateActions();
  EXPECT_TRUE(window_.Action(1107)->isChecked());
  EXPECT_FALSE(window_.Action(1042)->isChecked());
  ASSERT_TRUE(QTest::qWaitFor([&] { return building.size() >= 2; }, 10000));
  EXPECT_TRUE(building.at(0).at(0).toBool());
  EXPECT_FALSE(building.last().at(0).toBool());
  EXPECT_FALSE(window_.ThumbnailPaneLit());
  // Closing keeps the tree pane's width for the settings file.
  window_.View()->FolderWindow()->SaveLayout();
  EXPECT_TRUE(context_.settings.windowState.splitterValid);
  EXPECT_GT(context_.settings.windowState.splitterPosition, 0);
  // Enter in the grid opens the selected picture, Esc comes back to it.
  window_.RunCommand(1008);
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FRAMED_PICTURE);
  Settle();
  EXPECT_EQ(Centre(), 0xDC1400u);
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_Escape);
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FOLDER);
  window_.RunCommand(1042);
}

TEST_F(MainFrame, OptionInputBoxesChangeThisPictureOrAllAndAcceleratorsReachThem) {
  cScriptedMessageService messages;
  context_.services.SetMessages(&messages);
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  window_.UpdateActions();
  // "Optionen für dieses Bild:" (Ctrl+Shift+F8): a white background for this picture only.
  messages.inputAnswers.push_back({true, u"/pb:FFFFFF"});
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
  Settle();
  ASSERT_EQ(messages.inputs.size(), 1u);
  EXPECT_EQ(messages.inputs[0].title, u"Optionen");
  EXPECT_EQ(messages.inputs[0].label, u"Optionen für dieses Bild:");
  EXPECT_EQ(messages.inputs[0].maxLength, 127u);
  EXPECT_EQ(context_.settings.pictureOptions.windowBackColor, 0xFFFFFF);
  EXPECT_NE(context_.settings.globalOptions.windowBackColor, 0xFFFFFF);
  const cQImagePaintSurface* surface = window_.View()->FramedWindow()->Surface();
  EXPECT_EQ(surface->Pixel(1, 1), 0xFFFFFFu);
  // "Optionen für alle Bilder:" (Ctrl+Shift+F9) with full screen: the other picture window.
  messages.inputAnswers.push_back({true, u"/pm:s"});
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(messages.inputs.size(), 2u);
  EXPECT_EQ(messages.inputs[1].label, u"Optionen für alle Bilder:");
  EXPECT_EQ(context_.settings.globalOptions.pictureMode, -1);
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FULL_SCREEN_PICTURE);
  // Cancel changes nothing.
  messages.inputAnswers.push_back({false, u"/pm:w"});
  window_.RunCommand(1016);
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FULL_SCREEN_PICTURE);
  // The test message is the full-screen window's alone.
  window_.RunCommand(1004);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, u"Test");
  EXPECT_EQ(messages.messages[0].text, u"CmdTest cPicWinFull");
  QTest::keyClick(window_.View()->FullScreenWindow(), Qt::Key_F4);
  ASSERT_EQ(window_.View()->Mode(), SUBWIN_FRAMED_PICTURE);
  window_.RunCommand(1004);
  EXPECT_EQ(messages.messages.size(), 1u);
  context_.services.SetMessages(nullptr);
}

TEST_F(MainFrame, FullScreenTitleBandsShowTheTitleItems) {
  context_.settings.globalOptions.titleDisplay = 3;  // above and below
  context_.settings.globalOptions.titleItems = static_cast<int32_t>(CodesToItems(u"fn,pn"));
  context_.settings.globalOptions.fullScreenBackColor = 0xFFFFFF;  // black text on white
  context_.settings.pictureOptions = context_.settings.globalOptions;
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  QTest::keyClick(window_.View()->FramedWindow(), Qt::Key_F4);
  cPicWindow* full = window_.View()->FullScreenWindow();
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 5000 && (full->IsPainting() || full->TitleText().isEmpty())) QTest::qWait(5);
  EXPECT_EQ(full->TitleText(), QStringLiteral("a.bmp      1/3"));
  // Dark text in the top and the bottom band, on the white background.
  const cQImagePaintSurface* surface = full->Surface();
  ASSERT_TRUE(surface);
  const auto darkInRows = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < surface->Width(); ++x)
        if ((surface->Pixel(x, y) & 0xFF) < 0x80) return true;
    return false;
  };
  const int band = full->fontMetrics().height();
  EXPECT_TRUE(darkInRows(0, band));
  EXPECT_TRUE(darkInRows(surface->Height() - band, surface->Height()));
  // The picture lies between the bands.
  EXPECT_EQ(surface->Pixel(surface->Width() / 2, surface->Height() / 2), 0xDC1400u);
  QTest::keyClick(full, Qt::Key_F4);
}

TEST_F(MainFrame, RightButtonOpensThePopupMenuWithThePictureCommands) {
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  QStringList texts;
  QTimer::singleShot(50, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      for (QAction* action : popup->actions()) texts << action->text();
      popup->close();
    }
  });
  cPicWindow* framed = window_.View()->FramedWindow();
  QTest::mouseClick(framed->viewport(), Qt::RightButton, {}, framed->viewport()->rect().center());
  EXPECT_TRUE(texts.contains(QStringLiteral("&Nächstes Bild\tEingabetaste"))) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("&Vollbild\tF4")));
}

TEST_F(MainFrame, DisplayInfoDescribesTheScreens) {
  const cDisplayInfo& info = window_.DisplayInfo();
  const QScreen* primary = QGuiApplication::primaryScreen();
  ASSERT_TRUE(primary);
  EXPECT_EQ(info.screenWidth, primary->geometry().width());
  EXPECT_EQ(info.screenHeight, primary->geometry().height());
  EXPECT_EQ(info.monitorCount, static_cast<int32_t>(QGuiApplication::screens().size()));
  EXPECT_GT(info.memory.totalPhysical, 0u);
  // The wait cursor is shown once however often it is asked for.
  window_.SetWaitCursor(true);
  window_.SetWaitCursor(true);
  ASSERT_TRUE(QGuiApplication::overrideCursor());
  window_.SetWaitCursor(false);
  EXPECT_FALSE(QGuiApplication::overrideCursor());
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
  check(PopupMenu());
  // Every accelerator names a command and keys Qt understands.
  for (const cAccelerator& accelerator : Accelerators())
    EXPECT_FALSE(QKeySequence::fromString(QString::fromUtf16(accelerator.keys), QKeySequence::PortableText)
                     .isEmpty())
        << accelerator.command;
  EXPECT_EQ(CommandText(1013), u"&Nächstes Bild\tEingabetaste");
  EXPECT_EQ(CommandText(1079), u"Breite 1/3 - R&echts");
  const std::vector<int32_t> toolbar = {1007, 1009, 1054, 0,    1014, 1013, 0,    1010,
                                        0,    1020, 0,    1029, 1030, 1031, 1032, -1,
                                        1033, 1034, 0,    1060, 1059, 0,    1037, 1038,
                                        1039, 1040, 0,    1042, 1043, 1107};
  EXPECT_EQ(ToolBarLayout(), toolbar);
}

// A script as start argument: the script window, its first picture at once, stepping through the
// script's lines with their options, X writing the picture into the mark file, and back.
TEST_F(MainFrame, ScriptStartWalksTheScriptAndMarksPictures) {
  const std::string script = "// Kopf\r\nb.bmp\r\na.bmp /zf:300\r\n";
  dir_.Write("reise.lmscript", std::vector<uint8_t>(script.begin(), script.end()));
  context_.settings.globalOptions.openFileMode = 1;
  context_.settings.globalOptions.markFile.path = lmtest::U16(dir_.File("marken.lmscript"));
  context_.settings.globalOptions.markFile.flags = MARKFILE_RELATIVE;
  ASSERT_TRUE(OpenMarkFile(context_));
  ASSERT_TRUE(window_.Open(QStringLiteral("@") + Path("reise.lmscript")));
  Settle();
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_FRAMED_PICTURE);
  EXPECT_EQ(Centre(), 0x00AA28u);
  cPicWindow* picture = window_.View()->FramedWindow();
  QTest::keyClick(picture, Qt::Key_X);
  EXPECT_EQ(picture->HintText(), QStringLiteral("Dateiname geschrieben"));
  QTest::keyClick(picture, Qt::Key_Return);
  Settle();
  EXPECT_EQ(Centre(), 0xDC1400u);
  // The line's own options hold for its picture.
  EXPECT_EQ(context_.settings.pictureOptions.zoomFactorPercent, 300);
  QTest::keyClick(picture, Qt::Key_X);
  // "Scriptzeile löschen" marks the line of the picture shown.
  window_.RunCommand(1085);
  QTest::keyClick(picture, Qt::Key_Escape);
  EXPECT_EQ(window_.View()->Mode(), SUBWIN_SCRIPT);
  EXPECT_EQ(window_.View()->ScriptWindow()->SelectedRow(), 2);
  EXPECT_EQ(window_.StatusText(), QStringLiteral("[Script]  3 Zeilen,  1 Bilddatei(en)"));
  ASSERT_TRUE(CloseMarkFile(context_));
  const std::vector<uint8_t> marks = lmtest::ReadFile(dir_.File("marken.lmscript"));
  EXPECT_EQ(std::string(marks.begin(), marks.end()), "b.bmp\r\na.bmp\r\n");

  // The changed script is asked about before the program closes: Cancel keeps it running.
  cScriptedMessageService messages;
  context_.services.SetMessages(&messages);
  messages.answers = {MSG_ANSWER_CANCEL, MSG_ANSWER_NO};
  EXPECT_FALSE(window_.close());
  EXPECT_TRUE(window_.isVisible());
  EXPECT_EQ(messages.messages.size(), 1u);
  EXPECT_TRUE(window_.close());
  EXPECT_EQ(messages.messages.size(), 2u);
  context_.services.SetMessages(nullptr);
}

// Every command of the menus, the popup menu and the accelerators has its function in at least
// one of the windows: the picture window, the folder window or the script window. The home page
// is offered only when the build names one.
TEST_F(MainFrame, EveryMenuCommandIsTakenBySomeWindow) {
  std::set<int32_t> commands;
  std::function<void(const std::vector<cMenuEntry>&)> collect =
      [&](const std::vector<cMenuEntry>& entries) {
        for (const cMenuEntry& entry : entries) {
          if (entry.command > 0) commands.insert(entry.command);
          collect(entry.submenu);
        }
      };
  for (const cMenuPopup& popup : MainMenu()) collect(popup.entries);
  collect(UndocumentedMenu().entries);
  collect(PopupMenu());
  for (const cAccelerator& accelerator : Accelerators()) commands.insert(accelerator.command);
  if (*HomePageAddress() == '\0') commands.erase(1084);
  std::set<int32_t> taken;
  const auto note = [&] {
    for (int32_t command : commands) {
      cCommandState state;
      if (window_.Router().RouteUpdate(command, state) != eCommandStage::kNone)
        taken.insert(command);
    }
  };
  const std::string script = "a.bmp\r\nb.bmp\r\n";
  dir_.Write("s.lmscript", std::vector<uint8_t>(script.begin(), script.end()));
  ASSERT_TRUE(window_.View()->OpenScriptFile(lmtest::U16(dir_.File("s.lmscript"))));
  note();
  ASSERT_TRUE(window_.Open(Path("a.bmp")));
  Settle();
  note();
  window_.View()->SwitchSubWin(SUBWIN_FOLDER);
  note();
  std::vector<int32_t> untaken;
  for (int32_t command : commands)
    if (!taken.count(command)) untaken.push_back(command);
  EXPECT_EQ(untaken, std::vector<int32_t>{});
}

}  // namespace

int main(int argc, char** argv) {
  // The windows build thumbnails: the desktop's shared cache of this run is a folder of its own,
  // never the user's.
  lmtest::cTempDir cache;
  setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
  cGuardedApplication app(argc, argv);
  // A failing test ends with exit code 64 and the report on stderr instead of waiting on a box.
  SetShowCriticalErrorHook(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

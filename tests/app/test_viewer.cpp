// The viewer window offscreen: a picture opened with its folder, painted through the display
// pipeline into the picture window's surface, stepping with Enter and Backspace, a damaged file's
// message in the hint window, and a folder opened at its first picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "app/mainframe.h"
#include "app/mainview.h"
#include "context/appcontext.h"
#include "helpers/bmpmaker.h"
#include "helpers/tempdir.h"
#include "picwin/picwindow.h"
#include "shell/errors.h"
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

}  // namespace

int main(int argc, char** argv) {
  cGuardedApplication app(argc, argv);
  // A failing test ends with exit code 64 and the report on stderr instead of waiting on a box.
  SetShowCriticalErrorHook(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStatusBar>

#include "app/picturewidget.h"
#include "app/viewerwindow.h"
#include "shell/errors.h"
#include "shell/ui/errorguard.h"

namespace {

const QString kSample = QStringLiteral(LUMORA_SOURCE_DIR "/data/sample.bmp");

TEST(PictureWidget, PlacesSmallPicturesCentredAndShrinksLargeOnesToFit) {
  const QRect area(0, 0, 400, 300);
  EXPECT_EQ(cPictureWidget::PlaceInto(QSize(100, 50), area), QRect(150, 125, 100, 50));
  EXPECT_EQ(cPictureWidget::PlaceInto(QSize(800, 300), area), QRect(0, 75, 400, 150));
  EXPECT_EQ(cPictureWidget::PlaceInto(QSize(300, 600), area), QRect(125, 0, 150, 300));
  EXPECT_EQ(cPictureWidget::PlaceInto(QSize(4000, 1), area).height(), 1);
}

TEST(ViewerWindow, ShowsThePictureUprightWithItsColours) {
  cViewerWindow window;
  window.OpenPicture(kSample);
  ASSERT_EQ(window.LastStatus().code, 0);
  const lm::cSharedDib dib = window.PictureWidget()->Picture();
  ASSERT_TRUE(dib);
  ASSERT_EQ(dib->Width(), 320);

  // The same picture in a widget of exactly its size: drawn 1:1.
  cPictureWidget widget;
  widget.SetPicture(dib);
  widget.resize(320, 240);
  const QImage shown = widget.grab().toImage();
  ASSERT_EQ(shown.size(), QSize(320, 240));
  // Compare a few points of the screen with the stored rows (top row = DisplayRow(0)).
  for (const QPoint p : {QPoint(10, 5), QPoint(110, 120), QPoint(230, 100), QPoint(300, 230)}) {
    const uint8_t* bgr = dib->DisplayRow(p.y()) + 3 * p.x();
    const QColor c = shown.pixelColor(p);
    EXPECT_EQ(c.red(), bgr[2]) << p.x() << "," << p.y();
    EXPECT_EQ(c.green(), bgr[1]) << p.x() << "," << p.y();
    EXPECT_EQ(c.blue(), bgr[0]) << p.x() << "," << p.y();
  }
}

TEST(ViewerWindow, ReportsAMissingFileInTheStatusLine) {
  cViewerWindow window;
  window.OpenPicture(QStringLiteral("/nicht/vorhanden.bmp"));
  EXPECT_EQ(window.LastStatus().code, 9998);
  EXPECT_FALSE(window.PictureWidget()->Picture());
  EXPECT_TRUE(window.statusBar()->currentMessage().contains(
      QStringLiteral("Datei kann nicht geöffnet werden")));
}

}  // namespace

int main(int argc, char** argv) {
  cGuardedApplication app(argc, argv);
  // A failing test ends with exit code 64 and the report on stderr instead of waiting on a box.
  SetShowCriticalErrorHook(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

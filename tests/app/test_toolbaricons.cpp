// The tool bar's pictures: our own for every button at both sizes, each telling its button apart
// from the others, the large one showing what the small one shows, and the desktop theme's icon
// taking the place of ours where the theme has one.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/mainmenu.h"
#include "app/toolbaricons.h"
#include "helpers/tempdir.h"

namespace {

// The commands of the tool bar's buttons (its separators and its text field left out).
std::vector<int32_t> ButtonCommands() {
  std::vector<int32_t> commands;
  for (int32_t item : ToolBarLayout())
    if (item != TOOLBAR_SEPARATOR && item != TOOLBAR_TEXT_FIELD) commands.push_back(item);
  return commands;
}

QImage Load(const QString& path) {
  return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

QImage Small(int32_t command) {
  return Load(OwnToolBarIconPath(command) + QStringLiteral(".png"));
}
QImage Large(int32_t command) {
  return Load(OwnToolBarIconPath(command) + QStringLiteral("@2x.png"));
}

// How far two pixels are apart: the largest difference of a channel, alpha included.
int PixelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// The pixels of two pictures of one size that differ plainly, not by a shade of smoothing.
int PlainlyDifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (PixelDistance(a.pixel(x, y), b.pixel(x, y)) > 64) ++count;
  return count;
}

// The sum of all channel differences of two pictures of one size.
long TotalDistance(const QImage& a, const QImage& b) {
  long sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
    }
  return sum;
}

// Whether two pictures hold the same pixels. Compared premultiplied, as a pixmap keeps them:
// converting back would round the half-transparent edges.
bool SamePicture(const QImage& a, const QImage& b) {
  return a.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
         b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The pixels whose alpha passes a test.
template <typename cAlphaTest>
int CountPixels(const QImage& image, cAlphaTest test) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (test(qAlpha(image.pixel(x, y)))) ++count;
  return count;
}

TEST(ToolBarIcons, EveryButtonHasOurOwnPictureAtBothSizes) {
  const std::vector<int32_t> commands = ButtonCommands();
  ASSERT_EQ(commands.size(), 22u);
  for (int32_t command : commands) {
    SCOPED_TRACE(command);
    ASSERT_FALSE(OwnToolBarIconPath(command).isEmpty());
    const QImage small = Small(command);
    const QImage large = Large(command);
    EXPECT_EQ(small.size(), QSize(20, 20));
    EXPECT_EQ(large.size(), QSize(40, 40));
    // Something to see, and a transparent background around it on any tool bar.
    EXPECT_GE(CountPixels(small, [](int alpha) { return alpha > 200; }), 60);
    EXPECT_GE(CountPixels(small, [](int alpha) { return alpha == 0; }), 10);
    EXPECT_FALSE(ToolBarIcon(command).isNull());
  }
}

TEST(ToolBarIcons, NoTwoButtonsShareAPicture) {
  const std::vector<int32_t> commands = ButtonCommands();
  std::vector<QImage> pictures;
  for (int32_t command : commands) pictures.push_back(Small(command));
  for (size_t i = 0; i < commands.size(); ++i)
    for (size_t j = i + 1; j < commands.size(); ++j)
      EXPECT_GE(PlainlyDifferentPixels(pictures[i], pictures[j]), 12)
          << commands[i] << " and " << commands[j] << " look alike";
}

TEST(ToolBarIcons, TheLargePictureShowsWhatTheSmallOneShows) {
  // A 40 x 40 picture reduced to 20 x 20 is nearer to its own small picture than to any other:
  // a large picture of the wrong button or a stale rendering shows here.
  const std::vector<int32_t> commands = ButtonCommands();
  std::vector<QImage> small;
  for (int32_t command : commands) small.push_back(Small(command));
  for (size_t i = 0; i < commands.size(); ++i) {
    const QImage reduced = Large(commands[i])
                               .scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_ARGB32);
    const long own = TotalDistance(reduced, small[i]);
    for (size_t j = 0; j < commands.size(); ++j)
      if (j != i) {
        EXPECT_LT(own, TotalDistance(reduced, small[j])) << commands[i] << " vs " << commands[j];
      }
  }
}

TEST(ToolBarIcons, TheIconGivesTheLargePictureOnADenseScreen) {
  for (int32_t command : ButtonCommands()) {
    SCOPED_TRACE(command);
    const QIcon icon = OwnToolBarIcon(command);
    const QImage normal = icon.pixmap(QSize(20, 20), 1.0).toImage();
    const QImage dense = icon.pixmap(QSize(20, 20), 2.0).toImage();
    EXPECT_TRUE(SamePicture(normal, Small(command)));
    EXPECT_EQ(dense.size(), QSize(40, 40));
    EXPECT_TRUE(SamePicture(dense, Large(command)));
  }
}

TEST(ToolBarIcons, OtherCommandsHaveNoPicture) {
  for (int32_t command :
       std::vector<int32_t>{TOOLBAR_SEPARATOR, TOOLBAR_TEXT_FIELD, 1001, 1002, 1008, 9999}) {
    EXPECT_TRUE(OwnToolBarIconPath(command).isEmpty()) << command;
    EXPECT_TRUE(OwnToolBarIcon(command).isNull()) << command;
    EXPECT_TRUE(ToolBarIcon(command).isNull()) << command;
  }
}

// A desktop icon theme of our own in a temporary folder, made the current one for a test.
class ToolBarIconTheme : public testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = QIcon::themeSearchPaths();
    savedName_ = QIcon::themeName();
    const std::filesystem::path theme = dir_.Path() / "lumora-test";
    std::filesystem::create_directories(theme / "24x24" / "actions");
    lmtest::WriteFile(theme / "index.theme", Bytes("[Icon Theme]\nName=lumora-test\n"
                                                   "Directories=24x24/actions\n\n"
                                                   "[24x24/actions]\nSize=24\nType=Fixed\n"));
    // Red over green: nothing of ours looks like it.
    QImage picture(24, 24, QImage::Format_ARGB32);
    picture.fill(qRgb(220, 20, 0));
    for (int y = 12; y < 24; ++y)
      for (int x = 0; x < 24; ++x) picture.setPixel(x, y, qRgb(0, 170, 40));
    ASSERT_TRUE(
        picture.save(QString::fromStdString((theme / "24x24/actions/go-next.png").string())));
    QIcon::setThemeSearchPaths({QString::fromStdString(dir_.Path().string())});
    QIcon::setThemeName(QStringLiteral("lumora-test"));
  }
  void TearDown() override {
    QIcon::setThemeSearchPaths(savedPaths_);
    QIcon::setThemeName(savedName_);
  }
  static std::vector<uint8_t> Bytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
  }

  lmtest::cTempDir dir_;
  QStringList savedPaths_;
  QString savedName_;
};

TEST_F(ToolBarIconTheme, TheThemesIconComesFirstAndOursFillsItsGaps) {
  const QImage themed = ToolBarIcon(1013).pixmap(QSize(24, 24), 1.0).toImage();
  ASSERT_EQ(themed.size(), QSize(24, 24));
  EXPECT_EQ(themed.pixel(12, 3) & 0xFFFFFFu, 0xDC1400u);
  EXPECT_EQ(themed.pixel(12, 20) & 0xFFFFFFu, 0x00AA28u);
  // The theme has no "go-previous", and nothing stands for "fit when too large".
  for (int32_t command : {1014, 1030}) {
    const QImage own = ToolBarIcon(command).pixmap(QSize(20, 20), 1.0).toImage();
    EXPECT_TRUE(SamePicture(own, Small(command))) << command;
  }
}

}  // namespace

// The icon service: our own icons at their fixed indexes, the icon size from the setting, and
// desktop icons taken once per type up to the table's size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSet>
#include <QStyle>

#include "browse/ui/iconservice.h"
#include "helpers/tempdir.h"

namespace {

// A setting of 0 or below takes the style's small icon size, values up to 32 are used as given,
// and 48 is clamped to 32.
TEST(IconService, SizeFromTheSettingClamped) {
  const int style = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
  struct cCase {
    int32_t setting, size;
  } cases[] = {{-4, style}, {0, style}, {20, 20}, {32, 32}, {48, 32}};
  for (const cCase& c : cases) EXPECT_EQ(cIconService(c.setting).IconSize(), c.size) << c.setting;
}

TEST(IconService, OwnIconsAreDrawnAndDistinct) {
  cIconService icons(16);
  // Seven own icons fill the first indexes, so desktop icons start at index 7.
  ASSERT_EQ(icons.Count(), 7);
  QSet<QByteArray> looks;
  for (int32_t index :
       {ICON_PICTURE, ICON_DEFAULT, ICON_OTHER_FILE, ICON_DESKTOP, ICON_PARENT_LINK, ICON_SCRIPT}) {
    const QImage image = icons.Icon(index).pixmap(16, 16).toImage();
    ASSERT_FALSE(image.isNull()) << index;
    // Raw pixel bytes are compared, so two icons count as one only if they are drawn identically;
    // six indexes give six images.
    looks.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  EXPECT_EQ(looks.size(), 6);
  // Out of range: the default icon.
  EXPECT_EQ(icons.Icon(99).cacheKey(), icons.Icon(ICON_DEFAULT).cacheKey());
  EXPECT_EQ(icons.Icon(-1).cacheKey(), icons.Icon(ICON_DEFAULT).cacheKey());
  EXPECT_FALSE(icons.ScriptIcon(SCRIPT_ICON_DELETED).isNull());
  EXPECT_EQ(icons.ScriptIcon(42).cacheKey(), icons.ScriptIcon(SCRIPT_ICON_OTHER).cacheKey());
}

// make counts its calls; asking again for a known type reuses the index without calling it.
TEST(IconService, ADesktopIconIsTakenOncePerTypeUpToTheTable) {
  cIconService icons(16);
  int made = 0;
  const auto make = [&] {
    ++made;
    return icons.Icon(ICON_DESKTOP);
  };
  const int32_t first = icons.MapDesktopIcon(QStringLiteral("inode/directory"), make);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(icons.MapDesktopIcon(QStringLiteral("inode/directory"), make), first);
  EXPECT_EQ(made, 1);
  // No icon: the default one, asked again next time.
  EXPECT_EQ(icons.MapDesktopIcon(QStringLiteral("leer"), [] { return QIcon(); }), ICON_DEFAULT);
  // The first type plus kMaxDesktopTypes - 1 more fill the table. The empty icon took no slot, so
  // Count is 7 + kMaxDesktopTypes.
  for (int i = 1; i < cIconService::kMaxDesktopTypes; ++i)
    icons.MapDesktopIcon(QString::number(i), make);
  EXPECT_EQ(icons.Count(), 7 + cIconService::kMaxDesktopTypes);
  // With the table full, a new type gets the default icon and nothing is added.
  EXPECT_EQ(icons.MapDesktopIcon(QStringLiteral("noch einer"), make), ICON_DEFAULT);
  EXPECT_EQ(icons.Count(), 7 + cIconService::kMaxDesktopTypes);
}

TEST(IconService, PathsOfOneTypeShareTheirIcon) {
  lmtest::cTempDir dir;
  std::filesystem::create_directory(dir.File("eins"));
  std::filesystem::create_directory(dir.File("zwei"));
  cIconService icons(16);
  const int32_t folder = icons.IconOfPath(lmtest::U16(dir.File("eins")));
  EXPECT_GE(folder, 7);
  EXPECT_EQ(icons.IconOfPath(lmtest::U16(dir.File("zwei"))), folder);
  // Two folders share one index, the open-folder icon is a different index, and an empty path
  // gives the default.
  EXPECT_NE(icons.OpenIconOfPath(lmtest::U16(dir.File("zwei"))), folder);
  EXPECT_EQ(icons.IconOfPath(u""), ICON_DEFAULT);
}

}  // namespace

/*
 * Checks locations built from paths, normalised and walked with Parent and Child under a Computer
 * root that sits above /. Alongside, it checks how a path is assigned to a volume, what the
 * system's own mount list contains, and how ReadFolderItems appends the visible entries of a real
 * temporary folder to a vector while reporting whether the folder could be read.
 */
#include "platform/location.h"

#include <gtest/gtest.h>

#include "helpers/tempdir.h"
#include "platform/folderreader.h"
#include "platform/volumes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/utf.h"

namespace {

// Depth counts from Computer at 0, so / is 1 and each path component adds one; Computer has no
// path, no parent and accepts no child.
TEST(Location, ComputerIsTheRootAboveTheFileSystem) {
  const cLocation computer = cLocation::Computer();
  EXPECT_TRUE(computer.IsComputer());
  EXPECT_EQ(computer.Depth(), 0);
  EXPECT_EQ(computer.DisplayName(), u"Computer");
  EXPECT_TRUE(computer.Path().empty());
  EXPECT_FALSE(computer.Parent().has_value());
  EXPECT_FALSE(computer.Child(u"etc").has_value());

  const auto root = cLocation::FromPath(u"/");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->Depth(), 1);
  EXPECT_EQ(root->DisplayName(), u"/");
  EXPECT_EQ(root->Parent(), computer);
}

TEST(Location, PathsAreNormalAndWalkUpAndDown) {
  // Doubled slashes, '.', '..' and the trailing slash are folded away; depth 4 counts /, home,
  // anna and Bilder.
  const auto photos = cLocation::FromPath(u"/home/anna//Bilder/./Urlaub/../");
  ASSERT_TRUE(photos);
  EXPECT_EQ(photos->Path(), u"/home/anna/Bilder");
  EXPECT_EQ(photos->Depth(), 4);
  EXPECT_EQ(photos->DisplayName(), u"Bilder");
  EXPECT_EQ(photos->Parent(), cLocation::FromPath(u"/home/anna"));
  // A child name may contain spaces, a colon and non-ASCII letters; only empty names, '.', '..'
  // and names with a slash are refused.
  const auto trip = photos->Child(u"Urlaub 2024: Süd");
  ASSERT_TRUE(trip);
  EXPECT_EQ(trip->Path(), u"/home/anna/Bilder/Urlaub 2024: Süd");
  EXPECT_EQ(trip->Parent(), photos);
  EXPECT_NE(*trip, *photos);
  for (std::u16string_view bad : {u"", u".", u"..", u"a/b"})
    EXPECT_FALSE(photos->Child(bad).has_value()) << bad.size();
  // A child that would pass the path limit is refused rather than cut.
  EXPECT_FALSE(photos->Child(std::u16string(300, u'x')).has_value());
  EXPECT_FALSE(cLocation::FromPath(u"/" + std::u16string(300, u'x')).has_value());
}

// Matching goes by whole path components: /media/usbx falls to / rather than /media/usb,
// /media/usb2 beats / by length, and a relative path belongs to no volume.
TEST(Volumes, APathBelongsToTheVolumeWithTheLongestMountPoint) {
  const std::vector<cVolume> volumes = {
      {u"/", u"/", u"overlay", true},
      {u"/media/usb", u"USB", u"/dev/sdb1", false},
      {u"/media/usb2", u"USB2", u"/dev/sdc1", true},
  };
  struct cCase {
    std::u16string_view path;
    const char* root;
  };
  for (const cCase c :
       {cCase{u"/media/usb/Bilder", "/media/usb"}, cCase{u"/media/usb", "/media/usb"},
        cCase{u"/media/usb2/x", "/media/usb2"}, cCase{u"/media/usbx", "/"}, cCase{u"/home", "/"},
        cCase{u"relative", nullptr}}) {
    const cVolume* volume = VolumeOfPath(volumes, c.path);
    if (c.root == nullptr) {
      EXPECT_EQ(volume, nullptr);
      continue;
    }
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->root, lmtest::U16(c.root));
  }
}

// Runs against the real mount list, so only properties every system shares are checked.
TEST(Volumes, TheSystemListsTheRootVolumeAndNoSystemFolders) {
  cSystemVolumes system;
  const std::vector<cVolume> volumes = system.MountedVolumes();
  EXPECT_NE(VolumeOfPath(volumes, u"/"), nullptr);
  for (const cVolume& v : volumes) {
    EXPECT_FALSE(v.root.starts_with(u"/proc"));
    EXPECT_FALSE(v.displayName.empty());
  }
}

// Names starting with a dot, file or folder, and a link to nothing are left out, so six entries
// yield three; a missing path or a plain file makes ReadFolderItems return false and add nothing.
TEST(FolderReader, ReadsVisibleItemsWithTheirDataAndLeavesOutHiddenAndBrokenOnes) {
  lmtest::cTempDir dir;
  lmtest::WriteFile(dir.File("Bild.bmp"), std::vector<uint8_t>(123, 1));
  lmtest::WriteFile(dir.File(".versteckt.bmp"), {1});
  std::filesystem::create_directory(dir.File("Unterordner"));
  std::filesystem::create_directory(dir.File(".verborgen"));
  std::filesystem::create_symlink(dir.File("fehlt"), dir.File("kaputt.bmp"));
  std::filesystem::create_symlink(dir.File("Unterordner"), dir.File("Verweis"));

  std::vector<lm::cPathStat> items;
  ASSERT_TRUE(ReadFolderItems(lmtest::U16(dir.Path()), items));
  std::sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.name < b.name; });
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].name, u"Bild.bmp");
  EXPECT_EQ(items[0].size, 123u);
  EXPECT_FALSE(items[0].isDirectory);
  EXPECT_GT(items[0].modified, 0);
  EXPECT_EQ(items[1].name, u"Unterordner");
  EXPECT_TRUE(items[1].isDirectory);
  EXPECT_EQ(items[2].name, u"Verweis");  // a link to a folder counts as the folder
  EXPECT_TRUE(items[2].isDirectory);

  std::vector<lm::cPathStat> none;
  EXPECT_FALSE(ReadFolderItems(lmtest::U16(dir.File("gibt-es-nicht")), none));
  EXPECT_FALSE(ReadFolderItems(lmtest::U16(dir.File("Bild.bmp")), none));
  EXPECT_TRUE(none.empty());
}

// A large folder is read by several threads at once: every item must arrive once, with its own
// data, the unreadable ones left out wherever they fall, and
// items already in the list kept in front.
TEST(FolderReader, ALargeFolderGivesEveryItemWithItsOwnData) {
  // Every thousandth entry, where i % 1000 == 999, is a dangling link, 9 in all, so 1 + 9000 - 9 =
  // 8992 items are expected; each file f<i> is i bytes long, so a size paired with the wrong name
  // shows up.
  lmtest::cTempDir dir;
  constexpr int kFiles = 9000;
  for (int i = 0; i < kFiles; ++i) {
    if (i % 1000 == 999) {
      std::filesystem::create_symlink(dir.File("fehlt"), dir.File("kaputt" + std::to_string(i)));
      continue;
    }
    std::filesystem::path file = dir.File("f" + std::to_string(i));
    std::ofstream(file).close();
    std::filesystem::resize_file(file, static_cast<uintmax_t>(i));
  }
  std::vector<lm::cPathStat> items(1);
  items[0].name = u"schon da";
  ASSERT_TRUE(ReadFolderItems(lmtest::U16(dir.Path()), items));
  ASSERT_EQ(items.size(), 1u + kFiles - kFiles / 1000);
  EXPECT_EQ(items[0].name, u"schon da");
  std::vector<bool> seen(kFiles);
  // seen, indexed by the number in each name, catches an item delivered twice.
  for (size_t k = 1; k < items.size(); ++k) {
    const std::string name = lm::ToUtf8(items[k].name);
    ASSERT_EQ(name[0], 'f') << name;
    const int i = std::stoi(name.substr(1));
    EXPECT_FALSE(seen[static_cast<size_t>(i)]) << name;
    seen[static_cast<size_t>(i)] = true;
    EXPECT_EQ(items[k].size, static_cast<uint64_t>(i)) << name;
    EXPECT_FALSE(items[k].isDirectory);
  }
}

}  // namespace

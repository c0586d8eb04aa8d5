/*
 * Exercises the file system queries on real folders made under a temporary folder: existence of
 * files and folders, stat results, full-path normalisation, walking up to an existing folder and
 * exact-case lookup. Paths are passed as UTF-16 text made with U16 from std::filesystem paths.
 * FolderOfLength builds nested folders whose path reaches an exact character count, so the tests
 * can probe the 255, 259 and 260 character limits.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "helpers/tempdir.h"
#include "support/filesystem.h"
#include "support/paths.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;
using lmtest::cTempDir;
using lmtest::U16;

// A folder below the temporary folder whose path has exactly length characters.
fs::path FolderOfLength(const cTempDir& temp, size_t length) {
  // have starts at the length of the temporary path itself; each component then adds its own
  // characters plus one separator.
  const size_t base = U16(temp.Path()).size() + 1;
  fs::path path = temp.Path();
  size_t have = base - 1;
  // Components of at most 200 characters, the last one made to measure.
  while (have < length) {
    // The -1 reserves the separator that /= puts before the component. For example, with a 20
    // character temporary path and length 255, a part of 200 brings it to 221, then a part of 33
    // brings it to exactly 255.
    const size_t part = std::min<size_t>(200, length - have - 1);
    path /= std::string(part, 'f');
    have += part + 1;
  }
  fs::create_directories(path);
  return path;
}

TEST(FileSystemQueries, FileAndFolderExistence) {
  cTempDir temp;
  const std::u16string file = temp.Write("bild.jpg", {1, 2, 3});
  const std::u16string folder = U16(temp.Path());
  // One link points at the written file and one at a name never written, so together they show
  // whether FileExists follows links to their target.
  fs::create_symlink(temp.File("bild.jpg"), temp.File("link.jpg"));
  fs::create_symlink(temp.File("gone.jpg"), temp.File("dangling.jpg"));
  fs::create_directory(temp.File("sub"));

  EXPECT_TRUE(lm::FileExists(file));
  EXPECT_FALSE(lm::FileExists(folder));
  EXPECT_FALSE(lm::FileExists(folder + u"/missing.jpg"));
  EXPECT_TRUE(lm::FileExists(U16(temp.File("link.jpg"))));
  EXPECT_FALSE(lm::FileExists(U16(temp.File("dangling.jpg"))));
  EXPECT_FALSE(lm::FileExists(u""));
  // A path with an embedded zero must be refused, since cutting it at the zero would name the
  // existing file.
  EXPECT_FALSE(lm::FileExists(file + std::u16string(1, u'\0') + u"x"));

  EXPECT_TRUE(lm::FolderExists(folder));
  EXPECT_TRUE(lm::FolderExists(folder + u"/"));
  EXPECT_TRUE(lm::FolderExists(folder + u"/sub"));
  EXPECT_TRUE(lm::FolderExists(u"/"));
  EXPECT_TRUE(lm::FolderExists(u""));  // the current folder
  EXPECT_FALSE(lm::FolderExists(file));
  EXPECT_FALSE(lm::FolderExists(folder + u"/missing"));
}

TEST(FileSystemQueries, FolderThatCannotBeListedIsNotThere) {
  // The superuser ignores folder permissions, so the locked folder would still be listed and the
  // expectation could not hold.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser lists every folder";
  cTempDir temp;
  const fs::path locked = temp.File("locked");
  fs::create_directory(locked);
  // Only execute permission remains, so the folder can be entered but its entries cannot be read.
  fs::permissions(locked, fs::perms::owner_exec);
  EXPECT_FALSE(lm::FolderExists(U16(locked)));
  // Owner rights are restored before the test ends, because a folder that cannot be read cannot be
  // emptied when the tree is removed.
  fs::permissions(locked, fs::perms::owner_all);
}

TEST(FileSystemQueries, PathLengthDecidesHowAFolderIsChecked) {
  cTempDir temp;
  // Up to 255 characters the listing mask fits; beyond, the path only has to be a folder; beyond
  // 259 characters nothing is found.
  for (size_t length : {size_t{255}, size_t{256}, size_t{259}}) {
    const fs::path folder = FolderOfLength(temp, length);
    const std::u16string path = U16(folder);
    // ASSERT stops the test if the built path misses the intended length, since every expectation
    // below depends on the exact count.
    ASSERT_EQ(path.size(), length);
    EXPECT_TRUE(lm::FolderExists(path)) << length;
    EXPECT_FALSE(lm::FileExists(path)) << length;
  }
  const fs::path tooLong = FolderOfLength(temp, 260);
  ASSERT_EQ(U16(tooLong).size(), 260u);
  EXPECT_FALSE(lm::FolderExists(U16(tooLong)));
  // The file really is written through std::filesystem, so a false result from FileExists shows
  // that the path length is refused, not that the file is missing.
  lmtest::WriteFile(tooLong / "x", {1});
  EXPECT_FALSE(lm::FileExists(U16(tooLong / "x")));
  lm::cPathStat stat;
  EXPECT_FALSE(lm::StatPath(U16(tooLong), stat));
}

TEST(FileSystemQueries, StatPathReportsSizeTimeKindAndName) {
  cTempDir temp;
  const std::u16string file = temp.Write("Bild.jpg", std::vector<uint8_t>(1234, 7));
  // The time is set 500 ns past a whole second, so StatPath must report the whole seconds and the
  // nanosecond rest separately.
  const auto when = fs::file_time_type::clock::from_sys(
                        std::chrono::sys_seconds(std::chrono::seconds(1120212000))) +
                    std::chrono::nanoseconds(500);
  fs::last_write_time(temp.File("Bild.jpg"), when);

  lm::cPathStat stat;
  ASSERT_TRUE(lm::StatPath(file, stat));
  EXPECT_EQ(stat.size, 1234u);
  EXPECT_EQ(stat.modified, 1120212000);
  EXPECT_EQ(stat.modifiedNsec, 500);
  EXPECT_FALSE(stat.isDirectory);
  EXPECT_EQ(stat.name, u"Bild.jpg");

  // With a trailing separator, the folder is still found and reports its own name; folders report
  // size 0.
  ASSERT_TRUE(lm::StatPath(U16(temp.Path()) + u"/", stat));
  EXPECT_TRUE(stat.isDirectory);
  EXPECT_EQ(stat.size, 0u);
  EXPECT_EQ(stat.name, U16(temp.Path().filename()));

  // A failed stat clears the record instead of leaving the previous file's size, time and name in
  // it.
  EXPECT_FALSE(lm::StatPath(file + u"x", stat));
  EXPECT_EQ(stat.size, 0u);
  EXPECT_EQ(stat.modified, 0);
  EXPECT_FALSE(stat.isDirectory);
  EXPECT_EQ(stat.name, u"");
}

TEST(FileSystemPaths, MakeFullPathResolvesAgainstTheCurrentFolder) {
  const std::u16string cwd = U16(fs::current_path());
  struct Case {
    std::u16string path;
    std::u16string full;
  };
  // Dot components are resolved, doubled separators collapse, .. at the root stays at the root, a
  // trailing separator is kept, and relative paths are put after the current folder; . alone
  // becomes the current folder with a separator.
  const Case cases[] = {
      {u"/a/./b/../c", u"/a/c"},        {u"/a//b", u"/a/b"}, {u"/..", u"/"}, {u"/a/b/", u"/a/b/"},
      {u"x/../y.jpg", cwd + u"/y.jpg"}, {u".", cwd + u"/"},
  };
  for (const Case& c : cases) {
    std::u16string path = c.path;
    EXPECT_TRUE(lm::MakeFullPath(path)) << lm::ToUtf8(c.path);
    EXPECT_EQ(path, c.full) << lm::ToUtf8(c.path);
  }
  std::u16string path;
  EXPECT_FALSE(lm::MakeFullPath(path));
  // A result of up to 519 characters is handed back whole, never cut to the path limit (a cut
  // path names another file); a longer one fails.
  path = u"/" + std::u16string(518, u'x');
  EXPECT_TRUE(lm::MakeFullPath(path));
  EXPECT_EQ(path, u"/" + std::u16string(518, u'x'));
  path = u"/" + std::u16string(519, u'x');
  // On failure the input is handed back unchanged, not shortened.
  EXPECT_FALSE(lm::MakeFullPath(path));
  EXPECT_EQ(path, u"/" + std::u16string(519, u'x'));
}

TEST(FileSystemPaths, WalkUpStopsAtTheFirstExistingFolder) {
  cTempDir temp;
  const std::u16string base = U16(temp.Path());
  fs::create_directory(temp.File("a"));
  std::u16string path = base + u"/a/b/c";
  // Missing components are dropped from the end until a folder that exists remains.
  EXPECT_TRUE(lm::WalkUpToExistingFolder(path));
  EXPECT_EQ(path, base + u"/a");
  path = base + u"/a";
  EXPECT_TRUE(lm::WalkUpToExistingFolder(path));
  EXPECT_EQ(path, base + u"/a");
  path = u"/lumora-missing-folder/x";
  EXPECT_TRUE(lm::WalkUpToExistingFolder(path));
  EXPECT_EQ(path, u"/");
  path = u"lumora-missing-folder/x";  // relative: nothing remains
  EXPECT_FALSE(lm::WalkUpToExistingFolder(path));
  EXPECT_EQ(path, u"");
  // A file is no folder: its folder is found.
  const std::u16string file = temp.Write("a/f.jpg", {1});
  path = file;
  EXPECT_TRUE(lm::WalkUpToExistingFolder(path));
  EXPECT_EQ(path, base + u"/a");
}

TEST(FileSystemPaths, FixCaseKeepsAnExactNameAndFailsForAMissingOne) {
  cTempDir temp;
  const std::u16string file = temp.Write("Bild.JPG", {1});
  temp.Write("bild.jpg", {2});  // a case-sensitive folder may hold both spellings
  std::u16string path = file;
  EXPECT_TRUE(lm::FixCase(path));
  EXPECT_EQ(path, file);
  // Both Bild.JPG and bild.jpg exist, yet BILD.jpg matches neither, so the lookup fails and the
  // path is left as given.
  path = U16(temp.Path()) + u"/BILD.jpg";
  EXPECT_FALSE(lm::FixCase(path));
  EXPECT_EQ(path, U16(temp.Path()) + u"/BILD.jpg");
  path = u"/";
  EXPECT_TRUE(lm::FixCase(path));
  EXPECT_EQ(path, u"/");
}

}  // namespace

// Replacing a file whole through a temporary file beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "helpers/tempdir.h"
#include "support/nativepath.h"
#include "support/replacefile.h"

namespace {

namespace fs = std::filesystem;
using lmtest::cTempDir;
using lmtest::U16;

TEST(ReplaceFile, NewContentReplacesTheOldWithNothingLeftBeside) {
  cTempDir dir;
  lmtest::WriteFile(dir.File("a.txt"), {'a', 'l', 't'});
  EXPECT_TRUE(lm::WriteFileReplacing(U16(dir.File("a.txt")), "neu"));
  EXPECT_EQ(lmtest::ReadFile(dir.File("a.txt")), (std::vector<uint8_t>{'n', 'e', 'u'}));
  EXPECT_TRUE(lm::WriteFileReplacing(U16(dir.File("b.txt")), ""));
  EXPECT_TRUE(fs::exists(dir.File("b.txt")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

TEST(ReplaceFile, AnyFailureLeavesTheOldFileAndNoTemporaryOne) {
  cTempDir dir;
  const std::vector<uint8_t> old = {'a', 'l', 't'};
  lmtest::WriteFile(dir.File("a.txt"), old);
  // The writer fails after writing part of the file.
  EXPECT_FALSE(lm::WriteFileReplacing(U16(dir.File("a.txt")), [](std::FILE* out) {
    std::fputs("halb", out);
    return false;
  }));
  EXPECT_EQ(lmtest::ReadFile(dir.File("a.txt")), old);
  // The target is a folder with content, or its folder is missing.
  fs::create_directories(dir.File("ordner") / "inhalt");
  EXPECT_FALSE(lm::WriteFileReplacing(U16(dir.File("ordner")), "x"));
  EXPECT_TRUE(fs::is_directory(dir.File("ordner") / "inhalt"));
  EXPECT_FALSE(lm::WriteFileReplacing(U16(dir.File("fehlt") / "a.txt"), "x"));
  // Nothing but the old file and the folder is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

// A file of the user that happens to have the name a fixed temporary name would have is not
// touched, nor is the file a symbolic link of that name points to.
TEST(ReplaceFile, NamesBesideTheTargetAreNeverWrittenThrough) {
  cTempDir dir;
  const std::vector<uint8_t> mine = {'m', 'e', 'i', 'n'};
  lmtest::WriteFile(dir.File("x.lmscript.tmp"), mine);
  lmtest::WriteFile(dir.File("anderes.txt"), mine);
  fs::create_symlink(dir.File("anderes.txt"), dir.File("LUMORA.CFG.tmp"));
  for (const char* name : {"x.lmscript", "LUMORA.CFG"}) {
    EXPECT_TRUE(lm::WriteFileReplacing(U16(dir.File(name)), "neu")) << name;
    EXPECT_EQ(lmtest::ReadFile(dir.File(name)), (std::vector<uint8_t>{'n', 'e', 'u'})) << name;
  }
  EXPECT_EQ(lmtest::ReadFile(dir.File("x.lmscript.tmp")), mine);
  EXPECT_EQ(lmtest::ReadFile(dir.File("anderes.txt")), mine);
  EXPECT_TRUE(fs::is_symlink(dir.File("LUMORA.CFG.tmp")));
}

// A name of 255 bytes, the file system's limit (in two-byte characters, so that the path keeps
// within the program's path limit): the temporary name beside it still fits, cut on a whole
// character.
TEST(ReplaceFile, NameOfTheLongestLengthCanBeReplaced) {
  cTempDir dir;
  std::string name;
  for (int i = 0; i < 125; ++i) name += "\xc3\xa4";
  name += ".bmp0";
  ASSERT_EQ(name.size(), 255u);
  lmtest::WriteFile(dir.File(name), {'a'});
  EXPECT_TRUE(lm::WriteFileReplacing(lm::FromNativePath(dir.File(name).native()), "neu"));
  EXPECT_EQ(lmtest::ReadFile(dir.File(name)), (std::vector<uint8_t>{'n', 'e', 'u'}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, ReplacedFileKeepsItsPermissionsAndALinkStaysALink) {
  cTempDir dir;
  lmtest::WriteFile(dir.File("ziel.cfg"), {'a'});
  fs::permissions(dir.File("ziel.cfg"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("ziel.cfg", dir.File("link.cfg"));
  EXPECT_TRUE(lm::WriteFileReplacing(U16(dir.File("link.cfg")), "neu"));
  EXPECT_TRUE(fs::is_symlink(dir.File("link.cfg")));
  EXPECT_EQ(lmtest::ReadFile(dir.File("ziel.cfg")), (std::vector<uint8_t>{'n', 'e', 'u'}));
  EXPECT_EQ(fs::status(dir.File("ziel.cfg")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Two writers at once: each writes its own temporary file, and the target ends up whole, as
// one of them wrote it.
TEST(ReplaceFile, TwoWritersAtOnceNeverMix) {
  cTempDir dir;
  const std::u16string target = U16(dir.File("x.lmscript"));
  lm::cReplacingFile first;
  lm::cReplacingFile second;
  ASSERT_TRUE(first.Create(target));
  ASSERT_TRUE(second.Create(target));
  std::fputs("erster, langer Inhalt", first.Get());
  std::fputs("zweiter", second.Get());
  EXPECT_TRUE(second.Commit());
  EXPECT_TRUE(first.Commit());
  const std::vector<uint8_t> content = lmtest::ReadFile(dir.File("x.lmscript"));
  EXPECT_EQ(std::string(content.begin(), content.end()), "erster, langer Inhalt");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

}  // namespace

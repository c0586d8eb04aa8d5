// Replacing a file whole through a temporary file beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "helpers/tempdir.h"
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
  EXPECT_FALSE(lm::WriteFileReplacing(U16(dir.File("a.txt")), [](std::u16string_view file) {
    return lm::WriteFileReplacing(std::u16string(file) + u".teil", "x") && false;
  }));
  EXPECT_EQ(lmtest::ReadFile(dir.File("a.txt")), old);
  EXPECT_FALSE(fs::exists(dir.File("a.txt.tmp")));
  // The writer creates nothing.
  EXPECT_FALSE(
      lm::WriteFileReplacing(U16(dir.File("a.txt")), [](std::u16string_view) { return true; }));
  EXPECT_EQ(lmtest::ReadFile(dir.File("a.txt")), old);
  // The target is a folder with content, or its folder is missing.
  fs::create_directories(dir.File("ordner") / "inhalt");
  EXPECT_FALSE(lm::WriteFileReplacing(U16(dir.File("ordner")), "x"));
  EXPECT_TRUE(fs::is_directory(dir.File("ordner") / "inhalt"));
  EXPECT_FALSE(fs::exists(dir.File("ordner.tmp")));
  EXPECT_FALSE(lm::WriteFileReplacing(U16(dir.File("fehlt") / "a.txt"), "x"));
}

}  // namespace

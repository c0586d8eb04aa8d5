// Files are opened for reading only when they are regular files, without ever blocking.
#include "support/regularfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "helpers/tempdir.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

TEST(RegularFile, OnlyRegularFilesAreOpenedAndNothingBlocks) {
  lmtest::cTempDir dir;
  lmtest::WriteFile(dir.File("bild.bmp"), {'B', 'M'});
  ASSERT_EQ(::mkfifo(dir.File("pipe.bmp").c_str(), 0600), 0);
  fs::create_directory(dir.File("ordner.bmp"));
  fs::create_symlink("bild.bmp", dir.File("link.bmp"));
  fs::create_symlink("pipe.bmp", dir.File("link-pipe.bmp"));
  struct cCase {
    std::u16string path;
    int error;
  };
  const cCase cases[] = {
      {U16(dir.File("bild.bmp")), 0},
      {U16(dir.File("link.bmp")), 0},
      {U16(dir.File("pipe.bmp")), lm::kNotRegularFile},
      {U16(dir.File("link-pipe.bmp")), lm::kNotRegularFile},
      {u"/dev/null", lm::kNotRegularFile},
      {U16(dir.File("ordner.bmp")), EISDIR},
      {U16(dir.File("fehlt.bmp")), ENOENT},
      {u"", ENOENT},
  };
  ::alarm(10);  // an open that blocks ends the run instead of hanging it
  for (const cCase& c : cases) {
    SCOPED_TRACE(fs::path(std::u16string(c.path)).string());
    int error = -1;
    const lm::cUniqueFile stream = lm::OpenRegularFileStream(c.path, &error);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(static_cast<bool>(stream), c.error == 0);
    if (stream) {
      EXPECT_EQ(std::fgetc(stream.Get()), 'B');
    }
  }
  ::alarm(0);
}

}  // namespace

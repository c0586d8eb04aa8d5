// Copy, move, rename and delete of one file: whatever happens, every file that existed is still
// there and whole, and no temporary file is left behind.
#include "platform/filetransfer.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "helpers/environment.h"
#include "helpers/tempdir.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;
using lm::eTransfer;
using lmtest::U16;

// Source and old target differ in both fill and size, 100000 bytes of q against 10 of t, so any
// mixed or partial write fails the comparisons.
std::vector<uint8_t> Content(char fill, size_t size) {
  return std::vector<uint8_t>(size, static_cast<uint8_t>(fill));
}

// Each test starts with von/bild.jpg as source and an empty nach folder as destination.
class FileTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.Path() / "von");
    fs::create_directories(dir.Path() / "nach");
    lmtest::WriteFile(Source(), Content('q', 100000));
  }
  fs::path Source() const { return dir.Path() / "von" / "bild.jpg"; }
  fs::path Target() const { return dir.Path() / "nach" / "bild.jpg"; }
  lmtest::cTempDir dir;
};

// The copy keeps the modification time, and nach holding only bild.jpg shows that no temporary
// file remains.
TEST_F(FileTransfer, CopyAndMoveIntoANewPlace) {
  auto copied = lm::CopyFileSafely(U16(Source()), U16(Target()), {});
  EXPECT_EQ(copied.outcome, eTransfer::kDone);
  EXPECT_EQ(lmtest::ReadFile(Target()), Content('q', 100000));
  EXPECT_EQ(lmtest::ReadFile(Source()), Content('q', 100000));
  EXPECT_EQ(fs::last_write_time(Target()), fs::last_write_time(Source()));
  EXPECT_EQ(lmtest::SortedNames(dir.Path() / "nach"), std::vector<std::string>{"bild.jpg"});

  // The copied target is removed first so that the move meets no existing file.
  fs::remove(Target());
  auto moved = lm::MoveFileSafely(U16(Source()), U16(Target()), {});
  EXPECT_EQ(moved.outcome, eTransfer::kDone);
  EXPECT_FALSE(fs::exists(Source()));
  EXPECT_EQ(lmtest::ReadFile(Target()), Content('q', 100000));
}

// Each round asks exactly once: a false answer gives kDeclined with both files untouched, a true
// one replaces the target and removes the source only for a move.
TEST_F(FileTransfer, ExistingTargetIsReplacedOnlyWhenTheUserSaysSo) {
  for (bool move : {false, true}) {
    SCOPED_TRACE(move ? "move" : "copy");
    lmtest::WriteFile(Target(), Content('t', 10));
    int asked = 0;
    // Both functions take the same arguments, so transfer holds either one as a function pointer.
    auto transfer = move ? lm::MoveFileSafely : lm::CopyFileSafely;
    auto kept = transfer(U16(Source()), U16(Target()), [&] { return ++asked, false; });
    EXPECT_EQ(kept.outcome, eTransfer::kDeclined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(lmtest::ReadFile(Target()), Content('t', 10));
    EXPECT_EQ(lmtest::ReadFile(Source()), Content('q', 100000));

    auto replaced = transfer(U16(Source()), U16(Target()), [&] { return ++asked, true; });
    EXPECT_EQ(replaced.outcome, eTransfer::kDone);
    EXPECT_EQ(lmtest::ReadFile(Target()), Content('q', 100000));
    EXPECT_EQ(fs::exists(Source()), !move);
    EXPECT_EQ(lmtest::SortedNames(dir.Path() / "nach"), std::vector<std::string>{"bild.jpg"});
    // After the move the source is written again, so the next round and the self-copy below still
    // find its 100000 bytes.
    if (move) lmtest::WriteFile(Source(), Content('q', 100000));
  }
  // A file onto itself changes nothing and is not asked about.
  auto self = lm::CopyFileSafely(U16(Source()), U16(Source()), [] { return ADD_FAILURE(), true; });
  // The callback fails the test if it is called, so the self-copy must be declined without asking.
  EXPECT_EQ(self.outcome, eTransfer::kDeclined);
  EXPECT_EQ(lmtest::ReadFile(Source()), Content('q', 100000));
}

// All six calls run while the array is built, before any check, so the final checks see the files
// after every failure together; the rename takes no callback and reports EEXIST, and a folder as
// target reports EISDIR even with a callback that allows replacing.
TEST_F(FileTransfer, FailuresLeaveEveryFileWhole) {
  lmtest::WriteFile(Target(), Content('t', 10));
  const fs::path missingFolder = dir.Path() / "fehlt" / "bild.jpg";
  const fs::path vanished = dir.Path() / "von" / "weg.jpg";
  struct cCase {
    const char* name;
    lm::cTransferResult result;
    int error;
  } cases[] = {
      {"copy into a missing folder", lm::CopyFileSafely(U16(Source()), U16(missingFolder), {}),
       ENOENT},
      {"move into a missing folder", lm::MoveFileSafely(U16(Source()), U16(missingFolder), {}),
       ENOENT},
      {"copy of a vanished source", lm::CopyFileSafely(U16(vanished), U16(Target()), {}), ENOENT},
      {"move of a vanished source", lm::MoveFileSafely(U16(vanished), U16(Target()), {}), ENOENT},
      {"rename onto another file", lm::RenameFileSafely(U16(Source()), U16(Target())), EEXIST},
      {"copy onto a folder",
       lm::CopyFileSafely(U16(Source()), U16(dir.Path() / "nach"), [] { return true; }), EISDIR},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result.outcome, eTransfer::kFailed);
    EXPECT_EQ(c.result.error, c.error);
  }
  EXPECT_EQ(lmtest::ReadFile(Source()), Content('q', 100000));
  EXPECT_EQ(lmtest::ReadFile(Target()), Content('t', 10));
  EXPECT_EQ(lmtest::SortedNames(dir.Path() / "nach"), std::vector<std::string>{"bild.jpg"});
  EXPECT_EQ(lmtest::SortedNames(dir.Path() / "von"), std::vector<std::string>{"bild.jpg"});
  EXPECT_FALSE(fs::exists(dir.Path() / "fehlt"));
}

// Mounting a tmpfs needs privileges, so the test skips where that fails; the 100000-byte source
// cannot fit into 64k, so the replacing copy fails with ENOSPC and keeps the 10-byte target, and
// the move, crossing file systems, has to copy and fails too.
TEST_F(FileTransfer, FullFileSystemKeepsTheOldTarget) {
  const fs::path tiny = dir.Path() / "klein";
  fs::create_directories(tiny);
  if (::mount("lumora-test", tiny.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here (errno " << errno << ")";
  lmtest::WriteFile(tiny / "bild.jpg", Content('t', 10));
  auto copied = lm::CopyFileSafely(U16(Source()), U16(tiny / "bild.jpg"), [] { return true; });
  auto moved = lm::MoveFileSafely(U16(Source()), U16(tiny / "neu.jpg"), {});
  // Names and contents are read before unmounting, since afterwards the path shows the empty
  // folder beneath the mount.
  const std::vector<std::string> names = lmtest::SortedNames(tiny);
  const std::vector<uint8_t> kept = lmtest::ReadFile(tiny / "bild.jpg");
  ::umount(tiny.c_str());
  EXPECT_EQ(copied.outcome, eTransfer::kFailed);
  EXPECT_EQ(copied.error, ENOSPC);
  EXPECT_EQ(moved.outcome, eTransfer::kFailed);  // across file systems: the copy did not fit
  EXPECT_EQ(names, std::vector<std::string>{"bild.jpg"});
  EXPECT_EQ(kept, Content('t', 10));
  EXPECT_EQ(lmtest::ReadFile(Source()), Content('q', 100000));
}

// On a read-only mount the copy fails with EROFS, the move fails as well, and neither call leaves
// any file there.
TEST_F(FileTransfer, ReadOnlyFileSystemRefusesAndKeepsEverything) {
  const fs::path locked = dir.Path() / "gesperrt";
  fs::create_directories(locked);
  if (::mount("lumora-test", locked.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here (errno " << errno << ")";
  auto copied = lm::CopyFileSafely(U16(Source()), U16(locked / "bild.jpg"), {});
  auto moved = lm::MoveFileSafely(U16(Source()), U16(locked / "bild.jpg"), {});
  const std::vector<std::string> names = lmtest::SortedNames(locked);
  ::umount(locked.c_str());
  EXPECT_EQ(copied.outcome, eTransfer::kFailed);
  EXPECT_EQ(copied.error, EROFS);
  EXPECT_EQ(moved.outcome, eTransfer::kFailed);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(lmtest::ReadFile(Source()), Content('q', 100000));
}

// The rename stays within one folder and keeps the content; the renamed file is then the one sent
// to the trash.
TEST_F(FileTransfer, RenameAndDeleteToTheTrash) {
  const fs::path renamed = dir.Path() / "von" / "neu.jpg";
  EXPECT_EQ(lm::RenameFileSafely(U16(Source()), U16(renamed)).outcome, eTransfer::kDone);
  EXPECT_EQ(lmtest::ReadFile(renamed), Content('q', 100000));

  const fs::path data = dir.Path() / "daten";  // made by the deletion
  // A home of the test's own, so that the trash lies inside its folder.
  lmtest::cScopedEnvironment environment;
  environment.Set("HOME", dir.Path().string());
  environment.Set("XDG_DATA_HOME", data.string());
  int asked = 0;
  auto deleted = lm::DeleteToTrash(U16(renamed), [&] { return ++asked, false; });
  if (deleted.outcome == eTransfer::kCancelled) {
    // This system's trash could not take it: the file stays after the question was declined.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(fs::exists(renamed));
    return;
  }
  EXPECT_EQ(deleted.outcome, eTransfer::kDone);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(fs::exists(renamed));
  // The trash of the file's own file system keeps it, whole.
  const fs::path trashed(lm::ToUtf8(deleted.trashedAs));
  // rfind from position 0 can only match at the start, so this checks that the trashed name begins
  // with neu.jpg; the trashed file is removed at the end.
  EXPECT_EQ(trashed.filename().string().rfind("neu.jpg", 0), 0u);
  EXPECT_EQ(lmtest::ReadFile(trashed), Content('q', 100000));
  fs::remove(trashed);
}

}  // namespace

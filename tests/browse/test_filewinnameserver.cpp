#include "browse/filewinnameserver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "browse/browsetesting.h"
#include "fileops/fileaction.h"
#include "shell/options.h"

namespace {

using lmtest::MakeFile;

// A folder with a.jpg, b.jpg, c.jpg, d.jpg (and a text file the picture view leaves out), read
// and sorted by name; the server starts on the first picture.
class FileWinNameServer : public ::testing::Test {
 protected:
  FileWinNameServer() : listing_(options_, volumes_), server_(listing_) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.txt"})
      MakeFile(dir_.Path() / name, 10);
    options_.showAllFileTypes = 1;
    listing_.ReadFolder(lmtest::LocationOfPath(dir_.Path()));
    listing_.SortList(SORT_NAME, false);
  }
  std::u16string PathOf(const char* name) const { return lmtest::U16(dir_.Path() / name); }
  cDirEntry& Picture(int index) { return *listing_.Entry(eFolderView::kPictures, index); }

  lmtest::cTempDir dir_;
  cOptions options_;
  lmtest::cFakeVolumes volumes_;
  cFolderListing listing_;
  cFileWinNameServer server_;
};

TEST_F(FileWinNameServer, WalksThePicturesForwardsAndBackwardsAndStopsAtBothEnds) {
  EXPECT_EQ(server_.Kind(), cFileNameServer::FolderServer);
  EXPECT_EQ(server_.Count(), 4);
  ASSERT_TRUE(server_.SetPosition(0));
  EXPECT_EQ(server_.CurrentPath(), PathOf("a.jpg"));
  EXPECT_FALSE(server_.Previous());  // no wrapping at the start
  EXPECT_EQ(server_.CurrentIndex(), 0);
  for (const char* name : {"b.jpg", "c.jpg", "d.jpg"}) {
    ASSERT_TRUE(server_.Next());
    EXPECT_EQ(server_.CurrentPath(), PathOf(name));
  }
  EXPECT_EQ(server_.CurrentIndex(), 3);
  EXPECT_FALSE(server_.Next());  // nor at the end
  EXPECT_EQ(server_.CurrentIndex(), 3);
  EXPECT_EQ(server_.CurrentPathAgain(), PathOf("d.jpg"));
  std::u16string peek = u"alt";
  EXPECT_FALSE(server_.PeekNext(peek));
  EXPECT_TRUE(peek.empty());
  EXPECT_TRUE(server_.PeekPrevious(peek));
  EXPECT_EQ(peek, PathOf("c.jpg"));
  EXPECT_EQ(server_.CurrentIndex(), 3);  // peeking does not move
  ASSERT_TRUE(server_.Previous());
  EXPECT_EQ(server_.CurrentPath(), PathOf("c.jpg"));
  EXPECT_FALSE(server_.Changed());
  // A slide show that repeats starts again at the first showable picture.
  EXPECT_TRUE(server_.FirstShowableFrom(0));
  EXPECT_EQ(server_.CurrentPath(), PathOf("a.jpg"));
}

TEST_F(FileWinNameServer, SkipsPicturesDeletedOutsideAndMarksThemMissing) {
  ASSERT_TRUE(server_.SetPosition(0));
  std::filesystem::remove(dir_.Path() / "b.jpg");
  std::filesystem::remove(dir_.Path() / "d.jpg");

  std::u16string peek;
  EXPECT_TRUE(server_.PeekNext(peek));
  EXPECT_EQ(peek, PathOf("c.jpg"));
  EXPECT_EQ(Picture(1).state, cDirEntry::Missing);  // peeking refreshes the entries
  EXPECT_FALSE(server_.Changed());                  // but leaves the server alone

  ASSERT_TRUE(server_.Next());
  EXPECT_EQ(server_.CurrentPath(), PathOf("c.jpg"));
  EXPECT_EQ(server_.CurrentIndex(), 2);
  EXPECT_TRUE(server_.Changed());
  server_.ClearChanged();
  // Only a missing picture follows: the position and the current file stay.
  EXPECT_FALSE(server_.Next());
  EXPECT_EQ(server_.CurrentIndex(), 2);
  EXPECT_EQ(server_.CurrentPath(), PathOf("c.jpg"));
  EXPECT_EQ(Picture(3).state, cDirEntry::Missing);
  EXPECT_TRUE(server_.Changed());
  server_.SetPictureInfo(10, 20, 8);  // still lands on c.jpg
  EXPECT_EQ(Picture(2).width, 10);
  EXPECT_EQ(Picture(3).width, 0);

  ASSERT_TRUE(server_.Previous());
  EXPECT_EQ(server_.CurrentPath(), PathOf("a.jpg"));
  EXPECT_FALSE(server_.FirstShowableFrom(3));
  EXPECT_EQ(server_.CurrentIndex(), 0);
  // A file that comes back is present again.
  MakeFile(dir_.Path() / "b.jpg", 77);
  ASSERT_TRUE(server_.Next());
  EXPECT_EQ(Picture(1).state, cDirEntry::Present);
  EXPECT_EQ(Picture(1).size, 77u);
}

TEST_F(FileWinNameServer, PositionsOnMissingFilesButNotOutsideTheView) {
  std::filesystem::remove(dir_.Path() / "c.jpg");
  EXPECT_TRUE(server_.SetPosition(2));  // the picture window reports the failed read itself
  EXPECT_EQ(server_.CurrentPath(), PathOf("c.jpg"));
  EXPECT_FALSE(server_.LastFound());
  EXPECT_TRUE(server_.LastNeedsRefresh());
  EXPECT_TRUE(server_.Changed());

  EXPECT_FALSE(server_.SetPosition(-1));
  EXPECT_EQ(server_.CurrentIndex(), 0);
  EXPECT_TRUE(server_.CurrentPath().empty());
  EXPECT_FALSE(server_.SetPosition(4));
  EXPECT_TRUE(server_.SetPositionClamped(-1));
  EXPECT_EQ(server_.CurrentPath(), PathOf("a.jpg"));
  EXPECT_TRUE(server_.LastFound());
  EXPECT_FALSE(server_.Prepare());
}

TEST_F(FileWinNameServer, LearnsPictureSizesOnlyWhileItsEntryIsThere) {
  ASSERT_TRUE(server_.SetPosition(1));
  server_.SetPictureInfo(640, 480, 24);
  EXPECT_EQ(Picture(1).width, 640);
  EXPECT_EQ(Picture(1).height, 480);
  EXPECT_EQ(Picture(1).bits, 24);
  // After another reading of the folder the old entry is gone: nothing is written anywhere.
  listing_.ReadFolder(lmtest::LocationOfPath(dir_.Path()));
  listing_.SortList(SORT_NAME, false);
  EXPECT_EQ(server_.CurrentEntry(), nullptr);
  server_.SetPictureInfo(1, 1, 1);
  for (int i = 0; i < listing_.ViewSize(eFolderView::kPictures); ++i) EXPECT_NE(Picture(i).bits, 1);
}

TEST_F(FileWinNameServer, FollowsRenamesAndNoticesMovesAndDeletes) {
  ASSERT_TRUE(server_.SetPosition(1));
  // An action on another file is none of its business.
  cFileAction other{FILE_ACTION_DELETE, FILE_ACTION_DONE, PathOf("a.jpg"), PathOf("a.jpg")};
  server_.FileActionDone(other);
  EXPECT_FALSE(server_.Changed());

  std::filesystem::rename(dir_.Path() / "b.jpg", dir_.Path() / "Umbenannt.jpg");
  server_.FileActionDone(
      {FILE_ACTION_RENAME, FILE_ACTION_DONE, PathOf("b.jpg"), PathOf("Umbenannt.jpg")});
  EXPECT_EQ(Picture(1).displayName, u"Umbenannt.jpg");
  EXPECT_EQ(server_.CurrentPath(), PathOf("Umbenannt.jpg"));
  EXPECT_EQ(Picture(1).state, cDirEntry::Present);
  EXPECT_TRUE(server_.Changed());
  server_.ClearChanged();

  // Renamed into another folder: the entry keeps its name and is missing here.
  lmtest::cTempDir elsewhere;
  std::filesystem::rename(dir_.Path() / "Umbenannt.jpg", elsewhere.Path() / "weg.jpg");
  server_.FileActionDone({FILE_ACTION_RENAME, FILE_ACTION_DONE, PathOf("Umbenannt.jpg"),
                          lmtest::U16(elsewhere.Path() / "weg.jpg")});
  EXPECT_EQ(Picture(1).displayName, u"Umbenannt.jpg");
  EXPECT_EQ(Picture(1).state, cDirEntry::Missing);
  EXPECT_TRUE(server_.Changed());

  // A deleted picture becomes missing.
  server_.ClearChanged();
  ASSERT_TRUE(server_.SetPosition(2));
  std::filesystem::remove(dir_.Path() / "c.jpg");
  server_.FileActionDone({FILE_ACTION_DELETE, FILE_ACTION_DONE, PathOf("c.jpg"), PathOf("c.jpg")});
  EXPECT_EQ(Picture(2).state, cDirEntry::Missing);
  EXPECT_TRUE(server_.Changed());
  server_.ClearChanged();
  server_.MarkChanged({FILE_ACTION_MOVE, FILE_ACTION_DONE, PathOf("d.jpg"), u"/elsewhere/d.jpg"});
  EXPECT_TRUE(server_.Changed());
}

TEST_F(FileWinNameServer, OneServerIsActiveAtATime) {
  EXPECT_EQ(ActiveNameServer(), nullptr);
  SetActiveNameServer(&server_);
  EXPECT_EQ(ActiveNameServer(), &server_);
  {
    cFileWinNameServer second(listing_);
    SetActiveNameServer(&second);
    EXPECT_EQ(ActiveNameServer(), &second);
  }
  EXPECT_EQ(ActiveNameServer(), nullptr);  // a server that goes takes itself out
  lm::cPathStat data;
  EXPECT_FALSE(server_.FileMissing(PathOf("a.jpg"), data));
  EXPECT_EQ(data.size, 10u);
  EXPECT_TRUE(server_.FileMissing(PathOf("fehlt.jpg"), data));
  EXPECT_EQ(data.size, 0u);
}

}  // namespace

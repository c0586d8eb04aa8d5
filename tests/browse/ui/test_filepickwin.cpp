// The folder window's right pane: sort order and its settings, the selection after a read, a
// sort or a file action, and swapping to the thumbnail grid and back.
#include <gtest/gtest.h>

#include "browse/ui/picktesting.h"
#include "fileops/fileaction.h"

namespace {

using lmtest::cPickFixture;

class FilePick : public cPickFixture {};

TEST_F(FilePick, SortKeysTurnTheDirectionAndOnlyTheNamedOnesAreStored) {
  pick_.SortBy(SORT_DATE);
  EXPECT_FALSE(pick_.Descending());
  EXPECT_EQ(lmtest::Names(listing_)[2], "a.jpg");  // after "..": the folder, the oldest file
  pick_.SortBy(SORT_DATE);
  EXPECT_TRUE(pick_.Descending());
  EXPECT_EQ(options_.fileSortKey, SORT_DATE);
  EXPECT_EQ(options_.fileSortDescending, 1);

  // Random sorts ascending every time.
  pick_.SortBy(SORT_RANDOM);
  pick_.SortBy(SORT_RANDOM);
  EXPECT_FALSE(pick_.Descending());
  EXPECT_EQ(options_.fileSortKey, SORT_RANDOM);

  // Width holds until the next listing and is not stored.
  pick_.SortBy(SORT_DATE);
  pick_.SortBy(SORT_WIDTH);
  EXPECT_EQ(pick_.CurrentSortKey(), SORT_WIDTH);
  EXPECT_EQ(options_.fileSortKey, SORT_DATE);
  EXPECT_EQ(options_.fileSortDescending, 0);
  ReadAndShow();
  EXPECT_EQ(pick_.CurrentSortKey(), SORT_DATE);
  EXPECT_EQ(List().horizontalHeader()->sortIndicatorSection(), SORT_DATE - 1);
}

TEST_F(FilePick, SortingKeepsTheSelectedEntrySelected) {
  pick_.Active().SelectNow(Index("e.txt"));
  pick_.SortBy(SORT_SIZE);
  EXPECT_EQ(Selected(), "e.txt");
  EXPECT_EQ(List().SelectedIndex(), Index("e.txt"));
  pick_.SortBy(SORT_SIZE);
  EXPECT_EQ(Selected(), "e.txt");
}

TEST_F(FilePick, AReadSelectsByTheSelectKeyOrTheNearestEntryOfItsCopy) {
  // Re-read with the key of the selected entry: the same file again.
  pick_.Active().SelectNow(Index("c.jpg"));
  host_.key = cEntryKey::Of(*pick_.Active().SelectedEntry(), true);
  ReadAndShow();
  EXPECT_EQ(Selected(), "c.jpg");

  // The file vanished meanwhile: the next picture in sort order.
  std::filesystem::remove(dir_.File("c.jpg"));
  ReadAndShow();
  EXPECT_EQ(Selected(), "d.jpg");

  // The same by date, where the vanished file stood between b.txt and d.jpg.
  pick_.SortBy(SORT_DATE);
  lmtest::MakeFile(dir_.File("c.jpg"), 500, 30);
  ReadAndShow();
  pick_.Active().SelectNow(Index("c.jpg"));
  host_.key = cEntryKey::Of(*pick_.Active().SelectedEntry(), true);
  std::filesystem::remove(dir_.File("c.jpg"));
  ReadAndShow();
  EXPECT_EQ(Selected(), "d.jpg");
}

TEST_F(FilePick, InitialSelectionRules) {
  // The start-up file is taken once and becomes the select key.
  host_.startFile = u"d.jpg";
  ReadAndShow();
  EXPECT_EQ(Selected(), "d.jpg");
  EXPECT_TRUE(host_.startFile.empty());
  EXPECT_EQ(host_.key.displayName, u"d.jpg");
  EXPECT_EQ(host_.dropped, 0);

  // A start-up file that is not there: the first picture, and the request is dropped.
  host_.key = {};
  host_.startFile = u"fehlt.jpg";
  ReadAndShow();
  EXPECT_EQ(Selected(), "a.jpg");
  EXPECT_EQ(host_.dropped, 0);  // a picture was found

  // Without pictures: the first entry; a folder without files drops the request.
  host_.key = {};
  for (const char* name : {"a.jpg", "c.jpg", "d.jpg"}) std::filesystem::remove(dir_.File(name));
  host_.startFile = u"fehlt.jpg";
  ReadAndShow();
  EXPECT_EQ(pick_.Active().SelectedIndex(), 0);
  EXPECT_EQ(host_.dropped, 1);
  for (const char* name : {"b.txt", "e.txt"}) std::filesystem::remove(dir_.File(name));
  host_.key = {};
  ReadAndShow();
  EXPECT_EQ(host_.dropped, 2);
}

TEST_F(FilePick, AFolderWithOnlyTheParentLinkSelectsIt) {
  lmtest::cTempDir empty;
  host_.startFile = u"a.jpg";
  listing_.ReadFolder(lmtest::LocationOfPath(empty.Path()));
  pick_.ShowListing();
  ASSERT_EQ(pick_.Active().Count(), 1);
  EXPECT_EQ(Selected(), "..");
  EXPECT_EQ(host_.dropped, 1);  // no files: the start-up file cannot be opened
  EXPECT_EQ(pick_.SelectedFolderPath(), lmtest::U16(empty.Path()));
}

TEST_F(FilePick, DeletingTheSelectedFileSelectsTheNextOne) {
  const auto deleteSelected = [&] {
    const int32_t index = pick_.Active().SelectedIndex();
    cDirEntry* entry = pick_.Active().SelectedEntry();
    const std::u16string path = listing_.FullPath(*entry);
    std::filesystem::remove(lm::ToUtf8(path));
    pick_.FileActionDone(1040, index, entry,
                         cFileAction{FILE_ACTION_DELETE, FILE_ACTION_DONE, path, path});
    return entry;
  };
  pick_.Active().SelectNow(Index("c.jpg"));
  cDirEntry* gone = deleteSelected();
  EXPECT_EQ(gone->state, cDirEntry::Missing);
  EXPECT_EQ(Selected(), "d.jpg");
  EXPECT_EQ(List().Model().Rows(), listing_.ViewSize(eFolderView::kList));
  pick_.Active().SelectNow(Index("e.txt"));
  deleteSelected();  // the last one: the one before it
  EXPECT_EQ(Selected(), "d.jpg");

  // A delete that failed, or an action on another entry, changes nothing.
  const int32_t rows = pick_.Active().Count();
  cDirEntry* a = pick_.Active().EntryAt(Index("a.jpg"));
  const std::u16string path = listing_.FullPath(*a);
  pick_.FileActionDone(1040, Index("a.jpg"), a,
                       cFileAction{FILE_ACTION_DELETE, FILE_ACTION_DONE, path, path});
  EXPECT_EQ(pick_.Active().Count(), rows);  // the file is still there
  pick_.FileActionDone(1040, Index("d.jpg"), a,
                       cFileAction{FILE_ACTION_DELETE, FILE_ACTION_FAILED, path, path});
  EXPECT_EQ(pick_.Active().Count(), rows);
}

TEST_F(FilePick, ARenameTakesTheNewNameAndItsPlace) {
  pick_.Active().SelectNow(Index("a.jpg"));
  cDirEntry* entry = pick_.Active().SelectedEntry();
  const std::u16string from = listing_.FullPath(*entry);
  const std::u16string to = lmtest::U16(dir_.File("z.jpg"));
  std::filesystem::rename(dir_.File("a.jpg"), dir_.File("z.jpg"));
  pick_.FileActionDone(1039, Index("a.jpg"), entry,
                       cFileAction{FILE_ACTION_RENAME, FILE_ACTION_DONE, from, to});
  EXPECT_EQ(Selected(), "z.jpg");
  EXPECT_EQ(lmtest::Names(listing_).back(), "z.jpg");

  // Into another folder: the entry stays as it was.
  const std::u16string elsewhere = lmtest::U16(dir_.File("ordner") / "y.jpg");
  std::filesystem::rename(dir_.File("z.jpg"), dir_.File("ordner") / "y.jpg");
  pick_.FileActionDone(1039, Index("z.jpg"), entry,
                       cFileAction{FILE_ACTION_RENAME, FILE_ACTION_DONE, to, elsewhere});
  EXPECT_EQ(Selected(), "z.jpg");
}

TEST_F(FilePick, SwappingToTheGridAndBackKeepsTheSelectedEntry) {
  auto* grid = new lmtest::cFakeGrid;
  pick_.SetThumbWin(grid);
  EXPECT_FALSE(grid->active);
  pick_.show();
  pick_.Active().SelectNow(Index("d.jpg"));

  pick_.SetViewMode(2);
  EXPECT_EQ(&pick_.Active(), static_cast<cFilePickSubWin*>(grid));
  EXPECT_TRUE(grid->active);
  EXPECT_TRUE(grid->isVisible());
  EXPECT_FALSE(List().isVisible());
  EXPECT_EQ(grid->started, 1);
  EXPECT_EQ(options_.folderViewMode, 2);
  EXPECT_EQ(Selected(), "d.jpg");
  EXPECT_EQ(pick_.SelectedPictureIndex(), 2);  // a, c, d

  // Sorting stops the grid's builder too and keeps the selection.
  pick_.SortBy(SORT_SIZE);
  EXPECT_EQ(grid->sorts, 1);
  EXPECT_EQ(Selected(), "d.jpg");

  grid->SelectNow(1);
  pick_.SetViewMode(1);
  EXPECT_EQ(&pick_.Active(), static_cast<cFilePickSubWin*>(&List()));
  EXPECT_EQ(grid->stopped, 1);
  EXPECT_FALSE(grid->isVisible());
  EXPECT_EQ(List().ViewMode(), 1);
  EXPECT_EQ(Selected(), lmtest::Names(listing_, eFolderView::kPictures)[1]);
}

TEST_F(FilePick, PictureIndexesMapBetweenTheViews) {
  pick_.SelectPicture(1);  // the pictures are a, c, d
  EXPECT_EQ(Selected(), "c.jpg");
  EXPECT_EQ(pick_.SelectedPictureIndex(), 1);
  pick_.Active().SelectNow(Index("b.txt"));
  EXPECT_EQ(pick_.SelectedPictureIndex(), -1);
  EXPECT_EQ(pick_.EntryForPicture(2)->displayName, u"d.jpg");
  EXPECT_EQ(pick_.EntryForPicture(9)->displayName, u"a.jpg");  // none: the first file
  EXPECT_EQ(pick_.SelectedFolderPath(), lmtest::U16(dir_.Path()));
}

}  // namespace

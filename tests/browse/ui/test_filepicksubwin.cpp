// The view-independent part of the folder window's right pane, over a real listing.
#include <gtest/gtest.h>

#include "browse/browsetesting.h"
#include "browse/ui/filepicksubwin.h"
#include "shell/options.h"

namespace {

// A view with no widget: it remembers what it was told.
class cBareView : public cFilePickSubWin {
 public:
  // The kind decides which of the listing's index spaces the base class works in.
  explicit cBareView(int32_t kind) : kind_(kind) {}
  int32_t SelectedIndex() const override { return selected; }
  bool SelectIndex(int32_t index) override {
    selected = index;
    return true;
  }
  void EnsureSelectedVisible() override {}
  void SelectNow(int32_t index) override { selected = index; }
  void RedrawRange(int32_t, int32_t) override {}
  // The view takes over whatever selection was pending, as a real view does on refresh.
  void Refresh() override { selected = TakePendingSelection(); }
  int32_t ViewMode() const override { return 0; }
  void SetViewMode(int32_t) override {}
  void Resize(int32_t, int32_t) override {}
  int32_t ViewKind() const override { return kind_; }
  void Activate() override {}
  void Deactivate() override {}
  int32_t selected = -1;

 private:
  int32_t kind_;
};

class FilePickSubWin : public testing::Test {
 protected:
  void SetUp() override {
    options_.showAllFileTypes = 1;
    std::filesystem::create_directory(dir_.File("ordner"));
    for (const char* name : {"a.jpg", "b.txt", "c.jpg", "d.jpg", "e.txt"})
      lmtest::MakeFile(dir_.File(name), 10);
    listing_.ReadFolder(lmtest::LocationOfPath(dir_.Path()));
    // Sorted by name, the list holds the parent link, ordner, a.jpg, b.txt, c.jpg, d.jpg, e.txt,
    // and the picture view holds a.jpg, c.jpg, d.jpg.
    listing_.SortList(SORT_NAME, false);
    list_.SetListing(&listing_);
    pictures_.SetListing(&listing_);
  }
  int32_t ListIndex(const char* name) const {
    for (int i = 0; i < listing_.ViewSize(eFolderView::kList); ++i)
      if (listing_.Entry(eFolderView::kList, i)->displayName == lm::FromUtf8(name)) return i;
    return -1;
  }

  lmtest::cTempDir dir_;
  cOptions options_;
  lmtest::cFakeVolumes volumes_;
  cFolderListing listing_{options_, volumes_};
  cBareView list_{PICK_VIEW_LIST};
  cBareView pictures_{PICK_VIEW_PICTURES};
};

TEST_F(FilePickSubWin, LooksUpEntriesInItsOwnIndexSpace) {
  const int32_t folder = ListIndex("ordner");
  ASSERT_GE(folder, 0);
  EXPECT_EQ(list_.Count(), listing_.ViewSize(eFolderView::kList));
  EXPECT_EQ(pictures_.Count(), 3);
  EXPECT_EQ(pictures_.EntryAt(1)->displayName, u"c.jpg");
  // IndexOf maps an entry from the picture space back into the list space.
  EXPECT_EQ(list_.IndexOf(pictures_.EntryAt(1)), ListIndex("c.jpg"));
  EXPECT_EQ(list_.EntryAt(list_.Count()), nullptr);
  EXPECT_EQ(list_.EntryAt(-1), nullptr);
  EXPECT_EQ(list_.FirstPictureIndex(), ListIndex("a.jpg"));
  EXPECT_EQ(pictures_.FirstPictureIndex(), 0);
  // The prefix "D" finds d.jpg, so prefix matching ignores case.
  EXPECT_EQ(list_.FindByPrefix(u"D", 0), ListIndex("d.jpg"));
}

TEST_F(FilePickSubWin, PendingSelectionIsClampedByTheRule) {
  struct cCase {
    int32_t asked, pending;
  } cases[] = {{-5, -1}, {2, 2}, {99, list_.Count() - 1}};
  for (const cCase& c : cases) {
    list_.SetPendingSelection(c.asked);
    EXPECT_EQ(list_.PendingSelection(), c.pending) << c.asked;
  }
  cBareView nothing{PICK_VIEW_LIST};
  // A view with no listing has a count of zero, so even index 0 becomes -1.
  nothing.SetPendingSelection(0);
  EXPECT_EQ(nothing.PendingSelection(), -1);
}

TEST_F(FilePickSubWin, NearestFileAndPictureSkipFoldersAndMissingFiles) {
  const int32_t a = ListIndex("a.jpg"), b = ListIndex("b.txt"), c = ListIndex("c.jpg");
  // Index 0 is the parent link; the folder after it is skipped as well.
  EXPECT_EQ(list_.NearestFile(0), a);  // from the folders on: the first file
  EXPECT_EQ(list_.NearestPicture(b), c);
  // A missing entry no longer counts as a picture for the search.
  listing_.Entry(eFolderView::kList, c)->state = cDirEntry::Missing;
  EXPECT_EQ(list_.NearestPicture(b), ListIndex("d.jpg"));
  // Past the last picture: the last one before.
  EXPECT_EQ(list_.NearestPicture(ListIndex("e.txt")), ListIndex("d.jpg"));
  EXPECT_EQ(list_.NearestFile(ListIndex("e.txt")), ListIndex("e.txt"));
}

TEST_F(FilePickSubWin, RemovingTheSelectedEntrySelectsTheOneInItsPlace) {
  const int32_t c = ListIndex("c.jpg");
  list_.SelectNow(c);
  ASSERT_TRUE(list_.RemoveAt(c));
  // The selected index stays the same and now holds the entry that moved up into it.
  EXPECT_EQ(list_.selected, c);
  EXPECT_EQ(list_.SelectedEntry()->displayName, u"d.jpg");
  // The last one removed: the one before becomes selected.
  const int32_t last = list_.Count() - 1;
  ASSERT_TRUE(list_.RemoveAt(last));
  EXPECT_EQ(list_.selected, last - 1);
}

TEST_F(FilePickSubWin, FindsTheNearestEntryInSortOrderOfAVanishedFile) {
  cDirEntry gone;
  gone.type = EntryType::File;
  gone.displayName = u"bb.jpg";  // between b.txt and c.jpg
  // Between two entries, the nearest is the one that follows, c.jpg.
  EXPECT_EQ(list_.FindNearestInSortOrder(SORT_NAME, false, gone), ListIndex("c.jpg"));
  cDirEntry same;
  same.type = EntryType::File;
  same.displayName = u"C.JPG";  // equal in sort order and by name without case
  EXPECT_EQ(list_.FindNearestInSortOrder(SORT_NAME, false, same), ListIndex("c.jpg"));
  cDirEntry after;
  after.type = EntryType::File;
  after.displayName = u"z.jpg";  // beyond the end: the last picture
  // e.txt sorts last but is not a picture, so d.jpg is returned instead.
  EXPECT_EQ(list_.FindNearestInSortOrder(SORT_NAME, false, after), ListIndex("d.jpg"));
}

}  // namespace

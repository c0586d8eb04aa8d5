/*
 * Tests cFolderListing over real files in a temporary folder: which files each view shows under
 * the options and the mask, and every sort key with folders kept in front. They also cover the
 * random order, rereading the same folder, the list of volumes, and lookups by prefix, key and
 * index. Removal from views and which listing holds the shared active slot are checked as well.
 * MakeFile writes filler bytes with a chosen age, so picture dimensions are set by hand where a
 * key needs them. Every read is followed by SortList before names are compared, because Names
 * reports the order of a view.
 */
#include "browse/folderlisting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "browse/browsetesting.h"
#include "shell/messageservice.h"
#include "shell/options.h"

namespace {

using lmtest::MakeFile;
using lmtest::Names;
using Strings = std::vector<std::string>;

// The folder, options, volumes and active slot are declared before listing_, so they exist when it
// takes them and are destroyed after it; the listing can still clear the slot as it goes.
class FolderListing : public ::testing::Test {
 protected:
  FolderListing() : listing_(options_, volumes_, active_) {}

  std::filesystem::path Folder() const { return dir_.Path(); }
  cLocation Here() const { return lmtest::LocationOfPath(dir_.Path()); }
  // Reading and sorting always go together here, since the tests compare the order of the views.
  void ReadAndSort(int key = SORT_NAME, bool descending = false) {
    listing_.ReadFolder(Here());
    listing_.SortList(key, descending);
  }

  lmtest::cTempDir dir_;
  cOptions options_;
  lmtest::cFakeVolumes volumes_;
  cActiveListing active_;  // the folder window's slot of the program's context
  cFolderListing listing_;
};

TEST_F(FolderListing, ClassifiesItemsAndCountsWhatTheListShows) {
  MakeFile(Folder() / "Bild.jpg", 10);
  MakeFile(Folder() / "Foto.PNG", 10);
  MakeFile(Folder() / "liesmich.txt", 10);
  MakeFile(Folder() / "Reise.LMSCRIPT", 10);
  MakeFile(Folder() / "ohne-endung", 10);
  MakeFile(Folder() / ".versteckt.jpg", 10);
  std::filesystem::create_directory(Folder() / "Unterordner");

  ASSERT_TRUE(options_.showScriptFiles);
  ASSERT_FALSE(options_.showAllFileTypes);
  // The count is 7 though the list shows 5 rows. The dot file is left out, while the text file and
  // the file without an extension are counted but hidden by the options.
  EXPECT_EQ(listing_.ReadFolder(Here()), 7);  // the parent link and six visible items
  listing_.SortList(SORT_NAME, false);
  EXPECT_EQ(Names(listing_),
            (Strings{"..", "Unterordner", "Bild.jpg", "Foto.PNG", "Reise.LMSCRIPT"}));
  EXPECT_EQ(Names(listing_, eFolderView::kPictures), (Strings{"Bild.jpg", "Foto.PNG"}));
  // The last counter matches the rows the list shows: 5 here, and 7 once every file type is shown.
  EXPECT_EQ(listing_.Counts(), (cFolderCounts{0, 1, 1, 3, 2, 0, 5}));

  const cDirEntry* script = listing_.Entry(eFolderView::kList, 4);
  EXPECT_EQ(script->type, EntryType::File);
  // The script file is a File flagged NotPicture and Script, so it is listed but kept out of the
  // pictures view; a picture carries no flags at all.
  EXPECT_EQ(script->flags, cDirEntry::NotPicture | cDirEntry::Script);
  EXPECT_EQ(listing_.Entry(eFolderView::kList, 2)->flags, 0u);
  EXPECT_EQ(listing_.Entry(eFolderView::kList, 1)->type, EntryType::Folder);
  EXPECT_EQ(listing_.Entry(eFolderView::kList, 0)->type, EntryType::ParentLink);
  // The first picture's row in the list comes after the parent link and the folder.
  EXPECT_EQ(listing_.FirstPictureIndex(), 2);

  options_.showAllFileTypes = 1;
  ReadAndSort();
  EXPECT_EQ(Names(listing_), (Strings{"..", "Unterordner", "Bild.jpg", "Foto.PNG", "liesmich.txt",
                                      "ohne-endung", "Reise.LMSCRIPT"}));
  EXPECT_EQ(listing_.Counts(), (cFolderCounts{0, 1, 1, 5, 2, 0, 7}));

  options_.showAllFileTypes = 0;
  options_.showScriptFiles = 0;
  ReadAndSort();
  // With both options off, only folders and pictures remain.
  EXPECT_EQ(Names(listing_), (Strings{"..", "Unterordner", "Bild.jpg", "Foto.PNG"}));
}

TEST_F(FolderListing, AFolderOfTextFilesShowsOnlyItsSubfolders) {
  MakeFile(Folder() / "a.txt", 1);
  MakeFile(Folder() / "b.doc", 1);
  std::filesystem::create_directory(Folder() / "Sub");
  ReadAndSort();
  // Neither file is a picture or a script, so only the parent link and the folder remain, and the
  // first picture index is -1.
  EXPECT_EQ(Names(listing_), (Strings{"..", "Sub"}));
  EXPECT_EQ(listing_.Counts().pictures, 0);
  EXPECT_EQ(listing_.FirstPictureIndex(), -1);
}

TEST_F(FolderListing, TheMaskHidesFilesButNeverFolders) {
  MakeFile(Folder() / "a.jpg", 1);
  MakeFile(Folder() / "b.png", 1);
  std::filesystem::create_directory(Folder() / "c.jpg.d");
  listing_.SetMask(u"*.png");
  ReadAndSort();
  // The mask filters files only: the folder c.jpg.d stays although it does not match *.png.
  EXPECT_EQ(Names(listing_), (Strings{"..", "c.jpg.d", "b.png"}));
  // The mask is appended to the folder path after a slash.
  EXPECT_EQ(listing_.FolderPathWithMask(), lmtest::U16(Folder()) + u"/*.png");
}

TEST_F(FolderListing, TheMaskCommandAsksInTheInputBox) {
  cScriptedMessageService messages;
  // The scripted answers are taken in order: OK with *.gif, then Cancel, then OK with an empty
  // entry.
  messages.inputAnswers = {{true, u"*.gif"}, {false, u"*.bmp"}, {true, u""}};
  EXPECT_TRUE(listing_.SetMaskInteractively(messages));
  EXPECT_EQ(listing_.Mask(), u"*.gif");
  EXPECT_FALSE(listing_.SetMaskInteractively(messages));  // Cancel changes nothing
  EXPECT_EQ(listing_.Mask(), u"*.gif");
  EXPECT_TRUE(listing_.SetMaskInteractively(messages));  // an empty entry means every file
  EXPECT_EQ(listing_.Mask(), u"*.*");

  ASSERT_EQ(messages.inputs.size(), 3u);
  EXPECT_EQ(messages.inputs[0].title, u"Wechsel Dateinamensmaske");
  EXPECT_EQ(messages.inputs[0].label, u"Neue Dateinamensmaske angeben:");
  // The box is prefilled with the current mask, *.* at first and *.gif on the second call, and the
  // input is limited to 65 characters.
  EXPECT_EQ(messages.inputs[0].text, u"*.*");
  EXPECT_EQ(messages.inputs[1].text, u"*.gif");
  EXPECT_EQ(messages.inputs[0].maxLength, 65u);
}

TEST_F(FolderListing, NamesSortByNumberAndCollation) {
  struct cCase {
    std::vector<const char*> files;
    bool numeric;
    Strings expected;
  };
  // With numericNameSort, runs of digits compare by value (2 before 10), and equal values put
  // foto007 before foto7. Without it, 10 sorts before 2 character by character. Äpfel sits next to
  // Apfel rather than after z, and case is ignored, so b precedes C.
  const cCase cases[] = {
      {{"Bild10.jpg", "Bild1.jpg", "Bild2.jpg"}, true, {"Bild1.jpg", "Bild2.jpg", "Bild10.jpg"}},
      {{"Bild10.jpg", "Bild1.jpg", "Bild2.jpg"}, false, {"Bild1.jpg", "Bild10.jpg", "Bild2.jpg"}},
      {{"foto7.jpg", "foto007.jpg", "foto8.jpg"}, true, {"foto007.jpg", "foto7.jpg", "foto8.jpg"}},
      {{"zebra.jpg", "Äpfel.jpg", "birne.jpg", "Apfel.jpg", "1.jpg"},
       true,
       {"1.jpg", "Apfel.jpg", "Äpfel.jpg", "birne.jpg", "zebra.jpg"}},
      {{"b.jpg", "C.jpg", "a.jpg", "D.jpg"}, false, {"a.jpg", "b.jpg", "C.jpg", "D.jpg"}},
  };
  for (const cCase& c : cases) {
    lmtest::cTempDir dir;
    for (const char* name : c.files) MakeFile(dir.Path() / name, 1);
    options_.numericNameSort = c.numeric;
    listing_.ReadFolder(lmtest::LocationOfPath(dir.Path()));
    listing_.SortList(SORT_NAME, false);
    // The parent link is put in front, since a folder's list always starts with it.
    Strings expected = {".."};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Names(listing_), expected) << c.files[0];
    // Descending turns the files around; the parent link stays first.
    listing_.SortList(SORT_NAME, true);
    std::reverse(expected.begin() + 1, expected.end());
    EXPECT_EQ(Names(listing_), expected) << c.files[0];
  }
}

TEST_F(FolderListing, EveryKeySortsFilesWhileFoldersStayInFront) {
  // name, size, age in seconds (larger is older), made-up width, height, bits
  struct cFile {
    const char* name;
    size_t size;
    int age;
    int32_t width, height, bits;
  };
  // Each key has one expected order. Ties check the fallback to ascending name order: b and d in
  // size, a and d in width and bits, a and c in pixels (5000 each).
  const cFile files[] = {
      {"a.png", 300, 30, 100, 50, 24}, {"b.jpg", 100, 10, 200, 10, 8},
      {"c.gif", 200, 20, 50, 100, 4},  {"d.jpg", 100, 40, 100, 60, 24},
      {"e", 5, 50, 0, 0, 0},
  };
  for (const cFile& f : files) MakeFile(Folder() / f.name, f.size, f.age);
  std::filesystem::create_directory(Folder() / "z-Ordner");
  std::filesystem::create_directory(Folder() / "y-Ordner");
  options_.showAllFileTypes = 1;
  listing_.ReadFolder(Here());
  // The files hold filler bytes, so the made-up dimensions are written into the matching entries
  // after the read.
  for (int i = 0; i < listing_.ViewSize(eFolderView::kList); ++i) {
    cDirEntry* entry = listing_.Entry(eFolderView::kList, i);
    for (const cFile& f : files) {
      if (lm::ToUtf8(entry->displayName) != f.name) continue;
      entry->width = f.width;
      entry->height = f.height;
      entry->bits = f.bits;
    }
  }
  struct cCase {
    int key;
    bool descending;
    Strings files;
  };
  // Date ascending puts the oldest first, e (50 s) down to b (10 s). Pixels are width times
  // height: e 0, b 2000, a and c 5000 (by name), d 6000. Type compares extensions, so e's empty
  // one leads and the two jpg files keep name order.
  const cCase cases[] = {
      {SORT_SIZE, false, {"e", "b.jpg", "d.jpg", "c.gif", "a.png"}},
      // Equal sizes keep the name order ascending in both directions.
      {SORT_SIZE, true, {"a.png", "c.gif", "b.jpg", "d.jpg", "e"}},
      {SORT_DATE, false, {"e", "d.jpg", "a.png", "c.gif", "b.jpg"}},
      {SORT_DATE, true, {"b.jpg", "c.gif", "a.png", "d.jpg", "e"}},
      {SORT_WIDTH, false, {"e", "c.gif", "a.png", "d.jpg", "b.jpg"}},
      {SORT_HEIGHT, false, {"e", "b.jpg", "a.png", "d.jpg", "c.gif"}},
      {SORT_BITS, false, {"e", "c.gif", "b.jpg", "a.png", "d.jpg"}},
      {SORT_PIXELS, false, {"e", "b.jpg", "a.png", "c.gif", "d.jpg"}},
      // A name without a dot has the empty extension and comes first.
      {SORT_TYPE, false, {"e", "c.gif", "b.jpg", "d.jpg", "a.png"}},
      {SORT_TYPE, true, {"a.png", "b.jpg", "d.jpg", "c.gif", "e"}},
      {77, false, {"a.png", "b.jpg", "c.gif", "d.jpg", "e"}},  // unknown keys sort by name
  };
  for (const cCase& c : cases) {
    listing_.SortList(c.key, c.descending);
    const Strings names = Names(listing_);
    // 8 rows: the parent link, two folders and five files.
    ASSERT_EQ(names.size(), 8u);
    const Strings folders(names.begin(), names.begin() + 3);
    EXPECT_EQ(folders[0], "..");
    EXPECT_EQ(Strings(names.begin() + 3, names.end()), c.files) << c.key << " " << c.descending;
  }
  listing_.SortList(SORT_NAME, true);
  const Strings byName = Names(listing_);
  // Descending name order turns the folders around too, but the parent link stays first.
  EXPECT_EQ(Strings(byName.begin(), byName.begin() + 3), (Strings{"..", "z-Ordner", "y-Ordner"}));
  // The picture view follows the list order and leaves out the file without a picture type.
  listing_.SortList(SORT_SIZE, false);
  // The list's size order without e: b and d tie at 100 bytes and keep name order.
  EXPECT_EQ(Names(listing_, eFolderView::kPictures), (Strings{"b.jpg", "d.jpg", "c.gif", "a.png"}));
}

TEST_F(FolderListing, RandomOrderIsNewEachTimeAndKeepsFoldersInFront) {
  for (int i = 0; i < 40; ++i) MakeFile(Folder() / ("Bild" + std::to_string(i) + ".jpg"), 1);
  std::filesystem::create_directory(Folder() / "Ordner");
  listing_.ReadFolder(Here());
  listing_.SortList(SORT_RANDOM, false);
  const Strings first = Names(listing_);
  listing_.SortList(SORT_RANDOM, false);
  const Strings second = Names(listing_);
  EXPECT_NE(first, second);  // 40! orders: a repeat is practically impossible
  for (const Strings& names : {first, second}) {
    EXPECT_EQ(names[0], "..");
    EXPECT_EQ(names[1], "Ordner");
    // A sorted copy without duplicates shows that each of the 40 files appears exactly once after
    // the parent link and the folder.
    Strings sorted(names.begin() + 2, names.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(sorted.size(), 40u);
  }
  // The pictures view has the list's random order without its first two rows.
  EXPECT_EQ(Names(listing_, eFolderView::kPictures), Strings(second.begin() + 2, second.end()));
}

TEST_F(FolderListing, ReadingTheSameFolderAgainKeepsWhatWasLearnedOfUnchangedPictures) {
  // All three files get the same age, so on the second read only the size of anders.jpg differs,
  // since it is rewritten with the same age.
  MakeFile(Folder() / "gleich.jpg", 100, 100);
  MakeFile(Folder() / "anders.jpg", 100, 100);
  MakeFile(Folder() / "notiz.txt", 100, 100);
  // An empty subclass, only so that each entry owns a thumbnail object whose address can be
  // compared after the reread.
  struct cThumb : cEntryThumbnail {};
  ReadAndSort();
  std::vector<cEntryThumbnail*> thumbs;
  for (int i = 0; i < listing_.ViewSize(eFolderView::kPictures); ++i) {
    cDirEntry* entry = listing_.Entry(eFolderView::kPictures, i);
    // gleich.jpg is row 1 in name order (anders, gleich), so its width becomes 641.
    entry->width = 640 + i;
    entry->height = 480;
    entry->bits = 24;
    entry->thumbState = 2;
    entry->thumbnail = std::make_unique<cThumb>();
    thumbs.push_back(entry->thumbnail.get());
  }
  // Rereading the same folder must leave this tick where it is.
  const int64_t tick = listing_.FolderChangeTick();
  // One picture replaced by a file of another size; a new one added.
  MakeFile(Folder() / "anders.jpg", 222, 100);
  MakeFile(Folder() / "neu.jpg", 1, 100);

  ReadAndSort();
  // True because the same location was read again; another folder below turns it false.
  EXPECT_TRUE(listing_.Reread());
  EXPECT_EQ(listing_.FolderChangeTick(), tick);
  ASSERT_EQ(Names(listing_, eFolderView::kPictures),
            (Strings{"anders.jpg", "gleich.jpg", "neu.jpg"}));
  const cDirEntry* changed = listing_.Entry(eFolderView::kPictures, 0);
  const cDirEntry* same = listing_.Entry(eFolderView::kPictures, 1);
  const cDirEntry* added = listing_.Entry(eFolderView::kPictures, 2);
  EXPECT_EQ(same->width, 641);
  EXPECT_EQ(same->height, 480);
  EXPECT_EQ(same->bits, 24);
  EXPECT_EQ(same->thumbState, 2);
  // The very same thumbnail object moved over to the new entry of the unchanged file.
  EXPECT_EQ(same->thumbnail.get(), thumbs[1]);
  // anders.jpg now has 222 bytes instead of 100, so nothing is carried over for it, just as for
  // the new file.
  for (const cDirEntry* fresh : {changed, added}) {
    EXPECT_EQ(fresh->width, 0);
    EXPECT_EQ(fresh->bits, 0);
    EXPECT_EQ(fresh->thumbState, 0);
    EXPECT_EQ(fresh->thumbnail, nullptr);
  }
  // The changed file got a new serial, so it is a new entry and not the old one updated.
  EXPECT_NE(same->serial, changed->serial);

  // Another folder starts afresh.
  lmtest::cTempDir other;
  listing_.ReadFolder(lmtest::LocationOfPath(other.Path()));
  EXPECT_FALSE(listing_.Reread());
}

// Names that differ only in case keep their own data on a reread, although sorting compares names
// without case.
TEST_F(FolderListing, NamesThatDifferInCaseAloneAreDifferentPicturesOnReread) {
  MakeFile(Folder() / "ABC.jpg", 10, 100);
  MakeFile(Folder() / "abc.jpg", 10, 100);
  ReadAndSort();
  for (int i = 0; i < 2; ++i) {
    cDirEntry* entry = listing_.Entry(eFolderView::kPictures, i);
    entry->width = entry->displayName == u"ABC.jpg" ? 111 : 222;
  }
  ReadAndSort();
  for (int i = 0; i < 2; ++i) {
    const cDirEntry* entry = listing_.Entry(eFolderView::kPictures, i);
    EXPECT_EQ(entry->width, entry->displayName == u"ABC.jpg" ? 111 : 222);
  }
}

TEST_F(FolderListing, ComputerListsTheVolumesWithoutAParentLink) {
  // The first field is the mount point and the second the display name, as FullPath and Names show
  // below.
  volumes_.volumes = {{u"/media/usb", u"USB-STICK", u"/dev/sdb1", true},
                      {u"/", u"/", u"overlay", true},
                      {u"/home", u"Daten", u"/dev/sda2", true}};
  listing_.ReadFolder(cLocation::Computer());
  listing_.SortList(SORT_NAME, false);
  // The top level has no parent link, and the three volumes sort by display name.
  EXPECT_EQ(Names(listing_), (Strings{"/", "Daten", "USB-STICK"}));
  EXPECT_EQ(listing_.Counts(), (cFolderCounts{3, 0, 3, 0, 0, 0, 3}));
  const cDirEntry* usb = listing_.Entry(eFolderView::kList, 2);
  EXPECT_EQ(usb->flags, cDirEntry::DriveRoot);
  // A volume's full path is its mount point, not its display name.
  EXPECT_EQ(listing_.FullPath(*usb), u"/media/usb");
  EXPECT_EQ(listing_.LocationOf(*usb), cLocation::FromPath(u"/media/usb"));
  EXPECT_EQ(listing_.FolderPathWithMask(), u"Computer");
  EXPECT_EQ(listing_.Depth(), 0);
}

TEST_F(FolderListing, AFolderThatCannotBeListedKeepsOnlyTheParentLink) {
  const cLocation gone = *cLocation::FromPath(lmtest::U16(Folder() / "fehlt"));
  // A folder that does not exist gives a count of 1, the parent link alone, and that link leads to
  // the fixture folder above it.
  EXPECT_EQ(listing_.ReadFolder(gone), 1);
  EXPECT_EQ(Names(listing_), (Strings{".."}));
  EXPECT_EQ(listing_.LocationOf(*listing_.Entry(eFolderView::kList, 0)), Here());
}

TEST_F(FolderListing, LooksUpEntriesByIndexPrefixAndKey) {
  MakeFile(Folder() / "Alpha.jpg", 1);
  MakeFile(Folder() / "beta.jpg", 1);
  MakeFile(Folder() / "Bravo.txt", 1);
  MakeFile(Folder() / "Charlie.jpg", 1);
  std::filesystem::create_directory(Folder() / "Bilder");
  options_.showAllFileTypes = 1;
  ReadAndSort();
  ASSERT_EQ(Names(listing_),
            (Strings{"..", "Bilder", "Alpha.jpg", "beta.jpg", "Bravo.txt", "Charlie.jpg"}));

  EXPECT_EQ(listing_.Entry(eFolderView::kList, 6), nullptr);
  EXPECT_EQ(listing_.Entry(eFolderView::kList, -1), nullptr);
  // The search ignores case and starts at the given row. B from -5 finds Bilder at 1; b from 2
  // passes Bilder and finds beta at 3; BR finds Bravo at 4.
  EXPECT_EQ(listing_.FindByPrefix(eFolderView::kList, u"B", -5), 1);
  EXPECT_EQ(listing_.FindByPrefix(eFolderView::kList, u"b", 2), 3);
  EXPECT_EQ(listing_.FindByPrefix(eFolderView::kList, u"BR", 0), 4);
  EXPECT_EQ(listing_.FindByPrefix(eFolderView::kList, u"x", 0), -1);
  // Charlie.jpg is row 5 of the list and row 2 among the pictures (Alpha, beta, Charlie).
  // Bravo.txt has no picture row, and a row outside the view gives -1.
  EXPECT_EQ(listing_.MapIndex(eFolderView::kList, eFolderView::kPictures, 5), 2);
  EXPECT_EQ(listing_.MapIndex(eFolderView::kPictures, eFolderView::kList, 2), 5);
  EXPECT_EQ(listing_.MapIndex(eFolderView::kList, eFolderView::kPictures, 4), -1);  // not a picture
  EXPECT_EQ(listing_.MapIndex(eFolderView::kList, eFolderView::kList, 4), 4);
  EXPECT_EQ(listing_.MapIndex(eFolderView::kList, eFolderView::kList, -2), -1);

  const cDirEntry* beta = listing_.Entry(eFolderView::kList, 3);
  EXPECT_EQ(listing_.FullPath(*beta), lmtest::U16(Folder() / "beta.jpg"));
  // With true, Of attaches a copy of the entry, and the copy lives on after the reread below.
  const cEntryKey key = cEntryKey::Of(*beta, true);
  const uint64_t betaSize = beta->size;
  const uint32_t betaSerial = beta->serial;
  // The reread replaces the entries, so only the key's copy still holds beta's name, size and
  // serial.
  ReadAndSort(SORT_SIZE, true);
  // The copy outlives the entry it was taken from.
  ASSERT_NE(key.copy, nullptr);
  EXPECT_EQ(key.copy->displayName, u"beta.jpg");
  EXPECT_EQ(key.copy->size, betaSize);
  EXPECT_EQ(key.copy->serial, betaSerial);
  EXPECT_EQ(key.copy->type, EntryType::File);
  // The copy belongs to no listing.
  EXPECT_EQ(key.copy->owner, nullptr);
  EXPECT_EQ(cEntryKey::Of(*listing_.Entry(eFolderView::kList, 0)).copy, nullptr);  // none asked
  EXPECT_EQ(
      listing_.Entry(eFolderView::kList, listing_.FindKey(eFolderView::kList, key))->displayName,
      u"beta.jpg");
  // The type is part of the key: a Folder named beta.jpg finds nothing.
  EXPECT_EQ(listing_.FindKey(eFolderView::kList,
                             cEntryKey{EntryType::Folder, u"beta.jpg", {}, {}, nullptr}),
            -1);
  EXPECT_EQ(listing_.LocationOf(*listing_.Entry(eFolderView::kList, 1)),
            lmtest::LocationOfPath(Folder() / "Bilder"));
}

// RemoveFromView takes a row out of one view only. After a.jpg leaves the list, the pictures view
// still holds both files, so both removals from it succeed.
TEST_F(FolderListing, RemovingFromAViewTakesTheEntryOutOfTheCounters) {
  MakeFile(Folder() / "a.jpg", 1);
  MakeFile(Folder() / "b.jpg", 1);
  ReadAndSort();
  ASSERT_EQ(listing_.Counts(), (cFolderCounts{0, 1, 0, 2, 2, 0, 3}));
  EXPECT_TRUE(listing_.RemoveFromView(eFolderView::kList, 1));
  EXPECT_EQ(Names(listing_), (Strings{"..", "b.jpg"}));
  EXPECT_EQ(listing_.Counts(), (cFolderCounts{0, 1, 0, 1, 1, 0, 2}));
  // 3 counts the parent link and both files.
  EXPECT_EQ(listing_.EntryCount(), 3u);  // still owned by the listing
  EXPECT_FALSE(listing_.RemoveFromView(eFolderView::kList, 5));
  // The counters never fall below 0, however often the same kind is taken out.
  EXPECT_TRUE(listing_.RemoveFromView(eFolderView::kPictures, 0));
  EXPECT_TRUE(listing_.RemoveFromView(eFolderView::kPictures, 0));
  // a.jpg was counted out when it left the list, so taking it out a second time would push a
  // counter below 0; the counters stop at 0 instead.
  EXPECT_EQ(listing_.Counts(), (cFolderCounts{0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(FolderListing, TheNewestListingIsTheActiveOne) {
  MakeFile(Folder() / "a.jpg", 1);
  // The fixture's listing entered itself into the slot when it was constructed.
  EXPECT_EQ(active_.Get(), &listing_);
  {
    cFolderListing second(options_, volumes_, active_);
    EXPECT_EQ(active_.Get(), &second);
    second.ReadFolder(lmtest::LocationOfPath(Folder()));
    // The counters everyone reads are those of the active listing.
    EXPECT_EQ(active_.Counts(), (cFolderCounts{0, 1, 0, 1, 1, 0, 2}));
    // A listing outside a folder window (lumora-cli list) leaves the slot alone.
    cFolderListing unshown(options_, volumes_);
    EXPECT_EQ(active_.Get(), &second);
  }
  // Destroying the second listing empties the slot instead of handing it back to listing_, and an
  // empty slot reports zero counts.
  EXPECT_EQ(active_.Get(), nullptr);
  EXPECT_EQ(active_.Counts(), cFolderCounts{});
}

}  // namespace

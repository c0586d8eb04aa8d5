/*
 * Checks how folder entries are ordered. Names compare without regard to case, volume entries can
 * compare by mount point, and sizes past 32 bits and negative times compare as whole values. The
 * last test builds 300 random entries whose values collide on purpose. For every key, both
 * directions and both name modes, it sorts a shuffled view with SortEntries, then checks the
 * result with std::is_sorted under cEntryComparator and looks for lost or repeated entries.
 */
#include "browse/entrysort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "browse/folderlisting.h"

namespace {

// Only type and displayName are set; size, dates and dimensions keep their defaults.
cDirEntry Entry(EntryType type, std::u16string name) {
  cDirEntry entry;
  entry.type = type;
  entry.displayName = std::move(name);
  return entry;
}

TEST(EntrySort, CaseVariantsAreEqualByName) {
  const cDirEntry upper = Entry(EntryType::File, u"ABC.jpg");
  const cDirEntry lower = Entry(EntryType::File, u"abc.jpg");
  // Case alone never orders two names, with either setting of the third argument.
  EXPECT_EQ(CompareEntryNames(upper, lower, true, false), 0);
  EXPECT_EQ(CompareEntryNames(upper, lower, false, false), 0);
  EXPECT_LT(CompareEntryNames(upper, Entry(EntryType::File, u"abd.jpg"), true, false), 0);
}

TEST(EntrySort, VolumesSortByMountPoint) {
  cDirEntry root = Entry(EntryType::Folder, u"Zentral");
  root.fileSystemName = u"/";
  cDirEntry usb = Entry(EntryType::Folder, u"Anhang");
  usb.fileSystemName = u"/media/usb";
  // With the last argument true, fileSystemName decides and '/' comes before '/media/usb',
  // although the display names order the other way round.
  EXPECT_LT(CompareEntryNames(root, usb, true, true), 0);
  EXPECT_GT(CompareEntryNames(root, usb, true, false), 0);  // in a folder the name decides
}

TEST(EntrySort, SizesBeyondFourGigabytesAndTimesCompareWhole) {
  cDirEntry big = Entry(EntryType::File, u"a");
  cDirEntry small = Entry(EntryType::File, u"b");
  // 0x100000000 against 0xFFFFFFFF: cut to 32 bits, the larger size would become 0 and sort first.
  big.size = 0x100000000ull;
  small.size = 0xFFFFFFFFull;
  EXPECT_GT(ComparePrimary(big, small, SORT_SIZE, true, false), 0);
  big.lastWrite = -5;  // before 1970
  small.lastWrite = 5;
  EXPECT_LT(ComparePrimary(big, small, SORT_DATE, true, false), 0);
}

// The keyed sort must give an order the comparator agrees with, for every key, both directions
// and both name comparisons, on entries whose values collide often: equal sizes, dates and
// dimensions, negative and huge values, names equal but for case or leading zeros.
TEST(EntrySort, KeyedSortGivesTheComparatorsOrder) {
  // A fixed seed draws the same entries and shuffles on every run, so a failure reproduces.
  std::mt19937 random(7);
  const std::u16string names[] = {u"Bild2.jpg", u"Bild10.jpg", u"bild02.jpg", u"BILD2.JPG",
                                  u"Äpfel.png", u"Apfel.png",  u"a",          u"a.",
                                  u"z.gif",     u"007.jpg",    u"7.jpg",      u"_x.jpg",
                                  u"Straße",    u"Strasse",    u"x.tar.gz",   u"x.TIF"};
  const EntryType types[] = {EntryType::ParentLink, EntryType::Folder, EntryType::File,
                             EntryType::File, EntryType::File};
  std::vector<std::unique_ptr<cDirEntry>> entries;
  for (int i = 0; i < 300; ++i) {
    auto e = std::make_unique<cDirEntry>(Entry(types[random() % 5], names[random() % 16]));
    // About one size in three lies just past 2^32 and the rest are 0 to 3, so equal sizes are
    // common.
    e->size = random() % 3 == 0 ? 0x100000000ull + random() % 3 : random() % 4;
    e->lastWrite = static_cast<int64_t>(random() % 5) - 2;
    e->width = static_cast<int32_t>(random() % 4) - 1;
    e->height = random() % 2 ? INT32_MAX : static_cast<int32_t>(random() % 3);
    e->bits = static_cast<int32_t>(random() % 3) * 8;
    e->randomKey = static_cast<int32_t>(random() % 4);
    entries.push_back(std::move(e));
  }
  // The loop goes one past SORT_RANDOM, so a key the sort does not know is checked for a
  // consistent order too.
  for (int key = 0; key <= SORT_RANDOM + 1; ++key) {
    for (const bool descending : {false, true}) {
      for (const bool numeric : {false, true}) {
        std::vector<cDirEntry*> view;
        for (const auto& e : entries) view.push_back(e.get());
        std::shuffle(view.begin(), view.end(), random);
        SortEntries(view, key, descending, numeric, false);
        const cEntryComparator order(key, descending, numeric, false);
        EXPECT_TRUE(std::is_sorted(view.begin(), view.end(), order))
            << "key " << key << (descending ? " descending" : "") << (numeric ? " numeric" : "");
        ASSERT_EQ(view.size(), entries.size());
        // The set of pointers must still have all 300 members, so the sort dropped or duplicated
        // nothing.
        EXPECT_EQ(std::set<cDirEntry*>(view.begin(), view.end()).size(), entries.size());
      }
    }
  }
}

}  // namespace

#include "browse/entrysort.h"

#include <gtest/gtest.h>

#include "browse/folderlisting.h"

namespace {

cDirEntry Entry(EntryType type, std::u16string name, std::u16string parent = {}) {
  cDirEntry entry;
  entry.type = type;
  entry.displayName = std::move(name);
  entry.parentPath = std::move(parent);
  return entry;
}

TEST(EntrySort, CaseVariantsAreEqualByNameAndStayApartInMergeOrder) {
  const cDirEntry upper = Entry(EntryType::File, u"ABC.jpg");
  const cDirEntry lower = Entry(EntryType::File, u"abc.jpg");
  EXPECT_EQ(CompareEntryNames(upper, lower, true, false), 0);
  EXPECT_EQ(CompareEntryNames(upper, lower, false, false), 0);
  // Two files of one folder may differ in case alone: the merge pairs only the same spelling.
  EXPECT_NE(CompareMergeOrder(upper, lower), 0);
  EXPECT_EQ(CompareMergeOrder(upper, Entry(EntryType::File, u"ABC.jpg")), 0);
}

TEST(EntrySort, MergeOrderIsTypeThenNameThenParentPathAbsentFirst) {
  const cDirEntry folder = Entry(EntryType::Folder, u"z");
  const cDirEntry file = Entry(EntryType::File, u"a");
  const cDirEntry elsewhere = Entry(EntryType::File, u"a", u"/anderswo");
  EXPECT_LT(CompareMergeOrder(folder, file), 0);
  EXPECT_LT(CompareMergeOrder(file, elsewhere), 0);
  EXPECT_GT(CompareMergeOrder(elsewhere, file), 0);
  EXPECT_LT(CompareMergeOrder(Entry(EntryType::File, u"a"), Entry(EntryType::File, u"B")), 0);
}

TEST(EntrySort, VolumesSortByMountPoint) {
  cDirEntry root = Entry(EntryType::Folder, u"Zentral");
  root.fileSystemName = u"/";
  cDirEntry usb = Entry(EntryType::Folder, u"Anhang");
  usb.fileSystemName = u"/media/usb";
  EXPECT_LT(CompareEntryNames(root, usb, true, true), 0);
  EXPECT_GT(CompareEntryNames(root, usb, true, false), 0);  // in a folder the name decides
}

TEST(EntrySort, SizesBeyondFourGigabytesAndTimesCompareWhole) {
  cDirEntry big = Entry(EntryType::File, u"a");
  cDirEntry small = Entry(EntryType::File, u"b");
  big.size = 0x100000000ull;
  small.size = 0xFFFFFFFFull;
  EXPECT_GT(ComparePrimary(big, small, SORT_SIZE, true, false), 0);
  big.lastWrite = -5;  // before 1970
  small.lastWrite = 5;
  EXPECT_LT(ComparePrimary(big, small, SORT_DATE, true, false), 0);
}

}  // namespace

#include "browse/entrysort.h"

#include <gtest/gtest.h>

#include "browse/folderlisting.h"

namespace {

cDirEntry Entry(EntryType type, std::u16string name) {
  cDirEntry entry;
  entry.type = type;
  entry.displayName = std::move(name);
  return entry;
}

TEST(EntrySort, CaseVariantsAreEqualByName) {
  const cDirEntry upper = Entry(EntryType::File, u"ABC.jpg");
  const cDirEntry lower = Entry(EntryType::File, u"abc.jpg");
  EXPECT_EQ(CompareEntryNames(upper, lower, true, false), 0);
  EXPECT_EQ(CompareEntryNames(upper, lower, false, false), 0);
  EXPECT_LT(CompareEntryNames(upper, Entry(EntryType::File, u"abd.jpg"), true, false), 0);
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

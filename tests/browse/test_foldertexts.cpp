/*
 * Tests the count text built from what a folder holds and the folder window caption built from a
 * listing.
 */
#include <gtest/gtest.h>

#include "browse/browsetesting.h"
#include "browse/foldertexts.h"
#include "shell/options.h"

namespace {

TEST(FolderTexts, CountsTextByWhatTheFolderHolds) {
  struct cCase {
    cFolderCounts counts;
    bool all;
    const char* text;
  } cases[] = {
      // Two volumes and nothing else: the drives view.
      {{.driveRoots = 2, .folders = 2, .total = 2}, false, "2 Laufwerk(e),  0 Ordner"},
      {{.driveRoots = 2, .folders = 3, .total = 3}, true, "2 Laufwerk(e),  1 Ordner"},
      // 3 folders, 10 pictures, 5 other files.
      {{.folders = 3, .files = 15, .pictures = 10, .total = 18}, false,
       "3 Ordner,  10 Bilddatei(en)"},
      {{.folders = 3, .files = 15, .pictures = 10, .total = 18}, true,
       "3 Ordner,  10 Bilddatei(en),  15 Datei(en) insgesamt"},
      // A volume beside files counts among the folders.
      {{.driveRoots = 1, .folders = 2, .files = 1, .pictures = 1, .total = 3}, false,
       "2 Ordner,  1 Bilddatei(en)"},
  };
  for (const cCase& c : cases) EXPECT_EQ(lm::ToUtf8(FolderCountsText(c.counts, c.all)), c.text);
}

TEST(FolderTexts, CaptionNamesTheFolderWithItsMask) {
  lmtest::cTempDir dir;
  cOptions options;
  lmtest::cFakeVolumes volumes;
  cFolderListing listing(options, volumes);
  // Until a folder is read the caption is the application's name alone; afterwards the folder path
  // and the mask, *.* by default, follow.
  EXPECT_EQ(FolderWindowCaption(listing), u"LUMORA");
  listing.ReadFolder(lmtest::LocationOfPath(dir.Path()));
  EXPECT_EQ(lm::ToUtf8(FolderWindowCaption(listing)), "LUMORA - " + dir.Path().string() + "/*.*");
}

}  // namespace

// The title bands of the full-screen window: their heights, the item set of the title, where the
// text goes, and the text colour on the background.
#include <gtest/gtest.h>

#include "picwin/titlebands.h"
#include "shell/options.h"

namespace {

// titleDisplay works as two bits, 2 for the top band and 1 for the bottom one, each band taking
// the height passed in (17 here); values outside 0 to 3, such as 4 and -1, give no band at all.
TEST(TitleBands, HeightsByTitleDisplay) {
  struct cCase {
    int32_t titleDisplay;
    int32_t top;
    int32_t bottom;
  };
  const cCase cases[] = {{0, 0, 0}, {1, 0, 17}, {2, 17, 0}, {3, 17, 17}, {4, 0, 0}, {-1, 0, 0}};
  for (const cCase& c : cases) {
    EXPECT_EQ(TitleBandHeight(true, c.titleDisplay, 17), c.top) << c.titleDisplay;
    EXPECT_EQ(TitleBandHeight(false, c.titleDisplay, 17), c.bottom) << c.titleDisplay;
    EXPECT_EQ(PaintBandHeights(c.titleDisplay, 17, false), (cBandHeights{c.top, c.bottom}));
    // A scroll bar is shown: the bands are not drawn and take no room.
    EXPECT_EQ(PaintBandHeights(c.titleDisplay, 17, true), (cBandHeights{0, 0}));
  }
}

// Only titleItems from 0x40000000 through 0x4FFFFFFF are replaced by statusLineItems; anything
// below that range, and 0x50000000 just above it, comes back unchanged.
TEST(TitleBands, TitleFollowsTheStatusLineInTheMarkerRange) {
  struct cCase {
    uint32_t titleItems;
    uint32_t expected;
  };
  constexpr uint32_t kStatus = 0x10000123;
  const cCase cases[] = {
      {0x00000456, 0x00000456}, {0x10000789, 0x10000789}, {0x3FFFFFFF, 0x3FFFFFFF},
      {0x40000000, kStatus},    {0x40000001, kStatus},    {0x4FFFFFFF, kStatus},
      {0x50000000, 0x50000000},
  };
  for (const cCase& c : cases) {
    cOptions options;
    options.statusLineItems = static_cast<int32_t>(kStatus);
    options.titleItems = static_cast<int32_t>(c.titleItems);
    EXPECT_EQ(TitleItemSet(options), c.expected) << std::hex << c.titleItems;
  }
}

// The first argument is the same titleDisplay value, giving top then bottom as the heights do;
// either of the two flags being true suppresses the text in both bands.
TEST(TitleBands, TextIsDrawnInTheShownBandsUnlessEmptyOrScrollable) {
  EXPECT_EQ(TitlePlacement(3, false, false), (cTitlePlacement{true, true}));
  EXPECT_EQ(TitlePlacement(2, false, false), (cTitlePlacement{true, false}));
  EXPECT_EQ(TitlePlacement(1, false, false), (cTitlePlacement{false, true}));
  EXPECT_EQ(TitlePlacement(0, false, false), (cTitlePlacement{false, false}));
  EXPECT_EQ(TitlePlacement(3, true, false), (cTitlePlacement{false, false}));
  EXPECT_EQ(TitlePlacement(3, false, true), (cTitlePlacement{false, false}));
}

// The expected colours fit a sum weighting red 308, green 600 and blue 116, 1024 in all, which
// turns the text black above 1024 x 128 = 131072; a single channel can also do it, green from 209
// or red from 233, though green 209 sums to only 125400.
TEST(TitleBands, TextColourReadsOnTheBackground) {
  constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
  struct cCase {
    uint32_t back;  // 0x00BBGGRR
    uint32_t text;
    const char* what;
  };
  const cCase cases[] = {
      {0xFFFFFF, kBlack, "white"},
      {0x000000, kWhite, "black"},
      {0x808080, kWhite, "middle grey: 1024 x 128 = 131072"},
      {0x818181, kBlack, "lighter grey: 1024 x 129 = 132096"},
      {0x00D000, kWhite, "green 208"},
      {0x00D100, kBlack, "green 209"},
      {0x0000E8, kWhite, "red 232"},
      {0x0000E9, kBlack, "red 233"},
      {0xFF0000, kWhite, "pure blue"},
      {0x0000FF, kBlack, "pure red"},
      {0xFF00FF, kBlack, "magenta: 308 x 255 + 116 x 255 = 108120, but red 255"},
      {0xFFD0E8, kBlack, "green 208, red 232, blue 255: the sum alone, 225836"},
  };
  for (const cCase& c : cases) EXPECT_EQ(TextColourFor(c.back), c.text) << c.what;
}

}  // namespace

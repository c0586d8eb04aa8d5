// The thumbnail grid's arithmetic without a window: cell rectangles, columns and rows, the items
// on screen, hit testing, scroll positions and where keys move the selection.
#include <gtest/gtest.h>

#include "browse/entrytexts.h"
#include "browse/thumbgeometry.h"
#include "browse/thumblayout.h"
#include "browse/typeahead.h"

namespace {

// A layout of 112 x 129 cells (thumbnails of 100, a name line of 16).
cThumbLayout MakeLayout(int32_t items, int32_t width, int32_t height, int32_t scrollBar = 0) {
  cThumbLayout layout;
  layout.SetCellSize(112, 129);
  layout.SetItemCount(items);
  layout.SetWindowSize(width, height, scrollBar);
  return layout;
}

}  // namespace

TEST(ThumbGeometry, CellAndItsRectanglesFromTheSizes) {
  cThumbGeometry g;
  EXPECT_EQ(g.CellWidth(), 112);
  EXPECT_EQ(g.CellHeight(), 129);
  EXPECT_EQ(g.Cell(224, 129), (cRect{224, 129, 336, 258}));
  EXPECT_EQ(g.Frame(0, 0), (cRect{2, 2, 110, 127}));
  EXPECT_EQ(g.Inner(0, 0), (cRect{3, 3, 109, 126}));
  EXPECT_EQ(g.PictureBox(0, 0), (cRect{6, 6, 106, 106}));
  // The name line: 2 in from the sides, its bottom 2 above the inner bottom.
  EXPECT_EQ(g.NameLine(0, 0), (cRect{5, 108, 107, 124}));

  g.thumbSize = 50;
  g.textHeight = 13;
  g.pictureGap = 1;
  EXPECT_EQ(g.CellWidth(), 50 + 2 * (1 + 1 + 2) + 6);
  EXPECT_EQ(g.CellHeight(), 50 + 13 + 2 * (1 + 1 + 2) + 3 + 2 + 2);
  EXPECT_EQ(g.PictureBox(10, 20), (cRect{10 + 3 + 3 + 1, 20 + 3 + 3 + 1, 67, 77}));
}

TEST(ThumbGeometry, ThumbnailIsCentredAndNeverEnlarged) {
  const cThumbGeometry g;
  struct cCase {
    int32_t width, height;
    cRect expected;
  } cases[] = {
      {100, 75, {6, 18, 106, 93}},   // landscape: centred vertically
      {75, 100, {18, 6, 93, 106}},   // portrait: centred horizontally
      {20, 10, {46, 51, 66, 61}},    // small: not enlarged
      {300, 200, {6, 6, 106, 106}},  // larger than the box: cut to it
  };
  for (const cCase& c : cases)
    EXPECT_EQ(g.Thumbnail(0, 0, c.width, c.height), c.expected) << c.width << "x" << c.height;
}

TEST(ThumbLayout, ColumnsRowsAndScrollRange) {
  // 500 wide with 112-pixel cells: 4 columns; 9 items make 3 rows.
  cThumbLayout layout = MakeLayout(9, 500, 1000);
  EXPECT_EQ(layout.Columns(), 4);
  EXPECT_EQ(layout.Rows(), 3);
  EXPECT_EQ(layout.ContentHeight(), 3 * 129);
  EXPECT_FALSE(layout.NeedsScrollBar());
  EXPECT_EQ(layout.MaxScroll(), 0);

  // A narrow window still has one column; no items no rows.
  EXPECT_EQ(MakeLayout(5, 50, 300).Columns(), 1);
  EXPECT_EQ(MakeLayout(0, 500, 300).Rows(), 0);
}

TEST(ThumbLayout, ScrollBarTakesItsWidthOnlyWhenTheItemsDoNotFit) {
  // 4 columns x 2 rows fit in 450 x 260.
  cThumbLayout fits = MakeLayout(8, 450, 260, 17);
  EXPECT_FALSE(fits.NeedsScrollBar());
  EXPECT_EQ(fits.ClientWidth(), 450);
  // One more: the bar takes 17 pixels, which leaves 3 columns.
  cThumbLayout more = MakeLayout(9, 450, 260, 17);
  EXPECT_TRUE(more.NeedsScrollBar());
  EXPECT_EQ(more.ClientWidth(), 433);
  EXPECT_EQ(more.Columns(), 3);
  EXPECT_EQ(more.MaxScroll(), 3 * 129 - 260);
  // The scroll position stays within the range when the window grows.
  EXPECT_EQ(more.ScrollTo(10000), 3 * 129 - 260);
  more.SetWindowSize(450, 400, 17);
  EXPECT_EQ(more.Scroll(), 0);
}

TEST(ThumbLayout, VisibleRangeCountsPartlyShownRows) {
  // 4 columns, 100 items, 300 high: rows 0..2 at the top (the third partly).
  cThumbLayout layout = MakeLayout(100, 470, 300);
  int32_t first = -1, count = -1;
  layout.VisibleRange(first, count);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, 12);
  layout.ScrollTo(129 * 5 + 10);  // row 5 partly hidden above, row 6, row 7 partly below
  layout.VisibleRange(first, count);
  EXPECT_EQ(first, 20);
  EXPECT_EQ(count, 12);
  layout.ScrollTo(129 * 5 + 100);  // rows 5 and 8 show a strip each
  layout.VisibleRange(first, count);
  EXPECT_EQ(first, 20);
  EXPECT_EQ(count, 16);
  // At the end the range stops at the last item.
  layout.ScrollTo(layout.MaxScroll());
  layout.VisibleRange(first, count);
  EXPECT_EQ(first + count, 100);
  EXPECT_EQ(first, (100 / 4 - 3) * 4);
  // No items: nothing visible.
  MakeLayout(0, 470, 300).VisibleRange(first, count);
  EXPECT_EQ(count, 0);
}

TEST(ThumbLayout, IndexAtPointAndCellCorners) {
  cThumbLayout layout = MakeLayout(30, 470, 300);
  ASSERT_EQ(layout.ScrollTo(129 + 50), 179);
  EXPECT_EQ(layout.IndexAt(0, 0), 4);
  EXPECT_EQ(layout.IndexAt(115, 78), 1 * 4 + 1);  // the next row starts at 79
  EXPECT_EQ(layout.IndexAt(115, 79), 2 * 4 + 1);
  EXPECT_EQ(layout.IndexAt(460, 0), -1);  // right of the last column
  EXPECT_EQ(layout.IndexAt(-1, 0), -1);
  EXPECT_EQ(layout.IndexAt(0, 300), -1);  // below the client area
  // Past the last item of an incomplete row.
  EXPECT_EQ(MakeLayout(10, 470, 500).IndexAt(230, 260), -1);
  EXPECT_EQ(MakeLayout(10, 470, 500).IndexAt(115, 260), 9);
  EXPECT_EQ(layout.CellLeft(9), 112);
  EXPECT_EQ(layout.CellTop(9), 2 * 129 - 179);
  EXPECT_FALSE(layout.FullyVisible(4));  // half hidden above
  EXPECT_TRUE(layout.FullyVisible(8));
}

TEST(ThumbLayout, ScrollPositionsForAnItem) {
  // 4 columns, 100 items (25 rows), 400 high: 3 whole rows.
  const cThumbLayout layout = MakeLayout(100, 470, 400);
  EXPECT_EQ(layout.ScrollForTop(41), 10 * 129);
  EXPECT_EQ(layout.ScrollForBottom(41), 11 * 129 - 400);
  EXPECT_EQ(layout.ScrollForCentre(41), 10 * 129 - 129);
  // Clamped at both ends.
  EXPECT_EQ(layout.ScrollForCentre(1), 0);
  EXPECT_EQ(layout.ScrollForTop(99), layout.MaxScroll());
  EXPECT_EQ(layout.ScrollForBottom(0), 0);
}

TEST(ThumbLayout, KeysMoveTheSelectionByTheRules) {
  // 4 columns, 10 items (rows 0-3, 4-7, 8-9), 3 whole rows visible.
  const cThumbLayout layout = MakeLayout(10, 470, 400);
  struct cCase {
    eGridKey key;
    int32_t from, to;
  } cases[] = {
      {eGridKey::kRight, 2, 3},    {eGridKey::kRight, 9, 9},    {eGridKey::kLeft, 0, 0},
      {eGridKey::kLeft, 4, 3},     {eGridKey::kDown, 1, 5},     {eGridKey::kDown, 5, 9},
      {eGridKey::kDown, 6, 9},  // its column has no item in the last row: the last item
      {eGridKey::kDown, 8, 9},  // already in the last row's column: the last item
      {eGridKey::kDown, 9, 9},     {eGridKey::kUp, 6, 2},       {eGridKey::kUp, 2, 0},
      {eGridKey::kUp, 0, 0},       {eGridKey::kPageDown, 1, 9},  // two rows: past the end
      {eGridKey::kPageDown, 0, 8}, {eGridKey::kPageUp, 9, 1},   {eGridKey::kPageUp, 5, 1},
      {eGridKey::kHome, 7, 0},     {eGridKey::kEnd, 2, 9},      {eGridKey::kRight, -1, 0},
      {eGridKey::kDown, -1, 0},
  };
  for (const cCase& c : cases)
    EXPECT_EQ(layout.KeyTarget(c.key, c.from), c.to)
        << "key " << static_cast<int>(c.key) << " from " << c.from;
  EXPECT_EQ(MakeLayout(0, 470, 400).KeyTarget(eGridKey::kEnd, -1), -1);
  // A window lower than one row pages by no rows.
  EXPECT_EQ(MakeLayout(10, 470, 100).KeyTarget(eGridKey::kPageDown, 1), 1);
}

TEST(ThumbLayout, ControlKeysScrollWithoutSelecting) {
  cThumbLayout layout = MakeLayout(100, 470, 400);
  layout.ScrollTo(1000);
  EXPECT_EQ(layout.ScrollForKey(eGridKey::kPageDown), 1400);
  EXPECT_EQ(layout.ScrollForKey(eGridKey::kPageUp), 600);
  EXPECT_EQ(layout.ScrollForKey(eGridKey::kDown), 1008);
  EXPECT_EQ(layout.ScrollForKey(eGridKey::kUp), 992);
  EXPECT_EQ(layout.ScrollForKey(eGridKey::kHome), 0);
  EXPECT_EQ(layout.ScrollForKey(eGridKey::kEnd), 25 * 129 - 400);
  layout.ScrollTo(4);
  EXPECT_EQ(layout.ScrollForKey(eGridKey::kUp), 0);
}

TEST(TypeAhead, ExtendsWithinTheDelayAndRestartsAfterIt) {
  cTypeAhead typed;
  EXPECT_EQ(typed.Add(u'b', 1000), u"b");
  EXPECT_EQ(typed.Add(u'i', 1900), u"bi");  // exactly 900 ms later still extends
  EXPECT_EQ(typed.Add(u'i', 2801), u"i");
  for (int i = 0; i < 100; ++i) typed.Add(u'x', 2801 + i);
  EXPECT_EQ(typed.Text().size(), cTypeAhead::kMaxChars);
}

TEST(ThumbTipText, NameDateSizeAndPictureData) {
  cDirEntry entry;
  entry.type = EntryType::File;
  entry.displayName = u"bild.jpg";
  entry.size = 1234567;
  entry.lastWrite = 0;
  EXPECT_EQ(ThumbTipText(&entry), u"bild.jpg\n\n1.234.567 B");
  entry.width = 640;
  entry.height = 480;
  entry.bits = 24;
  entry.lastWrite = int64_t{1700000000} * 1000000000;
  const std::u16string withData = ThumbTipText(&entry);
  EXPECT_EQ(withData, u"bild.jpg\n" + EntryDateText(entry, true) + u"\n1.234.567 B\n640 x 480 x 24 Bit");
  EXPECT_EQ(EntryDateText(entry, true).size(), 19u);
  entry.displayName.clear();
  EXPECT_EQ(ThumbTipText(&entry).substr(0, 4), u"???\n");
  EXPECT_EQ(ThumbTipText(nullptr).substr(0, 4), u"???\n");
}

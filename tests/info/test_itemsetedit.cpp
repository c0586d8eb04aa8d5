/*
 * Tests the helpers behind the item-set dialog. ItemSetRows maps dialog rows to catalogue bits for
 * each kind. InitialDialogItemSet decides what the dialog starts with, LikeStatusItemSet marks a
 * set as following the status line, and ItemSetAfterOk decides what is stored after OK. The
 * results are read back through ItemSetText.
 */
#include "info/itemsetedit.h"

#include <gtest/gtest.h>

#include <string>

#include "info/itemsets.h"

namespace {

std::string Text(uint32_t items) {
  std::u16string text;
  ItemSetText(items, text);
  // Stored texts are digits, commas and two-letter codes, so each char16_t is simply copied into a
  // char for comparison.
  return std::string(text.begin(), text.end());
}

TEST(ItemSetEdit, TheStatusLineListsEveryItemButTheFolder) {
  // The status kind has 23 rows because bit 4 (fd) is skipped, so from row 4 on, each row maps to
  // the next bit; the title kind maps all 24 rows straight to bits 0–23.
  const std::vector<int> status = ItemSetRows(ITEMSET_KIND_STATUS);
  const std::vector<int> title = ItemSetRows(ITEMSET_KIND_TITLE);
  ASSERT_EQ(status.size(), 23u);
  ASSERT_EQ(title.size(), 24u);
  EXPECT_EQ(status[3], 3);
  EXPECT_EQ(status[4], 5);  // fd (bit 4) is missing
  EXPECT_EQ(title[4], 4);
  EXPECT_EQ(title.back(), 23);
}

TEST(ItemSetEdit, ATitleLikeTheStatusLineStartsFromTodaysStatusItems) {
  const uint32_t status = CodesToItems(u"pd,zp,fn");
  // Remembered at the time it was chosen: pd only.
  const uint32_t title = CodesToItems(u"pd") | ITEMSET_LIKE_STATUS;
  // A title marked like-status starts from the status items passed in (pd,zp,fn) plus the marker,
  // not from its remembered pd. A standard title is taken unchanged.
  EXPECT_EQ(InitialDialogItemSet(title, ITEMSET_KIND_TITLE, status), status | ITEMSET_LIKE_STATUS);
  EXPECT_EQ(InitialDialogItemSet(StandardItemSet(ITEMSET_KIND_TITLE), ITEMSET_KIND_TITLE, status),
            StandardItemSet(ITEMSET_KIND_TITLE));
  // The standard status set's items 0x2F are kept; the standard marker gives way to the
  // like-status marker.
  EXPECT_EQ(LikeStatusItemSet(StandardItemSet(ITEMSET_KIND_STATUS)),
            CodesToItems(u"pd,pv,zp,lt,fn") | ITEMSET_LIKE_STATUS);
}

TEST(ItemSetEdit, OkKeepsAMarkOnlyWhileTheItemsAreUnchanged) {
  const uint32_t standard = StandardItemSet(ITEMSET_KIND_STATUS);
  const uint32_t like = LikeStatusItemSet(CodesToItems(u"fn,pn"));
  struct cCase {
    uint32_t current;
    uint32_t checked;
    const char* stored;
  } cases[] = {
      {standard, standard & ITEMSET_ITEMS, "1"},
      {standard, CodesToItems(u"pd,pv,zp,lt,fn,pn"), "9,pd,pv,zp,lt,fn,pn"},
      {like, CodesToItems(u"fn,pn"), "2"},
      {like, CodesToItems(u"fn"), "9,fn"},
      {CodesToItems(u"fn"), CodesToItems(u"fn"), "9,fn"},
      {CodesToItems(u"fn"), 0, ""},
  };
  // When the checked items equal the current set's items, the marker survives and the stored text
  // is "1" for standard or "2" for like-status. Any other choice is stored plainly as "9," plus
  // codes, and no items at all give an empty text.
  for (const cCase& c : cases) EXPECT_EQ(Text(ItemSetAfterOk(c.current, c.checked)), c.stored) << c.stored;
}

}  // namespace

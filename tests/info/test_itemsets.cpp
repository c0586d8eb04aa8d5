/*
 * Tests the item catalogue kInfoItems and the conversions between item bitmasks and their texts.
 * Bits 0–23 pick catalogue items, and the high bits are markers: per ParseItemSet's results,
 * 0x10000000 goes with the standard set and 0x40000000 with a title that follows the status line.
 * CodesToItems and ItemsToCodes convert between bitmasks and comma-separated two-letter codes.
 * ParseItemSet and ItemSetText read and write the stored forms "1", "2" and "9,codes", and
 * StandardItemSet gives each kind's default.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "info/itemsets.h"
#include "support/utf.h"

namespace {

std::string Utf8(std::u16string_view text) {
  return lm::ToUtf8(text);
}

// The first eleven values count up from ITEM_INFO_CODE (pd at bit 0 is 0x100001), and the later
// ones carry ITEM_EXIF_TAG above a 16-bit tag.
TEST(ItemCatalogue, HoldsTwentyFourItemsAndAnEndEntry) {
  std::set<std::u16string> codes;
  for (size_t bit = 0; bit < kInfoItemCount; ++bit) {
    const cInfoItem& item = kInfoItems[bit];
    EXPECT_NE(item.value, 0u) << bit;
    EXPECT_EQ(std::u16string_view(item.code).size(), 2u) << bit;
    EXPECT_TRUE(codes.insert(item.code).second) << "code twice: " << Utf8(item.code);
    // Information codes count up with the bit; everything after them is an EXIF tag.
    if (bit <= 10)
      EXPECT_EQ(item.value, ITEM_INFO_CODE + bit + 1) << bit;
    else
      EXPECT_EQ(item.value & ~0xFFFFu, ITEM_EXIF_TAG) << bit;
  }
  // The entry at index kInfoItemCount is the end marker, recognised by value 0.
  EXPECT_EQ(kInfoItems[kInfoItemCount].value, 0u);
}

TEST(ItemCatalogue, RowsCarryTheirValuesGapsAndLabels) {
  struct Row {
    size_t bit;
    const char16_t* code;
    uint32_t value;
    int gap;
    const char16_t* label;
  };
  // A worked value: "to" is 0x209003, which is ITEM_EXIF_TAG 0x200000 plus EXIF tag 0x9003.
  const Row rows[] = {
      {0, u"pd", 0x100001, 1, u"Bilddimensionen  (b x h x bits)"},
      {4, u"fd", 0x100005, 6, u"Ordnername"},
      {6, u"fs", 0x100007, 3, u"Dateigröße (Bytes)"},
      {8, u"ft", 0x100009, 3, u"Letzte Änderung Datei"},
      {10, u"pa", 0x10000B, 4, u"Gif-Animations-Daten"},
      {11, u"to", 0x209003, 3, u"Datum/Uhrzeit original (Metadaten)"},
      {12, u"ct", 0x20829A, 3, u"Belichtungszeit (Metadaten)"},
      {17, u"de", 0x20010E, 4, u"Beschreibung (Metadaten)"},
      {20, u"co", 0x20A402, 4, u"Belichtungsmodus (Metadaten)"},
      {23, u"mo", 0x200110, 4, u"Modell (Metadaten)"},
  };
  for (const Row& row : rows) {
    const cInfoItem& item = kInfoItems[row.bit];
    EXPECT_EQ(Utf8(item.code), Utf8(row.code)) << row.bit;
    EXPECT_EQ(item.value, row.value) << row.bit;
    // For every row listed here the gap before equals the gap after.
    EXPECT_EQ(item.gapBefore, row.gap) << row.bit;
    EXPECT_EQ(item.gapAfter, row.gap) << row.bit;
    EXPECT_EQ(Utf8(item.label), Utf8(row.label)) << row.bit;
  }
}

TEST(ItemSets, CodesToItems) {
  struct Case {
    const char16_t* text;
    uint32_t items;
  };
  // Bits follow catalogue order: pd 0, pv 1, zp 2, lt 3, fd 4, fn 5. So "pd,pv,zp,lt,fn" is
  // 1+2+4+8+0x20 = 0x2F. Unknown codes, empty pieces and repeats add nothing.
  const Case cases[] = {
      {u"", 0},
      {u"pd", 0x1},
      {u"pd,pv,zp,lt,fn", 0x2F},
      {u"fd,fn", 0x30},
      {u"fn,xx,pd", 0x21},
      {u"mo", 1u << 23},
      {u",pd,,fn,", 0x21},
      {u"PD", 0},         // codes compare exactly
      {u"pdx,p,pd ", 0},  // only pieces of exactly two characters
      {u"pd,pd", 0x1},
  };
  for (const Case& c : cases) EXPECT_EQ(CodesToItems(c.text), c.items) << Utf8(c.text);
}

TEST(ItemSets, ItemsToCodesInBitOrder) {
  struct Case {
    uint32_t items;
    const char16_t* text;
  };
  // Codes are appended to whatever out already holds, and bits from 24 up produce no code.
  const Case cases[] = {
      {0, u""},
      {0x21, u"pd,fn"},
      {0x10000001, u"pd"},  // markers are no items
      {(1u << 23) | (1u << 11), u"to,mo"},
      {0xFFFFFF, u"pd,pv,zp,lt,fd,fn,fs,fc,ft,pn,pa,to,ct,cf,cs,cb,cl,de,ch,cp,co,cm,ma,mo"},
  };
  for (const Case& c : cases) {
    std::u16string out = u"x:";
    ItemsToCodes(c.items, out);
    EXPECT_EQ(Utf8(out), "x:" + Utf8(c.text)) << std::hex << c.items;
  }
}

TEST(ItemSets, StandardSets) {
  // The status default is pd,pv,zp,lt,fn (0x2F) and the title default is fd,fn (0x30), both with
  // the 0x10000000 marker.
  EXPECT_EQ(StandardItemSet(ITEMSET_KIND_STATUS), 0x1000002Fu);
  EXPECT_EQ(StandardItemSet(ITEMSET_KIND_TITLE), 0x10000030u);
}

TEST(ItemSets, ParseItemSet) {
  // Only titles use this status set, for "2" and "S", taking its items 0x21 without its marker.
  const uint32_t status = 0x10000021;  // what the status line shows
  struct Case {
    const char16_t* text;
    int kind;
    uint32_t items;
  };
  // Texts that are not recognised, such as " s", "x", "8,pd" or "12", fall back to the kind's
  // standard set. Blank texts give 0, "2" means standard for the status kind, and "F" yields fn
  // alone for the title.
  const Case cases[] = {
      {u"", ITEMSET_KIND_STATUS, 0},
      {u"  \t", ITEMSET_KIND_TITLE, 0},
      {u"1", ITEMSET_KIND_STATUS, 0x1000002F},
      {u"1", ITEMSET_KIND_TITLE, 0x10000030},
      {u"S ", ITEMSET_KIND_TITLE, 0x40000021},
      {u"2", ITEMSET_KIND_TITLE, 0x40000021},
      {u"2", ITEMSET_KIND_STATUS, 0x1000002F},
      {u" s", ITEMSET_KIND_TITLE, 0x10000030},  // a leading blank stays
      {u"f", ITEMSET_KIND_STATUS, 0x1000002F},
      {u"F", ITEMSET_KIND_TITLE, 0x20},
      {u"x", ITEMSET_KIND_TITLE, 0x10000030},
      {u"9,fn,xx,pd", ITEMSET_KIND_STATUS, 0x21},
      {u"9,FN,PD", ITEMSET_KIND_TITLE, 0x21},  // lower-cased before the codes are looked up
      {u"9,", ITEMSET_KIND_TITLE, 0},
      {u"9,pd\x01", ITEMSET_KIND_STATUS, 0x1},
      {u"8,pd", ITEMSET_KIND_STATUS, 0x1000002F},
      {u"12", ITEMSET_KIND_TITLE, 0x10000030},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseItemSet(c.text, c.kind, status), c.items) << Utf8(c.text) << " " << c.kind;
}

TEST(ItemSets, ParseItemSetReadsAtMostSeventyNineCharacters) {
  // "pd" ends exactly at character 79; "fn" starts beyond it.
  std::u16string text = u"9,";
  while (text.size() < 77) text += u",";
  // "9," plus 75 commas fills 77 characters, so "pd" occupies characters 78–79 and "fn" lies past
  // the limit.
  text += u"pd,fn";
  EXPECT_EQ(ParseItemSet(text, ITEMSET_KIND_STATUS, 0), 0x1u);
}

TEST(ItemSets, ItemSetText) {
  struct Case {
    uint32_t items;
    const char16_t* text;
  };
  // Either marker wins over the item bits, and when both markers are set (0x50000000) "1" wins; a
  // set without markers is written as "9," plus its codes, even when there are none.
  const Case cases[] = {
      {0, u""},           {0x1000002F, u"1"},  {0x10000030, u"1"}, {0x10000000, u"1"},
      {0x40000021, u"2"}, {0x4FFFFFFF, u"2"},  {0x50000000, u"1"}, {0x21, u"9,pd,fn"},
      {0x20, u"9,fn"},    {0x0F000000, u"9,"},  // bits beyond the catalogue select nothing
  };
  for (const Case& c : cases) {
    std::u16string out;
    ItemSetText(c.items, out);
    EXPECT_EQ(Utf8(out), Utf8(c.text)) << std::hex << c.items;
  }
}

TEST(ItemSets, TextRoundTrips) {
  const uint32_t status = 0x1000002F;
  // Sets with the standard marker or with no marker come back unchanged through text and parsing.
  const uint32_t sets[] = {0, 0x21, 0x1000002F, 0xFFFFFF, 1u << 23};
  for (uint32_t items : sets) {
    std::u16string text;
    ItemSetText(items, text);
    EXPECT_EQ(ParseItemSet(text, ITEMSET_KIND_STATUS, status), items) << std::hex << items;
  }
  // The title's "same as the status line" comes back with the status line's items.
  std::u16string text;
  ItemSetText(0x40000021, text);
  // "2" keeps no items of its own: parsed as a title, it takes 0x07 from the status set passed in
  // and replaces that set's standard marker with 0x40000000.
  EXPECT_EQ(ParseItemSet(text, ITEMSET_KIND_TITLE, 0x10000007), 0x40000007u);
}

}  // namespace

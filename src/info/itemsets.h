// The catalogue of picture information items and the item sets that choose which of them the
// status line and the full-screen title show.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One entry of the item catalogue. value is an information code of the controller's information
// source (marked by ITEM_INFO_CODE) or an EXIF tag plus ITEM_EXIF_TAG.
struct cInfoItem {
  uint32_t value;
  char16_t code[3];  // two letters and the terminator
  int gapBefore;     // blanks before the item's text
  int gapAfter;      // blanks after it
  const char16_t* label;
};

inline constexpr uint32_t ITEM_INFO_CODE = 0x100000;
inline constexpr uint32_t ITEM_EXIF_TAG = 0x200000;

// The 24 items in bit order, followed by an end entry whose value is 0.
inline constexpr size_t kInfoItemCount = 24;
extern const cInfoItem kInfoItems[kInfoItemCount + 1];

// An item set: bits 0..23 select catalogue items, the high bits tell how the set was chosen.
inline constexpr uint32_t ITEMSET_ITEMS = 0x0FFFFFFF;
inline constexpr uint32_t ITEMSET_STANDARD = 0x10000000;     // the standard set of its kind
inline constexpr uint32_t ITEMSET_LIKE_STATUS = 0x40000000;  // title: the status line's items

// Kinds of item sets.
enum : int {
  ITEMSET_KIND_STATUS = 1,
  ITEMSET_KIND_TITLE = 2,
};

// The item bits of a comma-separated list of two-letter codes; unknown pieces are ignored.
uint32_t CodesToItems(std::u16string_view text);
// Appends the codes of the selected items in bit order, separated by ",".
void ItemsToCodes(uint32_t items, std::u16string& out);

// The standard set of a kind, marked with ITEMSET_STANDARD (the configuration default).
uint32_t StandardItemSet(int kind);

// An item set from its configuration text. statusLineItems is the status line's set at the time,
// which a title of "2" or "s" takes over.
uint32_t ParseItemSet(std::u16string_view text, int kind, uint32_t statusLineItems);
// Appends the configuration text of an item set: "1", "2", "9," and codes, or nothing.
void ItemSetText(uint32_t items, std::u16string& out);

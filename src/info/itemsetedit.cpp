/*
 * Decides the choices of the item-set dialog from the item bits and the catalogue, independent of
 * the window.
 */
#include "info/itemsetedit.h"

#include "info/itemsets.h"

namespace {

constexpr int kFolderBit = 4;
constexpr uint32_t kMarkerStart = 0x10000000;

}  // namespace

std::vector<int> ItemSetRows(int kind) {
  std::vector<int> rows;
  for (int bit = 0; bit < static_cast<int>(kInfoItemCount); ++bit) {
    // In the catalogue, bit 4 is the folder item ("fd").
    if (kind == ITEMSET_KIND_STATUS && bit == kFolderBit) continue;
    rows.push_back(bit);
  }
  return rows;
}

uint32_t LikeStatusItemSet(uint32_t statusItems) {
  return (statusItems & ITEMSET_ITEMS) | ITEMSET_LIKE_STATUS;
}

uint32_t InitialDialogItemSet(uint32_t items, int kind, uint32_t statusItems) {
  if (kind == ITEMSET_KIND_TITLE && (items & ITEMSET_LIKE_STATUS)) {
    return LikeStatusItemSet(statusItems);
  }
  return items;
}

uint32_t ItemSetAfterOk(uint32_t current, uint32_t checked) {
  // Any set at or above kMarkerStart is marked. It is kept only while the checked bits equal its
  // item bits, so unchecking one row of the standard set stores the remaining bits plain.
  if (current < kMarkerStart || checked != (current & ITEMSET_ITEMS)) return checked;
  return current;
}

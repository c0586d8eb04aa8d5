// What the item-set dialog decides: which items it lists for a kind, the set it starts from,
// what its reset buttons give and what OK stores. The dialog window only shows the rows.
#pragma once

#include <cstdint>
#include <vector>

// The catalogue bits the dialog lists, in catalogue order: the status line lists every item but
// the folder (the title shows folder and file name as one path), the title all of them.
std::vector<int> ItemSetRows(int kind);

// The title's "Wie Statuszeile" set: the status line's items, marked ITEMSET_LIKE_STATUS.
uint32_t LikeStatusItemSet(uint32_t statusItems);

// The set the dialog starts from: a title that follows the status line shows today's status-line
// items.
uint32_t InitialDialogItemSet(uint32_t items, int kind, uint32_t statusItems);

// The set OK stores when checked holds the bits of the checked rows: a marked set (standard, or
// like the status line) stays marked while its items are unchanged; anything else is stored plain.
uint32_t ItemSetAfterOk(uint32_t current, uint32_t checked);

/*
 * Builds an information line by walking the catalogue bits in order. Each selected item is written
 * either from the source's info codes or from an EXIF tag. previous marks the last item that
 * actually wrote text, and its gapAfter feeds the spacing of the next item. Every write passes
 * through Append, which keeps the line within capacity.
 */
#include "info/infoline.h"

#include <algorithm>

#include "info/exifmanager.h"
#include "info/itemsets.h"

namespace {

constexpr uint32_t kFolderItem = ITEM_INFO_CODE | 0x05;
constexpr uint32_t kFileNameItem = ITEM_INFO_CODE | 0x06;
constexpr uint32_t kShownSizeItem = ITEM_INFO_CODE | 0x02;

// Cuts the text to the space that is left. With capacity 512 and 510 units already written, only 2
// units are added.
void Append(std::u16string& out, std::u16string_view text, size_t capacity) {
  if (out.size() >= capacity) return;
  out.append(text.substr(0, capacity - out.size()));
}

}  // namespace

void ComposeInfoLine(std::u16string& out, uint32_t items, const cInfoLineSource& source,
                     size_t capacity) {
  out.clear();
  const std::shared_ptr<ExifManager> exif = source.GetExif();
  const cInfoItem* previous = nullptr;
  int previousGap = 0;
  for (size_t bit = 0; bit < kInfoItemCount; ++bit) {
    if (!(items & (1u << bit))) continue;
    const cInfoItem& item = kInfoItems[bit];
    // The gap is the largest of this item's gapBefore, the last written item's gapAfter and 1. For
    // example, 3 and 6 give 6 blanks.
    const int gap = std::max({item.gapBefore, previousGap, 1});
    std::u16string value;
    if (item.value & ITEM_INFO_CODE) {
      // A file name that directly follows the folder is joined to it with a slash, unless the
      // folder already ends in one.
      if (item.value == kFileNameItem && previous && previous->value == kFolderItem) {
        // Folder and file name make one path.
        if (out.empty() || out.back() != u'/') Append(out, u"/", capacity);
      } else {
        if (previous) Append(out, std::u16string(gap, u' '), capacity);
        if (item.value == kShownSizeItem) Append(out, u"=> ", capacity);
      }
      value = source.GetInfoValue(item.value);
    } else {
      // An EXIF item is dropped entirely, blanks included, when there is no EXIF data or its value
      // is empty. An info code, by contrast, writes its blanks before its value is fetched.
      if (!exif) continue;
      exif->FormatTag(static_cast<uint16_t>(item.value & 0xFFFF), value);
      if (value.empty()) continue;
      if (previous) Append(out, std::u16string(gap, u' '), capacity);
    }
    // Only items that wrote text become previous, so empty items do not change the spacing.
    if (!value.empty()) {
      Append(out, value, capacity);
      previous = &item;
      previousGap = item.gapAfter;
    }
  }
}

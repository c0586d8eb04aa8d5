// One line of picture information: the items of an item set, each from the information source
// or the picture's EXIF data, spaced by the catalogue's gaps. The framed picture window shows it
// in the status bar, the full-screen window in its title bands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ExifManager;

// What an information line is built from.
class cInfoLineSource {
 public:
  virtual ~cInfoLineSource() = default;
  // The text of an information code (ITEM_INFO_CODE | n).
  virtual std::u16string GetInfoValue(uint32_t code) const = 0;
  // The picture's EXIF data, or null.
  virtual std::shared_ptr<ExifManager> GetExif() const = 0;
};

// The longest information line; what goes beyond is cut off.
inline constexpr size_t kInfoLineCapacity = 512;

// Builds the line of the selected items into out (emptied first). Marker bits above the item
// bits are ignored. An item with an empty value leaves out its text but keeps the blanks written
// before it.
void ComposeInfoLine(std::u16string& out, uint32_t items, const cInfoLineSource& source,
                     size_t capacity = kInfoLineCapacity);

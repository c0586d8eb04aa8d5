// What the thumbnail builder needs of the grid that shows the thumbnails: its items (each with
// an id that changes when the item is replaced, its file and the progress of its thumbnail),
// the range of items on screen, the repaint of one item and the poll timer.
#pragma once

#include <cstdint>
#include <string>

#include "image/framework/dib.h"

// Progress of an item's thumbnail. Items below THUMB_FORBIDDEN are still to be built.
enum : uint8_t {
  THUMB_NONE = 0,       // no thumbnail yet
  THUMB_FORBIDDEN = 3,  // none will be built: the size rule allows no thumbnails
  THUMB_FAILED = 4,     // building failed (no reader, nothing readable)
  THUMB_MESSAGE = 5,    // built; the reader reported a message
  THUMB_BUILT = 6,      // built
};

class cThumbItem {
 public:
  virtual ~cThumbItem() = default;
  virtual uint32_t Id() const = 0;
  virtual std::u16string FullPath() const = 0;
  virtual uint8_t ThumbState() const = 0;
  // Takes a finished thumbnail (null when building failed) with the picture's size and depth.
  virtual void TakeThumbnail(lm::cSharedDib thumbnail, int32_t width, int32_t height,
                             int32_t bits, uint8_t state) = 0;
  // Releases the thumbnail and sets the state (THUMB_NONE or THUMB_FORBIDDEN).
  virtual void DropThumbnail(uint8_t state) = 0;
};

class cThumbGrid {
 public:
  virtual ~cThumbGrid() = default;
  virtual int ItemCount() const = 0;
  // Null when there is no item at index.
  virtual cThumbItem* Item(int index) = 0;
  // The items on screen: count items from first.
  virtual void VisibleRange(int& first, int& count) const = 0;
  // The item's thumbnail changed: repaint it.
  virtual void ItemChanged(int index) = 0;
  // The timer that calls the builder's Poll (every 50 ms in the grid).
  virtual void StartPollTimer() = 0;
  virtual void StopPollTimer() = 0;
};

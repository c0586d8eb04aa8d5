// The arrangement of the thumbnail grid's cells in its window: columns and rows, the vertical
// scroll position, the items on screen, the item under a point, and where the selection goes
// for a key. Positions are in pixels of the window's client area; the content scrolls
// vertically only.
#pragma once

#include <cstdint>

// The keys that move the selection or the view.
enum class eGridKey { kLeft, kRight, kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

class cThumbLayout {
 public:
  // The size of every cell (both at least 1).
  void SetCellSize(int32_t width, int32_t height);
  void SetItemCount(int32_t count);
  // The window's size without scroll bar, and the width a vertical scroll bar takes: the client
  // area loses that width when the items do not all fit. The scroll position is kept within
  // its new range.
  void SetWindowSize(int32_t width, int32_t height, int32_t scrollBarWidth);

  int32_t CellWidth() const { return cellWidth_; }
  int32_t CellHeight() const { return cellHeight_; }
  int32_t ItemCount() const { return itemCount_; }
  int32_t ClientWidth() const { return clientWidth_; }
  int32_t ClientHeight() const { return clientHeight_; }
  bool NeedsScrollBar() const { return scrollBar_; }

  int32_t Columns() const;
  int32_t Rows() const;
  int32_t ContentHeight() const;
  int32_t MaxScroll() const;
  // Whole rows the client area shows.
  int32_t VisibleRows() const;

  int32_t Scroll() const { return scroll_; }
  // Sets the scroll position clamped to 0 ... MaxScroll(); returns it.
  int32_t ScrollTo(int32_t position);

  // The items on screen, also partly: count items from first (count 0 when none).
  void VisibleRange(int32_t& first, int32_t& count) const;
  // The item under the client point, -1 when there is none.
  int32_t IndexAt(int32_t x, int32_t y) const;
  // The corner of the item's cell in client coordinates.
  int32_t CellLeft(int32_t index) const;
  int32_t CellTop(int32_t index) const;
  bool FullyVisible(int32_t index) const;

  // Scroll positions that show the item's row at the top, in the middle or at the bottom of the
  // client area (each clamped to the range).
  int32_t ScrollForTop(int32_t index) const;
  int32_t ScrollForCentre(int32_t index) const;
  int32_t ScrollForBottom(int32_t index) const;

  // The item a key moves the selection to from current (-1: none selected); -1 without items.
  int32_t KeyTarget(eGridKey key, int32_t current) const;
  // The scroll position a key with Control gives: a client height per page, the ends, 8 pixels
  // per line.
  int32_t ScrollForKey(eGridKey key) const;

 private:
  int32_t RowMove(int32_t current, int32_t rows) const;

  int32_t cellWidth_ = 1;
  int32_t cellHeight_ = 1;
  int32_t itemCount_ = 0;
  int32_t windowWidth_ = 0;
  int32_t windowHeight_ = 0;
  int32_t scrollBarWidth_ = 0;
  int32_t clientWidth_ = 0;
  int32_t clientHeight_ = 0;
  bool scrollBar_ = false;
  int32_t scroll_ = 0;
};

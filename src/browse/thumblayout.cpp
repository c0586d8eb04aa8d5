/*
 * Places equal cells row by row in a vertically scrolled window. Each setter reruns SetWindowSize,
 * which decides on the scroll bar, the client width and the clamped scroll. The other methods
 * derive from that state: visible items, hit tests, cell positions, scroll positions that bring an
 * item into view, and the item or scroll a key moves to.
 */
#include "browse/thumblayout.h"

#include <algorithm>

namespace {

// Pixels a line of the scroll bar or Control+Up/Down moves.
constexpr int32_t kLineStep = 8;

// Saturates a 64-bit result to the int32 range instead of wrapping.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// Sizes of at least 1 keep every division by the cell size defined.
void cThumbLayout::SetCellSize(int32_t width, int32_t height) {
  cellWidth_ = std::max(width, 1);
  cellHeight_ = std::max(height, 1);
  SetWindowSize(windowWidth_, windowHeight_, scrollBarWidth_);
}

void cThumbLayout::SetItemCount(int32_t count) {
  itemCount_ = std::max(count, 0);
  SetWindowSize(windowWidth_, windowHeight_, scrollBarWidth_);
}

// The scroll bar is decided from the whole window. For a 400 by 300 window with 112 by 129 cells,
// 3 columns by 2 rows hold 6 items, so 7 items need the bar and the client width loses the bar's
// width. The scroll is clamped again because the content height may have shrunk.
void cThumbLayout::SetWindowSize(int32_t width, int32_t height, int32_t scrollBarWidth) {
  windowWidth_ = std::max(width, 0);
  windowHeight_ = std::max(height, 0);
  scrollBarWidth_ = std::max(scrollBarWidth, 0);
  // Does a page of the whole window hold every item?
  const int64_t columns = std::max(1, windowWidth_ / cellWidth_);
  const int64_t pageItems = columns * (windowHeight_ / cellHeight_);
  scrollBar_ = pageItems < itemCount_;
  clientWidth_ = scrollBar_ ? std::max(windowWidth_ - scrollBarWidth_, 0) : windowWidth_;
  clientHeight_ = windowHeight_;
  scroll_ = std::clamp(scroll_, 0, MaxScroll());
}

int32_t cThumbLayout::Columns() const {
  return std::max(1, clientWidth_ / cellWidth_);
}

// Rounds up, so 7 items in 3 columns take 3 rows.
int32_t cThumbLayout::Rows() const {
  const int32_t columns = Columns();
  return itemCount_ / columns + (itemCount_ % columns != 0 ? 1 : 0);
}

int32_t cThumbLayout::ContentHeight() const {
  return Clamp32(int64_t{Rows()} * cellHeight_);
}

// For 3 rows of 129 in a 300-high client this is 87; content shorter than the client gives 0.
int32_t cThumbLayout::MaxScroll() const {
  return std::max(0, ContentHeight() - clientHeight_);
}

// Counts only whole rows: 300 / 129 gives 2.
int32_t cThumbLayout::VisibleRows() const {
  return clientHeight_ / cellHeight_;
}

int32_t cThumbLayout::ScrollTo(int32_t position) {
  scroll_ = std::clamp(position, 0, MaxScroll());
  return scroll_;
}

// Counts rows that are partly visible too. With scroll 87 and client 300, rows 0 to 2 touch the
// view, giving first 0 and count 7 for 7 items.
void cThumbLayout::VisibleRange(int32_t& first, int32_t& count) const {
  const int64_t columns = Columns();
  const int64_t firstRow = scroll_ / cellHeight_;
  const int64_t endRow = (int64_t{scroll_} + clientHeight_ + cellHeight_ - 1) / cellHeight_;
  const int64_t begin = std::min<int64_t>(firstRow * columns, itemCount_);
  const int64_t end = std::min<int64_t>(endRow * columns, itemCount_);
  first = static_cast<int32_t>(begin);
  count = static_cast<int32_t>(std::max<int64_t>(end - begin, 0));
}

// Returns -1 outside the client, in the strip to the right of the last column, and below the last
// item. The row is found from y plus the scroll offset.
int32_t cThumbLayout::IndexAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= clientWidth_ || y >= clientHeight_) return -1;
  const int64_t columns = Columns();
  const int64_t column = x / cellWidth_;
  if (column >= columns) return -1;
  const int64_t index = (int64_t{y} + scroll_) / cellHeight_ * columns + column;
  return index < itemCount_ ? static_cast<int32_t>(index) : -1;
}

int32_t cThumbLayout::CellLeft(int32_t index) const {
  return index % Columns() * cellWidth_;
}

// The top is relative to the scrolled view, so it is negative for rows above it.
int32_t cThumbLayout::CellTop(int32_t index) const {
  return Clamp32(int64_t{index / Columns()} * cellHeight_ - scroll_);
}

bool cThumbLayout::FullyVisible(int32_t index) const {
  const int32_t top = CellTop(index);
  return top >= 0 && int64_t{top} + cellHeight_ <= clientHeight_;
}

int32_t cThumbLayout::ScrollForTop(int32_t index) const {
  return std::clamp(Clamp32(int64_t{index / Columns()} * cellHeight_), 0, MaxScroll());
}

// Leaves (VisibleRows() - 1) / 2 whole rows above the item's row; with 5 visible rows that is 2.
int32_t cThumbLayout::ScrollForCentre(int32_t index) const {
  const int64_t top = int64_t{index / Columns()} * cellHeight_;
  const int64_t above = int64_t{cellHeight_} * ((VisibleRows() - 1) / 2);
  return std::clamp(Clamp32(top - above), 0, MaxScroll());
}

int32_t cThumbLayout::ScrollForBottom(int32_t index) const {
  const int64_t top = int64_t{index / Columns()} * cellHeight_;
  return std::clamp(Clamp32(top + cellHeight_ - clientHeight_), 0, MaxScroll());
}

// Moving above the first row goes to the same column of row 0, or to item 0 if already in row 0.
// Moving below the last row takes the same column of the last row, capped at the last item. From 8
// items in 3 columns, Down from item 6 stays in that row and so jumps to item 7.
int32_t cThumbLayout::RowMove(int32_t current, int32_t rows) const {
  const int32_t columns = Columns();
  const int32_t last = itemCount_ - 1;
  const int64_t target = int64_t{current} + int64_t{rows} * columns;
  if (target < 0) return current < columns ? 0 : current % columns;
  if (target > last) {
    // The same column of the last row, which may end before that column.
    const int32_t inLastRow = std::min((Rows() - 1) * columns + current % columns, last);
    return inLastRow == current ? last : inLastRow;
  }
  return static_cast<int32_t>(target);
}

// With no items it returns -1. Home and End ignore the selection.
int32_t cThumbLayout::KeyTarget(eGridKey key, int32_t current) const {
  if (itemCount_ <= 0) return -1;
  const int32_t last = itemCount_ - 1;
  if (key == eGridKey::kHome) return 0;
  if (key == eGridKey::kEnd) return last;
  // Without a selection a move starts at the first item.
  if (current < 0 || current > last) return 0;
  // A page moves one row less than the visible rows, so one row stays in view; with a single
  // visible row, paging does not move.
  const int32_t page = std::max(VisibleRows() - 1, 0);
  int32_t target = current;
  switch (key) {
    case eGridKey::kLeft:
      target = current - 1;
      break;
    case eGridKey::kRight:
      target = current + 1;
      break;
    case eGridKey::kUp:
      target = RowMove(current, -1);
      break;
    case eGridKey::kDown:
      target = RowMove(current, 1);
      break;
    case eGridKey::kPageUp:
      target = RowMove(current, -page);
      break;
    case eGridKey::kPageDown:
      target = RowMove(current, page);
      break;
    default:
      break;
  }
  return std::clamp(target, 0, last);
}

// Scrolls without a selection: a page by the client height, a line by kLineStep, Home and End to
// the ends; Left, Right and other keys leave the scroll unchanged.
int32_t cThumbLayout::ScrollForKey(eGridKey key) const {
  switch (key) {
    case eGridKey::kPageUp:
      return std::clamp(scroll_ - clientHeight_, 0, MaxScroll());
    case eGridKey::kPageDown:
      return std::clamp(Clamp32(int64_t{scroll_} + clientHeight_), 0, MaxScroll());
    case eGridKey::kHome:
      return 0;
    case eGridKey::kEnd:
      return MaxScroll();
    case eGridKey::kUp:
      return std::clamp(scroll_ - kLineStep, 0, MaxScroll());
    case eGridKey::kDown:
      return std::clamp(scroll_ + kLineStep, 0, MaxScroll());
    default:
      return scroll_;
  }
}

/*
 * Derives the nested rectangles of one thumbnail cell from its spacing fields. Frame is Cell inset
 * by outerGap, and Inner is Frame inset by frameWidth. The picture box sits at Inner's top left
 * after the pads; the name line sits at Inner's bottom above padBottom. With the default fields a
 * cell is 112 by 129.
 */
#include "browse/thumbgeometry.h"

#include <algorithm>

namespace {

cRect Inset(const cRect& rect, int32_t by) {
  return cRect{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

}  // namespace

int32_t cThumbGeometry::CellWidth() const {
  return thumbSize + 2 * (pictureGap + frameWidth + outerGap) + padLeft + padRight;
}

int32_t cThumbGeometry::CellHeight() const {
  return thumbSize + textHeight + 2 * (pictureGap + frameWidth + outerGap) + padTop +
         padBelowPicture + padBottom;
}

cRect cThumbGeometry::Cell(int32_t x, int32_t y) const {
  return cRect{x, y, x + CellWidth(), y + CellHeight()};
}

cRect cThumbGeometry::Frame(int32_t x, int32_t y) const {
  return Inset(Cell(x, y), outerGap);
}

cRect cThumbGeometry::Inner(int32_t x, int32_t y) const {
  return Inset(Frame(x, y), frameWidth);
}

cRect cThumbGeometry::PictureBox(int32_t x, int32_t y) const {
  const cRect inner = Inner(x, y);
  const int32_t left = inner.left + padLeft + pictureGap;
  const int32_t top = inner.top + padTop + pictureGap;
  return cRect{left, top, left + thumbSize, top + thumbSize};
}

// The thumbnail is clamped to the box and centred in it. With defaults at (0, 0), the box starts
// at (6, 6), and a 100 by 60 picture gives {6, 26, 106, 86}.
cRect cThumbGeometry::Thumbnail(int32_t x, int32_t y, int32_t width, int32_t height) const {
  const cRect box = PictureBox(x, y);
  const int32_t w = std::clamp(width, 0, thumbSize);
  const int32_t h = std::clamp(height, 0, thumbSize);
  const int32_t left = box.left + (thumbSize - w) / 2;
  const int32_t top = box.top + (thumbSize - h) / 2;
  return cRect{left, top, left + w, top + h};
}

cRect cThumbGeometry::NameLine(int32_t x, int32_t y) const {
  const cRect inner = Inner(x, y);
  const int32_t bottom = inner.bottom - padBottom;
  return cRect{inner.left + textInsetLeft, bottom - textHeight, inner.right - textInsetRight,
               bottom};
}

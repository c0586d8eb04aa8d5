// The cell of the thumbnail grid: a frame around a square picture box with the file name below
// it. Every cell has the same size; the rectangles here are relative to the cell's corner.
#pragma once

#include <cstdint>

#include "image/framework/rect.h"

struct cThumbGeometry {
  int32_t outerGap = 2;     // empty margin around the frame
  int32_t frameWidth = 1;   // width of the frame line
  int32_t pictureGap = 0;   // margin between the picture box and a picture frame
  int32_t thumbSize = 100;  // side of the square picture box
  int32_t textHeight = 16;  // height of the name line
  int32_t padLeft = 3;      // between the frame and the picture box
  int32_t padTop = 3;
  int32_t padRight = 3;
  int32_t padBelowPicture = 2;  // between the picture box and the name line
  int32_t textInsetLeft = 2;    // horizontal insets of the name line
  int32_t textInsetRight = 2;
  int32_t padBottom = 2;  // below the name line

  int32_t CellWidth() const;
  int32_t CellHeight() const;

  // The rectangles of the cell whose corner is at (x, y).
  cRect Cell(int32_t x, int32_t y) const;
  cRect Frame(int32_t x, int32_t y) const;
  cRect Inner(int32_t x, int32_t y) const;
  cRect PictureBox(int32_t x, int32_t y) const;
  // A thumbnail of width x height, centred in the picture box and never enlarged: a larger one
  // is cut to the box.
  cRect Thumbnail(int32_t x, int32_t y, int32_t width, int32_t height) const;
  cRect NameLine(int32_t x, int32_t y) const;
};

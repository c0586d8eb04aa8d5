// The line format that travels with every line between pixel sinks, and the palette kinds.
#pragma once

#include <cstdint>

// Orientation and byte-order flags of a line format.
enum : int32_t {
  PF_TRANSPOSE = 0x01,      // each line is a column of the displayed picture
  PF_REVERSE_LINES = 0x04,  // lines arrive last-first (bottom row or rightmost column first)
  PF_BGR = 0x10,            // 24-bit pixels are blue, green, red
  PF_MIRROR = 0x80,         // the pixels of a line arrive in opposite order
};

// Palette layouts handed to SetPalette.
enum : int {
  PAL_RGB = 0,   // 3-byte entries: red, green, blue
  PAL_QUAD = 1,  // 4-byte entries: blue, green, red, 0
};

struct cPicFormat {
  int32_t width = 0;   // width as displayed
  int32_t height = 0;  // height as displayed
  int32_t bits = 0;    // bits per pixel of a line: 1, 4, 8 or 24
  int32_t flags = 0;

  bool Has(int32_t flag) const { return (flags & flag) != 0; }
  bool IsTransposed() const { return Has(PF_TRANSPOSE); }
  // Pixels per line: the width, or the height for transposed lines.
  int32_t LineLength() const { return IsTransposed() ? height : width; }
  // Lines per picture: the other dimension.
  int32_t LineCount() const { return IsTransposed() ? width : height; }
  void SetLineLength(int32_t n) { (IsTransposed() ? height : width) = n; }
  void SetLineCount(int32_t n) { (IsTransposed() ? width : height) = n; }
  bool IsValid() const {
    return width > 0 && height > 0 && (bits == 1 || bits == 4 || bits == 8 || bits == 24);
  }
  bool operator==(const cPicFormat&) const = default;
};

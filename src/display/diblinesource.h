// Feeds the rows of a bitmap into a sink chain in one of the eight traversal orders (turned by
// quarter turns and mirrored), optionally clipped to a rectangle of the traversed picture.
#pragma once

#include <cstdint>
#include <memory>

#include "image/framework/dib.h"
#include "image/framework/picformat.h"
#include "image/framework/picwriter.h"
#include "image/framework/rect.h"

// Output line i of a traversal (the bitmap's rows counted from the top):
enum : int32_t {
  TRAVERSE_ROWS = 0,                  // row i
  TRAVERSE_COLUMNS = 1,               // column i, top to bottom
  TRAVERSE_ROWS_MIRRORED = 2,         // row i, right to left
  TRAVERSE_COLUMNS_UP = 3,            // column i, bottom to top (a quarter turn clockwise)
  TRAVERSE_ROWS_FLIPPED = 4,          // row height-1-i
  TRAVERSE_COLUMNS_FROM_RIGHT = 5,    // column width-1-i, top to bottom (anticlockwise)
  TRAVERSE_ROWS_TURNED = 6,           // row height-1-i, right to left (half turn)
  TRAVERSE_COLUMNS_FROM_RIGHT_UP = 7  // column width-1-i, bottom to top
};

class cDibLineSource {
 public:
  // The traversal that paints a picture with rotation flags (quarter turns clockwise in bits 0-1,
  // horizontal mirror 4, vertical mirror 8) applied.
  static int32_t TraversalForRotation(int32_t rotation);

  // Prepares to feed dib (which must outlive the feeding) in traversal code; clip, when given,
  // selects the part of the traversed picture to feed (the whole picture when it misses it).
  // Fails for a bitmap without pixels or of another depth than 1, 4, 8, 24, or an unknown code.
  bool Init(const lm::cDib& dib, int32_t code, const cRect* clip = nullptr);

  // The bitmap's own format: its size and depth, blue, green, red for 24 bits.
  const cPicFormat& SourceFormat() const { return source_; }
  // The lines fed: the traversed size (or the clip's), the source depth, top line first.
  const cPicFormat& OutputFormat() const { return output_; }
  int32_t Code() const { return code_; }
  // The fed part of the traversed picture.
  const cRect& Clip() const { return clip_; }
  // The lines are pointers into the bitmap itself rather than copies.
  bool HandsOutRows() const { return direct_; }
  // Lines can be fed: they are handed out directly, or the line buffer could be had.
  bool CanFeed() const { return dib_ && (direct_ || buffer_); }

  // Sends the palette of a bitmap of 8 bits or fewer (4-byte entries); nothing for 24 bits.
  void SendPalette(pic_cPicWriter& sink) const;
  // Feeds output lines first ... end-1 (held to the output's lines); returns how many went.
  // Nothing goes when the line buffer could not be had.
  int FeedLines(pic_cPicWriter& sink, int first, int end);
  // The palette, then every line.
  void FeedAll(pic_cPicWriter& sink);
  // For the unturned traversal: the lines that rows firstRow ... endRow-1 of the bitmap make,
  // leaving out rows outside the clip.
  int FeedRows(pic_cPicWriter& sink, int firstRow, int endRow);

 private:
  // Output line i: a row of the bitmap, or a copy in the buffer.
  const uint8_t* Line(int i);
  // The bitmap pixel (column x, row y from the top) that pixel j of output line i shows.
  void SourcePixel(int i, int j, int* x, int* y) const;
  // Allocates the line buffer; a failure leaves it null, so that nothing is fed.
  void AllocateBuffer();

  const lm::cDib* dib_ = nullptr;
  cPicFormat source_;
  cPicFormat output_;
  int32_t code_ = TRAVERSE_ROWS;
  cRect clip_;
  int32_t bytesPerPixel_ = 3;
  int64_t stride_ = 0;
  bool direct_ = false;
  // Codes 0 and 4 without copying: the first fed row and the step to the next.
  const uint8_t* firstRow_ = nullptr;
  int64_t rowStep_ = 0;
  std::unique_ptr<uint8_t[]> buffer_;
};

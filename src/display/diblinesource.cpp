/*
 * Hands a bitmap to a picture writer line by line in one of eight traversal orders, so the
 * receiver gets it already turned or mirrored. Init checks the format and works out the clipped
 * output size. It then either points straight at the bitmap's rows or allocates a line buffer.
 * Line returns each output line from whichever of the two was set up. FeedAll sends the palette
 * first, then every line in order.
 */
#include "display/diblinesource.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Traversal code for rotation flags 0-15 (quarter turns in bits 0-1, mirrors in bits 2 and 3).
constexpr int32_t kTraversalOfRotation[16] = {0, 3, 6, 5, 2, 1, 4, 7, 4, 7, 2, 1, 6, 5, 0, 3};

// Odd codes walk columns, so an output line runs along a source column and the output width is the
// source height.
bool Transposes(int32_t code) {
  return (code & 1) != 0;
}

// Packed pixels of 1 or 4 bits, most significant first.
unsigned GetPacked(const uint8_t* row, int x, int bits) {
  // For 1 bit, x = 10 reads byte 1 shifted right by 5. For 4 bits, x = 3 reads the low nibble of
  // byte 1.
  if (bits == 1) return (row[x >> 3] >> (7 - (x & 7))) & 0x01;
  return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
}

// ORs the value in, so the line must be zeroed first.
void PutPacked(uint8_t* row, int x, int bits, unsigned value) {
  if (bits == 1)
    row[x >> 3] |= static_cast<uint8_t>(value << (7 - (x & 7)));
  else
    row[x >> 1] |= static_cast<uint8_t>(value << ((x & 1) ? 0 : 4));
}

}  // namespace

int32_t cDibLineSource::TraversalForRotation(int32_t rotation) {
  // Only the low four bits of the rotation flags are used.
  return kTraversalOfRotation[rotation & 0x0F];
}

bool cDibLineSource::Init(const lm::cDib& dib, int32_t code, const cRect* clip) {
  // Reset first, so a false return leaves neither a row pointer nor a buffer behind.
  dib_ = nullptr;
  buffer_.reset();
  direct_ = false;
  firstRow_ = nullptr;
  const int32_t bits = dib.BitCount();
  if (!dib.header() || !dib.bits() || dib.Width() <= 0 || dib.Height() <= 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  if (code < 0 || code > 7) return false;

  const int32_t w = dib.Width();
  const int32_t h = dib.Height();
  dib_ = &dib;
  code_ = code;
  source_ = cPicFormat{w, h, bits, bits > 8 ? PF_BGR : 0};
  // The clip is in traversed coordinates, which swap width and height for column orders.
  clip_ = Transposes(code) ? cRect{0, 0, h, w} : cRect{0, 0, w, h};
  if (clip) {
    const cRect common = clip_.Intersect(*clip);
    // A clip that misses the picture entirely is ignored, and the whole picture is used.
    if (!common.IsEmpty()) clip_ = common;
  }
  output_ = cPicFormat{clip_.Width(), clip_.Height(), bits, source_.flags};
  // Packed formats are counted as one byte per pixel when the buffer is sized, so their lines
  // always fit.
  bytesPerPixel_ = bits > 8 ? 3 : 1;
  stride_ = dib.RowStride();

  // Whole rows read left to right can be handed out where they lie, unless a clip starts
  // inside a byte of packed pixels.
  if ((code == TRAVERSE_ROWS || code == TRAVERSE_ROWS_FLIPPED) &&
      (int64_t{clip_.left} * bits) % 8 == 0) {
    direct_ = true;
    // A 4-bit clip starting at column 6 begins at byte 3. A clip starting at column 5 would begin
    // inside a byte, so that case is buffered instead.
    const int64_t offset = int64_t{clip_.left} * bits / 8;
    if (code == TRAVERSE_ROWS) {
      firstRow_ = dib.DisplayRow(clip_.top) + offset;
      rowStep_ = -stride_;  // the next row down lies lower in memory
    } else {
      // Flipped traversal starts at the bottom row of the clip. The +stride step moves up one row.
      firstRow_ = dib.DisplayRow(h - 1 - clip_.top) + offset;
      rowStep_ = stride_;
    }
  } else {
    AllocateBuffer();
  }
  return true;
}

void cDibLineSource::AllocateBuffer() {
  // The larger side plus 16 pixels, so a line fits whether it runs along a row or down a column.
  const size_t length =
      (static_cast<size_t>(std::max(source_.width, source_.height)) + 16) * bytesPerPixel_;
  // A failed allocation leaves the buffer null instead of throwing.
  buffer_.reset(new (std::nothrow) uint8_t[length]);
}

void cDibLineSource::SendPalette(pic_cPicWriter& sink) const {
  if (!dib_ || source_.bits > 8 || !dib_->palette()) return;
  // Sends 2, 16 or 256 entries for 1, 4 or 8 bits.
  sink.SetPalette(reinterpret_cast<const uint8_t*>(dib_->palette()), 1 << source_.bits, PAL_QUAD);
}

// Maps output line i, position j, through the clip and the traversal to a source pixel. For
// example, TRAVERSE_COLUMNS_UP in a picture 3 rows high maps (0, 0) to x = 0, y = 2.
void cDibLineSource::SourcePixel(int i, int j, int* x, int* y) const {
  const int r = clip_.top + i;   // row of the traversed picture
  const int c = clip_.left + j;  // column of the traversed picture
  const int w = source_.width;
  const int h = source_.height;
  switch (code_) {
    case TRAVERSE_ROWS:
      *x = c, *y = r;
      break;
    case TRAVERSE_COLUMNS:
      *x = r, *y = c;
      break;
    case TRAVERSE_ROWS_MIRRORED:
      *x = w - 1 - c, *y = r;
      break;
    case TRAVERSE_COLUMNS_UP:
      *x = r, *y = h - 1 - c;
      break;
    case TRAVERSE_ROWS_FLIPPED:
      *x = c, *y = h - 1 - r;
      break;
    case TRAVERSE_COLUMNS_FROM_RIGHT:
      *x = w - 1 - r, *y = c;
      break;
    case TRAVERSE_ROWS_TURNED:
      *x = w - 1 - c, *y = h - 1 - r;
      break;
    default:
      *x = w - 1 - r, *y = h - 1 - c;
      break;
  }
}

const uint8_t* cDibLineSource::Line(int i) {
  // i counts from the top of the clip, which was already applied to firstRow_.
  if (direct_) return firstRow_ + i * rowStep_;
  uint8_t* out = buffer_.get();
  const int n = output_.width;
  int x = 0, y = 0;
  // For 8 and 24 bits, one start pixel and a fixed step cover the whole line.
  if (bytesPerPixel_ == 3 || source_.bits == 8) {
    // Whole bytes: walk from the first pixel with a fixed step along a row or down a column.
    SourcePixel(i, 0, &x, &y);
    const int64_t bpp = bytesPerPixel_;
    const uint8_t* p = dib_->DisplayRow(y) + x * bpp;
    int64_t step;
    switch (code_) {
      case TRAVERSE_ROWS_MIRRORED:
      case TRAVERSE_ROWS_TURNED:
        step = -bpp;
        break;
      case TRAVERSE_COLUMNS:
      case TRAVERSE_COLUMNS_FROM_RIGHT:
        step = -stride_;
        break;  // downwards
      case TRAVERSE_COLUMNS_UP:
      case TRAVERSE_COLUMNS_FROM_RIGHT_UP:
        step = stride_;
        break;
      default:
        step = bpp;
        break;
    }
    if (bpp == 3) {
      for (int j = 0; j < n; ++j, p += step, out += 3) {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
      }
    } else {
      for (int j = 0; j < n; ++j, p += step) out[j] = *p;
    }
    return buffer_.get();
  }
  // Only the bytes the packed line needs are cleared before the pixels are ORed in.
  std::memset(out, 0, (static_cast<size_t>(n) * source_.bits + 7) / 8);
  for (int j = 0; j < n; ++j) {
    SourcePixel(i, j, &x, &y);
    // Packed pixels are looked up one by one, since a step may start inside a byte.
    PutPacked(out, j, source_.bits, GetPacked(dib_->DisplayRow(y), x, source_.bits));
  }
  return out;
}

int cDibLineSource::FeedLines(pic_cPicWriter& sink, int first, int end) {
  if (!CanFeed()) return 0;
  // The range is clamped to the output lines. The return is the number of lines sent, 0 for an
  // empty range.
  first = std::max(first, 0);
  end = std::min(end, output_.height);
  for (int i = first; i < end; ++i) sink.WriteLine(i, Line(i));
  return std::max(end - first, 0);
}

void cDibLineSource::FeedAll(pic_cPicWriter& sink) {
  if (!CanFeed()) return;
  SendPalette(sink);
  FeedLines(sink, 0, output_.height);
}

int cDibLineSource::FeedRows(pic_cPicWriter& sink, int firstRow, int endRow) {
  return FeedLines(sink, firstRow - clip_.top, endRow - clip_.top);
}

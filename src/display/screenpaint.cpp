/*
 * Paints pictures, text and fills into 24-bit surfaces and tracks what changed.
 * cMemoryPaintSurface keeps a buffer of three bytes per pixel, addressed top-down, and implements
 * filling, copying with raster operations, stretching, and text drawn as one solid cell per
 * character. cScreenPaintContext sits between the painters and a surface. Attach fixes the client
 * area and resets the bands, the message area and the dirty rectangle; each paint call draws
 * through the surface, adds its rectangle to the dirty union and flushes the surface.
 * TheScreenPaintContext is the one context every caller shares.
 */
#include "display/screenpaint.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Blue, green, red of each palette index of a bitmap of 8 bits or fewer (black past the
// palette's end).
std::array<uint8_t, 3 * 256> PaletteTable(const lm::cDib& dib) {
  // Zero-initialised, so indices past the colour count map to black.
  std::array<uint8_t, 3 * 256> table{};
  if (!dib.palette()) return table;
  // Clamped to 256, so a larger colour count cannot run past the table.
  const uint32_t count = std::min<uint32_t>(dib.colourCount(), 256);
  for (uint32_t i = 0; i < count; ++i) {
    const lm::RGBQUAD& q = dib.palette()[i];
    table[3 * i] = q.rgbBlue;
    table[3 * i + 1] = q.rgbGreen;
    table[3 * i + 2] = q.rgbRed;
  }
  return table;
}

// The palette index of pixel x of a row of 1, 4 or 8 bits.
unsigned PaletteIndex(const uint8_t* row, int x, int bits) {
  switch (bits) {
    case 8:
      return row[x];
    case 4:
      // 4 bits: even x in the high nibble; x = 5 reads the low nibble of row[2].
      return (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
    default:
      // 1 bit: most significant bit first; x = 10 reads bit 5 of row[1].
      return (row[x / 8] >> (7 - x % 8)) & 0x01;
  }
}

// Combines count bytes of src into dst.
void Combine(uint8_t* dst, const uint8_t* src, size_t count, eRasterOp op) {
  // An op that no case matches leaves dst unchanged.
  switch (op) {
    case eRasterOp::kCopy:
      std::memcpy(dst, src, count);
      break;
    case eRasterOp::kAnd:
      for (size_t i = 0; i < count; ++i) dst[i] &= src[i];
      break;
    case eRasterOp::kOr:
      for (size_t i = 0; i < count; ++i) dst[i] |= src[i];
      break;
  }
}

cRect DibBounds(const lm::cDib& dib) {
  return cRect{0, 0, dib.Width(), dib.Height()};
}

bool Paintable(const lm::cDib& dib) {
  const int bits = dib.BitCount();
  // Only these depths can be read by the paint routines; any other bitmap is skipped without
  // drawing.
  return dib.header() && dib.bits() && (bits == 1 || bits == 4 || bits == 8 || bits == 24);
}

}  // namespace

// ---- cMemoryPaintSurface ----

cMemoryPaintSurface::cMemoryPaintSurface(int width, int height, uint32_t rgb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // The buffer holds exactly three bytes per pixel; negative sizes were clamped to 0 above, giving
  // an empty surface.
  pixels_.resize(static_cast<size_t>(width_) * height_ * 3);
  FillRect(ClientRect(), rgb);
}

uint32_t cMemoryPaintSurface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = Row(y) + 3 * static_cast<size_t>(x);
  // The low byte of the value is the first stored byte, as FillRect writes it; points outside give
  // 0.
  return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

cRect cMemoryPaintSurface::ClientRect() {
  return cRect{0, 0, width_, height_};
}

void cMemoryPaintSurface::FillRect(const cRect& rect, uint32_t rgb) {
  const cRect r = rect.Intersect(ClientRect());
  if (r.IsEmpty()) return;
  const size_t bytes = 3 * static_cast<size_t>(r.Width());
  // The first row is written pixel by pixel and every later row is copied from it.
  uint8_t* first = MutableRow(r.top) + 3 * static_cast<size_t>(r.left);
  for (int x = 0; x < r.Width(); ++x) {
    first[3 * x] = static_cast<uint8_t>(rgb);
    first[3 * x + 1] = static_cast<uint8_t>(rgb >> 8);
    first[3 * x + 2] = static_cast<uint8_t>(rgb >> 16);
  }
  for (int y = r.top + 1; y < r.bottom; ++y)
    std::memcpy(MutableRow(y) + 3 * static_cast<size_t>(r.left), first, bytes);
}

void cMemoryPaintSurface::DrawDib(int destX, int destY, const cRect& srcTopDown,
                                  const lm::cDib& dib, eRasterOp op) {
  if (!Paintable(dib)) return;
  // The source part that exists and lands on the surface.
  const int64_t dx = int64_t{destX} - srcTopDown.left;
  const int64_t dy = int64_t{destY} - srcTopDown.top;
  const cRect src = srcTopDown.Intersect(DibBounds(dib));
  const int64_t left = std::max<int64_t>(src.left, -dx);
  const int64_t right = std::min<int64_t>(src.right, width_ - dx);
  const int64_t top = std::max<int64_t>(src.top, -dy);
  const int64_t bottom = std::min<int64_t>(src.bottom, height_ - dy);
  if (src.IsEmpty() || left >= right || top >= bottom) return;
  const int bits = dib.BitCount();
  const size_t count = static_cast<size_t>(right - left);
  std::vector<uint8_t> line;
  std::array<uint8_t, 3 * 256> table{};
  // Rows of 8 bits or fewer are expanded through the palette into line and then combined like
  // 24-bit rows.
  if (bits != 24) {
    line.resize(3 * count);
    table = PaletteTable(dib);
  }
  for (int64_t y = top; y < bottom; ++y) {
    const uint8_t* from = dib.DisplayRow(static_cast<int32_t>(y));
    uint8_t* to = MutableRow(static_cast<int>(y + dy)) + 3 * (left + dx);
    if (bits == 24) {
      Combine(to, from + 3 * left, 3 * count, op);
      continue;
    }
    for (size_t i = 0; i < count; ++i)
      std::memcpy(&line[3 * i], &table[3 * PaletteIndex(from, static_cast<int>(left + i), bits)],
                  3);
    Combine(to, line.data(), 3 * count, op);
  }
}

void cMemoryPaintSurface::StretchDib(const cRect& dest, const cRect& srcTopDown,
                                     const lm::cDib& dib) {
  if (!Paintable(dib) || dest.IsEmpty() || srcTopDown.IsEmpty()) return;
  const cRect bounds = DibBounds(dib);
  const cRect visible = dest.Intersect(ClientRect());
  if (visible.IsEmpty()) return;
  // The source column of each visible destination column (-1 outside the bitmap).
  std::vector<int32_t> columns(static_cast<size_t>(visible.Width()));
  bool allInside = true;
  for (int x = visible.left; x < visible.right; ++x) {
    // E.g. source width 100 shown 200 wide: column 7 of dest reads source column 7 × 100 / 200 =
    // 3.
    const int64_t sx = srcTopDown.left + int64_t{x - dest.left} * srcTopDown.Width() / dest.Width();
    const bool inside = sx >= bounds.left && sx < bounds.right;
    columns[static_cast<size_t>(x - visible.left)] = inside ? static_cast<int32_t>(sx) : -1;
    allInside = allInside && inside;
  }
  const int bits = dib.BitCount();
  const std::array<uint8_t, 3 * 256> table =
      bits == 24 ? std::array<uint8_t, 3 * 256>{} : PaletteTable(dib);
  const size_t bytes = 3 * static_cast<size_t>(visible.Width());
  int64_t lastSy = -1;
  const uint8_t* lastRow = nullptr;
  for (int y = visible.top; y < visible.bottom; ++y) {
    const int64_t sy = srcTopDown.top + int64_t{y - dest.top} * srcTopDown.Height() / dest.Height();
    // Destination rows whose source falls outside the bitmap are left as they are.
    if (sy < bounds.top || sy >= bounds.bottom) continue;
    uint8_t* to = MutableRow(y) + 3 * static_cast<size_t>(visible.left);
    // Only when every column is inside: otherwise the previous row's skipped pixels are not part
    // of the picture and must not be copied.
    if (sy == lastSy && lastRow && allInside) {
      std::memcpy(to, lastRow, bytes);  // an enlarged row repeats the one above
      continue;
    }
    const uint8_t* from = dib.DisplayRow(static_cast<int32_t>(sy));
    for (size_t i = 0; i < columns.size(); ++i) {
      const int32_t sx = columns[i];
      if (sx < 0) continue;
      const uint8_t* pixel = bits == 24 ? from + 3 * static_cast<size_t>(sx)
                                        : &table[3 * PaletteIndex(from, sx, bits)];
      std::memcpy(to + 3 * i, pixel, 3);
    }
    lastSy = sy;
    lastRow = to;
  }
}

int cMemoryPaintSurface::TextLineHeight() {
  return kLineHeight;
}

int cMemoryPaintSurface::TextWidth(std::u16string_view text) {
  // Every character has the same width, so the width is the count times kCharWidth.
  return static_cast<int>(text.size()) * kCharWidth;
}

void cMemoryPaintSurface::DrawText(const cRect& box, std::u16string_view text, uint32_t textRgb,
                                   uint32_t backRgb) {
  // One pixel of background stays between the cells, since each is kCharWidth − 1 wide.
  FillRect(box, backRgb);
  for (size_t i = 0; i < text.size(); ++i) {
    const int left = box.left + static_cast<int>(i) * kCharWidth;
    const cRect cell{left, box.top, left + kCharWidth - 1, box.top + kLineHeight};
    FillRect(cell.Intersect(box), textRgb);
  }
}

void cMemoryPaintSurface::SetPalette(const lm::cDib& dib) {
  // The calls are counted; the palette is copied only when the bitmap has one.
  ++palettes_;
  if (dib.palette()) palette_.assign(dib.palette(), dib.palette() + dib.colourCount());
}

void cMemoryPaintSurface::Flush() {
  ++flushes_;
}

// ---- cScreenPaintContext ----

void cScreenPaintContext::Attach(cPaintSurface* surface) {
  // The message area starts empty at the vertical middle and the bands at 0, so BackgroundArea is
  // the whole client area until they change.
  surface_ = surface;
  dirty_ = cRect{};
  client_ = surface ? surface->ClientRect() : cRect{};
  topBand_ = 0;
  bottomBand_ = 0;
  const int middle = client_.top + client_.Height() / 2;
  message_ = cRect{client_.left, middle, client_.right, middle};
}

cRect cScreenPaintContext::BackgroundArea() const {
  cRect area = client_;
  // A band is left out only when it ends outside the message area; e.g. client top 0, band 20,
  // message top 300 lets the area start at 20.
  if (client_.top + topBand_ < message_.top) area.top = client_.top + topBand_;
  if (client_.bottom - bottomBand_ >= message_.bottom) area.bottom = client_.bottom - bottomBand_;
  return area;
}

void cScreenPaintContext::Fill(const cRect& rect) {
  if (!surface_ || rect.IsEmpty()) return;
  surface_->FillRect(rect, backColour_);
  Touch(rect);
}

void cScreenPaintContext::Touch(const cRect& rect) {
  // The dirty area is clipped to the client and grows as a bounding box, so two distant rectangles
  // also cover everything between them.
  const cRect r = rect.Intersect(client_);
  if (r.IsEmpty()) return;
  if (dirty_.IsEmpty()) {
    dirty_ = r;
    return;
  }
  dirty_ = cRect{std::min(dirty_.left, r.left), std::min(dirty_.top, r.top),
                 std::max(dirty_.right, r.right), std::max(dirty_.bottom, r.bottom)};
}

cRect cScreenPaintContext::TakeDirty() {
  const cRect dirty = dirty_;
  dirty_ = cRect{};
  return dirty;
}

void cScreenPaintContext::FillBackground() {
  Fill(BackgroundArea());
}

void cScreenPaintContext::EraseOutside(const cRect& pictureRect, cRect* remainder) {
  const cRect area = BackgroundArea();
  // Nothing to erase when the picture covers the whole area or the area is empty.
  if (pictureRect.Intersect(area) == area || area.IsEmpty()) {
    if (remainder) *remainder = cRect{};
    return;
  }
  // The picture's edges, held inside the area.
  const int32_t top = std::clamp(pictureRect.top, area.top, area.bottom);
  const int32_t bottom = std::clamp(pictureRect.bottom, top, area.bottom);
  const int32_t left = std::clamp(pictureRect.left, area.left, area.right);
  const int32_t right = std::clamp(pictureRect.right, left, area.right);
  // Above, left and right of the picture; the strip below is either handed back in remainder or
  // filled at once.
  Fill(cRect{area.left, area.top, area.right, top});
  Fill(cRect{area.left, top, left, bottom});
  Fill(cRect{right, top, area.right, bottom});
  const cRect below{area.left, bottom, area.right, area.bottom};
  if (remainder)
    *remainder = below.IsEmpty() ? cRect{} : below;
  else
    Fill(below);
}

void cScreenPaintContext::PaintDib(const cRect& destRect, const cRect& srcRect, const lm::cDib& dib,
                                   bool eraseBorder) {
  if (!surface_ || !dib.header()) return;
  cRect remainder;
  if (eraseBorder) EraseOutside(destRect, &remainder);
  // Same size means a plain copy; any other size is stretched.
  if (destRect.Width() == srcRect.Width() && destRect.Height() == srcRect.Height())
    surface_->DrawDib(destRect.left, destRect.top, srcRect, dib, eRasterOp::kCopy);
  else
    surface_->StretchDib(destRect, srcRect, dib);
  Touch(destRect);
  if (eraseBorder) Fill(remainder);
  surface_->Flush();
}

void cScreenPaintContext::PaintDibBand(const cRect& destRect, const cRect& srcRect,
                                       const lm::cDib& dib, int firstRow, int endRow) {
  if (!surface_ || !dib.header() || destRect.IsEmpty() || srcRect.IsEmpty()) return;
  // The asked rows are held to the source rectangle; an empty overlap paints nothing.
  const int32_t first = std::max(firstRow, srcRect.top);
  const int32_t end = std::min(endRow, srcRect.bottom);
  if (first >= end) return;
  if (destRect.Width() == srcRect.Width() && destRect.Height() == srcRect.Height()) {
    // Unscaled, destination rows are offset from the source rows by the same amount.
    const int32_t top = destRect.top + first - srcRect.top;
    const cRect band{destRect.left, top, destRect.right, top + end - first};
    surface_->DrawDib(band.left, band.top, cRect{srcRect.left, first, srcRect.right, end}, dib,
                      eRasterOp::kCopy);
    Touch(band);
  } else {
    // Destination row y shows source row srcRect.top + (y - destRect.top) * srcH / destH, so
    // the band's rows start where that reaches first and end where it reaches end.
    const int64_t sh = srcRect.Height();
    const int64_t dh = destRect.Height();
    auto firstDestRow = [&](int64_t row) {
      // A rounded-up division. E.g. source 0 … 100 shown 300 high: rows 10 … 20 give dest rows 30
      // … 59, and row 59 reads source 59 × 100 / 300 = 19.
      return destRect.top + ((row - srcRect.top) * dh + sh - 1) / sh;
    };
    const int64_t y0 = firstDestRow(first);
    const int64_t y1 = std::min<int64_t>(firstDestRow(end), destRect.bottom);
    for (int64_t y = y0; y < y1; ++y) {
      // Each destination row is stretched on its own from one source row, with the same column
      // mapping as a whole-rectangle stretch.
      const int32_t sy = static_cast<int32_t>(srcRect.top + (y - destRect.top) * sh / dh);
      const int32_t row = static_cast<int32_t>(y);
      surface_->StretchDib(cRect{destRect.left, row, destRect.right, row + 1},
                           cRect{srcRect.left, sy, srcRect.right, sy + 1}, dib);
    }
    if (y0 < y1)
      Touch(
          cRect{destRect.left, static_cast<int32_t>(y0), destRect.right, static_cast<int32_t>(y1)});
  }
  surface_->Flush();
}

void cScreenPaintContext::PaintDibRows(const cRect& destRect, int srcX, int srcY,
                                       const lm::cDib& dib) {
  if (!surface_ || !dib.header() || destRect.IsEmpty()) return;
  // srcY counts from the bottom of the bitmap: height 100, srcY 0 and 10 rows give top-down rows
  // 90 … 99.
  const int32_t top = dib.Height() - srcY - destRect.Height();
  surface_->DrawDib(destRect.left, destRect.top,
                    cRect{srcX, top, srcX + destRect.Width(), top + destRect.Height()}, dib,
                    eRasterOp::kCopy);
  Touch(destRect);
}

void cScreenPaintContext::ShowBandText(bool top, std::u16string_view text) {
  if (!surface_) return;
  const int lineHeight = surface_->TextLineHeight();
  // The band is the space between a client edge and the message area, not topBand_ or bottomBand_.
  const int band = top ? message_.top - client_.top : client_.bottom - message_.bottom;
  // Text is drawn only when the band holds a whole line.
  if (band < lineHeight) return;
  const int width = surface_->TextWidth(text);
  const int y = top ? client_.top : client_.bottom - lineHeight;
  int x;
  if (width < client_.Width()) {
    // Centred, with the rest of the line filled with the background.
    x = client_.left + (client_.Width() - width) / 2;
    Fill(cRect{client_.left, y, x, y + lineHeight});
    Fill(cRect{x + width, y, client_.right, y + lineHeight});
  } else {
    // Too wide: its end stays visible.
    x = client_.right - width;
  }
  const cRect box{x, y, x + width, y + lineHeight};
  surface_->DrawText(box, text, textColour_, backColour_);
  Touch(box);
  surface_->Flush();
}

void cScreenPaintContext::ShowBusyImage() {
  if (!surface_ || !busyImage_ || !busyMask_) return;
  const lm::cDib& image = *busyImage_;
  const lm::cDib& mask = *busyMask_;
  if (!image.header() || !mask.header()) return;
  // Both bitmaps must exist and have the same size, or nothing is drawn.
  if (image.Width() != mask.Width() || image.Height() != mask.Height()) return;
  const int x = client_.left + (client_.Width() - image.Width()) / 2;
  const int y = client_.top + (client_.Height() - image.Height()) / 2;
  const cRect all = DibBounds(image);
  // The mask is ANDed first, clearing the pixels where it is zero, and the image is then ORed in.
  surface_->DrawDib(x, y, all, mask, eRasterOp::kAnd);
  surface_->DrawDib(x, y, all, image, eRasterOp::kOr);
  Touch(cRect{x, y, x + image.Width(), y + image.Height()});
  surface_->Flush();
}

void cScreenPaintContext::RealizeDibPalette(const lm::cDib& dib) {
  // A bitmap without a palette leaves the palette set before in place.
  if (!dib.header() || !dib.palette() || dib.colourCount() == 0) return;
  palette_.assign(dib.palette(), dib.palette() + dib.colourCount());
  if (surface_) surface_->SetPalette(dib);
}

void cScreenPaintContext::SetBusyImage(lm::cSharedDib image, lm::cSharedDib mask) {
  busyImage_ = std::move(image);
  busyMask_ = std::move(mask);
}

cScreenPaintContext& TheScreenPaintContext() {
  // A function-local static, constructed on the first call and shared by every caller.
  static cScreenPaintContext context;
  return context;
}

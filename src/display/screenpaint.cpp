#include "display/screenpaint.h"

#include <algorithm>
#include <utility>

namespace {

// The colour of pixel x of row y (counted from the top) of a bitmap, 0xRRGGBB.
uint32_t DibPixel(const lm::cDib& dib, int x, int y) {
  const uint8_t* row = dib.DisplayRow(y);
  uint32_t index = 0;
  switch (dib.BitCount()) {
    case 24: {
      const uint8_t* p = row + 3 * static_cast<int64_t>(x);
      return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }
    case 8:
      index = row[x];
      break;
    case 4:
      index = (row[x / 2] >> ((x & 1) ? 0 : 4)) & 0x0F;
      break;
    case 1:
      index = (row[x / 8] >> (7 - x % 8)) & 0x01;
      break;
    default:
      return 0;
  }
  if (!dib.palette() || index >= dib.colourCount()) return 0;
  const lm::RGBQUAD& q = dib.palette()[index];
  return uint32_t{q.rgbRed} << 16 | uint32_t{q.rgbGreen} << 8 | q.rgbBlue;
}

cRect DibBounds(const lm::cDib& dib) {
  return cRect{0, 0, dib.Width(), dib.Height()};
}

}  // namespace

// ---- cMemoryPaintSurface ----

cMemoryPaintSurface::cMemoryPaintSurface(int width, int height, uint32_t rgb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.resize(static_cast<size_t>(width_) * height_ * 3);
  FillRect(ClientRect(), rgb);
}

uint32_t cMemoryPaintSurface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
  return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

void cMemoryPaintSurface::Put(int x, int y, uint32_t rgb, eRasterOp op) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
  const uint8_t c[3] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                        static_cast<uint8_t>(rgb)};
  for (int i = 0; i < 3; ++i) {
    switch (op) {
      case eRasterOp::kCopy:
        p[i] = c[i];
        break;
      case eRasterOp::kAnd:
        p[i] &= c[i];
        break;
      case eRasterOp::kOr:
        p[i] |= c[i];
        break;
    }
  }
}

cRect cMemoryPaintSurface::ClientRect() {
  return cRect{0, 0, width_, height_};
}

void cMemoryPaintSurface::FillRect(const cRect& rect, uint32_t rgb) {
  const cRect r = rect.Intersect(ClientRect());
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) Put(x, y, rgb, eRasterOp::kCopy);
}

void cMemoryPaintSurface::DrawDib(int destX, int destY, const cRect& srcTopDown,
                                  const lm::cDib& dib, eRasterOp op) {
  if (!dib.header()) return;
  const cRect src = srcTopDown.Intersect(DibBounds(dib));
  if (src.IsEmpty()) return;
  const int64_t dx = int64_t{destX} - srcTopDown.left;
  const int64_t dy = int64_t{destY} - srcTopDown.top;
  for (int y = src.top; y < src.bottom; ++y) {
    const int64_t ty = y + dy;
    if (ty < 0 || ty >= height_) continue;
    for (int x = src.left; x < src.right; ++x) {
      const int64_t tx = x + dx;
      if (tx < 0 || tx >= width_) continue;
      Put(static_cast<int>(tx), static_cast<int>(ty), DibPixel(dib, x, y), op);
    }
  }
}

void cMemoryPaintSurface::StretchDib(const cRect& dest, const cRect& srcTopDown,
                                     const lm::cDib& dib) {
  if (!dib.header() || dest.IsEmpty() || srcTopDown.IsEmpty()) return;
  const cRect bounds = DibBounds(dib);
  const cRect visible = dest.Intersect(ClientRect());
  for (int y = visible.top; y < visible.bottom; ++y) {
    const int64_t sy = srcTopDown.top + int64_t{y - dest.top} * srcTopDown.Height() / dest.Height();
    if (sy < bounds.top || sy >= bounds.bottom) continue;
    for (int x = visible.left; x < visible.right; ++x) {
      const int64_t sx =
          srcTopDown.left + int64_t{x - dest.left} * srcTopDown.Width() / dest.Width();
      if (sx < bounds.left || sx >= bounds.right) continue;
      Put(x, y, DibPixel(dib, static_cast<int>(sx), static_cast<int>(sy)), eRasterOp::kCopy);
    }
  }
}

int cMemoryPaintSurface::TextLineHeight() {
  return kLineHeight;
}

int cMemoryPaintSurface::TextWidth(std::u16string_view text) {
  return static_cast<int>(text.size()) * kCharWidth;
}

void cMemoryPaintSurface::DrawText(const cRect& box, std::u16string_view text, uint32_t textRgb,
                                   uint32_t backRgb) {
  FillRect(box, backRgb);
  for (size_t i = 0; i < text.size(); ++i) {
    const int left = box.left + static_cast<int>(i) * kCharWidth;
    const cRect cell{left, box.top, left + kCharWidth - 1, box.top + kLineHeight};
    FillRect(cell.Intersect(box), textRgb);
  }
}

void cMemoryPaintSurface::SetPalette(const lm::cDib& dib) {
  ++palettes_;
  if (dib.palette()) palette_.assign(dib.palette(), dib.palette() + dib.colourCount());
}

void cMemoryPaintSurface::Flush() {
  ++flushes_;
}

// ---- cScreenPaintContext ----

void cScreenPaintContext::Attach(cPaintSurface* surface) {
  surface_ = surface;
  client_ = surface ? surface->ClientRect() : cRect{};
  topBand_ = 0;
  bottomBand_ = 0;
  const int middle = client_.top + client_.Height() / 2;
  message_ = cRect{client_.left, middle, client_.right, middle};
}

cRect cScreenPaintContext::BackgroundArea() const {
  cRect area = client_;
  if (client_.top + topBand_ < message_.top) area.top = client_.top + topBand_;
  if (client_.bottom - bottomBand_ >= message_.bottom) area.bottom = client_.bottom - bottomBand_;
  return area;
}

void cScreenPaintContext::Fill(const cRect& rect) {
  if (surface_ && !rect.IsEmpty()) surface_->FillRect(rect, backColour_);
}

void cScreenPaintContext::FillBackground() {
  Fill(BackgroundArea());
}

void cScreenPaintContext::EraseOutside(const cRect& pictureRect, cRect* remainder) {
  const cRect area = BackgroundArea();
  if (pictureRect.Intersect(area) == area || area.IsEmpty()) {
    if (remainder) *remainder = cRect{};
    return;
  }
  // The picture's edges, held inside the area.
  const int32_t top = std::clamp(pictureRect.top, area.top, area.bottom);
  const int32_t bottom = std::clamp(pictureRect.bottom, top, area.bottom);
  const int32_t left = std::clamp(pictureRect.left, area.left, area.right);
  const int32_t right = std::clamp(pictureRect.right, left, area.right);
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
  if (destRect.Width() == srcRect.Width() && destRect.Height() == srcRect.Height())
    surface_->DrawDib(destRect.left, destRect.top, srcRect, dib, eRasterOp::kCopy);
  else
    surface_->StretchDib(destRect, srcRect, dib);
  if (eraseBorder) Fill(remainder);
  surface_->Flush();
}

void cScreenPaintContext::PaintDibRows(const cRect& destRect, int srcX, int srcY,
                                       const lm::cDib& dib) {
  if (!surface_ || !dib.header() || destRect.IsEmpty()) return;
  const int32_t top = dib.Height() - srcY - destRect.Height();
  surface_->DrawDib(destRect.left, destRect.top,
                    cRect{srcX, top, srcX + destRect.Width(), top + destRect.Height()}, dib,
                    eRasterOp::kCopy);
}

void cScreenPaintContext::ShowBandText(bool top, std::u16string_view text) {
  if (!surface_) return;
  const int lineHeight = surface_->TextLineHeight();
  const int band = top ? message_.top - client_.top : client_.bottom - message_.bottom;
  if (band < lineHeight) return;
  const int width = surface_->TextWidth(text);
  const int y = top ? client_.top : client_.bottom - lineHeight;
  int x;
  if (width < client_.Width()) {
    x = client_.left + (client_.Width() - width) / 2;
    Fill(cRect{client_.left, y, x, y + lineHeight});
    Fill(cRect{x + width, y, client_.right, y + lineHeight});
  } else {
    // Too wide: its end stays visible.
    x = client_.right - width;
  }
  surface_->DrawText(cRect{x, y, x + width, y + lineHeight}, text, textColour_, backColour_);
  surface_->Flush();
}

void cScreenPaintContext::ShowBusyImage() {
  if (!surface_ || !busyImage_ || !busyMask_) return;
  const lm::cDib& image = *busyImage_;
  const lm::cDib& mask = *busyMask_;
  if (!image.header() || !mask.header()) return;
  if (image.Width() != mask.Width() || image.Height() != mask.Height()) return;
  const int x = client_.left + (client_.Width() - image.Width()) / 2;
  const int y = client_.top + (client_.Height() - image.Height()) / 2;
  const cRect all = DibBounds(image);
  surface_->DrawDib(x, y, all, mask, eRasterOp::kAnd);
  surface_->DrawDib(x, y, all, image, eRasterOp::kOr);
  surface_->Flush();
}

void cScreenPaintContext::RealizeDibPalette(const lm::cDib& dib) {
  if (!dib.header() || !dib.palette() || dib.colourCount() == 0) return;
  palette_.assign(dib.palette(), dib.palette() + dib.colourCount());
  if (surface_) surface_->SetPalette(dib);
}

void cScreenPaintContext::SetBusyImage(lm::cSharedDib image, lm::cSharedDib mask) {
  busyImage_ = std::move(image);
  busyMask_ = std::move(mask);
}

cScreenPaintContext& TheScreenPaintContext() {
  static cScreenPaintContext context;
  return context;
}

// cViewGeometry: where the virtual picture lies in the window, what of it is painted where, and
// how turning and scrolling move it.
#include "display/viewgeometry.h"

#include <algorithm>
#include <cstdint>

#include "display/tiling.h"

namespace {

constexpr int32_t kScrollLine = 16;

// Start of a picture of size v in a client of size c, without an anchor: centred when it fits;
// else the picture point at the client centre stays there when the previous picture (prevStart,
// prevSize) filled the client too, or the picture's middle is shown.
int64_t FreeStart(int64_t c, int64_t v, int64_t prevStart, int64_t prevSize) {
  if (v <= c) return (c - v) / 2;
  if (prevSize > c) return c / 2 - lm::MulDiv64(c / 2 - prevStart, v, prevSize);
  return -(v - c) / 2;
}

// Start with the anchor a inside the window: available is the client size with the scroll bars
// the new size needs; an anchor at or beyond c lies on a scroll bar.
int64_t AnchoredStart(int64_t a, int64_t c, int64_t available, int64_t v, int64_t prevStart,
                      int64_t prevSize) {
  if (v <= available) return (available - v) / 2;
  int64_t start;
  if (a >= c) {
    start = prevStart + prevSize - v;  // the far edge stays
  } else if (a < prevStart) {
    start = 0;
  } else {
    start = a - lm::MulDiv64(a - prevStart, v, prevSize);
  }
  if (start + v < available) start = available - v;
  return start;
}

// Centred when it fits; else kept when it leaves no gap, or moved to the edge with the gap.
int64_t ClampedStart(int64_t start, int64_t c, int64_t v) {
  if (v <= c) return (c - v) / 2;
  if (start > 0) return 0;
  if (start + v < c) return c - v;
  return start;
}

cRect RectAt(int64_t left, int64_t top, int64_t width, int64_t height) {
  return cRect{lm::Saturate32(left), lm::Saturate32(top), lm::Saturate32(left + width),
               lm::Saturate32(top + height)};
}

}  // namespace

void cViewGeometry::Position() {
  const int64_t vw = VirtPicRect.Width();
  const int64_t vh = VirtPicRect.Height();
  const int64_t cw = ClientRect.Width();
  const int64_t ch = ClientRect.Height();
  const int64_t prevLeft = int64_t{PrevPosRect.left} - ClientRect.left;
  const int64_t prevTop = int64_t{PrevPosRect.top} - ClientRect.top;
  const int64_t ax = int64_t{anchor.x} - ClientRect.left;
  const int64_t ay = int64_t{anchor.y} - ClientRect.top;
  const bool anchored = anchor.IsSet() && anchor.x >= WindowRect.left &&
                        anchor.x < WindowRect.right && anchor.y >= WindowRect.top &&
                        anchor.y < WindowRect.bottom && !PrevPosRect.IsEmpty();
  int64_t left;
  int64_t top;
  if (anchored) {
    const cScrollBarsShown bars = NeededScrollBars();
    const int64_t availableW =
        int64_t{WindowRect.Width()} - (bars.vertical ? std::max(0, metrics_.vScrollWidth) : 0);
    const int64_t availableH =
        int64_t{WindowRect.Height()} - (bars.horizontal ? std::max(0, metrics_.hScrollHeight) : 0);
    left = AnchoredStart(ax, cw, availableW, vw, prevLeft, PrevPosRect.Width());
    top = AnchoredStart(ay, ch, availableH, vh, prevTop, PrevPosRect.Height());
  } else {
    left = FreeStart(cw, vw, prevLeft, PrevPosRect.Width());
    top = FreeStart(ch, vh, prevTop, PrevPosRect.Height());
  }
  PosRect = RectAt(ClientRect.left + left, ClientRect.top + top, vw, vh);
}

void cViewGeometry::Layout() {
  const int64_t vw = VirtPicRect.Width();
  const int64_t vh = VirtPicRect.Height();
  const int64_t cw = ClientRect.Width();
  const int64_t ch = ClientRect.Height();
  const int64_t left = ClampedStart(int64_t{PosRect.left} - ClientRect.left, cw, vw);
  int64_t top = ClampedStart(int64_t{PosRect.top} - ClientRect.top, ch, vh);

  // A picture that fits between the title bands is kept clear of them.
  if ((topBand > 0 || bottomBand > 0) && vh <= ch - topBand - bottomBand) {
    const bool underBand = top < topBand || top + vh > ch - bottomBand;
    const bool inside = top >= 0 && top + vh <= ch;
    if (underBand && inside) top = bottomBand > 0 ? ch - bottomBand - vh : topBand;
  }
  PosRect = RectAt(ClientRect.left + left, ClientRect.top + top, vw, vh);

  DisplayRect = ClientRect.Intersect(PosRect);
  VirtDibRect = RectAt(std::max<int64_t>(0, int64_t{ClientRect.left} - PosRect.left),
                       std::max<int64_t>(0, int64_t{ClientRect.top} - PosRect.top),
                       DisplayRect.Width(), DisplayRect.Height());
  if (!IsTiled()) {
    DibRect = VirtDibRect;
    SrcDibRect = SrcPicRect;
    return;
  }

  // Whole tile blocks cover the visible part; resampling takes one more block on each side so
  // that the filter sees the pixels beyond the edges. DisplayRect becomes where these blocks
  // land, which may reach beyond the client area.
  const int32_t margin = tileMode == TILE_RESAMPLE ? 1 : 0;
  const cTileSpan x = TileSpan(SrcPicRect.Width(), cTileAxis{tileBlock.srcW, tileBlock.dstW},
                               VirtPicRect.Width(), VirtDibRect.left, VirtDibRect.right, margin);
  const cTileSpan y = TileSpan(SrcPicRect.Height(), cTileAxis{tileBlock.srcH, tileBlock.dstH},
                               VirtPicRect.Height(), VirtDibRect.top, VirtDibRect.bottom, margin);
  SrcDibRect = cRect{x.srcBegin, y.srcBegin, x.srcEnd, y.srcEnd};
  DisplayRect = RectAt(int64_t{PosRect.left} + x.dstBegin, int64_t{PosRect.top} + y.dstBegin,
                       int64_t{x.dstEnd} - x.dstBegin, int64_t{y.dstEnd} - y.dstBegin);
  if (tileMode == TILE_STRETCH) {
    DibRect = SrcDibRect;
    return;
  }
  PicRect = DibRect = cRect{0, 0, DisplayRect.Width(), DisplayRect.Height()};
  finalZoom = cZoomSizes{SrcDibRect.Width(), DisplayRect.Width(), SrcDibRect.Height(),
                         DisplayRect.Height()};
}

void cViewGeometry::DefaultPosition() {
  PosRect = cRect{0, 0, std::max(2, DimBoundWin.width), std::max(2, DimBoundWin.height)};
}

void cViewGeometry::RotatePosition(int32_t operation) {
  const int64_t cx = ClientRect.left + ClientRect.Width() / 2;
  const int64_t cy = ClientRect.top + ClientRect.Height() / 2;
  const cRect old = PosRect;
  switch (operation) {
    case VIEW_TURN_RIGHT:
      PosRect = RectAt(cx + cy - old.bottom, cy + old.left - cx, old.Height(), old.Width());
      break;
    case VIEW_TURN_LEFT:
      PosRect = RectAt(cx + old.top - cy, cy - (old.right - cx), old.Height(), old.Width());
      break;
    case VIEW_TURN_HALF:
      PosRect = RectAt(cx - (old.right - cx), 2 * cy - old.bottom, old.Width(), old.Height());
      break;
    case VIEW_MIRROR_HORIZONTAL:
      PosRect = RectAt(int64_t{ClientRect.left} + ClientRect.right - old.right, old.top,
                       old.Width(), old.Height());
      break;
    case VIEW_MIRROR_VERTICAL:
      PosRect = RectAt(old.left, int64_t{ClientRect.top} + ClientRect.bottom - old.bottom,
                       old.Width(), old.Height());
      break;
    default:
      break;
  }
}

cScrollBarsShown cViewGeometry::NeededScrollBars() const {
  return ScrollBarsNeeded(WindowRect.Width(), WindowRect.Height(), VirtPicRect.Width(),
                          VirtPicRect.Height(), metrics_);
}

cScrollBarValues cViewGeometry::ScrollBar(int32_t direction) const {
  if (direction == SCROLL_VERTICAL) {
    return ScrollBarValues(PosRect.Height(), ClientRect.Height(), VirtDibRect.top,
                           VirtPicRect.Height());
  }
  return ScrollBarValues(PosRect.Width(), ClientRect.Width(), VirtDibRect.left,
                         VirtPicRect.Width());
}

cScrollResult cViewGeometry::Scroll(int32_t direction, int32_t type, int32_t position) {
  const bool vertical = direction == SCROLL_VERTICAL;
  int64_t x = VirtDibRect.left;
  int64_t y = VirtDibRect.top;
  int64_t& origin = vertical ? y : x;
  const int64_t client = vertical ? ClientRect.Height() : ClientRect.Width();
  const int64_t line = std::min<int64_t>(kScrollLine, client);
  const int64_t page = client - client / 16;
  switch (type) {
    case SCROLL_LINE_BACK:
      origin -= line;
      break;
    case SCROLL_LINE_FORWARD:
      origin += line;
      break;
    case SCROLL_PAGE_BACK:
      origin -= page;
      break;
    case SCROLL_PAGE_FORWARD:
      origin += page;
      break;
    case SCROLL_THUMB_POSITION:
    case SCROLL_THUMB_TRACK:
      origin = int64_t{std::max(0, position)} << ScrollBar(direction).shift;
      break;
    case SCROLL_TO_START:
      x = y = 0;
      break;
    case SCROLL_TO_END:
      x = std::max(0, VirtPicRect.Width() - ClientRect.Width());
      y = std::max(0, VirtPicRect.Height() - ClientRect.Height());
      break;
    default:
      return cScrollResult{};
  }
  return ScrollTo(lm::Saturate32(x), lm::Saturate32(y));
}

cScrollResult cViewGeometry::ScrollTo(int32_t x, int32_t y) {
  const cRect before = VirtDibRect;
  PosRect = RectAt(int64_t{ClientRect.left} - x, int64_t{ClientRect.top} - y, VirtPicRect.Width(),
                   VirtPicRect.Height());
  Layout();
  if (VirtDibRect.left == before.left && VirtDibRect.top == before.top) return cScrollResult{};
  if (tileMode == TILE_RESAMPLE) return cScrollResult{eScrollRepaint::kRepaintAll, 0, 0};
  return cScrollResult{eScrollRepaint::kScrollContents, before.left - VirtDibRect.left,
                       before.top - VirtDibRect.top};
}

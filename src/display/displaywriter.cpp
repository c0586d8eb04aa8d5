/*
 * Stores the lines through cDibWriter and, unless deferred, paints each stored row that lies
 * inside srcRect at once, one window row per bitmap row. A deferred writer paints all of srcRect
 * at Finish instead.
 */
#include "display/displaywriter.h"

#include <algorithm>

cDisplayWriter::cDisplayWriter(cScreenPaintContext& context) : context_(context) {}

bool cDisplayWriter::Init(const cPicFormat& dibFormat, const cPicFormat& lineFormat, bool deferred,
                          const cRect& destRect, const cRect& srcRect) {
  // Cleared first, so that after a failed Init, WriteLine does nothing and Finish does not paint.
  initialised_ = false;
  if (!cDibWriter::Init(dibFormat, lineFormat)) {
    context_.ShowBandText(true, u"Fehler beim Aufbau DIB");
    return false;
  }
  destRect_ = destRect;
  srcRect_ = srcRect;
  lastLine_ = -1;
  lineFormat_ = lineFormat;
  deferred_ = deferred;
  initialised_ = true;
  return true;
}

void cDisplayWriter::SetPalette(const uint8_t*, int, int) {}

void cDisplayWriter::WriteLine(int index, const uint8_t* data) {
  if (!initialised_) return;
  lastLine_ = index;
  cDibWriter::WriteLine(index, data);
  // Rows outside srcRect are stored but not painted.
  if (deferred_ || index < srcRect_.top || index >= srcRect_.bottom || !Dib()) return;
  // For example, destRect.top 10, srcRect.top 100 and index 105 paint window row 15.
  const int y = destRect_.top + index - srcRect_.top;
  rowDest_ = cRect{destRect_.left, y, destRect_.right, y + 1};
  rowSrcX_ = srcRect_.left;
  // The bitmap's rows are counted from the bottom: index 0 of a 200-row bitmap is row 199.
  rowSrcY_ = Dib()->Height() - index - 1;
  context_.PaintDibRows(rowDest_, rowSrcX_, rowSrcY_, *Dib());
}

void cDisplayWriter::Finish() {
  // Clamped so that a wild last index cannot overflow the count of missing lines.
  FillMissingLines(this, lineFormat_, std::min(lastLine_, lineFormat_.LineCount()));
  if (initialised_ && deferred_ && Dib()) context_.PaintDib(destRect_, srcRect_, *Dib(), true);
}

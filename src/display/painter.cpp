/*
 * The shared part of the painters: it keeps the paint context, geometry and request, and each of
 * Clear and PaintWhole does nothing before Init has given a context.
 */
#include "display/painter.h"

void cPainter::Init(cScreenPaintContext& context, const cPaintGeometry& geometry,
                    const cPaintRequest& request, const cOptions&) {
  context_ = &context;
  geometry_ = geometry;
  request_ = request;
}

void cPainter::Clear() {
  if (!context_) return;
  context_->FillBackground();
  // Only a context that has a surface is flushed.
  if (cPaintSurface* surface = context_->Surface()) surface->Flush();
}

void cPainter::PaintWhole(const lm::cDib& dib) {
  if (!context_) return;
  if (dib.BitCount() <= 8) context_->RealizeDibPalette(dib);
  context_->PaintDib(geometry_.DisplayRect, geometry_.DibRect, dib, true);
}

void cClearPainter::Paint() {
  Clear();
}

void cDibDirectPainter::Paint() {
  // A bitmap without a header is treated as none.
  if (request_.dib && request_.dib->header())
    PaintWhole(*request_.dib);
  else
    Clear();
}

// The terminal sink of the display chain: stores the zoomed, visible part of the picture and
// paints each row into the window as it arrives (or the whole part at the end when the lines do
// not arrive top to bottom).
#pragma once

#include <cstdint>

#include "image/sinks/dibwriter.h"
#include "image/framework/picformat.h"
#include "image/framework/rect.h"
#include "display/screenpaint.h"

class cDisplayWriter : public cDibWriter {
 public:
  explicit cDisplayWriter(cScreenPaintContext& context = TheScreenPaintContext());

  // Stores lines of lineFormat into a bitmap of dibFormat (see cDibWriter::Init); srcRect of
  // that bitmap is shown in destRect of the window. deferred paints only at Finish. When the
  // bitmap cannot be made, the top band says so and Init fails.
  bool Init(const cPicFormat& dibFormat, const cPicFormat& lineFormat, bool deferred,
            const cRect& destRect, const cRect& srcRect);

  void SetPalette(const uint8_t* palette, int count, int kind) override;
  void WriteLine(int index, const uint8_t* data) override;
  // Completes missing lines; a deferred writer paints its whole part now.
  void Finish() override;

  int LastLine() const { return lastLine_; }
  bool IsDeferred() const { return deferred_; }

 private:
  cScreenPaintContext& context_;
  int lastLine_ = -1;
  bool deferred_ = false;
  bool initialised_ = false;
  cPicFormat lineFormat_;
  cRect srcRect_;
  cRect destRect_;
  // The row being painted and where it comes from (x, row counted from the bottom).
  cRect rowDest_;
  int rowSrcX_ = 0;
  int rowSrcY_ = 0;
};

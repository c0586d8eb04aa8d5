// The paint surface of a picture window: the in-memory surface, whose rows the window shows
// through a QImage without copying, with its texts drawn in the window's font.
#pragma once

#include <QFont>
#include <QImage>

#include "display/screenpaint.h"

class cQImagePaintSurface : public cMemoryPaintSurface {
 public:
  cQImagePaintSurface(int width, int height, const QFont& font);

  // The pixels as an image (valid while the surface lives).
  const QImage& Image() const { return image_; }

  int TextLineHeight() override;
  int TextWidth(std::u16string_view text) override;
  void DrawText(const cRect& box, std::u16string_view text, uint32_t textRgb,
                uint32_t backRgb) override;

 private:
  QFont font_;
  QImage image_;
};

/*
 * Gives the in-memory paint surface a QImage view of its pixel rows and draws text onto them with
 * Qt. The constructor wraps the surface's own memory as 3-byte BGR rows, so text painted through
 * QPainter lands directly in the pixels the surface holds.
 */
#include "picwin/qimagesurface.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QColor Colour(uint32_t rgb) {
  // Reads rgb as 0x00RRGGBB, with red in bits 16 to 23.
  return QColor::fromRgb(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                         static_cast<int>(rgb & 0xFF));
}

QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

cQImagePaintSurface::cQImagePaintSurface(int width, int height, const QFont& font)
    : cMemoryPaintSurface(width, height), font_(font) {
  // With a zero width or height the image stays null, and DrawText then does nothing.
  if (Width() > 0 && Height() > 0)
    image_ = QImage(MutableRow(0), Width(), Height(), Width() * 3, QImage::Format_BGR888);
}

int cQImagePaintSurface::TextLineHeight() {
  const QFontMetrics metrics(font_);
  return metrics.height() + metrics.leading();
}

int cQImagePaintSurface::TextWidth(std::u16string_view text) {
  return QFontMetrics(font_).horizontalAdvance(Text(text));
}

void cQImagePaintSurface::DrawText(const cRect& box, std::u16string_view text, uint32_t textRgb,
                                   uint32_t backRgb) {
  if (image_.isNull() || box.IsEmpty()) return;
  QPainter painter(&image_);
  const QRect rect(box.left, box.top, box.Width(), box.Height());
  painter.fillRect(rect, Colour(backRgb));
  painter.setFont(font_);
  painter.setPen(Colour(textRgb));
  painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Text(text));
}

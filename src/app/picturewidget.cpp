/*
 * Paints a shared 24-bit stored picture centred in the widget. A picture larger than the widget is
 * scaled down with its aspect ratio kept; a smaller one is never scaled up.
 */
#include "app/picturewidget.h"

#include <QImage>
#include <QPainter>

cPictureWidget::cPictureWidget(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole rect itself, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(64, 48);
}

void cPictureWidget::SetPicture(lm::cSharedDib dib) {
  dib_ = std::move(dib);
  update();
}

QRect cPictureWidget::PlaceInto(const QSize& picture, const QRect& area) {
  QSize size = picture;
  // Example: an 800 x 600 picture in a 400 x 400 area becomes 400 x 300 and lands at y 50;
  // expandedTo keeps at least one pixel on each side.
  if (size.width() > area.width() || size.height() > area.height())
    size = size.scaled(area.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  return QRect(area.left() + (area.width() - size.width()) / 2,
               area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

void cPictureWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  // A missing picture, a missing header or any other bit count shows only the background fill.
  if (!dib_ || !dib_->header() || dib_->BitCount() != 24) return;
  const int width = dib_->Width(), height = dib_->Height();
  // The stored rows lie bottom-up, blue-green-red: view them without a copy and let the
  // painter turn them upright.
  const QImage rows(dib_->bits(), width, height, static_cast<qsizetype>(dib_->RowStride()),
                    QImage::Format_BGR888);
  const QRect target = PlaceInto(QSize(width, height), rect());
  // Smoothing is used only when the picture is scaled.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, target.size() != QSize(width, height));
  // Mirroring about the target's bottom edge turns the bottom-up rows upright inside the target.
  painter.translate(target.left(), target.top() + target.height());
  painter.scale(1, -1);
  painter.drawImage(QRect(0, 0, target.width(), target.height()), rows);
}

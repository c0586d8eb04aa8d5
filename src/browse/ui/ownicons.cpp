/*
 * Draws the program's own small icons with QPainter instead of loading image files. Each icon is
 * built from a few shape helpers on a 16-unit grid, and DrawOwnIcon scales that grid to the asked
 * pixel size, so one drawing serves every size.
 */
#include "browse/ui/ownicons.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

namespace {

// Every icon is drawn on a 16 x 16 grid and scaled to the asked size.
constexpr qreal kGrid = 16.0;

// The shared colors: a dark outline, off-white paper, grey-blue ink and folder yellow.
const QColor kOutline(60, 60, 60);
const QColor kPaper(250, 250, 245);
const QColor kInk(90, 90, 110);
const QColor kFolder(232, 184, 72);

// A sheet with a folded corner.
void Sheet(QPainter& p) {
  // Coordinates at half units put 1-unit pens on pixel centres when the icon is drawn at 16
  // pixels.
  QPainterPath path;
  path.moveTo(3.5, 1.5);
  path.lineTo(10.5, 1.5);
  path.lineTo(13.5, 4.5);
  path.lineTo(13.5, 14.5);
  path.lineTo(3.5, 14.5);
  path.closeSubpath();
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(kPaper);
  p.drawPath(path);
  // These two lines mark the folded corner at the top right.
  p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
  p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
}

void TextLines(QPainter& p, qreal left) {
  p.setPen(QPen(kInk, 1.0));
  // Draws four lines at y 6.5, 8.5, 10.5 and 12.5, each from left to x 11.5.
  for (qreal y = 6.5; y < 14; y += 2) p.drawLine(QPointF(left, y), QPointF(11.5, y));
}

void FolderShape(QPainter& p) {
  QPainterPath path;
  // A tab on the left runs up to x 6, then steps down to the body's top at y 5.
  path.moveTo(1.5, 3.5);
  path.lineTo(6.0, 3.5);
  path.lineTo(7.5, 5.0);
  path.lineTo(14.5, 5.0);
  path.lineTo(14.5, 13.5);
  path.lineTo(1.5, 13.5);
  path.closeSubpath();
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(kFolder);
  p.drawPath(path);
}

void Picture(QPainter& p) {
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(QColor(120, 190, 235));  // sky
  p.drawRect(QRectF(1.5, 2.5, 13, 11));
  // The hill and the sun are drawn without an outline.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 160, 60));  // hill
  QPainterPath hill;
  hill.moveTo(2, 13);
  // The curve rises from the bottom left, ends at the right edge at y 11, and the path is closed
  // along the bottom.
  hill.cubicTo(5, 7, 9, 7, 14, 11);
  hill.lineTo(14, 13);
  hill.closeSubpath();
  p.drawPath(hill);
  p.setBrush(QColor(220, 50, 40));  // sun
  p.drawEllipse(QPointF(11, 5.5), 1.8, 1.8);
}

void Desktop(QPainter& p) {
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(QColor(40, 110, 170));
  // The screen, then the stand and the foot.
  p.drawRect(QRectF(1.5, 2.5, 13, 9));
  p.setBrush(kOutline);
  p.drawRect(QRectF(6.5, 11.5, 3, 2));
  p.drawRect(QRectF(4.5, 13.5, 7, 1));
}

void ArrowUp(QPainter& p) {
  p.setPen(QPen(QColor(30, 120, 30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The shaft runs from y 12 up to y 7, and the two heads meet at its top.
  p.drawLine(QPointF(8, 12), QPointF(8, 7));
  p.drawLine(QPointF(5.5, 9.5), QPointF(8, 7));
  p.drawLine(QPointF(10.5, 9.5), QPointF(8, 7));
}

void NumberedLines(QPainter& p) {
  p.setPen(QPen(QColor(200, 60, 40), 1.0));
  // Short red marks at x 5 to 6 sit before each of the four text lines, which start at x 7.5 here.
  for (qreal y = 6.5; y < 14; y += 2) p.drawLine(QPointF(5, y), QPointF(6, y));
  TextLines(p, 7.5);
}

void Label(QPainter& p) {
  QPainterPath tag;
  tag.moveTo(1.5, 5.5);
  tag.lineTo(10.5, 5.5);
  tag.lineTo(14.5, 8.5);
  tag.lineTo(10.5, 11.5);
  tag.lineTo(1.5, 11.5);
  tag.closeSubpath();
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(QColor(250, 215, 90));
  p.drawPath(tag);
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(10.5, 8.5), 1.0, 1.0);
}

void Section(QPainter& p) {
  QPainterPath mark;
  mark.moveTo(4.5, 1.5);
  mark.lineTo(11.5, 1.5);
  mark.lineTo(11.5, 14.5);
  mark.lineTo(8.0, 11.0);
  mark.lineTo(4.5, 14.5);
  mark.closeSubpath();
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(QColor(180, 40, 60));
  p.drawPath(mark);
}

void Stack(QPainter& p) {
  p.setPen(QPen(kOutline, 1.0));
  p.setBrush(kPaper);
  // Three sheets, each shifted 2 units left and down from the one before; the front sheet gets
  // three ink lines.
  p.drawRect(QRectF(5.5, 1.5, 9, 10));
  p.drawRect(QRectF(3.5, 3.5, 9, 10));
  p.drawRect(QRectF(1.5, 5.5, 9, 9));
  p.setPen(QPen(kInk, 1.0));
  for (qreal y = 8.5; y < 14; y += 2) p.drawLine(QPointF(3, y), QPointF(9, y));
}

}  // namespace

QPixmap DrawOwnIcon(eOwnIcon icon, int size) {
  // Sizes below 8 are raised to 8. Example: size 24 scales by 1.5, so the grid point (3.5, 1.5)
  // lands at (5.25, 2.25).
  size = std::max(size, 8);
  QPixmap pixmap(size, size);
  // The transparent fill makes only the drawn shapes show.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / kGrid, size / kGrid);
  switch (icon) {
    case eOwnIcon::kPicture:
      Picture(p);
      break;
    case eOwnIcon::kDefault:
      Sheet(p);
      break;
    case eOwnIcon::kOtherFile:
      Sheet(p);
      TextLines(p, 5.5);
      break;
    case eOwnIcon::kDesktop:
      Desktop(p);
      break;
    case eOwnIcon::kParentLink:
      FolderShape(p);
      ArrowUp(p);
      break;
    case eOwnIcon::kScript:
      Sheet(p);
      NumberedLines(p);
      break;
    case eOwnIcon::kDeletedLine:
      Sheet(p);
      TextLines(p, 5.5);
      // A red cross runs from corner to corner over the lined sheet.
      p.setPen(QPen(QColor(210, 30, 30), 1.8, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(3, 3), QPointF(14, 14));
      p.drawLine(QPointF(14, 3), QPointF(3, 14));
      break;
    case eOwnIcon::kFolderPath:
      FolderShape(p);
      p.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(6, 12), QPointF(10, 6.5));
      break;
    case eOwnIcon::kLabel:
      Label(p);
      break;
    case eOwnIcon::kSection:
      Section(p);
      break;
    case eOwnIcon::kScriptRoot:
      Stack(p);
      break;
    case eOwnIcon::kSubpath:
      FolderShape(p);
      p.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::RoundCap));
      // A line goes right, then down, with two heads meeting at (10.5, 11.5).
      p.drawLine(QPointF(4.5, 7.5), QPointF(10.5, 7.5));
      p.drawLine(QPointF(10.5, 7.5), QPointF(10.5, 11.5));
      p.drawLine(QPointF(8.5, 9.5), QPointF(10.5, 11.5));
      p.drawLine(QPointF(12.5, 9.5), QPointF(10.5, 11.5));
      break;
    case eOwnIcon::kUnspecified: {
      Sheet(p);
      QFont font = p.font();
      // The pixel size is in grid units, so the text scales too: 10 pixels at size 16 and 20
      // pixels at size 32.
      font.setPixelSize(10);
      font.setBold(true);
      p.setFont(font);
      p.setPen(kInk);
      p.drawText(QRectF(3.5, 3.5, 10, 11), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
  }
  return pixmap;
}

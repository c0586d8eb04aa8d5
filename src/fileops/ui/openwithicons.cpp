/*
 * Draws the small pictures beside the Open With buttons with QPainter, instead of loading image
 * files. Each action bit has one drawing function that paints inside a 20 by 20 unit square.
 * OpenWithIcon picks that function, makes a transparent pixmap sized for the screen's pixel ratio
 * and lets the function paint on it with antialiasing. An action without a picture gives a null
 * pixmap, so its label shows nothing.
 */
#include "fileops/ui/openwithicons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "fileops/openwith.h"

namespace {

// Side of the drawing square in logical pixels; every coordinate below lies between 0 and 20.
constexpr int kSide = 20;

// A sheet of paper with a folded corner, the base of the script and the editor pictures.
void DrawSheet(QPainter& p) {
  QPainterPath sheet;
  sheet.moveTo(4, 1.5);
  sheet.lineTo(13, 1.5);
  sheet.lineTo(16.5, 5);
  sheet.lineTo(16.5, 18.5);
  sheet.lineTo(4, 18.5);
  sheet.closeSubpath();
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(Qt::white);
  p.drawPath(sheet);
}

// Draws the text bold and centred in box. When the named monospace font is not installed, Qt
// substitutes another, so the text's width can change.
void DrawText(QPainter& p, const QRectF& box, const QString& text, const QColor& colour,
              qreal size) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPointSizeF(size);
  font.setBold(true);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

void DrawScript(QPainter& p) {
  DrawSheet(p);
  p.setPen(QPen(QColor(40, 90, 200), 1.2));
  // Draws four lines, at y = 6, 9, 12 and 15.
  for (int y = 6; y <= 15; y += 3) p.drawLine(QPointF(6.5, y), QPointF(14, y));
  p.setPen(QPen(QColor(200, 40, 40), 1.6));
  // Draws a red dot at the start of the first line.
  p.drawPoint(QPointF(6.5, 6));
}

void DrawHex(QPainter& p) {
  p.setPen(QPen(QColor(30, 30, 30), 1));
  p.setBrush(QColor(240, 240, 225));
  p.drawRect(QRectF(1.5, 3.5, 17, 13));
  // The text is centred in the same rectangle as the frame.
  DrawText(p, QRectF(1.5, 3.5, 17, 13), QStringLiteral("0F"), QColor(20, 110, 20), 6.5);
}

void DrawEditor(QPainter& p) {
  DrawSheet(p);
  p.setPen(QPen(QColor(150, 150, 150), 1));
  // Draws only three lines, at y = 6, 9 and 12, leaving the lower part of the sheet for the
  // pencil.
  for (int y = 6; y <= 12; y += 3) p.drawLine(QPointF(6.5, y), QPointF(12, y));
  // A pencil across the sheet.
  p.setPen(QPen(QColor(200, 130, 20), 3, Qt::SolidLine, Qt::FlatCap));
  // The flat cap ends the wide stroke square at both of its points. The thin dark line drawn next
  // continues it as the pencil's tip.
  p.drawLine(QPointF(17.5, 8), QPointF(9.5, 16));
  p.setPen(QPen(QColor(60, 40, 20), 1.5));
  p.drawLine(QPointF(9.5, 16), QPointF(8, 17.5));
}

void DrawStart(QPainter& p) {
  p.setPen(QPen(QColor(20, 110, 40), 1));
  p.setBrush(QColor(50, 170, 70));
  p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
  QPainterPath play;
  play.moveTo(8, 5.5);
  play.lineTo(14.5, 10);
  play.lineTo(8, 14.5);
  play.closeSubpath();
  // The triangle gets no outline, so only its white fill shows inside the green circle.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(play);
}

void DrawFolder(QPainter& p) {
  QPainterPath folder;
  folder.moveTo(1.5, 4.5);
  folder.lineTo(7.5, 4.5);
  folder.lineTo(9.5, 6.5);
  folder.lineTo(18.5, 6.5);
  folder.lineTo(18.5, 16.5);
  folder.lineTo(1.5, 16.5);
  folder.closeSubpath();
  p.setPen(QPen(QColor(150, 110, 20), 1));
  p.setBrush(QColor(240, 200, 80));
  p.drawPath(folder);
  // This line across the body marks the edge of the folder's front flap.
  p.drawLine(QPointF(1.5, 8.5), QPointF(18.5, 8.5));
}

void DrawTerminal(QPainter& p) {
  p.setPen(QPen(QColor(80, 80, 80), 1));
  p.setBrush(QColor(25, 25, 25));
  p.drawRect(QRectF(1.5, 2.5, 17, 15));
  p.setPen(QPen(QColor(230, 230, 230), 1.5));
  // The two strokes form a ">" prompt, and the line beside it forms the cursor.
  p.drawLine(QPointF(4.5, 7), QPointF(7.5, 10));
  p.drawLine(QPointF(7.5, 10), QPointF(4.5, 13));
  p.drawLine(QPointF(9, 13.5), QPointF(14, 13.5));
}

void DrawViewer(QPainter& p) {
  // A little landscape in a frame: another picture viewer.
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.setBrush(QColor(120, 190, 240));
  p.drawRect(QRectF(1.5, 3.5, 17, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 210, 40));
  // Draws the sun in the upper right corner, drawn before the hills so they stay in front of it.
  p.drawEllipse(QRectF(12, 5, 4, 4));
  QPainterPath hill;
  hill.moveTo(2, 16);
  hill.lineTo(8, 9);
  hill.lineTo(12, 13);
  hill.lineTo(14, 11);
  hill.lineTo(18, 16);
  hill.closeSubpath();
  p.setBrush(QColor(40, 140, 50));
  p.drawPath(hill);
}

}  // namespace

QPixmap OpenWithIcon(int action, qreal devicePixelRatio) {
  void (*draw)(QPainter&) = nullptr;
  switch (action) {
    case OPEN_WITH_SCRIPT:
      draw = DrawScript;
      break;
    case OPEN_WITH_HEX_VIEW:
      draw = DrawHex;
      break;
    case OPEN_WITH_EDITOR:
      draw = DrawEditor;
      break;
    case OPEN_WITH_START:
      draw = DrawStart;
      break;
    case OPEN_WITH_FILE_MANAGER:
      draw = DrawFolder;
      break;
    case OPEN_WITH_TERMINAL:
      draw = DrawTerminal;
      break;
    case OPEN_WITH_NEW_INSTANCE:
      draw = DrawViewer;
      break;
    default:
      return {};
  }
  // The pixel size follows the ratio. At 1.5 the pixmap is qRound(30) = 30 pixels square, and
  // setting its ratio makes Qt still treat it as 20 logical pixels, matching the drawing
  // coordinates.
  const int pixels = qRound(kSide * devicePixelRatio);
  QPixmap pixmap(pixels, pixels);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  // A new QPixmap's contents are undefined, so it is filled with transparent before painting to
  // keep stray pixels out of the corners the drawing leaves empty.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return pixmap;
}

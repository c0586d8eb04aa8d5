/*
 * Turns print settings and a picture into one printed page with Qt. LayOutPrintPage measures the
 * printer through DescribePrinter and the font through cQtPrintMetrics, then hands both to
 * cPrintPage::Layout. DrawPrintPage paints the header, picture and footer at the positions that
 * layout produced. PrintOnePage runs both steps on a real printer and turns each failure into a
 * text. Layout and drawing both take their font from PrintFont, so text is measured and drawn with
 * the same font.
 */
#include "shell/ui/printrender.h"

#include <QRect>
#include <cmath>

#include "shell/printtexts.h"
#include "shell/ui/qtext.h"
#include "support/paths.h"

QFont PrintFont(const cPrintSettings& settings) {
  QFont font(lm::ToQString(settings.fontName));
  // fontSize is held in tenths of a point: 105 gives 10.5 pt, and zero or a negative value falls
  // back to 12 pt.
  font.setPointSizeF(settings.fontSize > 0 ? settings.fontSize / 10.0 : 12.0);
  return font;
}

cQtPrintMetrics::cQtPrintMetrics(const QFont& font, QPaintDevice* device)
    : metrics_(font, device),
      emHeight_(static_cast<int32_t>(
          std::lround(font.pointSizeF() * (device ? device->logicalDpiY() : 72) / 72.0))) {}

int32_t cQtPrintMetrics::TextWidth(std::u16string_view text) const {
  return metrics_.horizontalAdvance(lm::ToQString(text));
}

int32_t cQtPrintMetrics::TextHeight() const {
  return metrics_.height();
}

int32_t cQtPrintMetrics::Leading() const {
  // The internal leading is what the line is higher than the font's em; the external one is
  // the gap the font asks for between lines.
  const int32_t internal = std::max(0, metrics_.height() - emHeight_);
  // Example: with height 120, em 100 and font leading 3, this gives 20 + 2*3 = 26. Negative parts
  // count as zero.
  return internal + 2 * std::max(0, metrics_.leading());
}

cPrintDevice DescribePrinter(const QPrinter& printer, bool present) {
  cPrintDevice device;
  device.present = present;
  // When no printer is present, only present=false is set and every measure keeps its default.
  if (!present) return device;
  const int resolution = printer.resolution();
  device.dpiX = printer.logicalDpiX();
  device.dpiY = printer.logicalDpiY();
  // A device pixel is 1/dpiX wide and 1/dpiY high.
  device.aspectX = device.dpiY;
  device.aspectY = device.dpiX;
  const QPageLayout layout = printer.pageLayout();
  // Both rectangles are in device pixels at the printer's resolution; printable is stored as left,
  // top, right, bottom, with right and bottom one past the last pixel.
  const QRect page = layout.fullRectPixels(resolution);
  const QRect paint = layout.paintRectPixels(resolution);
  device.pageWidth = page.width();
  device.pageHeight = page.height();
  device.printable = {paint.left(), paint.top(), paint.left() + paint.width(),
                      paint.top() + paint.height()};
  return device;
}

void LayOutPrintPage(cPrintPage& page, QPrinter& printer, bool present,
                     const cPrintSettings& settings, const QImage& picture,
                     std::u16string_view path, const cPrintDate& date) {
  const cQtPrintMetrics metrics(PrintFont(settings), &printer);
  // Layout receives null metrics when the printer is not present.
  page.Layout(settings, DescribePrinter(printer, present), picture.width(), picture.height(),
              PrintLineText(settings.flags, path, date), present ? &metrics : nullptr);
}

namespace {

void DrawLine(QPainter& painter, const cPrintLine& line, const QFontMetrics& metrics) {
  // Hidden or empty lines draw nothing. The layout's y is the top of the line, so the ascent is
  // added to reach the baseline that drawText expects.
  if (!line.shown || line.text.empty()) return;
  painter.drawText(QPoint(line.x, line.y + metrics.ascent()), lm::ToQString(line.text));
}

}  // namespace

void DrawPrintPage(QPainter& painter, const cPrintPage& page, const QImage& picture,
                   const QFont& font) {
  painter.save();
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setBackground(Qt::white);
  // Opaque mode paints the white background behind each line of text.
  painter.setBackgroundMode(Qt::OpaqueMode);
  const QFontMetrics metrics(font, painter.device());
  DrawLine(painter, page.Header(), metrics);
  // The picture is stretched as it is, without smoothing.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const cRect& r = page.PictureRect();
  // An empty rectangle skips the picture; otherwise drawImage scales the whole picture into it.
  if (!r.IsEmpty()) painter.drawImage(QRect(r.left, r.top, r.Width(), r.Height()), picture);
  DrawLine(painter, page.Footer(), metrics);
  painter.restore();
}

std::u16string PrintOnePage(QPrinter& printer, const cPrintSettings& settings,
                            const QImage& picture, std::u16string_view path,
                            const cPrintDate& date) {
  if (!printer.isValid()) return std::u16string(PrintCheckText(ePrintCheck::kNoPrinter));
  // The painter's origin is the printable area, as the layout counts.
  printer.setFullPage(false);
  cPrintPage page;
  LayOutPrintPage(page, printer, true, settings, picture, path, date);
  // A layout that fails its check returns before the painter is opened, so no job is started.
  if (page.Check() != ePrintCheck::kOk) return std::u16string(PrintCheckText(page.Check()));
  printer.setDocName(QStringLiteral("LUMORA - ") + lm::ToQString(lm::FileNamePart(path)));
  QPainter painter;
  if (!painter.begin(&printer)) return std::u16string(PrintCheckText(ePrintCheck::kNoPrinter));
  DrawPrintPage(painter, page, picture, PrintFont(settings));
  const bool ended = painter.end();
  // An aborted job is checked first and gets a different spooler reason from an error state or a
  // failing end().
  if (printer.printerState() == QPrinter::Aborted) return std::u16string(PrintSpoolerReason(-2));
  if (!ended || printer.printerState() == QPrinter::Error)
    return std::u16string(PrintSpoolerReason(-1));
  return std::u16string();
}

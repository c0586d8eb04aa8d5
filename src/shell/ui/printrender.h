// A print page on a QPrinter: what the printer tells of its page, the header and footer font
// measured on it, the layout, and drawing header, picture and footer, the same on paper, into a
// PDF and in the dialog's preview.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <string>
#include <string_view>

#include "shell/printpage.h"
#include "shell/printsettings.h"

// The header and footer font of the settings.
QFont PrintFont(const cPrintSettings& settings);

// The font measured in the units of a paint device.
class cQtPrintMetrics : public cPrintTextMetrics {
 public:
  cQtPrintMetrics(const QFont& font, QPaintDevice* device);
  int32_t TextWidth(std::u16string_view text) const override;
  int32_t TextHeight() const override;
  int32_t Leading() const override;

 private:
  QFontMetrics metrics_;
  int32_t emHeight_;
};

// The page of a printer in its device units; present tells whether a printer is chosen at all.
cPrintDevice DescribePrinter(const QPrinter& printer, bool present);

// Lays out the page of a picture on a printer (the header and footer text from the picture's
// path and the date).
void LayOutPrintPage(cPrintPage& page, QPrinter& printer, bool present,
                     const cPrintSettings& settings, const QImage& picture,
                     std::u16string_view path, const cPrintDate& date);

// Draws header, picture and footer of a laid-out page; the painter's origin is the printable
// area's top-left corner.
void DrawPrintPage(QPainter& painter, const cPrintPage& page, const QImage& picture,
                   const QFont& font);

// Prints the picture on one page of the printer: empty on success, else the reason.
std::u16string PrintOnePage(QPrinter& printer, const cPrintSettings& settings,
                            const QImage& picture, std::u16string_view path,
                            const cPrintDate& date);

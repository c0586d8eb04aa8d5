// Looking into the PDF files the print tests make: the page rendered by pdftoppm, the text by
// pdftotext (poppler-utils), and where a red-over-green test picture lies on the page.
#pragma once

#include <QImage>
#include <filesystem>
#include <string>

#include "image/framework/dib.h"

namespace lmtest {

// The test picture: red over green, w x h pixels.
inline constexpr uint32_t kPrintRed = 0xDC1400;
inline constexpr uint32_t kPrintGreen = 0x00AA28;
lm::cSharedDib RedOverGreen(int32_t width, int32_t height);

// Whether pdftoppm and pdftotext are there.
bool HavePoppler();
// The first page at dpi dots per inch (a null image when it cannot be rendered).
QImage RenderPdfPage(const std::filesystem::path& pdf, int dpi);
// The text of the PDF as pdftotext gives it.
std::string PdfText(const std::filesystem::path& pdf);

// A rectangle on the page in centimetres.
struct cCmRect {
  double left, top, right, bottom;
};
// Checks that the red-over-green picture covers the rectangle of a page rendered at dpi: just
// inside every edge red (upper half) or green (lower half), just outside white. Returns the
// failures, empty when the picture lies there.
std::string PictureAt(const QImage& page, int dpi, const cCmRect& where);
// True when the pixel at x, y (in centimetres) is white.
bool WhiteAt(const QImage& page, int dpi, double x, double y);

}  // namespace lmtest

/*
 * Helpers for print tests build a picture whose top half is red and bottom half green, and render
 * a PDF page to an image with the poppler tools. They then check where that picture landed on the
 * page. Positions are given in centimetres and turned into pixels at the rendering resolution.
 * PictureAt probes just inside and just outside each edge of the expected rectangle. It returns a
 * description of every failed probe, which is empty when all probes match.
 */
#include "pdfpage.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "helpers/command.h"
#include "helpers/tempdir.h"

namespace lmtest {

namespace {

int Px(double cm, int dpi) {
  // 2.54 cm make an inch, so at 300 dpi 1 cm gives lround(118.11) = 118 pixels.
  return static_cast<int>(std::lround(cm * dpi / 2.54));
}

bool Near(uint32_t rgb, uint32_t expected) {
  // Each of the red, green and blue bytes may differ from the expected one by at most 24.
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((rgb >> shift) & 0xFF);
    const int b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > 24) return false;
  }
  return true;
}

uint32_t RgbAt(const QImage& page, int x, int y) {
  // Points off the image read as white, so probes past the page edge count as outside the picture.
  if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) return 0xFFFFFF;
  return page.pixel(x, y) & 0xFFFFFF;
}

}  // namespace

lm::cSharedDib RedOverGreen(int32_t width, int32_t height) {
  auto dib = std::make_shared<lm::cDib>(width, height, 24);
  for (int32_t y = 0; y < height; ++y) {
    // Rows below height / 2 are red; with an odd height such as 5, rows 0 and 1 are red and the
    // middle row 2 is green.
    const uint32_t rgb = y < height / 2 ? kPrintRed : kPrintGreen;
    uint8_t* row = dib->DisplayRow(y);
    for (int32_t x = 0; x < width; ++x) {
      // Bytes go blue, green, red, taking the low byte of the colour value first.
      row[3 * x] = rgb & 0xFF;
      row[3 * x + 1] = (rgb >> 8) & 0xFF;
      row[3 * x + 2] = (rgb >> 16) & 0xFF;
    }
  }
  return dib;
}

bool HavePoppler() {
  // Both tools must be executable at these fixed paths.
  return access("/usr/bin/pdftoppm", X_OK) == 0 && access("/usr/bin/pdftotext", X_OK) == 0;
}

QImage RenderPdfPage(const std::filesystem::path& pdf, int dpi) {
  cTempDir dir;
  const std::filesystem::path prefix = dir.Path() / "page";
  const cCommandResult result =
      RunProgram("/usr/bin/pdftoppm",
                 {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(), prefix.string()});
  // A failed run yields a null QImage.
  if (result.exitCode != 0) return QImage();
  // With -singlefile, pdftoppm writes prefix.png without a page number. The file is converted to
  // RGB32 so that pixel() gives plain RGB.
  return QImage(QString::fromStdString(prefix.string() + ".png"))
      .convertToFormat(QImage::Format_RGB32);
}

std::string PdfText(const std::filesystem::path& pdf) {
  return RunProgram("/usr/bin/pdftotext", {pdf.string(), "-"}).out;
}

std::string PictureAt(const QImage& page, int dpi, const cCmRect& where) {
  std::ostringstream failures;
  const int left = Px(where.left, dpi), top = Px(where.top, dpi);
  const int right = Px(where.right, dpi), bottom = Px(where.bottom, dpi);
  const int midX = (left + right) / 2;
  const int upper = top + (bottom - top) / 4;  // in the red half
  // Probes sit 3 pixels from each edge on both sides, so a picture placed more than about that far
  // off fails.
  const int inset = 3;
  const auto expect = [&](const char* what, int x, int y, bool (*ok)(uint32_t)) {
    const uint32_t rgb = RgbAt(page, x, y);
    if (!ok(rgb))
      failures << what << " at (" << x << ", " << y << ") is " << std::hex << rgb << std::dec
               << "; ";
  };
  const auto red = [](uint32_t rgb) { return Near(rgb, kPrintRed); };
  const auto green = [](uint32_t rgb) { return Near(rgb, kPrintGreen); };
  const auto white = [](uint32_t rgb) { return Near(rgb, 0xFFFFFF); };
  expect("top inside", midX, top + inset, red);
  expect("top outside", midX, top - inset, white);
  expect("bottom inside", midX, bottom - inset, green);
  expect("bottom outside", midX, bottom + inset, white);
  expect("left inside", left + inset, upper, red);
  expect("left outside", left - inset, upper, white);
  expect("right inside", right - inset, upper, red);
  expect("right outside", right + inset, upper, white);
  return failures.str();
}

bool WhiteAt(const QImage& page, int dpi, double x, double y) {
  return Near(RgbAt(page, Px(x, dpi), Px(y, dpi)), 0xFFFFFF);
}

}  // namespace lmtest

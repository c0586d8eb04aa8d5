#include "shell/ui/dibimage.h"

#include <QColor>

namespace {

// The index of pixel x in a row of 1, 4 or 8 bits, the leftmost pixel in the high bits.
int PaletteIndex(const uint8_t* row, int x, int bits) {
  switch (bits) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default:
      return row[x];
  }
}

}  // namespace

QImage DibImage(const lm::cDib& dib) {
  const int width = dib.Width();
  const int height = dib.Height();
  const int bits = dib.BitCount();
  if (width <= 0 || height <= 0 || !dib.bits()) return QImage();
  if (bits == 24) {
    // The rows lie bottom-up in memory: the image over them is mirrored into a copy.
    const QImage bottomUp(dib.bits(), width, height, static_cast<qsizetype>(dib.RowStride()),
                          QImage::Format_BGR888);
    return bottomUp.mirrored(false, true);
  }
  if (bits != 1 && bits != 4 && bits != 8) return QImage();
  QImage image(width, height, QImage::Format_Indexed8);
  if (image.isNull()) return image;
  const int colours = 1 << bits;
  QList<QRgb> table(colours, qRgb(0, 0, 0));
  const lm::RGBQUAD* palette = dib.palette();
  const int known = palette ? std::min<int>(colours, static_cast<int>(dib.colourCount())) : 0;
  for (int i = 0; i < known; ++i)
    table[i] = qRgb(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
  image.setColorTable(table);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = dib.DisplayRow(y);
    uchar* out = image.scanLine(y);
    for (int x = 0; x < width; ++x) out[x] = static_cast<uchar>(PaletteIndex(row, x, bits));
  }
  return image;
}

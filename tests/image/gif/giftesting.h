// What the GIF tests share: a reading of GIF bytes from a file into a writer that records what
// the reader hands over, and pictures of distinct colours.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gifmaker.h"
#include "helpers/capturewriter.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/framework/dib.h"
#include "image/gif/gifreader.h"

namespace lmtest {

struct cGifReading {
  bool headerOk = false;
  cPicStatus header;  // after ReadHeader
  cPicStatus status;  // after ReadPicture
  cPicFormat format;
  fileFormat file;
  bool animated = false;
  std::unique_ptr<cCaptureWriter> capture;

  // Line y as 8-bit indexes or 24-bit blue, green, red; empty when it never came.
  std::vector<uint8_t> Line(int y) const {
    return capture->Has(y) ? capture->Line(y) : std::vector<uint8_t>{};
  }
  // Pixel (x, y) of a 24-bit reading.
  cRgb Pixel(int x, int y) const {
    const std::vector<uint8_t> line = Line(y);
    if (line.empty()) return {128, 128, 128};
    return {line[3 * x + 2], line[3 * x + 1], line[3 * x]};
  }
};

// Writes the bytes to a file and reads the header and the first image.
inline cGifReading ReadGif(const cGifBytes& bytes, int gifOption = 0,
                           lm::cPicReaderCallback* callback = nullptr,
                           int64_t budget = int64_t{1} << 30) {
  cTempDir dir;
  const std::u16string path = dir.Write("picture.gif", bytes);
  pic_cGIFFileReader reader(gifOption);
  reader.SetCallback(callback);
  cGifReading r;
  EXPECT_TRUE(reader.Open(path));
  r.headerOk = reader.ReadHeader();
  r.header = reader.Status();
  r.format = reader.OutputFormat();
  r.file = reader.FileFormat();
  r.capture = std::make_unique<cCaptureWriter>(r.format);
  if (reader.IsReadable()) {
    EXPECT_EQ(reader.ReadPicture(r.capture.get(), budget), 0);
  }
  r.status = reader.Status();
  r.animated = reader.IsAnimation();
  return r;
}

// Pixels of distinct rows: row y of a width x height picture holds index (y + first) % count
// in its left half and (y + first + 1) % count in its right half.
inline std::vector<uint8_t> RowPicture(int width, int height, int count, int first = 1) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(y) * width + x] =
          static_cast<uint8_t>((y + first + (2 * x >= width ? 1 : 0)) % count);
  return pixels;
}

// A reproducible picture of varied indexes, with runs as real pictures have them.
inline std::vector<uint8_t> VariedPicture(int width, int height, int count, uint32_t seed) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  uint32_t state = seed;
  uint8_t value = 0;
  for (auto& p : pixels) {
    state = state * 1664525u + 1013904223u;
    if ((state >> 24) % 4 == 0) value = static_cast<uint8_t>((state >> 8) % count);
    p = value;
  }
  return pixels;
}

// The 24-bit bitmap as colours.
inline cRgb DibPixel(const lm::cDib& dib, int x, int y) {
  const uint8_t* p = dib.DisplayRow(y) + 3 * x;
  return {p[2], p[1], p[0]};
}

}  // namespace lmtest

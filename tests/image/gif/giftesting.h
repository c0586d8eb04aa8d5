// What the GIF tests share: a sink that records what a reader hands over, a reading of GIF bytes
// from a file, an aborting callback and pictures of distinct colours.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gifmaker.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/framework/dib.h"
#include "image/gif/gifreader.h"

namespace lmtest {

// Records palettes and lines. Every line is copied in full, so a line buffer shorter than the
// format says shows up under the address sanitizer.
class cGifCapture : public pic_cPicWriter {
 public:
  explicit cGifCapture(const cPicFormat& format)
      : lineBytes_(static_cast<size_t>(format.width) * (format.bits == 24 ? 3 : 1)) {}
  void SetPalette(const uint8_t* palette, int count, int kind) override {
    paletteKind = kind;
    palette_.assign(palette, palette + 3 * static_cast<size_t>(count));
  }
  void WriteLine(int index, const uint8_t* data) override {
    order.push_back(index);
    lines[index].assign(data, data + lineBytes_);
  }
  size_t PaletteCount() const { return palette_.size() / 3; }
  cRgb Colour(int i) const { return {palette_[3 * i], palette_[3 * i + 1], palette_[3 * i + 2]}; }

  int paletteKind = -1;
  std::map<int, std::vector<uint8_t>> lines;
  std::vector<int> order;

 private:
  size_t lineBytes_;
  std::vector<uint8_t> palette_;
};

// Aborts a reading once `after` questions have been asked.
class cAbortAfter : public lm::cPicReaderCallback {
 public:
  explicit cAbortAfter(int after) : after_(after) {}
  bool IsAborted() override { return ++asked_ > after_; }

 private:
  int after_;
  int asked_ = 0;
};

struct cGifReading {
  bool headerOk = false;
  cPicStatus header;  // after ReadHeader
  cPicStatus status;  // after ReadPicture
  cPicFormat format;
  fileFormat file;
  bool animated = false;
  std::unique_ptr<cGifCapture> capture;

  // Line y as 8-bit indexes or 24-bit blue, green, red; empty when it never came.
  std::vector<uint8_t> Line(int y) const {
    auto found = capture->lines.find(y);
    return found == capture->lines.end() ? std::vector<uint8_t>{} : found->second;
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
  r.capture = std::make_unique<cGifCapture>(r.format);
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

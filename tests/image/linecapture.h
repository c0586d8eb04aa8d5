// Reading a file with one reader into a sink that records everything it is handed, and the
// recorded lines as a picture in display orientation. Used by the tests of the readers that
// generate or decode lines without a library.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "helpers/pngref.h"
#include "image/framework/picreader.h"
#include "sinktestpicture.h"

namespace readertest {

// Bytes of one line of a format.
inline size_t LineBytes(const cPicFormat& f) {
  const size_t length = static_cast<size_t>(f.LineLength());
  return f.bits == 24 ? 3 * length : (length * f.bits + 7) / 8;
}

// Records the palette (as red, green, blue whatever its kind) and every line, copied in full:
// a reader that hands over a short buffer shows up under the address sanitizer.
class cLineCapture : public pic_cPicWriter {
 public:
  explicit cLineCapture(const cPicFormat& format) : format_(format) {}
  void SetPalette(const uint8_t* palette, int count, int kind) override {
    paletteCalls++;
    paletteKind = kind;
    this->palette.clear();
    for (int i = 0; i < count; ++i) {
      const uint8_t* p = palette + i * (kind == PAL_QUAD ? 4 : 3);
      this->palette.push_back(kind == PAL_QUAD ? lmtest::cRgb{p[2], p[1], p[0]}
                                               : lmtest::cRgb{p[0], p[1], p[2]});
    }
  }
  void WriteLine(int index, const uint8_t* data) override {
    order.push_back(index);
    lines[index].assign(data, data + LineBytes(format_));
  }

  // Pixel j of a recorded line as a colour.
  lmtest::cRgb Pixel(const std::vector<uint8_t>& line, int j) const {
    if (format_.bits == 24) {
      const uint8_t* p = &line[3 * static_cast<size_t>(j)];
      return format_.Has(PF_BGR) ? lmtest::cRgb{p[2], p[1], p[0]} : lmtest::cRgb{p[0], p[1], p[2]};
    }
    const int bit = j * format_.bits;
    const int index = (line[bit / 8] >> (8 - format_.bits - bit % 8)) & ((1 << format_.bits) - 1);
    return index < static_cast<int>(palette.size()) ? palette[index] : lmtest::cRgb{1, 2, 3};
  }

  // The recorded lines placed as the line format says; pixels of missing lines are {1, 2, 3}.
  lmtest::cRgbImage Picture() const {
    lmtest::cRgbImage out(format_.width, format_.height);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) out.Set(x, y, {1, 2, 3});
    for (const auto& [index, line] : lines)
      for (int j = 0; j < format_.LineLength(); ++j) {
        const auto [x, y] =
            sinktest::DisplayPos(format_.width, format_.height, format_.flags, index, j);
        out.Set(x, y, Pixel(line, j));
      }
    return out;
  }

  int paletteCalls = 0;
  int paletteKind = -1;
  std::vector<lmtest::cRgb> palette;
  std::map<int, std::vector<uint8_t>> lines;
  std::vector<int> order;

 private:
  cPicFormat format_;
};

// Asks to stop once `after` questions have been answered.
class cAbortAfter : public lm::cPicReaderCallback {
 public:
  explicit cAbortAfter(int after) : after_(after) {}
  bool IsAborted() override { return ++asked_ > after_; }
  int Asked() const { return asked_; }

 private:
  int after_;
  int asked_ = 0;
};

struct cReading {
  bool headerOk = false;
  cPicStatus header;  // after ReadHeader
  cPicStatus status;  // after ReadPicture
  cPicFormat format;
  fileFormat file;
  std::unique_ptr<cLineCapture> capture;

  // Lines delivered 0, 1, 2 ... in this order, count of them.
  bool InOrder(int count) const {
    if (static_cast<int>(capture->order.size()) != count) return false;
    for (int i = 0; i < count; ++i)
      if (capture->order[i] != i) return false;
    return true;
  }
};

// Opens path with the reader, reads the header and, when readable, the picture.
inline cReading ReadWith(pic_cPicFileReader& reader, const std::u16string& path,
                         lm::cPicReaderCallback* callback = nullptr) {
  cReading r;
  reader.SetCallback(callback);
  EXPECT_TRUE(reader.Open(path));
  r.headerOk = reader.ReadHeader();
  r.header = reader.Status();
  r.format = reader.OutputFormat();
  r.file = reader.FileFormat();
  r.capture = std::make_unique<cLineCapture>(r.format);
  if (reader.IsReadable()) {
    EXPECT_EQ(reader.ReadPicture(r.capture.get(), 1 << 20), 0);
  }
  r.status = reader.Status();
  return r;
}

}  // namespace readertest

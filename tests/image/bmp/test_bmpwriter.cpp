// The BMP writer: which bitmaps it takes, the exact bytes of a small file, and pictures of
// every depth that come back unchanged through the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "helpers/filesizelimit.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/bmp/bmpwriter.h"
#include "image/framework/dib.h"
#include "image/framework/loadpicture.h"
#include "support/utf.h"

using namespace lmtest;

namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

TEST(BmpWriter, CanWriteUncompressedOneFourEightAndTwentyFourBits) {
  struct cCase {
    const char* name;
    int bits;
    std::function<void(lm::BITMAPINFOHEADER&)> change;
    int code;
  } const cases[] = {
      {"1 bit", 1, nullptr, 0},
      {"4 bits", 4, nullptr, 0},
      {"8 bits", 8, nullptr, 0},
      {"24 bits", 24, nullptr, 0},
      {"bit fields", 24, [](auto& h) { h.biCompression = lm::BI_BITFIELDS; }, 4},
      {"RLE8", 8, [](auto& h) { h.biCompression = 1; }, 4},
      {"16 bits", 24, [](auto& h) { h.biBitCount = 16; }, 4},
      {"32 bits", 24, [](auto& h) { h.biBitCount = 32; }, 4},
      {"2 bits", 4, [](auto& h) { h.biBitCount = 2; }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lm::cDib dib(4, 3, c.bits);
    ASSERT_NE(dib.header(), nullptr);
    if (c.change) c.change(*dib.header());
    lcPicBmpFileWriter writer;
    EXPECT_EQ(writer.CanWrite(dib), c.code);
  }
  lm::cDib none(-1, 1, 24);
  ASSERT_EQ(none.header(), nullptr);
  lcPicBmpFileWriter writer;
  EXPECT_EQ(writer.CanWrite(none), 5);
}

TEST(BmpWriter, ThreeByTwoPictureIsA78ByteFile) {
  lm::cDib dib(3, 2, 24);
  ASSERT_NE(dib.header(), nullptr);
  for (int i = 0; i < 24; ++i) dib.bits()[i] = static_cast<uint8_t>(i + 1);
  cTempDir dir;
  lcPicBmpFileWriter writer;
  ASSERT_TRUE(writer.Create(U16(dir.File("small.bmp"))));
  EXPECT_EQ(writer.Write(dib), 0);
  EXPECT_TRUE(writer.Close());
  const std::vector<uint8_t> file = ReadFile(dir.File("small.bmp"));
  ASSERT_EQ(file.size(), 78u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Le32(file, 2), 78u);
  EXPECT_EQ(Le32(file, 6), 0u);  // the two reserved words
  EXPECT_EQ(Le32(file, 10), 54u);
  EXPECT_EQ(std::memcmp(file.data() + 14, dib.header(), 40), 0);
  // Each row: its nine pixel bytes, then three bytes of padding written as zero.
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(std::memcmp(file.data() + 54 + 12 * row, dib.bits() + 12 * row, 9), 0);
    EXPECT_EQ(file[54 + 12 * row + 9] | file[54 + 12 * row + 10] | file[54 + 12 * row + 11], 0);
  }
}

// Writes a bitmap of each depth, reads the file back and compares the pictures.
TEST(BmpWriter, EveryDepthComesBackUnchanged) {
  for (int bits : {1, 4, 8, 24}) {
    SCOPED_TRACE(bits);
    const int w = 13, h = 5;
    lm::cDib dib(w, h, bits);
    ASSERT_NE(dib.header(), nullptr);
    const int colours = bits <= 8 ? 1 << bits : 0;
    for (int i = 0; i < colours; ++i)
      dib.palette()[i] = {static_cast<uint8_t>(10 + i), static_cast<uint8_t>(255 - i),
                          static_cast<uint8_t>(60 + (i * 7) % 190), 0};
    cRgbImage expected(w, h);
    for (int y = 0; y < h; ++y) {
      uint8_t* row = dib.DisplayRow(y);
      std::memset(row, 0, static_cast<size_t>(dib.RowStride()));
      for (int x = 0; x < w; ++x) {
        const int v = (x * 7 + y * 13 + x * y) % 251;
        if (bits == 24) {
          row[3 * x] = static_cast<uint8_t>(v);            // blue
          row[3 * x + 1] = static_cast<uint8_t>(v * 3);    // green
          row[3 * x + 2] = static_cast<uint8_t>(255 - v);  // red
          expected.Set(x, y,
                       {static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v * 3),
                        static_cast<uint8_t>(v)});
        } else {
          const int index = v % colours;
          const int bit = x * bits;
          row[bit / 8] |= static_cast<uint8_t>(index << (8 - bits - bit % 8));
          const lm::RGBQUAD& q = dib.palette()[index];
          expected.Set(x, y, {q.rgbRed, q.rgbGreen, q.rgbBlue});
        }
      }
    }
    cTempDir dir;
    const std::filesystem::path path = dir.File("round.bmp");
    lcPicBmpFileWriter writer;
    ASSERT_TRUE(writer.Create(U16(path)));
    ASSERT_EQ(writer.Write(dib), 0);
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(std::filesystem::file_size(path),
              14u + 40 + 4 * colours + static_cast<uint64_t>(dib.RowStride()) * h);
    const cLoadResult loaded = LoadPicture(U16(path));
    ASSERT_EQ(loaded.status.code, 0) << lm::ToUtf8(loaded.status.message);
    ASSERT_TRUE(loaded.dib);
    EXPECT_EQ(CompareRgb(RgbOfDib(*loaded.dib), expected), "");
  }
}

// Whatever lies in the bitmap's bytes that hold no pixel (row padding, the unused bits of a row's
// last byte, the reserved byte of each palette entry), the file has zeros there: the same
// picture always gives the same file, and no memory contents reach the disk.
TEST(BmpWriter, BytesNoPixelFillsAreWrittenAsZero) {
  struct cCase {
    int bits;
    int width;
  } const cases[] = {{1, 13}, {1, 33}, {4, 5}, {4, 9}, {8, 5}, {8, 7}, {24, 1}, {24, 2}, {24, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, width " + std::to_string(c.width));
    const int h = 3;
    lm::cDib dib(c.width, h, c.bits);
    ASSERT_NE(dib.header(), nullptr);
    const int colours = c.bits <= 8 ? 1 << c.bits : 0;
    for (int i = 0; i < colours; ++i)
      dib.palette()[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(100 + i % 50),
                          static_cast<uint8_t>(255 - i), static_cast<uint8_t>(0xC0 + i % 7)};
    // Every byte of every row, padding included, as a caller might leave it.
    const size_t stride = static_cast<size_t>(dib.RowStride());
    for (size_t i = 0; i < stride * h; ++i) dib.bits()[i] = static_cast<uint8_t>(0xA5 ^ (i * 29));

    cTempDir dir;
    const std::filesystem::path path = dir.File("zero.bmp");
    lcPicBmpFileWriter writer;
    ASSERT_TRUE(writer.Create(U16(path)));
    ASSERT_EQ(writer.Write(dib), 0);
    ASSERT_TRUE(writer.Close());
    const std::vector<uint8_t> file = ReadFile(path);
    const size_t pixels = 14 + 40 + 4 * static_cast<size_t>(colours);
    ASSERT_EQ(file.size(), pixels + stride * h);
    EXPECT_EQ(Le32(file, 6), 0u);
    EXPECT_EQ(std::memcmp(file.data() + 14, dib.header(), 40), 0);
    for (int i = 0; i < colours; ++i) {
      const lm::RGBQUAD& q = dib.palette()[i];
      const uint8_t* entry = file.data() + 54 + 4 * i;
      ASSERT_EQ(entry[0], q.rgbBlue) << i;
      ASSERT_EQ(entry[1], q.rgbGreen) << i;
      ASSERT_EQ(entry[2], q.rgbRed) << i;
      ASSERT_EQ(entry[3], 0) << "reserved byte of entry " << i;
    }
    const size_t usedBits = static_cast<size_t>(c.width) * c.bits;
    for (int y = 0; y < h; ++y) {
      const uint8_t* stored = dib.bits() + y * stride;
      const uint8_t* written = file.data() + pixels + y * stride;
      for (size_t b = 0; b < stride; ++b) {
        // The bits of this byte that belong to pixels, most significant first.
        const size_t first = 8 * b;
        const int used =
            first >= usedBits ? 0 : static_cast<int>(std::min<size_t>(8, usedBits - first));
        const uint8_t mask = static_cast<uint8_t>(0xFF00 >> used);
        ASSERT_EQ(written[b], stored[b] & mask) << "row " << y << ", byte " << b;
      }
    }
  }
}

TEST(BmpWriter, RefusedPictureWritesNothing) {
  lm::cDib dib(4, 3, 24);
  ASSERT_NE(dib.header(), nullptr);
  dib.header()->biBitCount = 32;
  cTempDir dir;
  lcPicBmpFileWriter writer;
  ASSERT_TRUE(writer.Create(U16(dir.File("no.bmp"))));
  EXPECT_EQ(writer.Write(dib), 4);
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(std::filesystem::file_size(dir.File("no.bmp")), 0u);
}

TEST(BmpWriter, ShortWriteIsReportedAndLeavesTheOldFile) {
  // Larger than the stream's buffer, so the failure shows while writing.
  lm::cDib dib(200, 100, 24);
  ASSERT_NE(dib.header(), nullptr);
  std::memset(dib.bits(), 0x33, dib.header()->biSizeImage);
  cTempDir dir;
  lmtest::WriteFile(dir.File("alt.bmp"), {'a', 'l', 't'});
  // A full disk, as the file size limit shows it (the signal ignored, writes fail instead).
  bool created = false;
  int written = -1;
  bool closed = true;
  {
    const lmtest::cFileSizeLimit limit(8000);
    ASSERT_TRUE(limit.Active());
    lcPicBmpFileWriter writer;
    created = writer.Create(U16(dir.File("alt.bmp")));
    written = created ? writer.Write(dib) : -1;
    closed = writer.Close();
  }
  EXPECT_TRUE(created);
  EXPECT_EQ(written, 1);
  EXPECT_FALSE(closed);
  EXPECT_EQ(lmtest::ReadFile(dir.File("alt.bmp")), (std::vector<uint8_t>{'a', 'l', 't'}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
  // Without a created file there is nothing to write to.
  lcPicBmpFileWriter none;
  EXPECT_EQ(none.Write(dib), 1);
}

// A device is never replaced by a picture file.
TEST(BmpWriter, DeviceIsNotATarget) {
  lm::cDib dib(4, 3, 24);
  lcPicBmpFileWriter writer;
  EXPECT_FALSE(writer.Create(u"/dev/null"));
  EXPECT_EQ(writer.Write(dib), 1);
  EXPECT_FALSE(writer.Close());
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace

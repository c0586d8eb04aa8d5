// The BMP writer: which bitmaps it takes, the exact bytes of a small file, and pictures of
// every depth that come back unchanged through the reader.
#include <gtest/gtest.h>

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
  EXPECT_EQ(std::memcmp(file.data() + 54, dib.bits(), 24), 0);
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

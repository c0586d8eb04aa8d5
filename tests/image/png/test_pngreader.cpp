// The PNG reader: the line format, palette and description of each layout, composition onto
// white, the budget of interlaced pictures, the size limits, damaged and truncated files,
// library messages with their phase, and stopping a reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "helpers/pngref.h"
#include "helpers/readercapture.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "image/png/pngreader.h"
#include "pngmaker.h"
#include "support/utf.h"

using namespace lmtest;

namespace {

constexpr int64_t kDefaultBudget = 0xC00000;

const std::filesystem::path kSuite = std::filesystem::path(LUMORA_TESTDATA_DIR) / "pngsuite/png";

std::unique_ptr<cReading> Read(const std::u16string& path, int64_t budget = kDefaultBudget,
                               int abortAfter = -1) {
  return ReadWith(std::make_unique<pic_cPNGFileReader>(), path, budget, abortAfter);
}

std::unique_ptr<cReading> ReadBytes(const cTempDir& dir, const std::vector<uint8_t>& bytes,
                                    int64_t budget = kDefaultBudget, int abortAfter = -1) {
  return Read(dir.Write("picture.png", bytes), budget, abortAfter);
}

std::u16string Suite(const char* name) {
  return U16(kSuite / name);
}

#define SKIP_WITHOUT_SUITE()                     \
  if (!std::filesystem::is_directory(kSuite)) {  \
    GTEST_SKIP() << "no PngSuite at " << kSuite; \
  }

constexpr cRgb kRed{255, 0, 0};
constexpr cRgb kGreen{0, 160, 0};
constexpr cRgb kWhite{255, 255, 255};

// An 8-bit RGB picture: the top half red, the bottom half green, and a blue ramp from left to
// right, so that exchanged channels, flipped rows and mirrored lines all show.
cPngPicture RedOverGreen(int width, int height) {
  cPngPicture p;
  p.width = width;
  p.height = height;
  p.rows.resize(static_cast<size_t>(p.RowBytes()) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* px = &p.rows[static_cast<size_t>(y) * p.RowBytes() + 3 * x];
      const cRgb c = y < height / 2 ? kRed : kGreen;
      px[0] = c.r;
      px[1] = c.g;
      px[2] = static_cast<uint8_t>(x);
    }
  }
  return p;
}

cRgb RedOverGreenAt(int x, int y, int height) {
  const cRgb c = y < height / 2 ? kRed : kGreen;
  return {c.r, c.g, static_cast<uint8_t>(x)};
}

// Signature, IHDR, an IDAT with the zlib stream of no data, IEND: enough for the header, and a
// picture whose data ends at once.
std::vector<uint8_t> HeaderOnly(uint32_t width, uint32_t height, int bitDepth, int colorType,
                                bool interlaced) {
  std::vector<uint8_t> file = PngSignature();
  for (const auto& chunk :
       {PngChunk("IHDR", IhdrData(width, height, bitDepth, colorType, interlaced)),
        PngChunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}), PngChunk("IEND", {})})
    file.insert(file.end(), chunk.begin(), chunk.end());
  return file;
}

// Inserts a chunk before the first chunk of the given type.
std::vector<uint8_t> InsertBefore(std::vector<uint8_t> file, const std::string& type,
                                  const std::vector<uint8_t>& chunk) {
  for (size_t at = 8; at + 8 <= file.size();) {
    const uint32_t length = uint32_t{file[at]} << 24 | uint32_t{file[at + 1]} << 16 |
                            uint32_t{file[at + 2]} << 8 | file[at + 3];
    if (std::string(file.begin() + at + 4, file.begin() + at + 8) == type) {
      file.insert(file.begin() + at, chunk.begin(), chunk.end());
      return file;
    }
    at += 12 + length;
  }
  return {};
}

TEST(PngReader, DeliversEachLayoutInItsLineFormatWithItsDescription) {
  SKIP_WITHOUT_SUITE();
  struct cCase {
    const char* file;
    int bits;  // of the delivered lines
    const char* description;
    int fileBits;
    int colorBits;
    int paletteCount;  // 0: none handed over
  };
  const cCase cases[] = {
      {"basn0g01.png", 1, "PNG - 1 Bit Graustufen", 1, 1, 2},
      {"basn0g02.png", 8, "PNG - 2 Bit Graustufen", 2, 2, 4},
      {"basn0g16.png", 8, "PNG - 16 Bit Graustufen", 16, 16, 256},
      {"tbbn0g04.png", 8, "PNG - 4 Bit Graustufen, transparent", 4, 4, 16},
      {"basi0g01.png", 1, "PNG - 1 Bit Graustufen, interlaced", 1, 1, 2},
      {"basn2c16.png", 24, "PNG - 48 Bit RGB Farben", 48, 48, 0},
      {"tbrn2c08.png", 24, "PNG - 24 Bit RGB Farben, transparent", 24, 24, 0},
      {"basn3p01.png", 1, "PNG - 1 Bit Palettefarben", 1, 1, 2},
      {"basn3p04.png", 8, "PNG - 4 Bit Palettefarben", 4, 4, 15},
      {"tbbn3p08.png", 24, "PNG - 8 Bit Palettefarben, transparent", 8, 8, 246},
      {"basn4a08.png", 8, "PNG - 16 Bit Graustufen & Alpha", 16, 8, 256},
      {"basi6a16.png", 24, "PNG - 64 Bit RGBA Farben & Alpha, interlaced", 64, 48, 0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.file);
    auto r = Read(Suite(c.file));
    ASSERT_TRUE(r->headerOk);
    const cPicFormat f = r->reader->OutputFormat();
    EXPECT_EQ(f, (cPicFormat{32, 32, c.bits, 0}));
    EXPECT_EQ(lm::ToUtf8(r->header.description), c.description);
    const fileFormat ff = r->reader->FileFormat();
    EXPECT_EQ(ff.width, 32);
    EXPECT_EQ(ff.bits, c.fileBits);
    EXPECT_EQ(ff.colorBits, c.colorBits);
    EXPECT_EQ(r->capture->paletteCount, c.paletteCount);
    if (c.paletteCount > 0) {
      EXPECT_EQ(r->capture->paletteKind, PAL_RGB);
    }
    EXPECT_EQ(r->reader->Status().code, 0);
    EXPECT_EQ(r->capture->LineCount(), 32u);
  }
}

TEST(PngReader, TwoBitGreyComesOneBytePerPixelWithAFourStepRamp) {
  cTempDir dir;
  cPngPicture p;
  p.width = 4;
  p.height = 2;
  p.bitDepth = 2;
  p.colorType = 0;
  p.rows = {0b00011011, 0b11100100};  // 0 1 2 3, then 3 2 1 0
  auto r = ReadBytes(dir, MakePng(p));
  ASSERT_TRUE(r->headerOk);
  EXPECT_EQ(r->reader->OutputFormat().bits, 8);
  ASSERT_EQ(r->capture->paletteCount, 4);
  EXPECT_EQ(r->capture->palette,
            (std::vector<uint8_t>{0, 0, 0, 85, 85, 85, 170, 170, 170, 255, 255, 255}));
  EXPECT_EQ(r->capture->Line(0), (std::vector<uint8_t>{0, 1, 2, 3}));
  EXPECT_EQ(r->capture->Line(1), (std::vector<uint8_t>{3, 2, 1, 0}));
}

TEST(PngReader, OneBitPaletteStaysOneBitWithItsPalette) {
  cTempDir dir;
  cPngPicture p;
  p.width = 10;
  p.height = 2;
  p.bitDepth = 1;
  p.colorType = 3;
  p.palette = {kRed.r, kRed.g, kRed.b, kGreen.r, kGreen.g, kGreen.b};
  p.rows = {0b10000000, 0b01000000, 0b00000000, 0b11000000};
  p.backgroundIndex = 1;  // a background changes nothing without transparency
  auto r = ReadBytes(dir, MakePng(p));
  ASSERT_TRUE(r->headerOk);
  EXPECT_EQ(r->reader->OutputFormat().bits, 1);
  EXPECT_EQ(r->capture->palette,
            (std::vector<uint8_t>{kRed.r, kRed.g, kRed.b, kGreen.r, kGreen.g, kGreen.b}));
  EXPECT_EQ(r->capture->Line(0), (std::vector<uint8_t>{0b10000000, 0b01000000}));
  EXPECT_EQ(r->capture->Line(1), (std::vector<uint8_t>{0b00000000, 0b11000000}));
}

TEST(PngReader, TransparencyIsComposedOntoWhite) {
  cTempDir dir;
  // A palette picture with a tRNS chunk: opaque red, fully transparent green, half green.
  cPngPicture palette;
  palette.width = 3;
  palette.height = 1;
  palette.colorType = 3;
  palette.palette = {255, 0, 0, 0, 160, 0, 0, 160, 0};
  palette.paletteAlpha = {255, 0, 128};
  palette.rows = {0, 1, 2};
  // 16-bit RGBA: opaque red, transparent green, half-transparent green.
  cPngPicture rgba;
  rgba.width = 3;
  rgba.height = 1;
  rgba.bitDepth = 16;
  rgba.colorType = 6;
  rgba.rows = {0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xA0, 0xA0,
               0,    0,    0, 0, 0, 0, 0xA0, 0xA0, 0, 0, 0x80, 0x00};
  // 4-bit grey with a transparent grey level.
  cPngPicture grey;
  grey.width = 2;
  grey.height = 1;
  grey.bitDepth = 4;
  grey.colorType = 0;
  grey.transparentGrey = 3;
  grey.rows = {0x23};
  const cRgb half{127, 207, 127};  // green at alpha 128 over white
  struct cCase {
    const cPngPicture* picture;
    int bits;
    bool tRNS;
    std::vector<cRgb> expected;
  } cases[] = {
      {&palette, 24, true, {kRed, kWhite, half}},
      {&rgba, 24, false, {kRed, kWhite, half}},
      {&grey, 8, true, {{34, 34, 34}, kWhite}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.picture->colorType);
    auto r = ReadBytes(dir, MakePng(*c.picture));
    ASSERT_TRUE(r->headerOk);
    EXPECT_EQ(r->reader->OutputFormat().bits, c.bits);
    EXPECT_EQ(lm::ToUtf8(r->header.description).ends_with(", transparent"), c.tRNS);
    const cRgbImage rgb = r->capture->Picture(eMissing::kAsStored);
    cRgbImage expected(static_cast<int>(c.expected.size()), 1);
    for (size_t x = 0; x < c.expected.size(); ++x)
      expected.Set(static_cast<int>(x), 0, c.expected[x]);
    EXPECT_EQ(CompareRgb(rgb, expected, 1), "");
  }
}

TEST(PngReader, InterlacedPictureMustFitTheBudget) {
  cTempDir dir;
  // 4000 x 3000 RGB: rows of 12 000 bytes, 36 000 000 bytes in all.
  const std::vector<uint8_t> file = HeaderOnly(4000, 3000, 8, 2, true);
  auto small = ReadBytes(dir, file, 12 << 20);
  ASSERT_TRUE(small->headerOk);
  EXPECT_EQ(small->reader->Status().code, pic_cPNGFileReader::kTooLarge);
  EXPECT_EQ(small->reader->Status().message, u"Bild überschreitet zulässige Maximalgröße");
  EXPECT_TRUE(small->capture->Order().empty());
  // With exactly enough budget the picture is read, and its missing data is the error.
  auto enough = ReadBytes(dir, file, 36000000);
  EXPECT_EQ(enough->reader->Status().code, pic_cPNGFileReader::kLibraryError);
  EXPECT_TRUE(enough->callback.Has("PNG Error", "(1) "));
}

TEST(PngReader, InterlacedPictureIsDeliveredInRowOrder) {
  cTempDir dir;
  cPngPicture p = RedOverGreen(13, 9);
  p.interlaced = true;
  auto r = ReadBytes(dir, MakePng(p));
  ASSERT_TRUE(r->headerOk);
  EXPECT_EQ(r->reader->Status().code, 0);
  EXPECT_EQ(r->capture->Order(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  const cRgbImage rgb = r->capture->Picture(eMissing::kAsStored);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x) ASSERT_EQ(rgb.At(x, y), RedOverGreenAt(x, y, 9)) << x << "," << y;
}

TEST(PngReader, PicturesBeyondTheSizeLimitsAreRefusedBeforeDecoding) {
  cTempDir dir;
  struct cCase {
    uint32_t width, height;
    int bitDepth, colorType;
    bool interlaced;
  } cases[] = {
      {225000, 225000, 1, 0, false},  // the well-known bomb: a few hundred KB, 6 GB of pixels
      {131073, 1, 8, 0, false},       // one side too long
      {1, 131073, 8, 2, false},
      {131072, 8449, 8, 0, false},  // both sides allowed, too many pixels
      {131072, 131072, 8, 6, true},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    auto r = ReadBytes(dir, HeaderOnly(c.width, c.height, c.bitDepth, c.colorType, c.interlaced));
    EXPECT_FALSE(r->headerOk);
    EXPECT_FALSE(r->reader->IsReadable());
    EXPECT_EQ(r->header.code, pic_cPNGFileReader::kTooLarge);
  }
  // At the limits the header is read; the interlaced picture then exceeds any sensible budget
  // and ends without a buffer being allocated.
  auto edge = ReadBytes(dir, HeaderOnly(131072, 8192, 8, 2, true), int64_t{512} << 20);
  EXPECT_TRUE(edge->headerOk);
  EXPECT_EQ(edge->reader->Status().code, pic_cPNGFileReader::kTooLarge);
}

TEST(PngReader, RefusesWhatIsNotAPngOrHasADamagedHeader) {
  cTempDir dir;
  auto gif = ReadBytes(dir, {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0});
  EXPECT_FALSE(gif->headerOk);
  EXPECT_EQ(gif->header.code, pic_cPNGFileReader::kNotPng);
  EXPECT_EQ(gif->header.message, u"Kein gültiges PNG-Format");
  EXPECT_EQ(gif->header.description, u"");
  auto shortFile = ReadBytes(dir, {0x89, 'P', 'N', 'G'});
  EXPECT_EQ(shortFile->header.code, pic_cPNGFileReader::kNotPng);

  // A valid signature and an IHDR chunk (with a correct CRC) that names bit depth 3.
  auto ihdr = ReadBytes(dir, HeaderOnly(16, 16, 3, 0, false));
  EXPECT_FALSE(ihdr->headerOk);
  EXPECT_FALSE(ihdr->reader->IsReadable());
  EXPECT_EQ(ihdr->header.code, pic_cPNGFileReader::kLibraryError);
  EXPECT_EQ(ihdr->header.message, u"PNG-Datei defekt");
  EXPECT_EQ(ihdr->header.description, u"PNG - ");
  EXPECT_TRUE(ihdr->callback.Has("PNG Error", "(0) "));
}

TEST(PngReader, ChunkClaimingAGigabyteIsSkippedNotAllocated) {
  cTempDir dir;
  // A text chunk whose length says 900 MB in a file of a few hundred bytes: the reading runs
  // into the end of the file instead of first making room for the chunk.
  std::vector<uint8_t> file = PngSignature();
  const std::vector<uint8_t> ihdr = PngChunk("IHDR", IhdrData(32, 32, 8, 0, false));
  file.insert(file.end(), ihdr.begin(), ihdr.end());
  const std::vector<uint8_t> text = {0x37, 0x00, 0x00, 0x00, 't', 'E', 'X', 't', 'T',
                                     'i',  't',  'l',  'e',  0,   'x', 'y', 'z'};
  file.insert(file.end(), text.begin(), text.end());
  file.resize(file.size() + 600, 0x55);
  auto r = ReadBytes(dir, file);
  EXPECT_FALSE(r->headerOk);
  EXPECT_EQ(r->header.code, pic_cPNGFileReader::kLibraryError);
  EXPECT_TRUE(r->callback.Has("PNG Error", "(0) "));
}

TEST(PngReader, TruncatedDataKeepsTheRowsReadAndEndsWithAnError) {
  cTempDir dir;
  cPngPicture p = RedOverGreen(300, 64);
  // Noise in the blue channel, so that the data stream is long enough to cut.
  uint32_t noise = 12345;
  for (size_t i = 2; i < p.rows.size(); i += 3) {
    noise = noise * 1103515245 + 12345;
    p.rows[i] = static_cast<uint8_t>(noise >> 24);
  }
  std::vector<uint8_t> file = MakePng(p);
  ASSERT_GT(file.size(), 10000u);
  file.resize(file.size() / 2);
  auto r = ReadBytes(dir, file);
  ASSERT_TRUE(r->headerOk);
  EXPECT_EQ(r->reader->Status().code, pic_cPNGFileReader::kLibraryError);
  EXPECT_TRUE(r->callback.Has("PNG Error", "(1) "));
  const std::vector<int> order = r->capture->Order();
  ASSERT_GT(order.size(), 10u);
  ASSERT_LT(order.size(), 64u);
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_EQ(order[i], static_cast<int>(i));
    const uint8_t* row = &p.rows[i * p.RowBytes()];
    ASSERT_EQ(r->capture->Line(order[i]), std::vector<uint8_t>(row, row + p.RowBytes()));
  }
  // The stored picture completes the missing rows with grey.
  cLoadResult loaded = LoadPicture(dir.Write("cut.png", file));
  ASSERT_TRUE(loaded.dib);
  const cRgbImage rgb = RgbOfDib(*loaded.dib);
  EXPECT_EQ(rgb.At(0, 0), (cRgb{p.rows[0], p.rows[1], p.rows[2]}));
  EXPECT_EQ(rgb.At(0, 63), (cRgb{128, 128, 128}));
}

TEST(PngReader, AbortedReadingStopsQuietly) {
  cTempDir dir;
  const std::vector<uint8_t> file = MakePng(RedOverGreen(8, 40));
  auto r = ReadBytes(dir, file, kDefaultBudget, 5);
  ASSERT_TRUE(r->headerOk);
  EXPECT_EQ(r->reader->Status().code, 0);
  EXPECT_EQ(r->capture->Order(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(r->callback.messages.empty());
}

TEST(PngReader, WarningsReachTheCallbackWithTheirPhase) {
  cTempDir dir;
  // tEXt chunks whose CRC is wrong, one before and one after the picture data: the library
  // warns and skips them.
  std::vector<uint8_t> text = PngChunk("tEXt", {'a', 0, 'b'});
  text.back() ^= 0xFF;
  std::vector<uint8_t> file = InsertBefore(MakePng(RedOverGreen(4, 4)), "IDAT", text);
  file = InsertBefore(file, "IEND", text);
  ASSERT_FALSE(file.empty());
  auto r = ReadBytes(dir, file);
  ASSERT_TRUE(r->headerOk);
  EXPECT_EQ(r->reader->Status().code, 0);
  EXPECT_TRUE(r->callback.Has("PNG Warning", "(0) tEXt: CRC error"));
  EXPECT_TRUE(r->callback.Has("PNG Warning", "(2) tEXt: CRC error"));
  EXPECT_EQ(r->capture->LineCount(), 4u);
}

TEST(PngReader, PngUnderAnotherExtensionIsReadAfterTheSignatureRetry) {
  cTempDir dir;
  const cLoadResult loaded = LoadPicture(dir.Write("picture.tif", MakePng(RedOverGreen(6, 4))));
  EXPECT_EQ(loaded.type, FT_PNG);
  EXPECT_EQ(loaded.status.code, 0);
  ASSERT_TRUE(loaded.dib);
  const cRgbImage rgb = RgbOfDib(*loaded.dib);
  EXPECT_EQ(rgb.At(5, 0), RedOverGreenAt(5, 0, 4));
  EXPECT_EQ(rgb.At(2, 3), RedOverGreenAt(2, 3, 4));
}

}  // namespace

// The TIFF reader on files made here: which layouts are read line by line and which through the
// library's raster, what each delivers and how it is described; the signature, the option word,
// the size limits and the raster budget; damaged strip tables; stopping a reading; and library
// messages that reach the callback of their own thread.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "helpers/pngref.h"
#include "helpers/readercapture.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "image/tiff/tiffreader.h"
#include "support/utf.h"
#include "tiffmaker.h"

using namespace lmtest;

namespace {

// 0xC00000 bytes is 12 MiB, the same as the 12 << 20 used in the budget test.
constexpr int64_t kDefaultBudget = 0xC00000;

// Option 1 lets layouts that cannot be read line by line go through the library's raster; option 0
// refuses them, as a later test shows.
std::unique_ptr<cReading> Read(const std::u16string& path, int option = 1,
                               int64_t budget = kDefaultBudget, int abortAfter = -1) {
  return ReadWith(std::make_unique<pic_cTIFFFileReader>(option), path, budget, abortAfter);
}

std::u16string Write(const cTempDir& dir, const cTiffPicture& picture) {
  // Every call writes the same file name, so each picture replaces the previous one; each case
  // reads its file before the next is written.
  const std::filesystem::path path = dir.File("picture.tif");
  EXPECT_TRUE(WriteTiff(path, picture));
  return U16(path);
}

constexpr uint32_t kWidth = 21;  // odd, so that packed lines end inside a byte
constexpr uint32_t kHeight = 10;

// Top half and bottom half differ, and every row rises from left to right: flipped rows and
// mirrored lines show.
bool Top(uint32_t y) {
  // Rows 0 to 4 are the top half of the 10 rows.
  return y < kHeight / 2;
}

// A picture whose samples come from value(x, y, sample).
cTiffPicture Picture(uint16_t samples, uint16_t bits, uint16_t photometric,
                     const std::function<uint16_t(uint32_t, uint32_t, uint16_t)>& value) {
  cTiffPicture p;
  p.width = kWidth;
  p.height = kHeight;
  p.samplesPerPixel = samples;
  p.bitsPerSample = bits;
  p.photometric = photometric;
  // One sample value per pixel and sample, filled in through At from the value function.
  p.samples.resize(size_t{kWidth} * kHeight * samples);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      for (uint16_t s = 0; s < samples; ++s) p.At(x, y, s) = value(x, y, s);
  return p;
}

// Red over green with a blue ramp; a fourth sample is an alpha that is 0 on the left edge.
uint16_t RedOverGreen8(uint32_t x, uint32_t y, uint16_t s) {
  // Top rows are pure red and bottom rows green 160; blue rises by 10 per column up to 200 at x =
  // 20, so a mirrored line shows.
  switch (s) {
    case 0:
      return Top(y) ? 255 : 0;
    case 1:
      return Top(y) ? 0 : 160;
    case 2:
      return static_cast<uint16_t>(10 * x);
    default:
      return x == 0 ? 0 : 255;
  }
}

// The expected colour leaves out the fourth sample, so the alpha layouts must show the colour even
// at x = 0, where alpha is 0.
cRgb RedOverGreen(uint32_t x, uint32_t y) {
  return {static_cast<uint8_t>(RedOverGreen8(x, y, 0)),
          static_cast<uint8_t>(RedOverGreen8(x, y, 1)),
          static_cast<uint8_t>(RedOverGreen8(x, y, 2))};
}

uint16_t Grey8(uint32_t x, uint32_t y, uint16_t s) {
  // Sample 1 is the alpha of the grey-with-alpha layout; grey runs 200..220 on top and 40..60
  // below.
  return s == 1 ? 255 : static_cast<uint16_t>((Top(y) ? 200 : 40) + x);
}
uint16_t Grey4(uint32_t x, uint32_t y, uint16_t) {
  // Values stay within 4 bits: 12..14 on top, 3..5 below; the expected levels scale them by 17, so
  // 15 would map to 255.
  return static_cast<uint16_t>((Top(y) ? 12 : 3) + x % 3);
}
uint16_t Grey2(uint32_t x, uint32_t y, uint16_t) {
  // Values 0..3 fit 2 bits and scale by 85 to 0..255.
  return static_cast<uint16_t>((Top(y) ? 2 : 0) + x % 2);
}
uint16_t Grey1(uint32_t x, uint32_t y, uint16_t) {
  // Top rows alternate 0 1 0 1 from the left; bottom rows set every third pixel.
  return Top(y) ? x % 2 : x % 3 == 0;
}

cRgb Level(int v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v)};
}

// Palette entry i: red i, green 255 - i, blue 3i, each in the high byte of the table.
cRgb PaletteColour(int i) {
  // The blue component 3i wraps modulo 256 through the cast once i passes 85.
  return {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(3 * i)};
}

std::vector<uint16_t> Colormap(int bits) {
  const int n = 1 << bits;
  // A TIFF colour map holds all 2^bits red entries, then all green, then all blue, each 16 bits
  // wide.
  std::vector<uint16_t> map(3 * n);
  for (int i = 0; i < n; ++i) {
    const cRgb c = PaletteColour(i);
    // The low bytes differ between the three components (7F, 00, FF), so a reader that used them
    // would show wrong colours.
    map[i] = static_cast<uint16_t>(c.r << 8 | 0x7F);  // the low byte is noise to be ignored
    map[n + i] = static_cast<uint16_t>(c.g << 8);
    map[2 * n + i] = static_cast<uint16_t>(c.b << 8 | 0xFF);
  }
  return map;
}

uint16_t Index8(uint32_t x, uint32_t y, uint16_t) {
  // Indexes 10..30 on top and 200..220 below, all inside the 256-entry map.
  return static_cast<uint16_t>((Top(y) ? 10 : 200) + x);
}
uint16_t Index4(uint32_t x, uint32_t y, uint16_t) {
  // Indexes 2..5 on top and 9..12 below, all inside the 16-entry map.
  return static_cast<uint16_t>((Top(y) ? 2 : 9) + x % 4);
}

cRgbImage Expected(const std::function<cRgb(uint32_t, uint32_t)>& colour) {
  cRgbImage out(kWidth, kHeight);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      out.Set(static_cast<int>(x), static_cast<int>(y), colour(x, y));
  return out;
}

TEST(TiffReader, EachLayoutTakesItsRouteDeliversItsLinesAndIsDescribed) {
  struct cCase {
    const char* name;
    std::function<cTiffPicture()> make;
    int bits;     // of the delivered lines
    bool raster;  // read through the library's raster
    const char* description;
    std::function<cRgb(uint32_t, uint32_t)> colour;  // null: not compared
  };
  // Takes the picture by value, applies the change to the copy and returns it.
  auto with = [](cTiffPicture p, const std::function<void(cTiffPicture&)>& change) {
    change(p);
    return p;
  };
  // Layouts read through the raster deliver 24-bit lines and get " !" at the end of their
  // description; line-by-line layouts keep their palette bits (1, 4 or 8) or deliver 24 bits for
  // colour, with 16-bit RGB reduced to its high bytes.
  const cCase cases[] = {
      {"grey 8, black is zero", [] { return Picture(1, 8, PHOTOMETRIC_MINISBLACK, Grey8); }, 8,
       false, "TIFF - 8 Bit Graustufen(+)",
       [](uint32_t x, uint32_t y) { return Level(Grey8(x, y, 0)); }},
      {"grey 8, white is zero, PackBits",
       [&] {
         return with(Picture(1, 8, PHOTOMETRIC_MINISWHITE, Grey8),
                     [](cTiffPicture& p) { p.compression = COMPRESSION_PACKBITS; });
       },
       8, false, "TIFF - 8 Bit Graustufen(-), Packbits RLE kompr.",
       [](uint32_t x, uint32_t y) { return Level(255 - Grey8(x, y, 0)); }},
      {"grey 4, LZW",
       [&] {
         return with(Picture(1, 4, PHOTOMETRIC_MINISBLACK, Grey4),
                     [](cTiffPicture& p) { p.compression = COMPRESSION_LZW; });
       },
       4, false, "TIFF - 4 Bit Graustufen(+), LZW kompr.",
       [](uint32_t x, uint32_t y) { return Level(17 * Grey4(x, y, 0)); }},
      {"bilevel fax, CCITT G4",
       [&] {
         return with(Picture(1, 1, PHOTOMETRIC_MINISWHITE, Grey1),
                     [](cTiffPicture& p) { p.compression = COMPRESSION_CCITTFAX4; });
       },
       1, false, "TIFF - 1 Bit Graustufen(-), CCITT Group 4 Fax kompr.",
       [](uint32_t x, uint32_t y) { return Level(Grey1(x, y, 0) ? 0 : 255); }},
      {"bilevel, black is zero", [] { return Picture(1, 1, PHOTOMETRIC_MINISBLACK, Grey1); }, 1,
       false, "TIFF - 1 Bit Graustufen(+)",
       [](uint32_t x, uint32_t y) { return Level(Grey1(x, y, 0) ? 255 : 0); }},
      {"palette 8, LZW",
       [&] {
         return with(Picture(1, 8, PHOTOMETRIC_PALETTE, Index8), [](cTiffPicture& p) {
           p.colormap = Colormap(8);
           p.compression = COMPRESSION_LZW;
         });
       },
       8, false, "TIFF - 8 Bit Palettefarben, LZW kompr.",
       [](uint32_t x, uint32_t y) { return PaletteColour(Index8(x, y, 0)); }},
      {"palette 4",
       [&] {
         return with(Picture(1, 4, PHOTOMETRIC_PALETTE, Index4),
                     [](cTiffPicture& p) { p.colormap = Colormap(4); });
       },
       4, false, "TIFF - 4 Bit Palettefarben",
       [](uint32_t x, uint32_t y) { return PaletteColour(Index4(x, y, 0)); }},
      {"grey 2", [] { return Picture(1, 2, PHOTOMETRIC_MINISBLACK, Grey2); }, 24, true,
       "TIFF - 2 Bit Graustufen(+) !",
       [](uint32_t x, uint32_t y) { return Level(85 * Grey2(x, y, 0)); }},
      {"RGB, LZW",
       [&] {
         return with(Picture(3, 8, PHOTOMETRIC_RGB, RedOverGreen8),
                     [](cTiffPicture& p) { p.compression = COMPRESSION_LZW; });
       },
       24, false, "TIFF - 24 Bit RGB Farben, LZW kompr.", RedOverGreen},
      {"RGB, Deflate",
       [&] {
         return with(Picture(3, 8, PHOTOMETRIC_RGB, RedOverGreen8),
                     [](cTiffPicture& p) { p.compression = COMPRESSION_ADOBE_DEFLATE; });
       },
       24, false, "TIFF - 24 Bit RGB Farben, Deflate kompr.", RedOverGreen},
      {"RGB, 16 bits",
       [] {
         return Picture(3, 16, PHOTOMETRIC_RGB, [](uint32_t x, uint32_t y, uint16_t s) {
           // The low byte must not reach the picture.
           return static_cast<uint16_t>(RedOverGreen8(x, y, s) << 8 | (x * 37 + s) % 256);
         });
       },
       24, false, "TIFF - 48 Bit RGB Farben", RedOverGreen},
      {"RGB, 16 bits, big-endian file",
       [] {
         cTiffPicture p = Picture(3, 16, PHOTOMETRIC_RGB, [](uint32_t x, uint32_t y, uint16_t s) {
           return static_cast<uint16_t>(RedOverGreen8(x, y, s) << 8 | 0x5A);
         });
         p.bigEndian = true;
         return p;
       },
       24, false, "TIFF - 48 Bit RGB Farben", RedOverGreen},
      {"RGB with unassociated alpha",
       [&] {
         return with(Picture(4, 8, PHOTOMETRIC_RGB, RedOverGreen8),
                     [](cTiffPicture& p) { p.extraSamples = {EXTRASAMPLE_UNASSALPHA}; });
       },
       24, false, "TIFF - 32 Bit RGB Farben & Alpha(u)", RedOverGreen},
      {"RGB with associated alpha",
       [&] {
         return with(Picture(4, 8, PHOTOMETRIC_RGB, RedOverGreen8),
                     [](cTiffPicture& p) { p.extraSamples = {EXTRASAMPLE_ASSOCALPHA}; });
       },
       24, false, "TIFF - 32 Bit RGB Farben & Alpha(a)", RedOverGreen},
      {"RGB, planar",
       [&] {
         return with(Picture(3, 8, PHOTOMETRIC_RGB, RedOverGreen8),
                     [](cTiffPicture& p) { p.planar = PLANARCONFIG_SEPARATE; });
       },
       24, true, "TIFF - 24 Bit RGB Farben, planar !", RedOverGreen},
      {"RGB, tiled",
       [&] {
         return with(Picture(3, 8, PHOTOMETRIC_RGB, RedOverGreen8), [](cTiffPicture& p) {
           // Uncompressed tiles below 1 KiB cannot be read without mapping; these have 3 KiB.
           p.tileWidth = p.tileLength = 32;
         });
       },
       24, true, "TIFF - 24 Bit RGB Farben, Tiles !", RedOverGreen},
      {"grey with alpha",
       [&] {
         return with(Picture(2, 8, PHOTOMETRIC_MINISBLACK, Grey8),
                     [](cTiffPicture& p) { p.extraSamples = {EXTRASAMPLE_UNASSALPHA}; });
       },
       24, true, "TIFF - 16 Bit Graustufen(+) & Alpha(u) !",
       [](uint32_t x, uint32_t y) { return Level(Grey8(x, y, 0)); }},
      {"grey 16",
       [] {
         return Picture(1, 16, PHOTOMETRIC_MINISBLACK, [](uint32_t x, uint32_t y, uint16_t) {
           return static_cast<uint16_t>(Grey8(x, y, 0) << 8 | 0x33);
         });
       },
       24, true, "TIFF - 16 Bit Graustufen(+) !",
       [](uint32_t x, uint32_t y) { return Level(Grey8(x, y, 0)); }},
      {"CMYK",
       [] {
         return Picture(4, 8, PHOTOMETRIC_SEPARATED, [](uint32_t, uint32_t y, uint16_t s) {
           static constexpr uint16_t kRed[4] = {0, 255, 255, 0}, kGreen[4] = {255, 0, 255, 0};
           return Top(y) ? kRed[s] : kGreen[s];
         });
       },
       24, true, "TIFF - 32 Bit CMYK Farben !",
       [](uint32_t, uint32_t y) {
         return Top(y) ? cRgb{255, 0, 0} : cRgb{0, 255, 0};
       }},
      {"YCbCr", [] { return Picture(3, 8, PHOTOMETRIC_YCBCR, RedOverGreen8); }, 24, true,
       "TIFF - 24 Bit YCbCr Farben !", nullptr},
  };
  cTempDir dir;
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case's picture overwrites the previous file of the same name before it is read.
    auto r = Read(Write(dir, c.make()));
    ASSERT_TRUE(r->headerOk) << lm::ToUtf8(r->header.message);
    EXPECT_EQ(lm::ToUtf8(r->header.description), c.description);
    // The raster route also sets PF_REVERSE_LINES in the output format.
    EXPECT_EQ(r->reader->OutputFormat(),
              (cPicFormat{kWidth, kHeight, c.bits, c.raster ? PF_REVERSE_LINES : 0}));
    EXPECT_EQ(r->Status().code, 0) << lm::ToUtf8(r->Status().message);
    EXPECT_EQ(r->capture->LineCount(), kHeight);
    // Palette formats must deliver a full table of 2^bits entries.
    if (c.bits < 24) {
      EXPECT_EQ(r->capture->paletteCount, 1 << c.bits);
    }
    if (c.colour) {
      // Layouts whose colour function is null, here only YCbCr, are checked for route, format and
      // line count alone.
      EXPECT_EQ(CompareRgb(r->capture->Picture(eMissing::kAsStored), Expected(c.colour)), "");
    }
  }
}

TEST(TiffReader, FileRecordGivesTheStoredBits) {
  cTempDir dir;
  auto r = Read(Write(dir, Picture(3, 16, PHOTOMETRIC_RGB, RedOverGreen8)));
  ASSERT_TRUE(r->headerOk);
  const fileFormat f = r->reader->FileFormat();
  EXPECT_EQ(f.width, static_cast<int>(kWidth));
  EXPECT_EQ(f.height, static_cast<int>(kHeight));
  // The file record keeps the stored 48 bits even though the lines delivered for this layout have
  // 24.
  EXPECT_EQ(f.bits, 48);
  EXPECT_EQ(f.colorBits, 48);
}

TEST(TiffReader, BilevelFaxComesWithAWhiteToBlackPalette) {
  cTempDir dir;
  cTiffPicture p = Picture(1, 1, PHOTOMETRIC_MINISWHITE, Grey1);
  p.compression = COMPRESSION_CCITTFAX4;
  auto r = Read(Write(dir, p));
  ASSERT_TRUE(r->headerOk);
  EXPECT_EQ(r->capture->paletteKind, PAL_RGB);
  // The two entries are white then black, so index 0, which means white in a white-is-zero file,
  // stays white.
  EXPECT_EQ(r->capture->palette, (std::vector<uint8_t>{255, 255, 255, 0, 0, 0}));
  // Most significant bit first, as the file stores it: row 0 is 0101...
  EXPECT_EQ(r->capture->Line(0)[0], 0b01010101);
}

TEST(TiffReader, RefusesOtherSignaturesBigTiffIncluded) {
  cTempDir dir;
  cTiffPicture big = Picture(1, 8, PHOTOMETRIC_MINISBLACK, Grey8);
  big.bigTiff = true;
  const std::u16string bigPath = Write(dir, big);
  // A file from the writer in BigTIFF form and a hand-made one with magic 43 are refused alike;
  // 'M','M' followed by 42,0 reads as 0x2A00 in big-endian order, not 42.
  const std::vector<std::vector<uint8_t>> others = {
      {'I', 'I', 43, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // BigTIFF by hand
      {'M', 'M', 42, 0, 0, 0, 0, 8},  // a byte order mark with the other order's number
      {'B', 'M', 0, 0},
      {'I', 'I'},
  };
  std::vector<std::u16string> paths = {bigPath};
  for (size_t i = 0; i < others.size(); ++i)
    paths.push_back(dir.Write("other" + std::to_string(i) + ".tif", others[i]));
  for (const std::u16string& path : paths) {
    SCOPED_TRACE(lm::ToUtf8(path));
    auto r = Read(path);
    EXPECT_FALSE(r->headerOk);
    EXPECT_EQ(r->header.code, pic_cTIFFFileReader::kNotTiff);
    EXPECT_EQ(r->header.message, u"Kein gültiges TIFF-Format");
    // A refused signature gives no description at all.
    EXPECT_EQ(r->header.description, u"");
  }
}

TEST(TiffReader, WithoutTheRasterOptionOtherLayoutsAreNotSupported) {
  cTempDir dir;
  cTiffPicture planar = Picture(3, 8, PHOTOMETRIC_RGB, RedOverGreen8);
  planar.planar = PLANARCONFIG_SEPARATE;
  // YCbCr and planar RGB both need the raster route, so with option 0 both are refused as
  // unsupported and their description ends in " !!".
  for (const cTiffPicture& p : {Picture(3, 8, PHOTOMETRIC_YCBCR, RedOverGreen8), planar}) {
    auto r = Read(Write(dir, p), 0);
    EXPECT_FALSE(r->headerOk);
    EXPECT_FALSE(r->reader->IsReadable());
    EXPECT_EQ(r->header.code, pic_cTIFFFileReader::kUnsupported);
    EXPECT_EQ(r->header.message, u"Dateiformat nicht unterstützt");
    EXPECT_TRUE(lm::ToUtf8(r->header.description).ends_with(" !!"));
  }
  // The layouts read line by line do not need the option.
  auto rgb = Read(Write(dir, Picture(3, 8, PHOTOMETRIC_RGB, RedOverGreen8)), 0);
  EXPECT_TRUE(rgb->headerOk);
  EXPECT_EQ(rgb->capture->LineCount(), kHeight);
}

// A minimal grey picture of the given size: one LZW strip that is never reached.
std::vector<cTiffField> GreyFields(uint32_t width, uint32_t height) {
  // Standard TIFF tags with field types 4 (LONG) and 3 (SHORT): width, height, 8 bits, compression
  // 5 (LZW), photometric 1 (black is zero), strip offset, one sample, one strip of all rows and a
  // byte count of 16.
  return {{256, 4, {width}}, {257, 4, {height}}, {258, 3, {8}},      {259, 3, {5}}, {262, 3, {1}},
          {273, 4, {0}},     {277, 3, {1}},      {278, 4, {height}}, {279, 4, {16}}};
}

TEST(TiffReader, PicturesBeyondTheSizeLimitsAreRefusedInTheHeader) {
  cTempDir dir;
  struct cCase {
    uint32_t width, height;
    int code;
  } cases[] = {
      {131072, 131072, pic_cTIFFFileReader::kTooLarge},  // 16 G pixels in a 200-byte file
      {131073, 1, pic_cTIFFFileReader::kTooLarge},      {1, 131073, pic_cTIFFFileReader::kTooLarge},
      {131072, 8449, pic_cTIFFFileReader::kTooLarge},  // each side allowed, too many pixels
      {131072, 8448, pic_cTIFFFileReader::kOk},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // abortAfter 0 stops the accepted case before its first line, so the 16 bytes of strip data
    // are never decoded.
    auto r = Read(
        dir.Write("big.tif", CraftTiff(GreyFields(c.width, c.height), std::vector<uint8_t>(16))), 1,
        kDefaultBudget, 0);  // stopped before the first line
    EXPECT_EQ(r->header.code, c.code);
    // The description is built even when the size is refused.
    EXPECT_EQ(r->header.description, u"TIFF - 8 Bit Graustufen(+), LZW kompr.");
    if (c.code == pic_cTIFFFileReader::kTooLarge) {
      EXPECT_EQ(r->header.message, u"Bild überschreitet zulässige Maximalgröße");
    }
  }
}

TEST(TiffReader, UnreadableDirectoryIsInvalid) {
  cTempDir dir;
  // The directory offset points past the end of the file.
  auto r = Read(dir.Write("x.tif", {'I', 'I', 42, 0, 0, 1, 0, 0}));
  EXPECT_FALSE(r->headerOk);
  EXPECT_EQ(r->header.code, pic_cTIFFFileReader::kInvalid);
  EXPECT_EQ(r->header.message, u"Ungültiges TIFF-Format");
  // Only the prefix is filled in, since no directory was read.
  EXPECT_EQ(r->header.description, u"TIFF - ");
  EXPECT_TRUE(r->callback.Has("TIFF Error", ""));
}

TEST(TiffReader, StripTablePointingPastTheEndKeepsTheLinesBefore) {
  cTempDir dir;
  // 32 x 64 grey in eight strips of eight rows; the second four strips lie beyond the file.
  std::vector<uint8_t> data(32 * 32);
  // Each row of 32 pixels has one value, 100 + y, so a line from the wrong strip would show.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i / 32 + 100);
  // Eight strips of eight rows and 256 bytes each; the first four offsets cover the 1024 data
  // bytes, the last four lie far beyond the file.
  std::vector<cTiffField> fields = {
      {256, 4, {32}},
      {257, 4, {64}},
      {258, 3, {8}},
      {259, 3, {1}},
      {262, 3, {1}},
      {277, 3, {1}},
      {278, 4, {8}},
      {279, 4, std::vector<uint32_t>(8, 256)},
      {273, 4, {0, 256, 512, 768, 1u << 30, (1u << 30) + 256, 0xFFFFFF00u, 0xFFFFFFF0u}}};
  auto r = Read(dir.Write("strips.tif", CraftTiff(fields, data)));
  ASSERT_TRUE(r->headerOk) << lm::ToUtf8(r->header.message);
  EXPECT_EQ(r->Status().code, pic_cTIFFFileReader::kDamaged);
  EXPECT_EQ(r->Status().message, u"TIFF-Datei defekt");
  EXPECT_TRUE(r->callback.Has("TIFF Error", ""));
  // Exactly the 32 rows of the four good strips arrive, in order and with their stored values,
  // before the reading ends as damaged.
  const std::vector<int> order = r->capture->Order();
  ASSERT_EQ(order.size(), 32u);
  for (int y = 0; y < 32; ++y) {
    ASSERT_EQ(order[y], y);
    ASSERT_EQ(r->capture->Line(y), std::vector<uint8_t>(32, static_cast<uint8_t>(100 + y)));
  }
}

// An RGB picture of 8-bit samples, stored uncompressed by hand in one of three layouts: strips of
// interleaved samples, strips of one plane each (planes one after the other), or tiles.
enum class eCutLayout { kStrips, kPlanes, kTiles };

uint8_t CutSample(uint32_t x, uint32_t y, uint32_t s) {
  switch (s) {
    case 0:
      return static_cast<uint8_t>(250 - 2 * y);
    case 1:
      return static_cast<uint8_t>(5 * x + 1);
    default:
      return static_cast<uint8_t>(30 + (x + 3 * y) % 90);
  }
}

std::vector<uint8_t> CutPicture(eCutLayout layout, uint32_t width, uint32_t height, uint32_t rows,
                                uint32_t tile, size_t cut) {
  std::vector<uint8_t> data;
  std::vector<uint32_t> offsets, counts;
  // Starts a strip or tile: records its offset in the pixel data and returns that start, which
  // close turns into the byte count.
  auto chunk = [&] {
    offsets.push_back(static_cast<uint32_t>(data.size()));
    return data.size();
  };
  auto close = [&](size_t start) { counts.push_back(static_cast<uint32_t>(data.size() - start)); };
  if (layout == eCutLayout::kStrips) {
    for (uint32_t y0 = 0; y0 < height; y0 += rows) {
      const size_t start = chunk();
      // The last strip may hold fewer rows when height is not a multiple of rows.
      for (uint32_t y = y0; y < std::min(height, y0 + rows); ++y)
        for (uint32_t x = 0; x < width; ++x)
          for (uint32_t s = 0; s < 3; ++s) data.push_back(CutSample(x, y, s));
      close(start);
    }
  } else if (layout == eCutLayout::kPlanes) {
    // Planar layout: every red strip comes first, then every green, then every blue, each strip
    // holding one sample per pixel.
    for (uint32_t s = 0; s < 3; ++s) {
      for (uint32_t y0 = 0; y0 < height; y0 += rows) {
        const size_t start = chunk();
        for (uint32_t y = y0; y < std::min(height, y0 + rows); ++y)
          for (uint32_t x = 0; x < width; ++x) data.push_back(CutSample(x, y, s));
        close(start);
      }
    }
  } else {
    for (uint32_t y0 = 0; y0 < height; y0 += tile) {
      for (uint32_t x0 = 0; x0 < width; x0 += tile) {
        const size_t start = chunk();
        // Tiles are always full tile x tile squares; the cases use sizes that are multiples of the
        // tile.
        for (uint32_t y = y0; y < y0 + tile; ++y)
          for (uint32_t x = x0; x < x0 + tile; ++x)
            for (uint32_t s = 0; s < 3; ++s) data.push_back(CutSample(x, y, s));
        close(start);
      }
    }
  }
  std::vector<cTiffField> fields = {{256, 4, {width}},
                                    {257, 4, {height}},
                                    {258, 3, {8, 8, 8}},
                                    {259, 3, {1}},
                                    {262, 3, {PHOTOMETRIC_RGB}},
                                    {277, 3, {3}},
                                    {284, 3, {layout == eCutLayout::kPlanes ? 2u : 1u}}};
  if (layout == eCutLayout::kTiles) {
    // Tags 322 to 325 are tile width, tile length, tile offsets and tile byte counts; strips use
    // 273, 278 and 279 instead.
    fields.push_back({322, 4, {tile}});
    fields.push_back({323, 4, {tile}});
    fields.push_back({324, 4, offsets});
    fields.push_back({325, 4, counts});
  } else {
    fields.push_back({273, 4, offsets});
    fields.push_back({278, 4, {rows}});
    fields.push_back({279, 4, counts});
  }
  std::vector<uint8_t> file = CraftTiff(fields, data);
  // Shortens the file by data.size() - cut bytes; a cut beyond the data size keeps the whole file.
  file.resize(file.size() - data.size() + std::min(cut, data.size()));
  return file;
}

// A file cut inside its pixel data is damaged on either route: the rows read before the cut are
// kept, the others come out as the storing sinks complete missing rows (grey), never as the
// data of another strip or tile.
TEST(TiffReader, CutStripsAndTilesKeepTheRowsReadBeforeTheCut) {
  struct cCase {
    const char* name;
    eCutLayout layout;
    uint32_t width, height, rows, tile;
    size_t cut;     // bytes of pixel data left
    uint32_t kept;  // rows that must come out as stored
    bool raster;
  } const cases[] = {
      {"strips, cut in the third", eCutLayout::kStrips, 16, 24, 4, 0, 2 * 192 + 100, 8, false},
      {"strips, the last one missing", eCutLayout::kStrips, 16, 24, 4, 0, 5 * 192, 20, false},
      {"one large strip, cut in the middle", eCutLayout::kStrips, 64, 128, 128, 0, 12000, 42,
       false},
      {"planes, cut in the blue one", eCutLayout::kPlanes, 16, 24, 4, 0, 2 * 384 + 3 * 64 + 10, 12,
       true},
      {"planes, cut in the red one", eCutLayout::kPlanes, 16, 24, 4, 0, 200, 0, true},
      {"planes, the last blue strip missing", eCutLayout::kPlanes, 16, 24, 4, 0, 3 * 384 - 64, 20,
       true},
      // Tiles of whole kilobytes: the library refuses uncompressed tiles of other sizes on this
      // route.
      {"tiles, cut in the fourth", eCutLayout::kTiles, 64, 96, 0, 32, 3 * 3072 + 100, 32, true},
      {"tiles, the last one missing", eCutLayout::kTiles, 64, 96, 0, 32, 5 * 3072, 64, true},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cTempDir dir;
    const auto file = CutPicture(c.layout, c.width, c.height, c.rows, c.tile, c.cut);
    // The budget of 64 MiB leaves room for the raster of every case, so only the cut decides the
    // result.
    auto r = Read(dir.Write("cut.tif", file), 1, 64 << 20);
    ASSERT_TRUE(r->headerOk) << lm::ToUtf8(r->header.message);
    // A description ending in '!' marks the raster route, which must match the case.
    EXPECT_EQ(lm::ToUtf8(r->header.description).back() == '!', c.raster)
        << lm::ToUtf8(r->header.description);
    EXPECT_EQ(r->Status().code, pic_cTIFFFileReader::kDamaged);
    EXPECT_EQ(r->Status().message, u"TIFF-Datei defekt");
    EXPECT_TRUE(r->callback.Has("TIFF Error", "")) << c.name;
    cRgbImage expected(static_cast<int>(c.width), static_cast<int>(c.height));
    for (uint32_t y = 0; y < c.height; ++y)
      for (uint32_t x = 0; x < c.width; ++x)
        expected.Set(static_cast<int>(x), static_cast<int>(y),
                     y < c.kept ? cRgb{CutSample(x, y, 0), CutSample(x, y, 1), CutSample(x, y, 2)}
                                : cRgb{128, 128, 128});
    EXPECT_EQ(CompareRgb(r->capture->Picture(eMissing::kAsStored), expected), "");
  }
}

TEST(TiffReader, RasterMustFitTheBudget) {
  cTempDir dir;
  // Tiled pictures take the raster of four bytes a pixel: 2048 x 1536 fills 12 MiB exactly.
  for (uint32_t width : {2048u, 2049u}) {
    SCOPED_TRACE(width);
    cTiffPicture p;
    p.width = width;
    p.height = 1536;
    p.samplesPerPixel = 3;
    p.photometric = PHOTOMETRIC_RGB;
    p.compression = COMPRESSION_LZW;
    p.tileWidth = p.tileLength = 256;
    p.samples.assign(size_t{width} * 1536 * 3, 0);
    for (size_t i = 0; i < p.samples.size(); i += 3) p.samples[i] = 200;
    // 2048 * 1536 * 4 = 12,582,912 bytes fills the 12 MiB budget exactly; 2049 columns need 6144
    // bytes more and are refused.
    auto r = Read(Write(dir, p), 1, 12 << 20);
    ASSERT_TRUE(r->headerOk);
    if (width == 2048) {
      EXPECT_EQ(r->Status().code, 0);
      EXPECT_EQ(r->capture->LineCount(), 1536u);
      // Every pixel has red 200, so the last pixel of the first row shows the raster was filled to
      // its right edge.
      EXPECT_EQ(r->capture->Picture(eMissing::kAsStored).At(2047, 0), (cRgb{200, 0, 0}));
    } else {
      EXPECT_EQ(r->Status().code, pic_cTIFFFileReader::kTooLarge);
      EXPECT_EQ(r->Status().message, u"Bild überschreitet zulässige Maximalgröße");
      // A raster over budget delivers no line at all.
      EXPECT_TRUE(r->capture->received.empty());
    }
  }
}

TEST(TiffReader, AbortedReadingStopsQuietlyOnBothRoutes) {
  cTempDir dir;
  cTiffPicture planar = Picture(3, 8, PHOTOMETRIC_RGB, RedOverGreen8);
  planar.planar = PLANARCONFIG_SEPARATE;
  struct cCase {
    cTiffPicture picture;
    int abortAfter;
    size_t lines;
  } cases[] = {
      {Picture(1, 8, PHOTOMETRIC_MINISBLACK, Grey8), 3, 3},
      {planar, 0, 0},  // asked once before the raster is rendered
      {planar, 4, 3},  // then once per line
  };
  for (const cCase& c : cases) {
    auto r = Read(Write(dir, c.picture), 1, kDefaultBudget, c.abortAfter);
    ASSERT_TRUE(r->headerOk);
    // Stopping is not an error on either route.
    EXPECT_EQ(r->Status().code, 0);
    EXPECT_EQ(r->capture->LineCount(), c.lines);
  }
}

// A small grey picture that also holds private tags the library does not know and warns about;
// a damaged one has its strip beyond the end of the file.
std::vector<uint8_t> WithUnknownTags(std::vector<uint16_t> tags, bool damaged) {
  // A 4 x 4 grey strip of 16 bytes of 99; when damaged, its offset of 1 GiB lies past the end of
  // the file.
  std::vector<cTiffField> fields = {
      {256, 4, {4}}, {257, 4, {4}}, {258, 3, {8}},
      {259, 3, {1}}, {262, 3, {1}}, {273, 4, {damaged ? 1u << 30 : 0u}},
      {277, 3, {1}}, {278, 4, {4}}, {279, 4, {16}}};
  // Each extra tag is a SHORT holding 7.
  for (uint16_t tag : tags) fields.push_back({tag, 3, {7}});
  return CraftTiff(fields, std::vector<uint8_t>(16, 99));
}

TEST(TiffReader, LibraryMessagesReachTheCallbackAsMessageAndModule) {
  cTempDir dir;
  auto r = Read(dir.Write("tag.tif", WithUnknownTags({65000}, true)));
  ASSERT_TRUE(r->headerOk);
  EXPECT_TRUE(r->callback.Has("TIFF Warning", "65000"));
  // The module name comes after the message text as " (name)".
  EXPECT_TRUE(r->callback.Has("TIFF Warning", " (TIFFReadDirectory)"));
  EXPECT_TRUE(r->callback.Has("TIFF Error", "Read error at scanline"));
  EXPECT_TRUE(r->callback.Has("TIFF Error", " (TIFFFillStrip)"));
  // Without a callback the messages are dropped.
  pic_cTIFFFileReader quiet(1);
  ASSERT_TRUE(quiet.Open(dir.Write("tag2.tif", WithUnknownTags({65000}, true))));
  // With no callback set, the header is still read.
  EXPECT_TRUE(quiet.ReadHeader());
}

TEST(TiffReader, ReadersOnTwoThreadsHearOnlyTheirOwnMessages) {
  cTempDir dir;
  const std::u16string first = dir.Write("first.tif", WithUnknownTags({65000}, true));
  const std::u16string second = dir.Write("second.tif", WithUnknownTags({65111}, true));
  constexpr int kRounds = 150;
  std::atomic<int> ready{0};
  auto run = [&](const std::u16string& path, cRecordingCallback* callback) {
    // Both threads count themselves in and spin until the other has arrived, so their readings
    // overlap.
    ++ready;
    while (ready < 2) std::this_thread::yield();
    for (int i = 0; i < kRounds; ++i) {
      // Each round uses a new reader on the same callback, so every warning and error lands in the
      // thread's own recorder.
      pic_cTIFFFileReader reader(1);
      reader.SetCallback(callback);
      if (!reader.Open(path) || !reader.ReadHeader()) return;
      pic_cPicWriter nothing;
      reader.ReadPicture(&nothing, kDefaultBudget);
    }
  };
  cRecordingCallback a, b;
  std::thread ta(run, first, &a);
  std::thread tb(run, second, &b);
  ta.join();
  tb.join();
  auto count = [](const cRecordingCallback& c, const char* label, const char* part) {
    int n = 0;
    for (const cLibraryMessage& m : c.messages)
      n += m.label == label && m.text.find(part) != std::string::npos;
    return n;
  };
  // Each reading warns about its tag once and fails its strip with at least one error.
  EXPECT_EQ(count(a, "TIFF Warning", "65000"), kRounds);
  EXPECT_EQ(count(b, "TIFF Warning", "65111"), kRounds);
  EXPECT_EQ(count(a, "TIFF Warning", "65111"), 0);
  EXPECT_EQ(count(b, "TIFF Warning", "65000"), 0);
  // Both files have the same damage, so both threads must record the same number of errors.
  EXPECT_GE(count(a, "TIFF Error", ""), kRounds);
  EXPECT_EQ(count(a, "TIFF Error", ""), count(b, "TIFF Error", ""));
}

// The first reader, at its first message, waits until the second reader is inside a message of
// its own; the second waits there until the first has heard its next message. So the first
// reading goes on while the second one is in progress on the other thread.
struct cHandshake {
  // Guards both fields below; each change is followed by notify_all on changed.
  std::mutex lock;
  std::condition_variable changed;
  bool secondInside = false;
  int firstHeard = 0;

  template <class Ready>
  void WaitFor(std::unique_lock<std::mutex>& held, Ready ready) {
    // Waits for at most 5 s, so a broken handshake stalls the test instead of hanging it; the
    // result is not checked here, and the later ASSERT on secondInside catches a timeout.
    changed.wait_for(held, std::chrono::seconds(5), ready);
  }
};

class cFirstCallback : public cRecordingCallback {
 public:
  explicit cFirstCallback(cHandshake& h) : h_(h) {}
  void LibraryMessage(const char* label, const char* text) override {
    cRecordingCallback::LibraryMessage(label, text);
    std::unique_lock held(h_.lock);
    ++h_.firstHeard;
    h_.changed.notify_all();
    // Only the first message blocks, until the second reader is inside its own message; later
    // messages only count and wake the waiters.
    if (h_.firstHeard == 1) h_.WaitFor(held, [this] { return h_.secondInside; });
  }

 private:
  cHandshake& h_;
};

class cSecondCallback : public cRecordingCallback {
 public:
  explicit cSecondCallback(cHandshake& h) : h_(h) {}
  void LibraryMessage(const char* label, const char* text) override {
    cRecordingCallback::LibraryMessage(label, text);
    std::unique_lock held(h_.lock);
    // Only the second reader's first message sets the flag and blocks; later ones are recorded and
    // return.
    if (h_.secondInside) return;
    h_.secondInside = true;
    h_.changed.notify_all();
    // Blocks until the first reader has heard its second warning, the one for 65001, which arrives
    // while this reader is still in progress.
    h_.WaitFor(held, [this] { return h_.firstHeard >= 2; });
  }

 private:
  cHandshake& h_;
};

TEST(TiffReader, MessagesStayWithTheirReaderWhileAnotherReadsMeanwhile) {
  cTempDir dir;
  // Two warnings in one header: the second comes while the other thread reads.
  const std::u16string first = dir.Write("first.tif", WithUnknownTags({65000, 65001}, true));
  const std::u16string second = dir.Write("second.tif", WithUnknownTags({65111}, true));
  cHandshake handshake;
  cFirstCallback a(handshake);
  cSecondCallback b(handshake);
  auto read = [](const std::u16string& path, lm::cPicReaderCallback* callback) {
    pic_cTIFFFileReader reader(1);
    reader.SetCallback(callback);
    if (!reader.Open(path) || !reader.ReadHeader()) return;
    pic_cPicWriter nothing;
    reader.ReadPicture(&nothing, kDefaultBudget);
  };
  std::thread ta(read, first, &a);
  {
    // The second reading starts once the first has heard its warning.
    std::unique_lock held(handshake.lock);
    // Starting the second thread only after this wait means the first reader is already parked in
    // its first warning.
    handshake.WaitFor(held, [&] { return handshake.firstHeard >= 1; });
  }
  std::thread tb(read, second, &b);
  ta.join();
  tb.join();
  ASSERT_TRUE(handshake.secondInside);
  EXPECT_TRUE(a.Has("TIFF Warning", "65000"));
  EXPECT_TRUE(a.Has("TIFF Warning", "65001"));
  EXPECT_TRUE(a.Has("TIFF Error", "(TIFFFillStrip)"));
  EXPECT_TRUE(b.Has("TIFF Warning", "65111"));
  EXPECT_TRUE(b.Has("TIFF Error", "(TIFFFillStrip)"));
  EXPECT_FALSE(a.Has("TIFF Warning", "65111"));
  EXPECT_FALSE(b.Has("TIFF Warning", "65000"));
  EXPECT_FALSE(b.Has("TIFF Warning", "65001"));
  // The first reader hears one message more than the second, the warning for its extra tag 65001.
  EXPECT_EQ(a.messages.size(), b.messages.size() + 1);
}

TEST(TiffReader, TiffUnderAnotherExtensionIsReadAfterTheSignatureRetry) {
  cTempDir dir;
  const std::filesystem::path path = dir.File("picture.png");
  ASSERT_TRUE(WriteTiff(path, Picture(3, 8, PHOTOMETRIC_RGB, RedOverGreen8)));
  // The file name ends in .png, yet the loader must read it as TIFF from its signature.
  const cLoadResult loaded = LoadPicture(U16(path));
  EXPECT_EQ(loaded.type, FT_TIFF);
  EXPECT_EQ(loaded.status.code, 0);
  ASSERT_TRUE(loaded.dib);
  EXPECT_EQ(CompareRgb(RgbOfDib(*loaded.dib), Expected(RedOverGreen)), "");
}

}  // namespace

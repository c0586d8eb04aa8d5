// The BMP-family reader: header parsing with its statuses and descriptions, what it hands to
// its sink (palettes, line numbering, row bytes), every pixel layout decoded to colours, the RLE
// escapes, truncated and aborted readings.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "../linecapture.h"
#include "helpers/bmpmaker.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/bmp/bmpreader.h"
#include "image/framework/loadpicture.h"
#include "image/framework/readerfactory.h"
#include "support/utf.h"

using namespace lmtest;
using readertest::cReading;

namespace {

// Any variant other than the modified-BMP and RIFF ones gets the plain BMP reader, so Read's
// default argument lands here.
std::unique_ptr<cBaseBmpReader> NewReader(int variant) {
  switch (variant) {
    case cBaseBmpReader::kVariantBmq:
      return std::make_unique<pic_cBMQFileReader>();
    case cBaseBmpReader::kVariantRiff:
      return std::make_unique<pic_cMMMFileReader>();
    default:
      return std::make_unique<pic_cBMPFileReader>();
  }
}

// Writes the bytes to a file and reads it with the reader of the variant.
cReading Read(const cBytes& bytes, int variant = cBaseBmpReader::kVariantBmp,
              lm::cPicReaderCallback* callback = nullptr) {
  // The folder and the reader both end with this function, so ReadWith must have finished the
  // whole reading before it returns.
  cTempDir dir;
  const std::u16string path = dir.Write("picture.bmp", bytes);
  auto reader = NewReader(variant);
  return readertest::ReadWith(*reader, path, callback);
}

// A reproducible stream of numbers for test pictures.
class cRandom {
 public:
  explicit cRandom(uint32_t seed) : state_(seed) {}
  // A linear congruential step: unsigned overflow wraps modulo 2^32. The low 8 bits are dropped
  // because they repeat with short periods.
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }

 private:
  uint32_t state_;
};

cIndexPicture RandomIndices(int w, int h, int colours, uint32_t seed) {
  cIndexPicture p(w, h);
  cRandom random(seed);
  // % colours keeps every index below the palette size the caller passes; the seed makes each
  // picture repeatable.
  for (auto& i : p.index) i = static_cast<uint8_t>(random.Next() % colours);
  return p;
}

// Colours no two of which turn into each other when red and blue are exchanged.
std::vector<cRgb> TestPalette(int count) {
  // Red runs from 51 to 200 and blue from 10 to 49, so red always exceeds blue and a red-blue swap
  // never gives another entry. Entry 0 is 200,0,10 and entry 1 is 163,11,23; green wraps through
  // uint8_t for large i.
  std::vector<cRgb> colours;
  for (int i = 0; i < count; ++i)
    colours.push_back({static_cast<uint8_t>(200 - (i * 37) % 150), static_cast<uint8_t>(i * 11),
                       static_cast<uint8_t>(10 + (i * 53) % 40)});
  return colours;
}

// Each index is looked up directly, so it must be below palette.size().
cRgbImage Colours(const cIndexPicture& p, const std::vector<cRgb>& palette) {
  cRgbImage out(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) out.Set(x, y, palette[p.At(x, y)]);
  return out;
}

cBmpParts PaletteParts(const cIndexPicture& p, int bits, uint32_t headerSize = 40,
                       bool topDown = false) {
  cBmpParts parts;
  parts.headerSize = headerSize;
  parts.width = p.width;
  // A negative height marks rows stored top row first, the same rule the BMP header uses.
  parts.height = topDown ? -p.height : p.height;
  parts.bits = static_cast<uint16_t>(bits);
  const auto palette = TestPalette(1 << bits);
  // The 12-byte header stores 3-byte palette entries and every larger header 4-byte ones; the
  // palette always has 1 << bits entries.
  parts.palette = headerSize == 12 ? TriplePalette(palette) : QuadPalette(palette);
  parts.pixels = PackPicture(p, bits, topDown);
  return parts;
}

// The reader's German status messages; messages[] in the header test lists them at the index of
// their status code.
const std::u16string kNotBmp = u"Kein gültiges BMP-Format";
const std::u16string kDamaged = u"BMP-Datei defekt";
const std::u16string kUnsupported = u"Dateiformat nicht unterstützt";
const std::u16string kUnexpectedEnd = u"Unerwartetes Dateiende";
const std::u16string kTooLarge = u"Bild überschreitet zulässige Maximalgröße";

// Only the header fields are set; palette and pixels stay at the cBmpParts defaults unless the
// caller adds them.
cBmpParts Plain(int w, int h, int bits, uint32_t headerSize = 40) {
  cBmpParts parts;
  parts.headerSize = headerSize;
  parts.width = w;
  parts.height = h;
  parts.bits = static_cast<uint16_t>(bits);
  return parts;
}

// Takes parts by value, so a lambda can adjust a copy inside an array initializer.
cBmpParts With(cBmpParts parts, const std::function<void(cBmpParts&)>& change) {
  change(parts);
  return parts;
}

// ---------------------------------------------------------------------------------------------
// Headers

struct cHeaderCase {
  // The case name shown by SCOPED_TRACE when a check fails.
  const char* name;
  cBytes file;
  int variant;
  // The expected status code, which is also the index into the messages table.
  int code;
  std::u16string description;
  cPicFormat format;  // checked only for code 0
  // The expected width, height, stored bits and colour bits as the header reports them; these are
  // checked for refused files too.
  fileFormat file_format;
};

TEST(BmpReaderHeader, StatusDescriptionAndFormatsForEveryHeaderKind) {
  using B = cBaseBmpReader;
  // Bottom-up files carry PF_REVERSE_LINES in the output format and top-down ones do not.
  const int rev = PF_REVERSE_LINES;
  // 131072 x 8448 = 0x42000000 pixels is still read, while 131072 x 8449 is refused with code 6.
  // Cuts at 13, 16 and 40 bytes leave the 14-byte file header, the size field or the 40-byte
  // header incomplete (code 2).
  const cHeaderCase cases[] = {
      {"24-bit bottom-up", MakeBmp(Plain(3, 100, 24)), B::kVariantBmp, 0,
       u"BMP 3.0 - 24 Bit RGB Farben", {3, 100, 24, PF_BGR | rev}, {3, 100, 24, 24}},
      {"24-bit top-down", MakeBmp(Plain(3, -100, 24)), B::kVariantBmp, 0,
       u"BMP 3.0 - 24 Bit RGB Farben", {3, 100, 24, PF_BGR}, {3, 100, 24, 24}},
      {"12-byte header", MakeBmp(Plain(5, 2, 4, 12)), B::kVariantBmp, 0,
       u"BMP 2.0 - 4 Bit Palettefarben", {5, 2, 4, rev}, {5, 2, 4, 4}},
      {"12-byte header top-down", MakeBmp(Plain(5, -2, 1, 12)), B::kVariantBmp, 0,
       u"BMP 2.0 - 1 Bit Palettefarben", {5, 2, 1, 0}, {5, 2, 1, 1}},
      {"16-byte header", MakeBmp(Plain(7, 3, 8, 16)), B::kVariantBmp, 0,
       u"BMP 2.0 - 8 Bit Palettefarben", {7, 3, 8, rev}, {7, 3, 8, 8}},
      // The short OS/2 header has no compression field: the 1 at its place is not read.
      {"39-byte header", MakeBmp(With(Plain(7, 3, 8, 39), [](auto& p) { p.compression = 1; })),
       B::kVariantBmp, 0, u"BMP 2.0 - 8 Bit Palettefarben", {7, 3, 8, rev}, {7, 3, 8, 8}},
      {"64-byte header", MakeBmp(Plain(7, 3, 8, 64)), B::kVariantBmp, 0,
       u"BMP 2.0(OS/2) - 8 Bit Palettefarben", {7, 3, 8, rev}, {7, 3, 8, 8}},
      {"108-byte header with bit fields",
       MakeBmp(With(Plain(4, 4, 32, 108),
                    [](auto& p) {
                      p.compression = 3;
                      // Three 10-bit masks give 30 colour bits in the file format, while the sink
                      // gets 24-bit BGR.
                      p.masks[0] = 0x3FF00000;
                      p.masks[1] = 0xFFC00;
                      p.masks[2] = 0x3FF;
                    })),
       B::kVariantBmp, 0, u"BMP 4.0 - 32 Bit RGBA Farben, Bitfeld", {4, 4, 24, PF_BGR | rev},
       {4, 4, 32, 30}},
      // The 52- and 56-byte headers hold the masks where the 108-byte header has them.
      {"52-byte header with bit fields",
       MakeBmp(With(Plain(4, 4, 16, 52),
                    [](auto& p) {
                      p.compression = 3;
                      // The 5-6-5 masks add up to 16 colour bits.
                      p.masks[0] = 0xF800;
                      p.masks[1] = 0x7E0;
                      p.masks[2] = 0x1F;
                    })),
       B::kVariantBmp, 0, u"BMP 3.0 - 16 Bit RGBA Farben, Bitfeld", {4, 4, 24, PF_BGR | rev},
       {4, 4, 16, 16}},
      {"56-byte header with bit fields",
       MakeBmp(With(Plain(4, -4, 32, 56),
                    [](auto& p) {
                      // The 56-byte case uses a negative height, so no PF_REVERSE_LINES is
                      // expected.
                      p.compression = 3;
                      p.masks[0] = 0x3FF00000;
                      p.masks[1] = 0xFFC00;
                      p.masks[2] = 0x3FF;
                    })),
       B::kVariantBmp, 0, u"BMP 3.0 - 32 Bit RGBA Farben, Bitfeld", {4, 4, 24, PF_BGR},
       {4, 4, 32, 30}},
      {"56-byte header with a palette", MakeBmp(Plain(4, 4, 8, 56)), B::kVariantBmp, 0,
       u"BMP 3.0 - 8 Bit Palettefarben", {4, 4, 8, rev}, {4, 4, 8, 8}},
      {"123-byte header", MakeBmp(Plain(4, 4, 24, 123)), B::kVariantBmp, 0,
       u"BMP 4.0 - 24 Bit RGB Farben", {4, 4, 24, PF_BGR | rev}, {4, 4, 24, 24}},
      {"124-byte header", MakeBmp(Plain(4, 4, 8, 124)), B::kVariantBmp, 0,
       u"BMP 5.0 - 8 Bit Palettefarben", {4, 4, 8, rev}, {4, 4, 8, 8}},
      {"1024-byte header", MakeBmp(Plain(4, 4, 8, 1024)), B::kVariantBmp, 0,
       u"BMP 5.0 - 8 Bit Palettefarben", {4, 4, 8, rev}, {4, 4, 8, 8}},
      {"16-bit without bit fields", MakeBmp(Plain(2, 2, 16)), B::kVariantBmp, 0,
       u"BMP 3.0 - 16 Bit RGB0 Farben", {2, 2, 24, PF_BGR | rev}, {2, 2, 16, 15}},
      {"32-bit without bit fields", MakeBmp(Plain(2, 2, 32)), B::kVariantBmp, 0,
       u"BMP 3.0 - 32 Bit RGB0 Farben", {2, 2, 24, PF_BGR | rev}, {2, 2, 32, 24}},
      {"16-bit 5-6-5 bit fields",
       MakeBmp(With(Plain(2, 2, 16),
                    [](auto& p) {
                      p.compression = 3;
                      p.masks[0] = 0xF800;
                      p.masks[1] = 0x7E0;
                      p.masks[2] = 0x1F;
                      // With a 40-byte header the masks follow it as a separate block.
                      p.masksAfterHeader = true;
                    })),
       B::kVariantBmp, 0, u"BMP 3.0 - 16 Bit RGBA Farben, Bitfeld", {2, 2, 24, PF_BGR | rev},
       {2, 2, 16, 16}},
      {"RLE8", MakeBmp(With(Plain(6, 2, 8), [](auto& p) { p.compression = 1; })),
       B::kVariantBmp, 0, u"BMP 3.0 - 8 Bit Palettefarben, RLE8 kompr.", {6, 2, 8, rev},
       {6, 2, 8, 8}},
      {"RLE4 is delivered with 8 bits",
       MakeBmp(With(Plain(6, 2, 4), [](auto& p) { p.compression = 2; })), B::kVariantBmp, 0,
       u"BMP 3.0 - 4 Bit Palettefarben, RLE4 kompr.", {6, 2, 8, rev}, {6, 2, 4, 4}},
      {"modified BMP without signature", MakeBmp(Plain(3, 2, 24), 'X', 'Y'), B::kVariantBmq, 0,
       u"mod. BMP 3.0 - 24 Bit RGB Farben", {3, 2, 24, PF_BGR | rev}, {3, 2, 24, 24}},
      {"RIFF/DIB", MakeRiffDib(Plain(3, 2, 8), 2), B::kVariantRiff, 0,
       u"RIFF/DIB 3.0 - 8 Bit Palettefarben", {3, 2, 8, rev}, {3, 2, 8, 8}},
      {"RIFF/DIB entry as the 32nd", MakeRiffDib(Plain(3, 2, 8), 31), B::kVariantRiff, 0,
       u"RIFF/DIB 3.0 - 8 Bit Palettefarben", {3, 2, 8, rev}, {3, 2, 8, 8}},
      // The largest pictures still allowed.
      {"width 131072", MakeBmp(Plain(131072, 1, 1)), B::kVariantBmp, 0,
       u"BMP 3.0 - 1 Bit Palettefarben", {131072, 1, 1, rev}, {131072, 1, 1, 1}},
      {"0x42000000 pixels", MakeBmp(Plain(131072, 8448, 1)), B::kVariantBmp, 0,
       u"BMP 3.0 - 1 Bit Palettefarben", {131072, 8448, 1, rev}, {131072, 8448, 1, 1}},

      {"no BM signature", MakeBmp(Plain(3, 2, 24), 'B', 'A'), B::kVariantBmp, 1, u"", {}, {}},
      {"file header cut", Truncate(MakeBmp(Plain(3, 2, 24)), 13), B::kVariantBmp, 2, u"", {}, {}},
      {"modified BMP cut", Truncate(MakeBmp(Plain(3, 2, 24)), 13), B::kVariantBmq, 2, u"", {},
       {}},
      {"header size cut", Truncate(MakeBmp(Plain(3, 2, 24)), 16), B::kVariantBmp, 2,
       u"BMP ??? - ", {}, {}},
      {"header cut", Truncate(MakeBmp(Plain(3, 2, 24)), 40), B::kVariantBmp, 2, u"BMP ??? - ",
       {}, {}},
      {"header size 48", MakeBmp(Plain(3, 2, 24, 48)), B::kVariantBmp, 1, u"BMP ??? - ", {}, {}},
      {"header size 60", MakeBmp(Plain(3, 2, 24, 60)), B::kVariantBmp, 1, u"BMP ??? - ", {}, {}},
      {"header size 100", MakeBmp(Plain(3, 2, 24, 100)), B::kVariantBmp, 1, u"BMP ??? - ", {},
       {}},
      {"header size 11", MakeBmp(Plain(3, 2, 24, 11)), B::kVariantBmp, 1, u"BMP ??? - ", {}, {}},
      {"header size 0", MakeBmp(Plain(3, 2, 24, 0)), B::kVariantBmp, 1, u"BMP ??? - ", {}, {}},
      {"header size 1025", MakeBmp(Plain(3, 2, 24, 1025)), B::kVariantBmp, 2, u"BMP ??? - ", {},
       {}},
      {"bit-field masks cut",
       Truncate(MakeBmp(With(Plain(2, 2, 32),
                             [](auto& p) {
                               p.compression = 3;
                               // The file is cut after 14 + 40 + 8 bytes, so only two of the three
                               // 4-byte masks remain and the header is damaged (code 2).
                               p.masksAfterHeader = true;
                             })),
                14 + 40 + 8),
       B::kVariantBmp, 2, u"BMP ??? - ", {}, {}},
      {"2 bits", MakeBmp(Plain(3, 2, 2)), B::kVariantBmp, 1, u"BMP 3.0 - 2 Bit Palettefarben", {},
       {3, 2, 2, 2}},
      {"64 bits", MakeBmp(Plain(3, 2, 64)), B::kVariantBmp, 1, u"BMP 3.0 - 64 Bit Farben", {},
       {3, 2, 64, 64}},
      {"RLE8 with 4 bits", MakeBmp(With(Plain(3, 2, 4), [](auto& p) { p.compression = 1; })),
       B::kVariantBmp, 1, u"BMP 3.0 - 4 Bit Palettefarben, RLE8 kompr.", {}, {3, 2, 4, 4}},
      {"RLE4 with 8 bits", MakeBmp(With(Plain(3, 2, 8), [](auto& p) { p.compression = 2; })),
       B::kVariantBmp, 1, u"BMP 3.0 - 8 Bit Palettefarben, RLE4 kompr.", {}, {3, 2, 8, 8}},
      {"bit fields with 24 bits", MakeBmp(With(Plain(3, 2, 24), [](auto& p) { p.compression = 3; })),
       B::kVariantBmp, 1, u"BMP 3.0 - 24 Bit RGB Farben, Bitfeld", {}, {3, 2, 24, 24}},
      {"JPEG compression", MakeBmp(With(Plain(3, 2, 24), [](auto& p) { p.compression = 4; })),
       B::kVariantBmp, 4, u"BMP 3.0 - 24 Bit RGB Farben, JPEG kompr. (nicht unterstützt)", {},
       {3, 2, 24, 24}},
      // JPEG and PNG bitmaps usually give no depth: the compression is the better answer.
      {"PNG compression without depth",
       MakeBmp(With(Plain(3, 2, 0, 124), [](auto& p) { p.compression = 5; })), B::kVariantBmp, 4,
       u"BMP 5.0 - 0 Bit Palettefarben, PNG kompr. (nicht unterstützt)", {}, {3, 2, 0, 0}},
      {"unknown compression", MakeBmp(With(Plain(3, 2, 32), [](auto& p) { p.compression = 6; })),
       B::kVariantBmp, 1, u"BMP 3.0 - 32 Bit RGB0 Farben, unbekannte Komprimierung", {},
       {3, 2, 32, 24}},
      {"width 131073", MakeBmp(Plain(131073, 1, 24)), B::kVariantBmp, 6,
       u"BMP 3.0 - 24 Bit RGB Farben", {}, {131073, 1, 24, 24}},
      {"height -131073", MakeBmp(Plain(1, -131073, 24)), B::kVariantBmp, 6,
       u"BMP 3.0 - 24 Bit RGB Farben", {}, {1, 131073, 24, 24}},
      {"one pixel more than 0x42000000", MakeBmp(Plain(131072, 8449, 1)), B::kVariantBmp, 6,
       u"BMP 3.0 - 1 Bit Palettefarben", {}, {131072, 8449, 1, 1}},
      {"height INT32_MIN", MakeBmp(Plain(1, std::numeric_limits<int32_t>::min(), 24)),
       B::kVariantBmp, 6, u"BMP 3.0 - 24 Bit RGB Farben", {},
       {1, std::numeric_limits<int32_t>::max(), 24, 24}},
      {"width 0", MakeBmp(Plain(0, 2, 24)), B::kVariantBmp, 1, u"BMP 3.0 - 24 Bit RGB Farben", {},
       {0, 2, 24, 24}},
      {"negative width", MakeBmp(Plain(-3, 2, 24)), B::kVariantBmp, 1,
       u"BMP 3.0 - 24 Bit RGB Farben", {}, {-3, 2, 24, 24}},
      {"negative 16-bit width", MakeBmp(Plain(-3, 2, 8, 12)), B::kVariantBmp, 1,
       u"BMP 2.0 - 8 Bit Palettefarben", {}, {-3, 2, 8, 8}},
      {"height 0", MakeBmp(Plain(3, 0, 24)), B::kVariantBmp, 1, u"BMP 3.0 - 24 Bit RGB Farben", {},
       {3, 0, 24, 24}},
      {"RIFF header cut", Truncate(MakeRiffDib(Plain(3, 2, 8)), 20), B::kVariantRiff, 2, u"", {},
       {}},
      {"RIFF signature wrong",
       [] {
         auto f = MakeRiffDib(Plain(3, 2, 8));
         // Spoils the first byte of the RIFF signature.
         f[0] = 'X';
         return f;
       }(),
       B::kVariantRiff, 1, u"", {}, {}},
      {"RIFF without DIB entry in 32", MakeRiffDib(Plain(3, 2, 8), 32), B::kVariantRiff, 1,
       u"RIFF/DIB ", {}, {}},
      {"RIFF directory cut", Truncate(MakeRiffDib(Plain(3, 2, 8), 3), 24 + 40), B::kVariantRiff, 2,
       u"RIFF/DIB ", {}, {}},
      {"RIFF DIB header wrong",
       [] {
         auto f = MakeRiffDib(Plain(3, 2, 8));
         f[24 + 16 + 8] = 'X';  // the "DIB " header after the entry and the padding
         return f;
       }(),
       B::kVariantRiff, 1, u"RIFF/DIB ", {}, {}},
  };
  // Indexed by status code 0 to 6, with kTooLarge at 6. An accepted header expects an empty
  // message, not Message(0)'s Ok.
  const std::u16string messages[] = {u"",          kNotBmp,        kDamaged, u"Zu wenig Speicher",
                                     kUnsupported, kUnexpectedEnd, kTooLarge};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cTempDir dir;
    auto reader = NewReader(c.variant);
    // Open succeeds for every file; refusals show up only at ReadHeader.
    ASSERT_TRUE(reader->Open(dir.Write("x.bmp", c.file)));
    // ReadHeader and IsReadable both answer true exactly for the cases that expect code 0.
    EXPECT_EQ(reader->ReadHeader(), c.code == 0);
    EXPECT_EQ(reader->IsReadable(), c.code == 0);
    EXPECT_EQ(reader->Status().code, c.code);
    // Messages are compared as UTF-8, so gtest prints readable text on a mismatch.
    EXPECT_EQ(lm::ToUtf8(reader->Status().message), lm::ToUtf8(messages[c.code]));
    EXPECT_EQ(lm::ToUtf8(reader->Status().description), lm::ToUtf8(c.description));
    if (c.code == 0) {
      // The output format is only meaningful after an accepted header.
      EXPECT_EQ(reader->OutputFormat(), c.format);
    }
    // Refused files still report the header fields they read: width 131073 with code 6, and a
    // height of INT32_MIN expected as INT32_MAX.
    const fileFormat& f = reader->FileFormat();
    EXPECT_EQ(f.width, c.file_format.width);
    EXPECT_EQ(f.height, c.file_format.height);
    EXPECT_EQ(f.bits, c.file_format.bits);
    EXPECT_EQ(f.colorBits, c.file_format.colorBits);
  }
}

TEST(BmpReaderHeader, MessagesOfTheStatusTable) {
  // Message maps a status code to its text; 0 gives Ok, unlike the empty message of an accepted
  // reading.
  EXPECT_EQ(cBaseBmpReader::Message(0), u"Ok");
  EXPECT_EQ(cBaseBmpReader::Message(3), u"Zu wenig Speicher");
  EXPECT_EQ(cBaseBmpReader::Message(6), kTooLarge);
}

TEST(BmpReaderHeader, ReadingAfterARefusedHeaderDoesNothing) {
  cTempDir dir;
  pic_cBMPFileReader reader;
  // A 48-byte header is refused with code 1, as in the header table.
  ASSERT_TRUE(reader.Open(dir.Write("x.bmp", MakeBmp(Plain(3, 2, 24, 48)))));
  EXPECT_FALSE(reader.ReadHeader());
  cCaptureWriter capture(size_t{9});
  // A refused header makes ReadPicture return 0 without touching the sink: no lines, no palette
  // (kind -1), and the status is still 1.
  EXPECT_EQ(reader.ReadPicture(&capture, 0), 0);
  EXPECT_EQ(reader.Status().code, 1);
  EXPECT_TRUE(capture.received.empty());
  EXPECT_EQ(capture.paletteKind, -1);
}

// ---------------------------------------------------------------------------------------------
// What the sink receives

TEST(BmpReaderSink, UncompressedRowsArePassedUnchangedInFileOrder) {
  // 24 bits: rows of 3 pixels padded to 12 bytes; the sink sees the stored bytes, row 0 first.
  cBmpParts parts = Plain(3, 2, 24);
  // Each row is 9 pixel bytes plus 3 padding bytes to reach 12; the sink gets only the 9.
  parts.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
  const cReading r = Read(MakeBmp(parts));
  ASSERT_EQ(r.status.code, 0);
  EXPECT_EQ(r.capture->Order(), (std::vector<int>{0, 1}));
  EXPECT_EQ(r.capture->Line(0), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(r.capture->Line(1), (std::vector<uint8_t>{11, 12, 13, 14, 15, 16, 17, 18, 19}));
  // -1 means no palette was handed over, as expected for 24 bits.
  EXPECT_EQ(r.capture->paletteKind, -1);
}

// The sink always receives 2^depth entries. A colour count below that (in headers of 36 bytes and
// more) says how many are stored; the others are black, and the pixels are found at the file
// header's offset whether the palette is stored short or whole.
TEST(BmpReaderSink, PaletteOf2PowDepthEntriesOfWhichTheColourCountIsStored) {
  // Each case sets the header's colour count apart from the number of entries actually stored.
  struct cCase {
    const char* name;
    uint32_t headerSize;
    int bits;
    uint32_t clrUsed;
    int stored;  // entries in the file
    int kind;
    int read;  // entries taken from the file
  } const cases[] = {
      {"1 bit, 40-byte header, count 2", 40, 1, 2, 2, PAL_QUAD, 2},
      {"4 bits, 12-byte header without a count", 12, 4, 0, 16, PAL_RGB, 16},
      {"8 bits, 12-byte header without a count", 12, 8, 0, 256, PAL_RGB, 256},
      {"8 bits, 64-byte header, count 0", 64, 8, 0, 256, PAL_QUAD, 256},
      {"8 bits, 32-byte header that ends before the count", 32, 8, 5, 256, PAL_QUAD, 256},
      {"8 bits, 40-byte header, count 300", 40, 8, 300, 256, PAL_QUAD, 256},
      {"4 bits, 40-byte header, count 16", 40, 4, 16, 16, PAL_QUAD, 16},
      {"1 bit, 40-byte header, count 1", 40, 1, 1, 1, PAL_QUAD, 1},
      {"4 bits, 40-byte header, count 3", 40, 4, 3, 3, PAL_QUAD, 3},
      {"8 bits, 40-byte header, count 5", 40, 8, 5, 5, PAL_QUAD, 5},
      {"8 bits, 36-byte header, count 6", 36, 8, 6, 6, PAL_QUAD, 6},
      {"8 bits, 52-byte header, count 7", 52, 8, 7, 7, PAL_QUAD, 7},
      {"8 bits, 64-byte header, count 4", 64, 8, 4, 4, PAL_QUAD, 4},
      {"4 bits, 124-byte header, count 2", 124, 4, 2, 2, PAL_QUAD, 2},
      {"4 bits, 40-byte header, count 3, all 16 stored", 40, 4, 3, 16, PAL_QUAD, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Indices stay below read, so every pixel uses an entry that was taken from the file.
    cIndexPicture p = RandomIndices(9, 3, c.read, 7);
    cBmpParts parts = PaletteParts(p, c.bits, c.headerSize);
    // A count above 256 (300) is capped, and a count in a 32-byte header lies past its end, so
    // both cases read all 256.
    parts.clrUsed = c.clrUsed;
    const auto stored = TestPalette(c.stored);
    // Stores c.stored entries, which may be more than the count says: the 16-of-3 case checks that
    // only 3 are taken and the pixels are still found.
    parts.palette = c.headerSize == 12 ? TriplePalette(stored) : QuadPalette(stored);
    const cReading r = Read(MakeBmp(parts));
    ASSERT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
    EXPECT_EQ(r.capture->paletteKind, c.kind);
    EXPECT_EQ(r.capture->paletteCount, 1 << c.bits);
    std::vector<cRgb> expected = TestPalette(c.read);
    // Entries past those read are expected black, up to 1 << bits.
    expected.resize(size_t{1} << c.bits, cRgb{0, 0, 0});
    for (int i = 0; i < (1 << c.bits); ++i) EXPECT_EQ(r.capture->Colour(i), expected[i]) << i;
    // Decoding through the delivered palette must match the index picture, so a wrong pixel start
    // shows up here.
    EXPECT_EQ(CompareRgb(r.capture->Picture(eMissing::kAsStored), Colours(p, expected)), "");
  }
}

TEST(BmpReaderSink, TwelveByteHeaderReads48PaletteBytesForFourBitsThenSeeksToThePixels) {
  // 16 colours fill every 4-bit index.
  cIndexPicture p = RandomIndices(5, 3, 16, 3);
  cBmpParts parts = PaletteParts(p, 4, 12);
  parts.gap = cBytes(9, 0xAB);  // the pixel offset skips these
  const cBytes file = MakeBmp(parts);
  // 14 file-header bytes + 12 header bytes + 16 * 3 palette bytes + 9 gap bytes + 3 rows of 4
  // bytes (5 four-bit pixels fill 3 bytes, padded to 4).
  ASSERT_EQ(file.size(), 14u + 12 + 48 + 9 + 3 * 4);
  const cReading r = Read(file);
  ASSERT_EQ(r.status.code, 0);
  // A 12-byte header is described as BMP 2.0.
  EXPECT_EQ(lm::ToUtf8(r.header.description).substr(0, 8), "BMP 2.0 ");
  EXPECT_EQ(CompareRgb(r.capture->Picture(eMissing::kAsStored), Colours(p, TestPalette(16))), "");
}

// RIFF/DIB pictures get a fixed palette in place of the stored TestPalette; the expected entries
// below come from that palette.
TEST(BmpReaderSink, RiffDibUsesTheFixedPalette) {
  cIndexPicture p(8, 1);
  p.index = {0, 10, 11, 20, 21, 31, 40, 41};
  cBmpParts parts = PaletteParts(p, 8);
  cBytes riff = MakeRiffDib(parts, 1);
  const cReading r = Read(riff, cBaseBmpReader::kVariantRiff);
  ASSERT_EQ(r.status.code, 0);
  // The fixed palette arrives as 3-byte PAL_RGB entries, although the file's palette is stored in
  // 4-byte quads.
  EXPECT_EQ(r.capture->paletteKind, PAL_RGB);
  EXPECT_EQ(r.capture->paletteCount, 256);
  const std::pair<int, cRgb> entries[] = {
      {0, {0, 0, 0}},       {10, {238, 238, 238}}, {11, {0, 0, 17}}, {20, {0, 0, 238}},
      {21, {0, 17, 0}},     {30, {0, 238, 0}},     {31, {17, 0, 0}}, {40, {238, 0, 0}},
      {41, {0, 0, 51}},     {46, {0, 51, 0}},      {76, {51, 0, 0}}, {255, {255, 255, 255}},
      {5, {119, 119, 119}}, {150, {153, 0, 102}},
  };
  for (const auto& [i, c] : entries) EXPECT_EQ(r.capture->Colour(i), c) << i;
  // Four-bit RIFF pictures take the first 16 entries.
  cIndexPicture q(4, 1);
  // Indices 0, 5, 11 and 15 span the 16 entries a 4-bit RIFF picture gets.
  q.index = {0, 5, 11, 15};
  const cReading r4 = Read(MakeRiffDib(PaletteParts(q, 4)), cBaseBmpReader::kVariantRiff);
  ASSERT_EQ(r4.status.code, 0);
  EXPECT_EQ(r4.capture->paletteCount, 16);
  EXPECT_EQ(r4.capture->Colour(15), (cRgb{0, 0, 115}));
}

// ---------------------------------------------------------------------------------------------
// Every pixel layout, decoded to colours

struct cVariant {
  std::string name;
  cBytes file;
  int variant;
  // Expected colours in display order, top row first, as CompareRgb and RgbOfDib use.
  cRgbImage expected;
};

uint8_t Expand(uint32_t value, int bits) {
  // The top bits repeated into the low bits: 5-bit 31 becomes 255.
  const uint32_t top = value << (8 - bits);
  // E.g. 5-bit 31: top = 248, and 248 | 248 >> 5 = 255; 6-bit 32: 128 | 2 = 130.
  return static_cast<uint8_t>(top | top >> bits);
}

// Builds every layout with its expected picture, so the sink test and the load-chain test check
// the same files.
std::vector<cVariant> Variants() {
  std::vector<cVariant> v;
  for (int bits : {1, 4, 8}) {
    for (bool topDown : {false, true}) {
      for (int width : {1, 9, 13}) {
        // Seeds differ by depth and width, so each file holds a different pattern; 1 << bits
        // covers every palette index.
        cIndexPicture p = RandomIndices(width, 5, 1 << bits, 100 + bits + width);
        v.push_back({std::to_string(bits) + " bits, width " + std::to_string(width) +
                         (topDown ? ", top-down" : ""),
                     MakeBmp(PaletteParts(p, bits, 40, topDown)), cBaseBmpReader::kVariantBmp,
                     Colours(p, TestPalette(1 << bits))});
      }
    }
    // Each header size the reader accepts with a palette; the 12-byte one switches to 3-byte
    // entries.
    for (uint32_t headerSize : {12u, 16u, 52u, 56u, 64u, 108u, 124u}) {
      cIndexPicture p = RandomIndices(7, 4, 1 << bits, 200 + bits);
      v.push_back({std::to_string(bits) + " bits, " + std::to_string(headerSize) + "-byte header",
                   MakeBmp(PaletteParts(p, bits, headerSize)), cBaseBmpReader::kVariantBmp,
                   Colours(p, TestPalette(1 << bits))});
    }
  }
  // Palettes that hold only the colours the header counts.
  for (int bits : {1, 4, 8}) {
    // One colour for 1 bit and three otherwise, fewer than 1 << bits, so the palette is stored
    // short.
    const int count = bits == 1 ? 1 : 3;
    cIndexPicture p = RandomIndices(11, 4, count, 300 + bits);
    cBmpParts parts = PaletteParts(p, bits);
    parts.clrUsed = static_cast<uint32_t>(count);
    // Only count entries are stored, matching clrUsed.
    parts.palette = QuadPalette(TestPalette(count));
    v.push_back({std::to_string(bits) + " bits, " + std::to_string(count) + " colours stored",
                 MakeBmp(parts), cBaseBmpReader::kVariantBmp, Colours(p, TestPalette(count))});
  }
  // 24 bits, widths giving every padding.
  for (int width : {1, 2, 3, 4}) {
    for (bool topDown : {false, true}) {
      // 24-bit rows of 1 to 4 pixels are 3, 6, 9 and 12 bytes, needing 1, 2, 3 and 0 padding
      // bytes.
      cRgbImage p(width, 3);
      // width * 7 + topDown gives each of the eight pictures its own seed.
      cRandom random(width * 7 + topDown);
      for (auto& c : p.rgb) c = static_cast<uint8_t>(random.Next());
      cBmpParts parts = Plain(width, topDown ? -3 : 3, 24);
      parts.pixels = PackRgb24(p, topDown);
      v.push_back({"24 bits, width " + std::to_string(width) + (topDown ? ", top-down" : ""),
                   MakeBmp(parts), cBaseBmpReader::kVariantBmp, p});
    }
  }
  // Bit fields: channel sizes, their positions, and whether the masks are given.
  struct cFields {
    const char* name;
    int bits;
    uint32_t masks[3];
    bool given;  // false: the defaults of the depth
    uint32_t headerSize;
  } const fields[] = {
      {"16 bits 5-5-5 by default", 16, {0x7C00, 0x3E0, 0x1F}, false, 40},
      {"16 bits 5-6-5", 16, {0xF800, 0x7E0, 0x1F}, true, 40},
      {"16 bits 5-5-5 in a 108-byte header", 16, {0x7C00, 0x3E0, 0x1F}, true, 108},
      {"16 bits 5-6-5 in a 52-byte header", 16, {0xF800, 0x7E0, 0x1F}, true, 52},
      {"16 bits 5-5-5 by default in a 56-byte header", 16, {0x7C00, 0x3E0, 0x1F}, false, 56},
      {"32 bits blue-green-red order in a 56-byte header", 32, {0xFF, 0xFF00, 0xFF0000}, true, 56},
      {"32 bits 10-10-10 in a 52-byte header", 32, {0x3FF00000, 0xFFC00, 0x3FF}, true, 52},
      {"16 bits 4-4-4 high", 16, {0xF000, 0xF00, 0xF0}, true, 124},
      {"32 bits 8-8-8 by default", 32, {0xFF0000, 0xFF00, 0xFF}, false, 40},
      {"32 bits blue-green-red order", 32, {0xFF, 0xFF00, 0xFF0000}, true, 40},
      {"32 bits 10-10-10", 32, {0x3FF00000, 0xFFC00, 0x3FF}, true, 124},
      {"32 bits in the top bytes", 32, {0xFF000000, 0xFF0000, 0xFF00}, true, 108},
  };
  for (const auto& f : fields) {
    const int w = 5, h = 3;
    // The seed mixes the red mask and the depth, so cases with different red masks differ.
    cRandom random(f.masks[0] + f.bits);
    std::vector<uint32_t> words;
    // expected is built alongside the words, so each pixel's colour follows from the same random
    // channel values.
    cRgbImage expected(w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t word = 0;
        uint8_t channel[3];
        for (int c = 0; c < 3; ++c) {
          const uint32_t m = f.masks[c];
          // shift is the mask's lowest set bit and width its bit count: 0x7E0 gives 5 and 6, and
          // 0x3FF00000 gives 20 and 10, whose value 0x3FF is expected as 0x3FF >> 2 = 0xFF.
          const int shift = std::countr_zero(m);
          const int width = std::popcount(m);
          const uint32_t value = random.Next() & ((1u << width) - 1);
          word |= value << shift;
          // 16 bits repeat the channel's bits; 32 bits keep its top eight.
          channel[c] = f.bits == 16 ? Expand(value, width)
                       : width >= 8 ? static_cast<uint8_t>(value >> (width - 8))
                                    : static_cast<uint8_t>(value << (8 - width));
        }
        words.push_back(word);
        expected.Set(x, y, {channel[0], channel[1], channel[2]});
      }
    }
    // Without given masks the depth's defaults apply: 5-5-5 for 16 bits and 8-8-8 for 32 bits, as
    // the table's expected masks state.
    cBmpParts parts = Plain(w, h, f.bits, f.headerSize);
    if (f.given) {
      parts.compression = 3;
      std::copy(std::begin(f.masks), std::end(f.masks), parts.masks);
      // Only a 40-byte header needs the masks as a block after it; the larger headers hold them
      // inside, as the header table shows for 52 and 56 bytes.
      parts.masksAfterHeader = f.headerSize == 40;
    }
    // Packs one word of f.bits / 8 bytes, 2 or 4, per pixel.
    parts.pixels = PackWords(words, w, h, f.bits / 8);
    v.push_back({f.name, MakeBmp(parts), cBaseBmpReader::kVariantBmp, expected});
  }
  // Run-length coded pictures with runs, absolute runs of odd and even lengths, and lines that
  // end in a run or an absolute run.
  for (bool fourBit : {false, true}) {
    const int colours = fourBit ? 16 : 256;
    // 23 columns make five blocks, the last only three wide.
    cIndexPicture p(23, 6);
    cRandom random(fourBit ? 5 : 6);
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        // Five-column blocks alternate between one repeated value and random values, and the
        // pattern shifts by a block each line, so lines end in both kinds of run.
        const bool run = (x / 5 + y) % 2 == 0;
        // (y * 3) % colours keeps the run value valid for 16 colours too.
        p.Set(x, y, static_cast<uint8_t>(run ? (y * 3) % colours : random.Next() % colours));
      }
    }
    cBmpParts parts = PaletteParts(p, fourBit ? 4 : 8);
    // Compression 2 is RLE4 and 1 is RLE8, as in the header table.
    parts.compression = fourBit ? 2 : 1;
    parts.pixels = EncodeRle(p, fourBit);
    v.push_back({fourBit ? "RLE4" : "RLE8", MakeBmp(parts), cBaseBmpReader::kVariantBmp,
                 Colours(p, TestPalette(colours))});
  }
  // The other wrappings.
  {
    cIndexPicture p = RandomIndices(6, 4, 256, 42);
    // Zero signature bytes, which the modified-BMP reader accepts just as it accepted 'XY' in the
    // header table.
    v.push_back({"modified BMP", MakeBmp(PaletteParts(p, 8), '\0', '\0'),
                 cBaseBmpReader::kVariantBmq, Colours(p, TestPalette(256))});
    // A 24-bit RIFF picture, which uses no palette.
    cRgbImage rgb(3, 2);
    cRandom random(9);
    for (auto& c : rgb.rgb) c = static_cast<uint8_t>(random.Next());
    cBmpParts parts = Plain(3, 2, 24);
    parts.pixels = PackRgb24(rgb);
    v.push_back({"RIFF/DIB 24 bits", MakeRiffDib(parts, 3), cBaseBmpReader::kVariantRiff, rgb});
  }
  {
    // A gap between palette and pixels is skipped by the pixel offset.
    cIndexPicture p = RandomIndices(6, 4, 16, 43);
    cBmpParts parts = PaletteParts(p, 4);
    parts.gap = cBytes(100, 0x55);
    v.push_back({"pixels after a gap", MakeBmp(parts), cBaseBmpReader::kVariantBmp,
                 Colours(p, TestPalette(16))});
  }
  return v;
}

TEST(BmpReaderPixels, EveryLayoutDeliversThePictureToTheSink) {
  // Each reading writes its file to a new folder.
  for (const cVariant& v : Variants()) {
    SCOPED_TRACE(v.name);
    const cReading r = Read(v.file, v.variant);
    // The header description is printed when the header is refused.
    ASSERT_EQ(r.header.code, 0) << lm::ToUtf8(r.header.description);
    EXPECT_EQ(r.status.code, 0);
    // One delivered line per picture row.
    EXPECT_EQ(static_cast<int>(r.capture->Order().size()), r.format.height);
    EXPECT_EQ(CompareRgb(r.capture->Picture(eMissing::kAsStored), v.expected), "");
  }
}

TEST(BmpReaderPixels, EveryLayoutLoadsUprightThroughTheReadChain) {
  // The .bmq and .rdi extensions are mapped so LoadPicture picks the modified and RIFF readers;
  // the mapping is global and is cleared after the loop.
  MapExtension(u"bmq", u"*bmq*");
  MapExtension(u"rdi", u"*rdi*");
  for (const cVariant& v : Variants()) {
    SCOPED_TRACE(v.name);
    cTempDir dir;
    const char* extension = v.variant == cBaseBmpReader::kVariantBmq    ? "x.bmq"
                            : v.variant == cBaseBmpReader::kVariantRiff ? "x.rdi"
                                                                        : "x.bmp";
    // LoadPicture chooses the reader by extension, so the name decides which wrapping is tried.
    const cLoadResult loaded = LoadPicture(dir.Write(extension, v.file));
    ASSERT_EQ(loaded.status.code, 0) << lm::ToUtf8(loaded.status.message);
    ASSERT_TRUE(loaded.dib);
    // RgbOfDib returns display order, so bottom-up and top-down files must both come out upright.
    EXPECT_EQ(CompareRgb(RgbOfDib(*loaded.dib), v.expected), "");
  }
  ClearExtensionMapping();
}

TEST(BmpReaderPixels, SixteenBitWhiteIsFullWhite) {
  // Two 16-bit pixels without bit fields, so the 5-5-5 default applies.
  cBmpParts parts = Plain(2, 1, 16);
  parts.pixels = {0xFF, 0x7F, 0x00, 0x7C, 0, 0, 0, 0};  // 0x7FFF white, 0x7C00 red
  const cReading r = Read(MakeBmp(parts));
  ASSERT_EQ(r.status.code, 0);
  // Little-endian 0x7FFF is 5-5-5 with each channel 31, which must expand to 255, not 248.
  EXPECT_EQ(r.capture->Picture(eMissing::kAsStored).At(0, 0), (cRgb{255, 255, 255}));
  EXPECT_EQ(r.capture->Picture(eMissing::kAsStored).At(1, 0), (cRgb{255, 0, 0}));
}

TEST(BmpReaderPixels, ZeroOrFullMasksGiveNoUndefinedShifts) {
  // A zero mask is a channel that is always 0; an all-ones mask takes the top byte.
  cBmpParts parts = Plain(1, 1, 16);
  parts.compression = 3;
  parts.masks[0] = 0;
  parts.masks[1] = 0xFFFFFFFF;
  parts.masks[2] = 0xFFFF;
  parts.masksAfterHeader = true;
  // Word 0x9234: the zero mask gives 0, and both the all-ones and the 0xFFFF mask take its top
  // byte 0x92.
  parts.pixels = {0x34, 0x92, 0, 0};
  const cReading r = Read(MakeBmp(parts));
  ASSERT_EQ(r.status.code, 0);
  EXPECT_EQ(r.capture->Picture(eMissing::kAsStored).At(0, 0), (cRgb{0, 0, 0x92}));
  parts.bits = 32;
  // Word 0xA7569234: all ones now takes 0xA7, and 0xFFFF still takes 0x92, the top byte of its own
  // 16 bits.
  parts.pixels = {0x34, 0x92, 0x56, 0xA7};
  const cReading r32 = Read(MakeBmp(parts));
  ASSERT_EQ(r32.status.code, 0);
  EXPECT_EQ(r32.capture->Picture(eMissing::kAsStored).At(0, 0), (cRgb{0, 0xA7, 0x92}));
}

TEST(BmpReaderPixels, NarrowLowThirtyTwoBitChannelsAreTakenAsTheyAre) {
  // A 124-byte header holds the masks itself.
  cBmpParts parts = Plain(1, 1, 32, 124);
  parts.compression = 3;
  parts.masks[0] = 0x3Fu << 26;  // six bits at the top
  parts.masks[1] = 0xFF << 8;
  parts.masks[2] = 0x3F;  // six bits at the bottom
  // Word 0xB000812A: red's top six bits 0x2C are expected as 0xB0, green's byte as 0x81, and
  // blue's low six bits unscaled as 0x2A.
  parts.pixels = {0x2A, 0x81, 0, 0x2C << 2};
  const cReading r = Read(MakeBmp(parts));
  ASSERT_EQ(r.status.code, 0);
  EXPECT_EQ(r.capture->Picture(eMissing::kAsStored).At(0, 0), (cRgb{0x2C << 2, 0x81, 0x2A}));
}

// ---------------------------------------------------------------------------------------------
// RLE escapes, one index per byte in the lines

struct cRleCase {
  const char* name;
  bool fourBit;
  int width;
  int height;
  cBytes stream;
  std::vector<std::vector<uint8_t>> lines;  // as delivered, line 0 (the bottom row) first
  // The expected status: 5 when the stream ends early.
  int code = 0;
};

TEST(BmpReaderRle, EscapesAndRunsPlaceEveryPixel) {
  using S = cRleStream;
  // Worked examples: an RLE4 run of 5 with 0x3C alternates the high and low nibbles, 3,12,3,12,3.
  // A delta of (1,2) after a run of 2 moves to column 3 two lines on, where the 9 lands. A run of
  // 5 in a 3-wide line keeps only 3. A lone count byte of 3 fills three 0xFF, and the rest of the
  // line stays 0.
  const cRleCase cases[] = {
      {"RLE8 run and odd absolute run with padding",
       false,
       6,
       1,
       S(false).Run(2, 7).Absolute({1, 2, 3}).Run(1, 9).EndOfBitmap().Bytes(),
       {{7, 7, 1, 2, 3, 9}}},
      {"RLE8 even absolute run",
       false,
       4,
       1,
       S(false).Absolute({4, 3, 2, 1}).EndOfBitmap().Bytes(),
       {{4, 3, 2, 1}}},
      {"RLE4 run alternates the nibbles",
       true,
       5,
       1,
       S(true).Run(5, 0x3C).EndOfBitmap().Bytes(),
       {{3, 12, 3, 12, 3}}},
      // Five nibbles take three bytes, padded to four.
      {"RLE4 absolute run of 5",
       true,
       7,
       1,
       S(true).Absolute({1, 2, 3, 4, 5}).Run(2, 0x66).EndOfBitmap().Bytes(),
       {{1, 2, 3, 4, 5, 6, 6}}},
      {"RLE4 absolute run of 3",
       true,
       4,
       1,
       S(true).Absolute({9, 8, 7}).Run(1, 0xF0).EndOfBitmap().Bytes(),
       {{9, 8, 7, 15}}},
      {"early end of line fills with 0",
       false,
       4,
       2,
       S(false).Run(1, 5).EndOfLine().Run(4, 6).EndOfBitmap().Bytes(),
       {{5, 0, 0, 0}, {6, 6, 6, 6}}},
      {"a run past the line end is cut, not wrapped",
       false,
       3,
       2,
       S(false).Run(5, 1).EndOfLine().Absolute({2, 3, 4, 5}).EndOfLine().EndOfBitmap().Bytes(),
       {{1, 1, 1}, {2, 3, 4}}},
      {"end of line after a full line moves on once",
       false,
       2,
       3,
       S(false).Run(2, 1).EndOfLine().Run(2, 2).EndOfLine().Run(2, 3).EndOfBitmap().Bytes(),
       {{1, 1}, {2, 2}, {3, 3}}},
      {"an empty line is a line of 0",
       false,
       2,
       3,
       S(false).Run(2, 1).EndOfLine().EndOfLine().Run(2, 3).EndOfBitmap().Bytes(),
       {{1, 1}, {0, 0}, {3, 3}}},
      {"delta right",
       false,
       6,
       1,
       S(false).Run(1, 4).Delta(3, 0).Run(2, 5).EndOfBitmap().Bytes(),
       {{4, 0, 0, 0, 5, 5}}},
      {"delta down keeps the column",
       false,
       4,
       4,
       S(false).Run(2, 1).Delta(1, 2).Run(1, 9).EndOfLine().Run(4, 8).EndOfBitmap().Bytes(),
       {{1, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 9}, {8, 8, 8, 8}}},
      // After a full line the cursor stands past its end, and a delta down keeps it there.
      {"delta from a full line",
       false,
       2,
       3,
       S(false).Run(2, 1).Delta(0, 1).Run(1, 2).EndOfLine().Run(1, 3).EndOfBitmap().Bytes(),
       {{1, 1}, {0, 0}, {3, 0}}},
      {"delta past the right edge stops at it",
       false,
       3,
       2,
       S(false).Run(1, 1).Delta(200, 0).Run(3, 2).EndOfLine().Run(3, 3).EndOfBitmap().Bytes(),
       {{1, 0, 0}, {3, 3, 3}}},
      {"delta past the last line",
       false,
       2,
       2,
       S(false).Run(1, 1).Delta(1, 250).Run(2, 2).EndOfBitmap().Bytes(),
       {{1, 0}, {0, 0}}},
      {"RLE4 delta",
       true,
       4,
       2,
       S(true).Run(1, 0x70).Delta(2, 1).Run(1, 0x50).EndOfBitmap().Bytes(),
       {{7, 0, 0, 0}, {0, 0, 0, 5}}},
      {"end of bitmap leaves the rest to the sink",
       false,
       2,
       3,
       S(false).Run(2, 1).EndOfLine().Run(1, 2).EndOfBitmap().Run(2, 3).Bytes(),
       {{1, 1}, {2, 0}}},
      {"lines beyond the picture are dropped",
       false,
       1,
       2,
       S(false)
           .Run(1, 1)
           .EndOfLine()
           .Run(1, 2)
           .EndOfLine()
           .Run(1, 3)
           .EndOfLine()
           .EndOfBitmap()
           .Bytes(),
       {{1}, {2}}},
      {"data ends without end of bitmap",
       false,
       2,
       2,
       S(false).Run(2, 4).EndOfLine().Bytes(),
       {{4, 4}},
       5},
      {"value byte missing writes 0xFF",
       false,
       4,
       1,
       S(false).Raw({3}).Bytes(),
       {{0xFF, 0xFF, 0xFF, 0}},
       5},
      {"RLE4 value byte missing", true, 3, 1, S(true).Raw({2}).Bytes(), {{15, 15, 0}}, 5},
      {"escape byte missing", false, 2, 1, S(false).Run(1, 6).Raw({0}).Bytes(), {{6, 0}}, 5},
      {"delta cut", false, 2, 1, S(false).Run(1, 6).Raw({0, 2, 1}).Bytes(), {{6, 0}}, 5},
      {"absolute run cut", false, 5, 1, S(false).Raw({0, 5, 1, 2}).Bytes(), {{1, 2, 0, 0, 0}}, 5},
      {"absolute padding missing",
       false,
       3,
       1,
       S(false).Raw({0, 3, 1, 2, 3}).Bytes(),
       {{1, 2, 3}},
       5},
      {"RLE4 absolute run cut",
       true,
       5,
       1,
       S(true).Raw({0, 5, 0x12}).Bytes(),
       {{1, 2, 0, 0, 0}},
       5},
      {"no data at all", false, 2, 1, {}, {}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cBmpParts parts = Plain(c.width, c.height, c.fourBit ? 4 : 8);
    parts.compression = c.fourBit ? 2 : 1;
    // A full palette of 16 or 256 entries, so every index in a stream is valid.
    parts.palette = QuadPalette(TestPalette(c.fourBit ? 16 : 256));
    parts.pixels = c.stream;
    const cReading r = Read(MakeBmp(parts));
    ASSERT_EQ(r.header.code, 0);
    // RLE4 is also delivered with one index per byte, hence 8 bits.
    EXPECT_EQ(r.format.bits, 8);
    EXPECT_EQ(r.status.code, c.code);
    std::vector<std::vector<uint8_t>> delivered;
    const std::vector<int> order = r.capture->Order();
    for (size_t i = 0; i < order.size(); ++i) {
      // Lines must arrive in order 0, 1, 2, ... with no gaps.
      EXPECT_EQ(order[i], static_cast<int>(i));
      delivered.push_back(r.capture->Line(static_cast<int>(i)));
    }
    // Cases with code 5 expect only the lines delivered before the stream ran out: none when there
    // is no data.
    EXPECT_EQ(delivered, c.lines);
  }
}

TEST(BmpReaderRle, TopDownRunLengthPictureKeepsItsOrientation) {
  cIndexPicture p = RandomIndices(9, 4, 256, 17);
  cBmpParts parts = PaletteParts(p, 8);
  // A negative height means the stored line order is top row first.
  parts.height = -4;
  parts.compression = 1;
  parts.pixels = EncodeRle(p, false);  // written bottom row first, so read as top row first
  const cReading r = Read(MakeBmp(parts));
  ASSERT_EQ(r.status.code, 0);
  // A negative height turns off PF_REVERSE_LINES even for run-length data.
  EXPECT_FALSE(r.format.Has(PF_REVERSE_LINES));
  // The expected picture is p upside down, because the bottom-first encoding is read top row
  // first.
  cIndexPicture flipped(9, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) flipped.Set(x, y, p.At(x, 3 - y));
  EXPECT_EQ(CompareRgb(r.capture->Picture(eMissing::kAsStored), Colours(flipped, TestPalette(256))),
            "");
}

// ---------------------------------------------------------------------------------------------
// Damaged files and cancelled readings

TEST(BmpReaderDamage, CutFilesKeepTheRowsThatWereThere) {
  cIndexPicture p = RandomIndices(9, 6, 256, 11);
  const cBytes eightBit = MakeBmp(PaletteParts(p, 8));  // 14 + 40 + 1024, rows of 12 bytes
  cBmpParts rgb = Plain(2, 4, 24);
  // 4 rows of 2 pixels: 6 bytes padded to 8.
  rgb.pixels = cBytes(32, 0x40);
  cBmpParts words = Plain(3, 4, 32);
  // 4 rows of 3 four-byte pixels, 12 bytes each.
  words.pixels = cBytes(48, 0x40);
  // Cuts: 14 + 40 + 1024 + 24 + 5 leaves two full 12-byte rows, and one missing padding byte loses
  // the last of 6 rows. 24-bit rows are 8 bytes, so 17 bytes hold 2; 32-bit rows are 12 bytes, so
  // 37 hold 3.
  struct cCase {
    const char* name;
    cBytes file;
    int code;
    int lines;
  } const cases[] = {
      {"palette cut", Truncate(eightBit, 14 + 40 + 1000), 2, 0},
      {"twelve-byte palette cut", Truncate(MakeBmp(PaletteParts(p, 8, 12)), 14 + 12 + 700), 2, 0},
      {"no pixels", Truncate(eightBit, 14 + 40 + 1024), 5, 0},
      {"third row cut", Truncate(eightBit, 14 + 40 + 1024 + 12 * 2 + 5), 5, 2},
      {"last row's padding missing", Truncate(eightBit, eightBit.size() - 1), 5, 5},
      {"24 bits cut", Truncate(MakeBmp(rgb), 14 + 40 + 17), 5, 2},
      {"32 bits cut", Truncate(MakeBmp(words), 14 + 40 + 12 * 3 + 1), 5, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cReading r = Read(c.file);
    ASSERT_EQ(r.header.code, 0);
    // A cut palette gives code 2 with no lines; cut pixels give code 5 with the complete rows
    // kept.
    EXPECT_EQ(r.status.code, c.code);
    EXPECT_EQ(lm::ToUtf8(r.status.message),
              lm::ToUtf8(std::u16string(cBaseBmpReader::Message(c.code))));
    EXPECT_EQ(static_cast<int>(r.capture->Order().size()), c.lines);
  }
}

TEST(BmpReaderDamage, CutPictureLoadsWithItsMissingRowsCompleted) {
  // Bottom-up rows: the two stored rows are the bottom of the picture, the rest is grey.
  cRgbImage picture(2, 4);
  // Red falls by 40 per row, from 200 to 80, so each row is distinct and a row in the wrong place
  // shows.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) picture.Set(x, y, {static_cast<uint8_t>(200 - 40 * y), 60, 0});
  cBmpParts parts = Plain(2, 4, 24);
  parts.pixels = PackRgb24(picture);
  cTempDir dir;
  const cLoadResult loaded =
      LoadPicture(dir.Write("cut.bmp", Truncate(MakeBmp(parts), 54 + 8 * 2 + 3)));
  EXPECT_EQ(loaded.status.code, 5);
  EXPECT_EQ(lm::ToUtf8(loaded.status.message), lm::ToUtf8(kUnexpectedEnd));
  // Code 5 still gives a bitmap.
  ASSERT_TRUE(loaded.dib);
  cRgbImage expected = picture;
  // Bottom-up storage puts the two rows read at display rows 3 and 2; display rows 0 and 1 are
  // expected grey 128.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) expected.Set(x, y, {128, 128, 128});
  EXPECT_EQ(CompareRgb(RgbOfDib(*loaded.dib), expected), "");
}

TEST(BmpReaderDamage, AbortedReadingStopsQuietlyAtTheNextRowOrCode) {
  cIndexPicture p = RandomIndices(9, 6, 16, 12);
  // The RLE4 version of the same picture, for a stop between codes.
  cBmpParts rle = PaletteParts(p, 4);
  rle.compression = 2;
  rle.pixels = EncodeRle(p, true);
  cBmpParts words = Plain(3, 6, 16);
  // 6 rows of 3 sixteen-bit pixels, 6 bytes padded to 8 each.
  words.pixels = cBytes(48, 0x40);
  const std::pair<const char*, cBytes> files[] = {
      {"rows", MakeBmp(PaletteParts(p, 4))},
      {"bit fields", MakeBmp(words)},
      {"RLE4", MakeBmp(rle)},
  };
  for (const auto& [name, file] : files) {
    SCOPED_TRACE(name);
    // Asks to stop at the first question, so no line is delivered.
    cRecordingCallback none(0);
    const cReading r0 = Read(file, cBaseBmpReader::kVariantBmp, &none);
    // Stopping is not an error: status 0, and an empty message for the later stop as well.
    EXPECT_EQ(r0.status.code, 0);
    EXPECT_TRUE(r0.capture->Order().empty());
    cRecordingCallback later(3);
    // Asks to stop after 3 questions; status and message must stay as for a complete reading.
    const cReading r3 = Read(file, cBaseBmpReader::kVariantBmp, &later);
    EXPECT_EQ(r3.status.code, 0);
    EXPECT_EQ(lm::ToUtf8(r3.status.message), "");
    EXPECT_LT(r3.capture->Order().size(), 6u);
    // Rows and bit fields stop after exactly 3 lines; RLE4 is only held to fewer than 6.
    if (std::string(name) != "RLE4") {
      EXPECT_EQ(r3.capture->Order().size(), 3u);
    }
  }
}

TEST(BmpReaderOpen, MappedExtensionsReachTheOtherWrappings) {
  cTempDir dir;
  cIndexPicture p = RandomIndices(4, 2, 256, 1);
  // 'QQ' in place of BM, acceptable only to the modified-BMP reader.
  const cBytes bmq = MakeBmp(PaletteParts(p, 8), 'Q', 'Q');
  // Without the mapping the extension is unknown.
  EXPECT_EQ(OpenPictureFile(dir.Write("a.bmq", bmq), nullptr, nullptr).status.code, -1);
  MapExtension(u"bmq", u"*bmq*");
  const cOpenedPicture opened = OpenPictureFile(dir.Write("a.bmq", bmq), nullptr, nullptr);
  EXPECT_EQ(opened.type, FT_BMQ);
  EXPECT_EQ(lm::ToUtf8(opened.status.description), "mod. BMP 3.0 - 8 Bit Palettefarben");
  // The same bytes named .bmp are refused for their signature.
  const cOpenedPicture asBmp = OpenPictureFile(dir.Write("a.bmp", bmq), nullptr, nullptr);
  EXPECT_EQ(asBmp.status.code, 1);
  EXPECT_EQ(lm::ToUtf8(asBmp.status.message), lm::ToUtf8(kNotBmp));
  // Clears the global mapping so that later tests see unmapped extensions again.
  ClearExtensionMapping();
}

}  // namespace

// The PCX reader: every accepted layout decoded to its colours, the fixed palettes of the
// versions without one, the header statuses and descriptions, runs at line ends, the palette at
// the end of the file, truncated and aborted readings, third-party files and files written by
// netpbm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../linecapture.h"
#include "helpers/pngref.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "image/pcx/pcxreader.h"
#include "pcxmaker.h"
#include "support/utf.h"

using namespace lmtest;
using namespace pcxtest;
using readertest::cReading;

namespace {

// Expected texts for status codes 1, 2 and 6, the same ones MessagesAreTheGermanTexts pins; tests
// compare them with both the header status and the picture status.
const std::u16string kNotPcx = u"Kein gültiges PCX-Format";
const std::u16string kDamaged = u"PCX-Datei defekt";
const std::u16string kTooLarge = u"Bild überschreitet zulässige Maximalgröße";

// Writes the bytes to picture.pcx in a fresh temporary directory and reads the file with a new
// reader, so no state carries from one reading to the next; the callback, null by default, is
// passed on to ReadWith.
cReading Read(const cBytes& bytes, lm::cPicReaderCallback* callback = nullptr) {
  cTempDir dir;
  const std::u16string path = dir.Write("picture.pcx", bytes);
  pic_cPCXFileReader reader;
  return readertest::ReadWith(reader, path, callback);
}

// A reproducible stream of numbers for test pictures.
class cRandom {
 public:
  explicit cRandom(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    // One linear congruential step; uint32_t arithmetic wraps modulo 2^32, so a given seed always
    // yields the same sequence.
    state_ = state_ * 1664525u + 1013904223u;
    // Drops the low 8 bits, whose period is short in such a generator, and returns a 24-bit value.
    return state_ >> 8;
  }

 private:
  uint32_t state_;
};

// Each value is Next() % range, so range must be 1 to 256, and 256 covers every byte; equal seeds
// give equal bytes, which keeps the test pictures the same from run to run.
std::vector<uint8_t> RandomBytes(size_t count, int range, uint32_t seed) {
  cRandom random(seed);
  std::vector<uint8_t> out(count);
  for (auto& v : out) v = static_cast<uint8_t>(random.Next() % range);
  return out;
}

// Palette entries no two of which turn into each other when red and blue are exchanged.
cRgb TestColour(int i) {
  // Red runs from 51 to 200 and blue from 10 to 49, so exchanging red and blue yields a red of at
  // most 49, which no entry has; e.g. i = 0 gives {200, 0, 10} and i = 1 gives {163, 11, 23}.
  return {static_cast<uint8_t>(200 - (i * 37) % 150), static_cast<uint8_t>(i * 11 % 256),
          static_cast<uint8_t>(10 + (i * 53) % 40)};
}

// Flat red, green, blue triplets of 3 * count bytes, the order in which PCX palettes store
// colours.
cBytes TestPaletteBytes(int count) {
  cBytes out;
  for (int i = 0; i < count; ++i) {
    const cRgb c = TestColour(i);
    out.insert(out.end(), {c.r, c.g, c.b});
  }
  return out;
}

// Fills the first 3 * count bytes of the header palette; callers pass at most 16.
void SetHeaderPalette(cPcxHeader& h, int count) {
  const cBytes bytes = TestPaletteBytes(count);
  std::copy(bytes.begin(), bytes.end(), h.palette);
}

// Maps each index, stored row by row at y * width + x, to its palette colour; every index must be
// below palette.size().
cRgbImage IndexColours(const std::vector<uint8_t>& index, int width, int height,
                       const std::vector<cRgb>& palette) {
  cRgbImage out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) out.Set(x, y, palette[index[y * width + x]]);
  return out;
}

std::vector<cRgb> TestPalette(int count) {
  std::vector<cRgb> out;
  for (int i = 0; i < count; ++i) out.push_back(TestColour(i));
  return out;
}

// The 16 colours of the versions without a palette.
const std::vector<cRgb> kFixed16 = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},   {0, 170, 170},   {170, 0, 0}, {170, 0, 170},
    {170, 170, 170}, {170, 170, 170}, {85, 85, 85},  {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0}, {255, 255, 255},
};
// Black and white for monochrome files of versions 0, 3 and 4.
const std::vector<cRgb> kFixed2 = {{0, 0, 0}, {255, 255, 255}};

// A picture of a layout: its header, plane lines and end palette, and the colours it must
// decode to.
struct cLayoutPicture {
  cPcxHeader header;
  std::vector<cBytes> lines;  // unencoded, all planes of a line
  cBytes endPalette;          // 256 colours only
  // The RGB picture the reader must produce.
  cRgbImage expected;

  // The file with the first `count` lines (all when negative).
  cBytes File(int count = -1) const {
    // count must not exceed lines.size(). Only 256-colour pictures carry an end palette, so every
    // other layout passes null to MakePcx.
    const std::vector<cBytes> some(lines.begin(), count < 0 ? lines.end() : lines.begin() + count);
    return MakePcx(header, some, endPalette.empty() ? nullptr : &endPalette);
  }
};

// Builds a random picture of the layout together with the colours it must decode to.
// extraLineBytes is added to the bytesPerLine that Header computes, so positive values pad each
// plane line and -1 shortens it.
cLayoutPicture LayoutPicture(int bitsPerPixel, int planes, int width, int height, int version = 5,
                             int extraLineBytes = 0) {
  cLayoutPicture p;
  cPcxHeader& h = p.header;
  h = Header(width, height, bitsPerPixel, planes, version);
  h.bytesPerLine = static_cast<uint16_t>(h.bytesPerLine + extraLineBytes);
  // True colour: the random bytes are the expected RGB values themselves, and no palette is
  // involved.
  if (bitsPerPixel == 8 && planes == 3) {
    const std::vector<uint8_t> rgb = RandomBytes(static_cast<size_t>(width) * height * 3, 256, 7);
    p.lines = RgbLines(rgb, width, height, h.bytesPerLine);
    p.expected = cRgbImage(width, height);
    p.expected.rgb = rgb;
    return p;
  }
  // Index range of the layout: 1 bit x 1 plane gives 2, 1 bit x 4 planes gives 16, and 8 bits x 1
  // plane gives 256.
  const int colours = 1 << (bitsPerPixel * planes);
  // The seed depends on the colour count, so each layout gets its own pattern.
  const std::vector<uint8_t> index =
      RandomBytes(static_cast<size_t>(width) * height, colours, 11 + colours);
  p.lines = IndexLines(index, width, height, bitsPerPixel, planes, h.bytesPerLine);
  std::vector<cRgb> palette = TestPalette(colours);
  // 256-colour palettes go into the end palette, not the header.
  if (colours == 256) {
    p.endPalette = TestPaletteBytes(256);
  } else {
    SetHeaderPalette(h, colours);
    // Versions 0, 3 and 4 decode with a fixed palette. The header still holds the test colours, so
    // a reader that used them would fail the comparison.
    if (version == 0 || version == 3 || version == 4) palette = colours == 2 ? kFixed2 : kFixed16;
  }
  p.expected = IndexColours(index, width, height, palette);
  return p;
}

// The first rows of a picture.
cRgbImage TopRows(const cRgbImage& picture, int rows) {
  // rows must not exceed picture.height.
  cRgbImage out(picture.width, rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < picture.width; ++x) out.Set(x, y, picture.At(x, y));
  return out;
}

// ---------------------------------------------------------------------------------------------
// Layouts and palettes

struct cLayoutCase {
  const char* name;
  int bitsPerPixel;
  int planes;
  int version;
  int width;
  int height;
  int extraLineBytes;
  // The format the reader must announce; 16-colour planar pictures come out with 8 bits per pixel,
  // not 4.
  cPicFormat format;
};

TEST(PcxReaderLayouts, EveryLayoutAndVersionDecodesToItsColours) {
  const cLayoutCase cases[] = {
      {"monochrome", 1, 1, 5, 13, 5, 0, {13, 5, 1, 0}},
      {"monochrome, padded lines", 1, 1, 5, 9, 4, 3, {9, 4, 1, 0}},
      {"monochrome without palette", 1, 1, 0, 17, 3, 0, {17, 3, 1, 0}},
      {"monochrome version 3", 1, 1, 3, 8, 2, 0, {8, 2, 1, 0}},
      {"16 colours", 1, 4, 5, 13, 6, 0, {13, 6, 8, 0}},
      {"16 colours version 2", 1, 4, 2, 21, 3, 2, {21, 3, 8, 0}},
      {"16 colours without palette (EGA)", 1, 4, 3, 19, 4, 0, {19, 4, 8, 0}},
      {"16 colours version 4", 1, 4, 4, 7, 7, 0, {7, 7, 8, 0}},
      {"16 colours version 0", 1, 4, 0, 16, 2, 0, {16, 2, 8, 0}},
      {"256 colours", 8, 1, 5, 11, 7, 0, {11, 7, 8, 0}},
      {"256 colours, odd line length", 8, 1, 5, 7, 3, -1, {7, 3, 8, 0}},
      {"256 colours, padded lines", 8, 1, 5, 7, 3, 5, {7, 3, 8, 0}},
      {"true colour", 8, 3, 5, 9, 6, 0, {9, 6, 24, 0}},
      {"true colour, padded lines", 8, 3, 5, 5, 4, 3, {5, 4, 24, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cLayoutPicture p =
        LayoutPicture(c.bitsPerPixel, c.planes, c.width, c.height, c.version, c.extraLineBytes);
    const cReading r = Read(p.File());
    // ASSERT leaves the whole test, not just this case, so the remaining cases are skipped once a
    // header fails.
    ASSERT_TRUE(r.headerOk) << lm::ToUtf8(r.header.message);
    EXPECT_EQ(r.format, c.format);
    EXPECT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
    EXPECT_TRUE(r.InOrder(c.height));
    EXPECT_EQ(CompareRgb(r.capture->Picture(eMissing::kMarked), p.expected), "");
    // Palette layouts hand over exactly one RGB palette of 2^(bits * planes) entries; true colour
    // hands over none.
    if (c.format.bits != 24) {
      EXPECT_EQ(r.capture->paletteCalls, 1);
      EXPECT_EQ(r.capture->paletteKind, PAL_RGB);
      EXPECT_EQ(r.capture->Colours().size(), size_t{1} << (c.bitsPerPixel * c.planes));
    } else {
      EXPECT_EQ(r.capture->paletteCalls, 0);
    }
  }
}

TEST(PcxReaderLayouts, FixedSixteenColourPaletteReplacesTheHeaderOnes) {
  // Every index once, on an EGA file whose header palette holds other colours.
  std::vector<uint8_t> index(16);
  for (int i = 0; i < 16; ++i) index[i] = static_cast<uint8_t>(i);
  // Version 3 with 4 planes of 1 bit is the EGA case, which must ignore the header palette.
  cPcxHeader h = Header(16, 1, 1, 4, 3);
  // TestColour(0) is {200, 0, 10}, not black, so any header colour that leaked through would show.
  SetHeaderPalette(h, 16);
  const cReading r = Read(MakePcx(h, IndexLines(index, 16, 1, 1, 4, h.bytesPerLine)));
  ASSERT_EQ(r.status.code, 0);
  ASSERT_EQ(r.capture->Colours().size(), 16u);
  EXPECT_EQ(r.capture->Colours(), kFixed16);
  EXPECT_EQ(r.capture->Colours()[6], (cRgb{170, 170, 170}));
  EXPECT_EQ(CompareRgb(r.capture->Picture(eMissing::kMarked), IndexColours(index, 16, 1, kFixed16)),
            "");
}

// ---------------------------------------------------------------------------------------------
// Headers

struct cHeaderCase {
  const char* name;
  cPcxHeader header;
  int code;
  std::u16string description;
  cPicFormat format;  // checked only for code 0
  // Width, height, bits and colorBits reported for the file itself; 16-colour planar files report
  // 4 bits here while the output format has 8.
  fileFormat file;
};

// Copies the header, applies the change and returns the copy, so broken headers can be written
// inline from a valid one; captureless lambdas convert to the function pointer.
cPcxHeader With(cPcxHeader h, void (*change)(cPcxHeader&)) {
  change(h);
  return h;
}

TEST(PcxReaderHeader, StatusDescriptionAndFormats) {
  // The expected descriptions show how far the header was accepted: empty for a wrong
  // manufacturer, just the prefix for a wrong encoding, the version text for an unknown version,
  // version and depth for a layout or corner error, and the whole text for a line length error or
  // an oversized picture.
  const cHeaderCase cases[] = {
      {"version 5, 256 colours",
       Header(7, 3, 8, 1, 5),
       0,
       u"PCX 3.0 - 8 Bit Palettefarben, RLE kompr.",
       {7, 3, 8, 0},
       {7, 3, 8, 8}},
      {"version 5, true colour",
       Header(7, 3, 8, 3, 5),
       0,
       u"PCX 3.0 - 24 Bit RGB Farben, planar, RLE kompr.",
       {7, 3, 24, 0},
       {7, 3, 24, 24}},
      {"version 2, 16 colours",
       Header(7, 3, 1, 4, 2),
       0,
       u"PCX 2.8 - 4 Bit Palettefarben, planar, RLE kompr.",
       {7, 3, 8, 0},
       {7, 3, 4, 4}},
      {"version 3, 16 colours",
       Header(7, 3, 1, 4, 3),
       0,
       u"PCX 2.8 - 4 Bit Farben ohne Palette, planar, RLE kompr.",
       {7, 3, 8, 0},
       {7, 3, 4, 4}},
      {"version 4, monochrome",
       Header(9, 2, 1, 1, 4),
       0,
       u"PCX 2.8 - 1 Bit Farben ohne Palette, RLE kompr.",
       {9, 2, 1, 0},
       {9, 2, 1, 1}},
      {"version 0, monochrome",
       Header(9, 2, 1, 1, 0),
       0,
       u"PCX 2.5 - 1 Bit Farben ohne Palette, RLE kompr.",
       {9, 2, 1, 0},
       {9, 2, 1, 1}},
      {"corners away from the origin",
       With(Header(1, 1, 8, 1),
            [](cPcxHeader& h) {
              // Width is xMax - xMin + 1 = 4 - (-5) + 1 = 10 and height is 101 - 100 + 1 = 2, as
              // the expected formats show; bytesPerLine 10 matches that width.
              h.xMin = -5;
              h.xMax = 4;
              h.yMin = 100;
              h.yMax = 101;
              h.bytesPerLine = 10;
            }),
       0,
       u"PCX 3.0 - 8 Bit Palettefarben, RLE kompr.",
       {10, 2, 8, 0},
       {10, 2, 8, 8}},
      {"largest allowed width",
       Header(16384, 1, 8, 1),
       0,
       u"PCX 3.0 - 8 Bit Palettefarben, RLE kompr.",
       {16384, 1, 8, 0},
       {16384, 1, 8, 8}},

      {"manufacturer not 10",
       With(Header(7, 3, 8, 1), [](cPcxHeader& h) { h.manufacturer = 11; }),
       1,
       u"",
       {},
       {}},
      {"not run-length encoded",
       With(Header(7, 3, 8, 1), [](cPcxHeader& h) { h.encoding = 0; }),
       1,
       u"PCX ",
       {},
       {}},
      {"version 1", Header(7, 3, 8, 1, 1), 1, u"PCX unbekannte Version", {}, {}},
      {"version 6", Header(7, 3, 8, 1, 6), 1, u"PCX unbekannte Version", {}, {}},
      {"2-bit CGA", Header(7, 3, 2, 1), 1, u"PCX 3.0 - 2 Bit Palettefarben", {}, {}},
      {"4 bits packed in one plane",
       Header(7, 3, 4, 1),
       1,
       u"PCX 3.0 - 4 Bit Palettefarben",
       {},
       {}},
      {"two 8-bit planes", Header(7, 3, 8, 2), 1, u"PCX 3.0 - 16 Bit RGB Farben", {}, {}},
      {"four 8-bit planes", Header(7, 3, 8, 4), 1, u"PCX 3.0 - 32 Bit RGB Farben", {}, {}},
      {"three 1-bit planes", Header(7, 3, 1, 3), 1, u"PCX 3.0 - 3 Bit Palettefarben", {}, {}},
      {"two 4-bit planes", Header(7, 3, 4, 2), 1, u"PCX 3.0 - 8 Bit Palettefarben", {}, {}},
      {"no planes",
       With(Header(7, 3, 8, 1), [](cPcxHeader& h) { h.planes = 0; }),
       1,
       u"PCX 3.0 - 0 Bit Palettefarben",
       {},
       {}},
      {"x max before x min",
       With(Header(7, 3, 8, 1),
            [](cPcxHeader& h) {
              h.xMin = 5;
              h.xMax = 3;
            }),
       1,
       u"PCX 3.0 - 8 Bit Palettefarben",
       {},
       {}},
      {"y max before x min",
       With(Header(7, 3, 8, 1), [](cPcxHeader& h) { h.yMax = -1; }),
       1,
       u"PCX 3.0 - 8 Bit Palettefarben",
       {},
       {}},
      {"lines shorter than the width",
       With(Header(16, 3, 8, 1), [](cPcxHeader& h) { h.bytesPerLine = 15; }),
       1,
       u"PCX 3.0 - 8 Bit Palettefarben, RLE kompr.",
       {},
       {}},
      {"monochrome lines shorter than the width",
       With(Header(17, 3, 1, 1), [](cPcxHeader& h) { h.bytesPerLine = 2; }),
       1,
       u"PCX 3.0 - 1 Bit Palettefarben, RLE kompr.",
       {},
       {}},
      {"no line bytes",
       With(Header(1, 1, 8, 3), [](cPcxHeader& h) { h.bytesPerLine = 0; }),
       1,
       u"PCX 3.0 - 24 Bit RGB Farben, planar, RLE kompr.",
       {},
       {}},
      {"16385 wide",
       Header(16385, 1, 8, 1),
       6,
       u"PCX 3.0 - 8 Bit Palettefarben, RLE kompr.",
       {},
       {}},
      {"16385 high",
       Header(1, 16385, 1, 4),
       6,
       u"PCX 3.0 - 4 Bit Palettefarben, planar, RLE kompr.",
       {},
       {}},
      {"65536 wide",
       With(Header(1, 1, 8, 1),
            [](cPcxHeader& h) {
              // 32767 - (-32768) + 1 = 65536 must be reported as too large (code 6), which needs
              // the width computed in more than 16 bits.
              h.xMin = -32768;
              h.xMax = 32767;
            }),
       6,
       u"PCX 3.0 - 8 Bit Palettefarben, RLE kompr.",
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the header bytes: the reader must judge the header with no image data behind it.
    const cReading r = Read(HeaderBytes(c.header));
    EXPECT_EQ(r.header.code, c.code);
    EXPECT_EQ(r.headerOk, c.code == 0);
    EXPECT_EQ(lm::ToUtf8(r.header.description), lm::ToUtf8(c.description));
    // An accepted header carries the text of Message(-1).
    EXPECT_EQ(r.header.message,
              std::u16string(pic_cPCXFileReader::Message(c.code == 0 ? -1 : c.code)));
    if (c.code == 0) {
      EXPECT_EQ(r.format, c.format);
      EXPECT_EQ(r.file.width, c.file.width);
      EXPECT_EQ(r.file.height, c.file.height);
      EXPECT_EQ(r.file.bits, c.file.bits);
      EXPECT_EQ(r.file.colorBits, c.file.colorBits);
    }
  }
}

TEST(PcxReaderHeader, MessagesAreTheGermanTexts) {
  EXPECT_EQ(pic_cPCXFileReader::Message(1), kNotPcx);
  EXPECT_EQ(pic_cPCXFileReader::Message(2), kDamaged);
  EXPECT_EQ(pic_cPCXFileReader::Message(3), u"Zu wenig Speicher");
  EXPECT_EQ(pic_cPCXFileReader::Message(4), u"Zu wenig Farben");
  EXPECT_EQ(pic_cPCXFileReader::Message(5), u"Dateiformat nicht unterstützt");
  EXPECT_EQ(pic_cPCXFileReader::Message(6), kTooLarge);
}

TEST(PcxReaderHeader, ShortHeaderIsDamaged) {
  // Every size short of the 128-byte header, even an empty file, counts as damaged (code 2) rather
  // than as not PCX.
  for (size_t size : {size_t{0}, size_t{1}, size_t{66}, size_t{127}}) {
    SCOPED_TRACE(size);
    cBytes bytes = HeaderBytes(Header(4, 4, 8, 1));
    bytes.resize(size);
    const cReading r = Read(bytes);
    EXPECT_FALSE(r.headerOk);
    EXPECT_EQ(r.header.code, 2);
    EXPECT_EQ(r.header.message, kDamaged);
  }
}

// ---------------------------------------------------------------------------------------------
// Run-length data

TEST(PcxReaderRuns, RunsEndAtTheLineEndAndTheNextLineStartsFresh) {
  // 256 colours, 4 x 3, lines of 4 bytes written byte by byte.
  cBytes file = HeaderBytes(Header(4, 3, 8, 1));
  const cBytes data = {
      // line 0: 1, 2, then a run of 6 of which two fit: its other 4 are dropped
      1, 2, 0xC6, 9,
      // line 1: starts with a fresh byte; a run of 0 gives nothing; 0xC5 as a run of one
      3, 0xC0, 77, 0xC1, 0xC5, 0xC2, 4,
      // line 2: one run filling the line exactly
      0xC4, 0xBF};
  file.insert(file.end(), data.begin(), data.end());
  const cBytes palette = TestPaletteBytes(256);
  // Marker 12, then the 768-byte end palette that 256-colour files need.
  file.push_back(12);
  file.insert(file.end(), palette.begin(), palette.end());
  const cReading r = Read(file);
  ASSERT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
  ASSERT_TRUE(r.InOrder(3));
  EXPECT_EQ(r.capture->Line(0), (std::vector<uint8_t>{1, 2, 9, 9}));
  EXPECT_EQ(r.capture->Line(1), (std::vector<uint8_t>{3, 0xC5, 4, 4}));
  EXPECT_EQ(r.capture->Line(2), (std::vector<uint8_t>{0xBF, 0xBF, 0xBF, 0xBF}));
}

TEST(PcxReaderRuns, PlanesOfOneLineAreDecodedTogether) {
  // True colour 3 x 1: a single run covers the red plane and the green one; blue is literal.
  cPcxHeader h = Header(3, 1, 8, 3);
  // 3 planes of 3 bytes make 9 bytes per line; the reader delivers them interleaved as RGB, as the
  // expected line shows.
  h.bytesPerLine = 3;
  cBytes file = HeaderBytes(h);
  // 0xC6 repeats 200 six times, covering the three red bytes and the three green ones.
  const cBytes data = {0xC6, 200, 10, 20, 30};
  file.insert(file.end(), data.begin(), data.end());
  const cReading r = Read(file);
  ASSERT_EQ(r.status.code, 0);
  EXPECT_EQ(r.capture->Line(0), (std::vector<uint8_t>{200, 200, 10, 200, 200, 20, 200, 200, 30}));
}

// ---------------------------------------------------------------------------------------------
// Damaged and aborted readings

TEST(PcxReaderDamage, FileEndingInsideALineKeepsTheLinesBeforeIt) {
  struct cCut {
    const char* name;
    int bitsPerPixel, planes;
  };
  for (const cCut& c :
       {cCut{"monochrome", 1, 1}, cCut{"16 colours", 1, 4}, cCut{"true colour", 8, 3}}) {
    SCOPED_TRACE(c.name);
    const cLayoutPicture p = LayoutPicture(c.bitsPerPixel, c.planes, 24, 8);
    // Two bytes into the data of line 5.
    cBytes file = p.File();
    file.resize(p.File(5).size() + 2);
    const cReading r = Read(file);
    ASSERT_TRUE(r.headerOk);
    // The header was fine, so the damage shows only in the picture status.
    EXPECT_EQ(r.status.code, 2);
    EXPECT_EQ(r.status.message, kDamaged);
    ASSERT_TRUE(r.InOrder(5));
    EXPECT_EQ(CompareRgb(TopRows(r.capture->Picture(eMissing::kMarked), 5), TopRows(p.expected, 5)),
              "");
  }
}

TEST(PcxReaderDamage, HeaderPromisingMoreLinesThanTheFileHoldsEndsDamaged) {
  struct cShort {
    const char* name;
    int bitsPerPixel, planes;
  };
  for (const cShort& c : {cShort{"monochrome", 1, 1}, cShort{"16 colours", 1, 4},
                          cShort{"256 colours", 8, 1}, cShort{"true colour", 8, 3}}) {
    SCOPED_TRACE(c.name);
    cLayoutPicture p = LayoutPicture(c.bitsPerPixel, c.planes, 40, 3);
    // With yMin 0 this makes the height 16384, the largest accepted, against only 3 lines of data.
    p.header.yMax = 16383;
    const cReading r = Read(p.File());
    ASSERT_TRUE(r.headerOk);
    EXPECT_EQ(r.format.height, 16384);
    EXPECT_EQ(r.status.code, 2);
    EXPECT_EQ(r.status.message, kDamaged);
    // 256-colour lines run on into the palette at the end, which is data to them.
    const int delivered = static_cast<int>(r.capture->Order().size());
    if (c.bitsPerPixel == 8 && c.planes == 1) {
      EXPECT_GE(delivered, 3);
      // Upper bound: the 769 bytes of marker and palette, with each run at most 63 bytes, expand
      // to at most 769 * 63 = 48447 bytes, which is 1211 lines of 40 bytes.
      EXPECT_LE(delivered, 3 + 769 * 63 / 40);
    } else {
      EXPECT_EQ(delivered, 3);
    }
    EXPECT_TRUE(r.InOrder(delivered));
    // Only the 3 real rows are compared; any later ones come from palette bytes.
    EXPECT_EQ(CompareRgb(TopRows(r.capture->Picture(eMissing::kMarked), 3), p.expected), "");
  }
}

TEST(PcxReaderDamage, EndPaletteMustFollowItsMarker) {
  cLayoutPicture p = LayoutPicture(8, 1, 5, 4);
  struct cEnd {
    const char* name;
    cBytes file;
    int code;
  };
  cBytes wrongMarker = p.File();
  // size - 769 is the marker in front of the 768 palette bytes.
  wrongMarker[wrongMarker.size() - 769] = 11;
  cBytes noPalette = p.File();
  noPalette.resize(noPalette.size() - 769);
  cBytes tiny = HeaderBytes(p.header);
  // Eight data bytes, too few to hold a marker and a palette at all.
  tiny.insert(tiny.end(), {0xC5, 1, 0xC5, 2, 0xC5, 3, 0xC5, 4});
  const cEnd cases[] = {
      {"marker 11", wrongMarker, 1},
      {"no palette", noPalette, 1},
      {"file shorter than a palette", tiny, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cReading r = Read(c.file);
    // The header is fine: the palette is looked for when the picture is read.
    EXPECT_TRUE(r.headerOk);
    EXPECT_EQ(r.status.code, c.code);
    EXPECT_EQ(r.status.message, kNotPcx);
    // Neither lines nor a palette are delivered, so the end palette is checked before any line
    // goes out.
    EXPECT_TRUE(r.capture->received.empty());
    EXPECT_EQ(r.capture->paletteCalls, 0);
  }
}

TEST(PcxReaderDamage, EndPaletteIsHandedOverWhole) {
  const cLayoutPicture p = LayoutPicture(8, 1, 5, 4);
  const cReading r = Read(p.File());
  ASSERT_EQ(r.status.code, 0);
  ASSERT_EQ(r.capture->Colours().size(), 256u);
  // The delivered palette equals the bytes written, all 256 entries in order.
  EXPECT_EQ(r.capture->Colours(), TestPalette(256));
}

TEST(PcxReaderDamage, AbortStopsQuietlyAfterTheLinesSoFar) {
  for (int after : {0, 1, 4}) {
    SCOPED_TRACE(after);
    const cLayoutPicture p = LayoutPicture(8, 3, 6, 9);
    cRecordingCallback abort(after);
    const cReading r = Read(p.File(), &abort);
    // An abort is not an error: the status stays 0, and only the first `after` lines are expected.
    EXPECT_EQ(r.status.code, 0);
    EXPECT_TRUE(r.InOrder(after));
  }
}

TEST(PcxReaderDamage, PictureIsReadOnce) {
  const cLayoutPicture p = LayoutPicture(8, 3, 6, 4);
  cTempDir dir;
  pic_cPCXFileReader reader;
  // Open and ReadHeader must come before ReadPicture.
  ASSERT_TRUE(reader.Open(dir.Write("twice.pcx", p.File())));
  ASSERT_TRUE(reader.ReadHeader());
  cCaptureWriter first(reader.OutputFormat()), second(reader.OutputFormat());
  EXPECT_EQ(reader.ReadPicture(&first, 0), 0);
  // A second reading returns 0 but delivers nothing, and the status stays 0.
  EXPECT_EQ(reader.ReadPicture(&second, 0), 0);
  EXPECT_EQ(first.LineCount(), 4u);
  EXPECT_TRUE(second.received.empty());
  EXPECT_EQ(reader.Status().code, 0);
}

// ---------------------------------------------------------------------------------------------
// Files of other programs

std::filesystem::path TestData() {
  // Third-party files sit under the test data directory set at build time.
  return std::filesystem::path(LUMORA_TESTDATA_DIR) / "pcx";
}

cReading ReadPath(const std::filesystem::path& path) {
  pic_cPCXFileReader reader;
  return readertest::ReadWith(reader, U16(path));
}

// Index of pixel (x, y) of a decoded palette picture.
int IndexAt(const cReading& r, int x, int y) {
  const auto& line = r.capture->Line(y);
  const int bits = r.format.bits;
  // Pixels are packed most significant bit first: pixel x of b bits starts at bit x * b, in byte x
  // * b / 8, shifted right by 8 - b - x * b % 8. For b = 1 and x = 15 that is byte 1 with shift 0;
  // for b = 8 it is byte x, unshifted.
  return (line[x * bits / 8] >> (8 - bits - x * bits % 8)) & ((1 << bits) - 1);
}

cRgb Hex(uint32_t v) {
  // 0xRRGGBB to a colour, e.g. 0x461c71 gives {0x46, 0x1c, 0x71}.
  return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

TEST(PcxReaderThirdParty, ZigimgFilesHaveTheirKnownValues) {
  // Skipped rather than failed when the data is absent.
  if (!std::filesystem::exists(TestData() / "zigimg")) GTEST_SKIP() << "no test data";
  {
    const cReading r = ReadPath(TestData() / "zigimg/test-bpp1.pcx");
    ASSERT_EQ(r.status.code, 0);
    EXPECT_EQ(r.format, (cPicFormat{27, 27, 1, 0}));
    EXPECT_EQ(IndexAt(r, 0, 0), 0);
    EXPECT_EQ(IndexAt(r, 15, 0), 1);
    EXPECT_EQ(IndexAt(r, 11, 22), 1);
    EXPECT_EQ(r.capture->Colours().at(0), (cRgb{102, 90, 155}));
    EXPECT_EQ(r.capture->Colours().at(1), (cRgb{115, 137, 106}));
  }
  {
    const cReading r = ReadPath(TestData() / "zigimg/test-bpp8.pcx");
    ASSERT_EQ(r.status.code, 0);
    EXPECT_EQ(r.format, (cPicFormat{27, 27, 8, 0}));
    EXPECT_EQ(IndexAt(r, 0, 0), 37);
    EXPECT_EQ(IndexAt(r, 15, 3), 60);
    EXPECT_EQ(IndexAt(r, 26, 26), 254);
    EXPECT_EQ(r.capture->Colours().at(0), Hex(0x461c71));
    EXPECT_EQ(r.capture->Colours().at(15), Hex(0x414930));
    EXPECT_EQ(r.capture->Colours().at(219), Hex(0x618ec3));
  }
  {
    const cReading r = ReadPath(TestData() / "zigimg/test-bpp24.pcx");
    ASSERT_EQ(r.status.code, 0);
    EXPECT_EQ(r.format, (cPicFormat{27, 27, 24, 0}));
    const cRgbImage picture = r.capture->Picture(eMissing::kMarked);
    EXPECT_EQ(picture.At(0, 0), Hex(0x34539f));
    EXPECT_EQ(picture.At(1, 0), Hex(0x325b96));
    EXPECT_EQ(picture.At(26, 0), Hex(0xa85a78));
    EXPECT_EQ(picture.At(0, 1), Hex(0x2e5499));
    EXPECT_EQ(picture.At(26, 26), Hex(0x88b755));
  }
  {
    // Four bits packed into one plane is not a layout of ours.
    const cReading r = ReadPath(TestData() / "zigimg/test-bpp4.pcx");
    // Rejected at the header, like the generated 4-bit case.
    EXPECT_EQ(r.header.code, 1);
    EXPECT_EQ(r.header.message, kNotPcx);
  }
}

TEST(PcxReaderThirdParty, PillowValidFilesDecode) {
  if (!std::filesystem::exists(TestData() / "pillow")) GTEST_SKIP() << "no test data";
  {
    const cReading r = ReadPath(TestData() / "pillow/pil184.pcx");
    ASSERT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
    EXPECT_EQ(r.format, (cPicFormat{447, 144, 1, 0}));
    EXPECT_TRUE(r.InOrder(144));
    // Black and white only.
    const cRgbImage picture = r.capture->Picture(eMissing::kMarked);
    int black = 0, white = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const cRgb c = picture.At(x, y);
        black += c == cRgb{0, 0, 0};
        white += c == cRgb{255, 255, 255};
      }
    // Every pixel must be exactly black or white, so the two counts must add up to 447 * 144 =
    // 64368.
    EXPECT_EQ(black + white, 447 * 144);
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
  }
  {
    const cReading r = ReadPath(TestData() / "pillow/odd_stride.pcx");
    ASSERT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
    EXPECT_EQ(r.format, (cPicFormat{371, 150, 8, 0}));
    EXPECT_TRUE(r.InOrder(150));
  }
  {
    const cReading r = ReadPath(TestData() / "pillow/p_4_planes.pcx");
    ASSERT_EQ(r.status.code, 0) << lm::ToUtf8(r.status.message);
    EXPECT_EQ(r.format, (cPicFormat{1, 1, 8, 0}));
    EXPECT_EQ(IndexAt(r, 0, 0), 3);
  }
}

TEST(PcxReaderThirdParty, PillowMalformedFilesFailCleanly) {
  if (!std::filesystem::exists(TestData() / "pillow")) GTEST_SKIP() << "no test data";
  // Each malformed file must fail at the header with code 1 and deliver nothing.
  for (const char* name :
       {"01r_00.pcx", "ossfuzz-4836216264589312.pcx", "pcx_overrun.bin", "pcx_overrun2.bin"}) {
    SCOPED_TRACE(name);
    const cReading r = ReadPath(TestData() / "pillow" / name);
    EXPECT_FALSE(r.headerOk);
    EXPECT_EQ(r.status.code, 1);
    EXPECT_EQ(r.status.message, kNotPcx);
    EXPECT_TRUE(r.capture->received.empty());
  }
}

// Pictures written by netpbm's encoder, read through the whole reading chain.

bool WritePpm(const std::filesystem::path& path, const cRgbImage& picture) {
  // Binary PPM: a P6 header with maxval 255, then one byte per channel; picture.rgb must hold
  // width * height * 3 bytes. The result is the stream state after writing.
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
  return static_cast<bool>(out);
}

TEST(PcxReaderThirdParty, NetpbmFilesOfEveryLayoutLoadAsTheirSource) {
  // Skipped when the converter is not installed at that path.
  if (!std::filesystem::exists("/usr/bin/ppmtopcx")) GTEST_SKIP() << "netpbm missing";
  struct cEncoding {
    const char* options;
    int colours;  // of the source picture; 0: any
    int planes, bits;
  };
  const cEncoding encodings[] = {
      {"-planes 1", 2, 1, 1},
      {"-planes 4", 16, 4, 1},
      {"-8bit", 200, 1, 8},
      {"-24bit", 0, 3, 8},
  };
  const int width = 37, height = 11;
  for (const auto& e : encodings) {
    SCOPED_TRACE(e.options);
    // Colours from a small set: red over green never turns into another one of the set.
    cRgbImage source(width, height);
    // When colours is 0, the index only drives red; green and blue come from x * 7 and y * 23,
    // which stay below 256 for 37 x 11 (at most 252 and 230).
    const std::vector<uint8_t> pick = RandomBytes(width * height, e.colours ? e.colours : 256, 3);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int i = pick[y * width + x];
        source.Set(x, y,
                   e.colours ? TestColour(i)
                             : cRgb{static_cast<uint8_t>(i), static_cast<uint8_t>(x * 7),
                                    static_cast<uint8_t>(y * 23)});
      }
    cTempDir dir;
    ASSERT_TRUE(WritePpm(dir.File("source.ppm"), source));
    // Paths are single-quoted for the shell, and its error output is discarded.
    const std::string command = std::string("/usr/bin/ppmtopcx ") + e.options + " '" +
                                dir.File("source.ppm").string() + "' > '" +
                                dir.File("netpbm.pcx").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const cBytes file = ReadFile(dir.File("netpbm.pcx"));
    ASSERT_GE(file.size(), 128u);
    // Header bytes 65 and 3 hold the plane count and bits per pixel, confirming that the converter
    // wrote the intended layout.
    ASSERT_EQ(file[65], e.planes);
    ASSERT_EQ(file[3], e.bits);
    // LoadPicture detects the type itself, so this also checks that the file is recognised as PCX.
    const cLoadResult loaded = LoadPicture(U16(dir.File("netpbm.pcx")));
    ASSERT_EQ(loaded.type, FT_PCX);
    ASSERT_EQ(loaded.status.code, 0) << lm::ToUtf8(loaded.status.message);
    ASSERT_TRUE(loaded.dib);
    EXPECT_EQ(CompareRgb(RgbOfDib(*loaded.dib), source), "");
  }
}

}  // namespace

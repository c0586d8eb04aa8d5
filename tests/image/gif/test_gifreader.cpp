// The GIF reader's first image: header, formats and descriptions, palette lines and the canvas,
// LZW decoding, interlaced rows and their completion after an early end, the statuses of
// damaged files with what stays readable, aborts, budgets and the search for more images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "giftesting.h"
#include "image/framework/loadpicture.h"
#include "image/gif/giflzw.h"
#include "support/utf.h"

using namespace lmtest;

namespace {

// White is the background every composed canvas expects outside the image, under transparent
// pixels and on rows an interlaced image never reached.
const cRgb kWhite{255, 255, 255};
const cRgb kGrey{128, 128, 128};

// The reader reports its texts as UTF-16; converting them to UTF-8 lets gtest compare them with
// plain string literals and print them on failure.
std::string Text(std::u16string_view text) {
  return lm::ToUtf8(text);
}

// One image covering a screen of its own size.
cGifBytes SimpleGif(int width, int height, const std::vector<uint8_t>& pixels,
                    const std::vector<cRgb>& palette, bool interlaced = false) {
  // The screen has exactly the image's size and there is no control extension, so the reader hands
  // over palette lines of the image itself rather than a composed 24-bit canvas.
  cGifImageParts image;
  image.width = width;
  image.height = height;
  image.pixels = pixels;
  image.interlaced = interlaced;
  return cGifBuilder().Header(true, width, height, palette).Image(image).Trailer().Bytes();
}

// Each case pairs a file layout with the delivery format it must produce: 8 bits means palette
// lines of the image's own size, 24 bits means a BGR canvas. For example, a 50 x 50 image at 10,10
// on a 100 x 100 screen comes as 50 x 50 lines without a control extension, but as a 100 x 100
// canvas with one. An image 200 wide at 30,20 gives a 200 x 100 canvas, not 230 wide.
TEST(GifHeader, DeliveryFormatFollowsVersionControlPlacementAndOption) {
  struct cCase {
    const char* name;
    bool is89a;
    bool control;
    bool transparent;
    int screenW, screenH, left, top, width, height;
    int option;
    bool interlaced;
    int bits, outW, outH;
    const char* description;
  } cases[] = {
      {"whole screen, no control", true, false, false, 100, 100, 0, 0, 100, 100, 0, false, 8, 100,
       100, "GIF 89a - 2 Bit Palettefarben"},
      {"whole screen, opaque control", true, true, false, 100, 100, 0, 0, 100, 100, 0, false, 8,
       100, 100, "GIF 89a - 2 Bit Palettefarben"},
      {"whole screen, transparent", true, true, true, 100, 100, 0, 0, 100, 100, 0, false, 24, 100,
       100, "GIF 89a - 2 Bit Palettefarben, transparent"},
      {"inside the screen", true, true, false, 100, 100, 10, 10, 50, 50, 0, false, 24, 100, 100,
       "GIF 89a - 2 Bit Palettefarben"},
      {"inside, no control", true, false, false, 100, 100, 10, 10, 50, 50, 0, false, 8, 50, 50,
       "GIF 89a - 2 Bit Palettefarben"},
      {"87a is never composed", false, true, true, 100, 100, 10, 10, 50, 50, 0, false, 8, 50, 50,
       "GIF 87a - 2 Bit Palettefarben, transparent"},
      {"option: never compose", true, true, true, 100, 100, 10, 10, 50, 50, 1, false, 8, 50, 50,
       "GIF 89a - 2 Bit Palettefarben, transparent"},
      {"wider than the screen", true, true, false, 100, 100, 30, 20, 200, 50, 0, false, 24, 200,
       100, "GIF 89a - 2 Bit Palettefarben"},
      {"fills the enlarged screen", true, true, false, 100, 100, 0, 0, 200, 100, 0, false, 8, 200,
       100, "GIF 89a - 2 Bit Palettefarben"},
      {"interlaced", true, false, false, 20, 20, 0, 0, 20, 20, 0, true, 8, 20, 20,
       "GIF 89a - 2 Bit Palettefarben, interlaced"},
  };
  // Four entries make the 2-bit table that every expected description names.
  const auto palette = DistinctPalette(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cGifImageParts image;
    image.left = c.left;
    image.top = c.top;
    image.width = c.width;
    image.height = c.height;
    image.interlaced = c.interlaced;
    image.pixels = RowPicture(c.width, c.height, 4);
    cGifBuilder gif;
    gif.Header(c.is89a, c.screenW, c.screenH, palette);
    // The last argument is the transparent index, used only when the flag is set; with a 2-bit
    // palette index 3 is the highest colour.
    if (c.control) gif.Control(0, 0, c.transparent, 3);
    gif.Image(image).Trailer();
    // The option is the second argument; option 1 keeps palette lines even where a transparent 89a
    // image would otherwise be composed.
    const cGifReading r = ReadGif(gif.Bytes(), c.option);
    ASSERT_TRUE(r.headerOk) << Text(r.header.message);
    // The fourth field of the format is the pixel layout flag: PF_BGR for a 24-bit canvas, 0 for
    // palette lines.
    EXPECT_EQ(r.format, (cPicFormat{c.outW, c.outH, c.bits, c.bits == 24 ? PF_BGR : 0}));
    EXPECT_EQ(Text(r.status.description), c.description);
    EXPECT_EQ(r.file.width, c.outW);
    EXPECT_EQ(r.file.height, c.outH);
    EXPECT_EQ(r.status.code, 0) << Text(r.status.message);
    // A canvas is delivered by screen rows and palette lines by image rows, so the line count
    // always equals the output height.
    EXPECT_EQ(r.capture->LineCount(), static_cast<size_t>(c.outH));
  }
}

// The bit depth follows the table the image actually uses. The 8-entry global table gives 3 bits;
// the 16-entry local table, when present, overrides it and gives 4.
TEST(GifHeader, ColourBitsComeFromTheTableTheImageUses) {
  cGifImageParts image;
  image.width = image.height = 4;
  image.pixels = RowPicture(4, 4, 16);
  cGifImageParts local = image;
  local.localPalette = DistinctPalette(16);
  // Both images carry the same 16-colour pixels; only the presence of the local table differs
  // between the two runs.
  for (const auto& [described, bits] : {std::pair{image, 3}, std::pair{local, 4}}) {
    const cGifReading r = ReadGif(
        cGifBuilder().Header(true, 4, 4, DistinctPalette(8)).Image(described).Trailer().Bytes());
    ASSERT_TRUE(r.headerOk);
    EXPECT_EQ(r.file.bits, bits);
    EXPECT_EQ(r.file.colorBits, bits);
    EXPECT_EQ(Text(r.status.description),
              "GIF 89a - " + std::to_string(bits) + " Bit Palettefarben");
    // The palette handed over is the table of the image, all of its entries.
    EXPECT_EQ(r.capture->paletteCount, 1 << bits);
    EXPECT_EQ(r.capture->paletteKind, PAL_RGB);
  }
}

// Palette lines: the palette handed over and every row as stored, sequential and interlaced, for
// heights that leave out some of the four passes.
TEST(GifPixels, SequentialAndInterlacedImagesDeliverEveryRowInOrder) {
  // Heights up to 4 leave out pass 2, which starts at row 4. For example, height 3 stores row 0 in
  // pass 1, row 2 in pass 3 and row 1 in pass 4. From height 5 on, all four passes hold rows.
  const auto palette = DistinctPalette(8);
  for (int height : {1, 2, 3, 4, 5, 7, 8, 9, 12, 17, 40}) {
    for (bool interlaced : {false, true}) {
      SCOPED_TRACE("height " + std::to_string(height) + (interlaced ? " interlaced" : ""));
      const int width = 5;
      const auto pixels = VariedPicture(width, height, 8, 7u * height);
      const cGifReading r = ReadGif(SimpleGif(width, height, pixels, palette, interlaced));
      ASSERT_EQ(r.status.code, 0) << Text(r.status.message);
      std::vector<int> expectedOrder;
      for (int y = 0; y < height; ++y) {
        expectedOrder.push_back(y);
        EXPECT_EQ(r.Line(y), std::vector<uint8_t>(pixels.begin() + y * width,
                                                  pixels.begin() + (y + 1) * width))
            << "row " << y;
      }
      // Interlaced rows must still reach the consumer top to bottom, each row once, so the reader
      // has to reorder them itself.
      EXPECT_EQ(r.capture->Order(), expectedOrder);
      // The first eight colours handed over must equal the file's table entry for entry.
      for (int i = 0; i < 8; ++i) EXPECT_EQ(r.capture->Colour(i), palette[i]);
    }
  }
}

// Long streams fill the string table again and again (12-bit codes, clear codes when full) and
// repeat strings just added; sub-blocks of any size carry the same codes.
TEST(GifPixels, LongStreamsAndAnySubBlockSizeDecodeExactly) {
  // 60000 pixels with 256 colours overrun the 4096-entry string table many times, so each refill
  // of the table and the following clear code is exercised repeatedly.
  const int width = 300, height = 200;
  const auto pixels = VariedPicture(width, height, 256, 99);
  // The index changes only every 997 pixels and cycles through 0, 1, 2 (pixel 996 is 0, 997 is 1,
  // 1994 is 2, 2991 is 0 again). Such long runs make the encoder use strings right after adding
  // them.
  const std::vector<uint8_t> runs = [&] {
    std::vector<uint8_t> p(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>((i / 997) % 3);
    return p;
  }();
  for (const auto* picture : {&pixels, &runs}) {
    // Size 1 puts every byte in its own sub-block, and 7 splits codes across block boundaries. 254
    // and 255 come up to the largest length a sub-block can hold.
    for (int blockSize : {1, 7, 254, 255}) {
      SCOPED_TRACE("block size " + std::to_string(blockSize));
      cGifBuilder gif;
      gif.Header(true, width, height, DistinctPalette(256));
      cGifImageParts image;
      image.width = width;
      image.height = height;
      // The descriptor is written without pixels so that the minimum code size 8 and the hand-made
      // stream replace the builder's own encoding.
      gif.Descriptor(image).Raw({8});
      gif.Raw(SubBlocks(PackCodes(8, CompressCodes(*picture, 8)), blockSize)).Trailer();
      const cGifReading r = ReadGif(gif.Bytes());
      ASSERT_EQ(r.status.code, 0) << Text(r.status.message);
      for (int y = 0; y < height; ++y)
        ASSERT_EQ(r.Line(y), std::vector<uint8_t>(picture->begin() + y * width,
                                                  picture->begin() + (y + 1) * width))
            << "row " << y;
    }
  }
}

// A string that is used in the very code that adds it to the table ("abababa").
TEST(GifPixels, CodeOfTheEntryBeingAddedRepeatsThePreviousString) {
  // Minimum code size 2: clear 4, end 5, first free code 6.
  // 1 -> "1"; 6 (not in the table yet) -> "1" + "1"; 6 again; 7 = "11" + "1" -> "111".
  const cGifBytes data = SubBlocks(PackCodes(2, {4, 1, 6, 6, 7, 5}));
  cGifImageParts image;
  image.width = 8;
  image.height = 1;
  const cGifReading r = ReadGif(cGifBuilder()
                                    .Header(true, 8, 1, DistinctPalette(4))
                                    .Descriptor(image)
                                    .Raw({2})
                                    .Raw(data)
                                    .Trailer()
                                    .Bytes());
  ASSERT_EQ(r.status.code, 0) << Text(r.status.message);
  // The four strings decoded are 1, 11, 11 and 111, which give 1 + 2 + 2 + 3 = 8 pixels, exactly
  // the width.
  EXPECT_EQ(r.Line(0), (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 1, 1}));
}

// The canvas: the screen in 24 bits, white around the image and under transparent pixels,
// colours taken by index & mask from the table the image uses.
TEST(GifCanvas, ImageIsComposedOntoWhite) {
  // The global table has 4 entries, so its mask is 3; the local table has 2, so its mask is 1.
  // Index 5 gives 5 & 3 = 1 and 5 & 1 = 1, while index 2 becomes 0 with the local table.
  const std::vector<cRgb> global = {{200, 20, 0}, {0, 160, 40}, {90, 60, 30}, {10, 10, 220}};
  const std::vector<cRgb> local = {{250, 250, 0}, {0, 100, 100}};
  struct cCase {
    const char* name;
    bool useLocal;
    bool transparent;
  } cases[] = {{"global table", false, false},
               {"global table, index 2 transparent", false, true},
               {"local table", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cGifImageParts image;
    image.left = 3;
    image.top = 2;
    image.width = 4;
    image.height = 3;
    // Index 5 lies above both tables: it is masked to 1.
    image.pixels = {0, 1, 2, 3, 3, 2, 1, 0, 5, 5, 2, 2};
    // Indices up to 3 fit minimum code size 2; index 5 needs 3 bits.
    image.minCodeSize = 3;
    if (c.useLocal) image.localPalette = local;
    // The 4 x 3 image sits at 3,2 on a 9 x 7 screen, so it covers columns 3 to 6 and rows 2 to 4.
    const cGifReading r = ReadGif(cGifBuilder()
                                      .Header(true, 9, 7, global)
                                      .Control(0, 0, c.transparent, 2)
                                      .Image(image)
                                      .Trailer()
                                      .Bytes());
    ASSERT_EQ(r.status.code, 0) << Text(r.status.message);
    ASSERT_EQ(r.format, (cPicFormat{9, 7, 24, PF_BGR}));
    const std::vector<cRgb>& table = c.useLocal ? local : global;
    const int mask = c.useLocal ? 1 : 3;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 9; ++x) {
        cRgb expected = kWhite;
        if (x >= 3 && x < 7 && y >= 2 && y < 5) {
          const uint8_t index = image.pixels[(y - 2) * 4 + (x - 3)];
          // Transparency is tested on the stored index before masking, so only pixels stored as 2
          // show white. A 5 masked to 1 stays coloured.
          if (!(c.transparent && index == 2)) expected = table[index & mask];
        }
        EXPECT_EQ(r.Pixel(x, y), expected) << x << "," << y;
      }
    }
    // A canvas is delivered row by row once, including the white rows above and below the image.
    EXPECT_EQ(r.capture->Order(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  }
}

// Without a global table index 0 is white and every other index black.
TEST(GifCanvas, WithoutAnyTableIndexZeroIsWhite) {
  cGifImageParts image;
  image.width = 2;
  image.height = 1;
  image.left = 1;
  image.pixels = {0, 1};
  // The empty palette leaves out the global table. The control extension forces a canvas, and the
  // missing trailer still reads as a complete image.
  const cGifReading r =
      ReadGif(cGifBuilder().Header(true, 4, 1, {}).Control(0, 0, false, 0).Image(image).Bytes());
  ASSERT_EQ(r.status.code, 0);
  EXPECT_EQ(r.Pixel(1, 0), kWhite);
  EXPECT_EQ(r.Pixel(2, 0), (cRgb{0, 0, 0}));
  // Column 3 lies outside the 2-pixel image at left 1, so it is background white, not the white of
  // index 0.
  EXPECT_EQ(r.Pixel(3, 0), kWhite);
}

// Each bad file pairs with whether its header reading must succeed and the status code the whole
// reading ends with.
struct cBadCase {
  const char* name;
  cGifBytes bytes;
  bool headerOk;
  int code;
};

// A 13-byte signature and screen plus a 4-entry (12-byte) global table, with nothing behind them.
cGifBytes Screen(int width, int height) {
  return cGifBuilder().Header(true, width, height, DistinctPalette(4)).Bytes();
}

cGifBytes Concat(std::initializer_list<cGifBytes> parts) {
  cGifBytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A raw image descriptor: the separator 0x2C, then left, top, width and height as little-endian
// 16-bit values and the packed flag byte. For example, packed 0x81 announces a local table of
// 2^(1+1) = 4 entries, that is 12 bytes.
cGifBytes Descriptor(int left, int top, int width, int height, int packed = 0) {
  return {0x2C,
          static_cast<uint8_t>(left),
          static_cast<uint8_t>(left >> 8),
          static_cast<uint8_t>(top),
          static_cast<uint8_t>(top >> 8),
          static_cast<uint8_t>(width),
          static_cast<uint8_t>(width >> 8),
          static_cast<uint8_t>(height),
          static_cast<uint8_t>(height >> 8),
          static_cast<uint8_t>(packed)};
}

// Damaged files end with the status their damage calls for, and with its German message.
TEST(GifStatus, DamagedFilesEndWithTheirStatus) {
  const cGifBytes screen = Screen(4, 4);
  const cGifBytes image = Descriptor(0, 0, 4, 4);
  // The leading 2 is the minimum code size; the codes encode all 16 pixels of a 4 x 4 picture.
  const cGifBytes goodData =
      Concat({{2}, SubBlocks(PackCodes(2, PlainCodes(RowPicture(4, 4, 4), 2)))});
  cGifBytes shortGlobal = Screen(4, 4);
  // Removing 2 of the 12 table bytes leaves the global table incomplete, which is damage (2)
  // rather than a foreign format (1).
  shortGlobal.resize(shortGlobal.size() - 2);
  // Cases up to width and size fail while the header is read; those from "no LZW data" on pass the
  // header and fail in decoding. With minimum code size 2, clear is 4, end is 5 and the first free
  // code is 6. So 7 right after code 1 lies above the next free code (4), and 6 right after a
  // clear has no previous string (5).
  const cBadCase cases[] = {
      {"other signature", {'G', 'I', 'F', '7', '9', 'a', 4, 0, 4, 0, 0, 0, 0}, false, 1},
      {"header short", {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0, 0}, false, 1},
      {"global table short", shortGlobal, false, 2},
      {"nothing after the screen", screen, false, 1},
      {"trailer before any image", Concat({screen, {0x3B}}), false, 1},
      {"unknown block before the image", Concat({screen, {0x99}, image, goodData}), false, 1},
      {"descriptor short", Concat({screen, {0x2C, 0, 0, 0, 0, 4}}), false, 2},
      {"local table short", Concat({screen, Descriptor(0, 0, 4, 4, 0x81), {1, 2, 3, 4, 5}}), false,
       2},
      {"control extension short", Concat({screen, {0x21, 0xF9, 4, 0, 0}}), false, 2},
      {"comment sub-block short", Concat({screen, {0x21, 0xFE, 10, 'a', 'b'}}), false, 3},
      {"image of width 0", Concat({screen, Descriptor(0, 0, 0, 4), goodData}), false, 12},
      {"screen and image 65535 x 65535",
       Concat({Screen(65535, 65535), Descriptor(0, 0, 65535, 65535), goodData}), false, 8},
      {"image 65535 x 65535 on a small screen",
       Concat({screen, Descriptor(0, 0, 65535, 65535), goodData}), false, 8},
      {"no LZW data", Concat({screen, image}), true, 1},
      {"minimum code size 1", Concat({screen, image, {1}, SubBlocks({0x0C, 0})}), true, 7},
      {"minimum code size 9", Concat({screen, image, {9}, SubBlocks({0x00, 0x02, 0})}), true, 7},
      {"code above the next free code",
       Concat({screen, image, {2}, SubBlocks(PackCodes(2, {4, 1, 7, 5}))}), true, 4},
      {"next free code without a previous code",
       Concat({screen, image, {2}, SubBlocks(PackCodes(2, {4, 6, 5}))}), true, 5},
      {"data ends without its terminator",
       Concat({screen, image, {2}, SubBlocks(PackCodes(2, {4, 1, 2, 3}), 255, false)}), true, 3},
      {"sub-block short", Concat({screen, image, {2, 20, 0x0C, 0x11}}), true, 3},
      {"data terminated early", Concat({screen, image, {2}, SubBlocks(PackCodes(2, {4, 1, 2}))}),
       true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cGifReading r = ReadGif(c.bytes);
    EXPECT_EQ(r.headerOk, c.headerOk);
    EXPECT_EQ(r.status.code, c.code);
    // Each status must carry exactly the reader's own message for its code.
    EXPECT_EQ(Text(r.status.message), Text(pic_cGIFFileReader::Message(c.code)));
  }
}

TEST(GifStatus, MessagesAreTheGermanTexts) {
  // Codes 0 to 12 each have their text; 345 checks that a code past the table yields an empty
  // text.
  const std::pair<int, const char*> table[] = {
      {0, "Ok"},
      {1, "Kein gültiges GIF-Format"},
      {2, "GIF-Datei defekt"},
      {3, "Unerwartetes Dateiende"},
      {4, "GIF-Datei defekt (4)"},
      {5, "GIF-Datei defekt (5)"},
      {6, "Zu wenig Speicher"},
      {7, "GIF-Datei defekt (7)"},
      {8, "Bild überschreitet zulässige Maximalgröße"},
      {9, "Dateiende"},
      {10, "Keine Animation vorhanden"},
      {11, "Animation überschreitet zulässige Maximalgröße"},
      {12, "GIF-Datei defekt (12)"},
  };
  for (const auto& [code, text] : table) EXPECT_EQ(Text(GifMessage(code)), text) << code;
  EXPECT_EQ(Text(GifMessage(13)), "");
}

// A composed image of size 0 passes the header (the canvas has a size) but not the decoding.
TEST(GifStatus, EmptyImageOnACanvasIsRefusedWhenDecoded) {
  // The transparent control extension makes a 6 x 5 canvas, so the header passes. The width-0
  // descriptor is refused only at decoding, unlike the width-0 case without a control extension,
  // which fails in the header.
  const cGifReading r = ReadGif(
      Concat({cGifBuilder().Header(true, 6, 5, DistinctPalette(4)).Control(0, 0, true, 0).Bytes(),
              Descriptor(2, 2, 0, 3),
              {2},
              SubBlocks(PackCodes(2, {4, 5}))}));
  EXPECT_TRUE(r.headerOk);
  EXPECT_EQ(r.format, (cPicFormat{6, 5, 24, PF_BGR}));
  EXPECT_EQ(r.status.code, 12);
  EXPECT_EQ(Text(r.status.message), "GIF-Datei defekt (12)");
}

// What stays of a damaged sequential image: the lines decoded so far (a partly decoded line
// completed with index 0), and no message when nothing or only the last line is missing.
TEST(GifStatus, SequentialImageKeepsItsLinesAndForgivesDamageAtTheEnd) {
  const int width = 4, height = 5;
  const auto pixels = RowPicture(width, height, 8);
  // The first count pixels are written as plain codes with minimum code size 8; the false argument
  // is passed to PlainCodes for every case built here.
  auto plain = [&](size_t count) {
    return PlainCodes(std::vector<uint8_t>(pixels.begin(), pixels.begin() + count), 8, false);
  };
  struct cCase {
    const char* name;
    std::vector<int> codes;
    bool terminator;
    int code;
    int lines;         // lines delivered
    int partialWidth;  // pixels of the last line delivered that were decoded
  } cases[] = {
      {"all pixels, no end code", plain(20), true, 0, 5, 4},
      {"all pixels, then a code above the next free one",
       [&] {
         auto c = plain(20);
         c.push_back(300);
         return c;
       }(),
       true, 0, 5, 4},
      {"last line missing", plain(16), true, 0, 4, 4},
      {"last line half there", plain(18), true, 0, 5, 2},
      {"last line half there, data cut", plain(18), false, 0, 5, 2},
      {"two lines missing", plain(12), true, 3, 3, 4},
      {"two and a half lines missing", plain(10), true, 3, 3, 2},
      {"bad code after two lines",
       [&] {
         auto c = plain(8);
         c.push_back(400);
         return c;
       }(),
       true, 4, 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cGifImageParts image;
    image.width = width;
    image.height = height;
    const cGifReading r = ReadGif(cGifBuilder()
                                      .Header(true, width, height, DistinctPalette(8))
                                      .Descriptor(image)
                                      .Raw({8})
                                      .Raw(SubBlocks(PackCodes(8, c.codes), 255, c.terminator))
                                      .Bytes());
    EXPECT_EQ(r.status.code, c.code) << Text(r.status.message);
    ASSERT_EQ(static_cast<int>(r.capture->LineCount()), c.lines);
    for (int y = 0; y < c.lines; ++y) {
      std::vector<uint8_t> expected(pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
      // The undecoded tail of the last delivered line is expected as index 0.
      if (y == c.lines - 1)
        std::fill(expected.begin() + c.partialWidth, expected.end(), uint8_t{0});
      EXPECT_EQ(r.Line(y), expected) << "line " << y;
    }
  }
}

// More data than pixels: the image takes what it needs and the rest is skipped, so the search
// behind the image still finds the next one.
TEST(GifStatus, ExtraPixelsAreSkipped) {
  const auto pixels = RowPicture(3, 2, 4);
  std::vector<uint8_t> more = pixels;
  // 600 pixels of index 1 beyond the 6 the image needs. Sub-blocks of 5 bytes make the skipping
  // run over many blocks.
  more.insert(more.end(), 600, 1);
  cGifImageParts image;
  image.width = 3;
  image.height = 2;
  const cGifReading r = ReadGif(cGifBuilder()
                                    .Header(true, 3, 2, DistinctPalette(4))
                                    .Descriptor(image)
                                    .Raw({2})
                                    .Raw(SubBlocks(PackCodes(2, PlainCodes(more, 2)), 5))
                                    .Descriptor(image)
                                    .Bytes());
  EXPECT_EQ(r.status.code, 0);
  EXPECT_EQ(r.capture->LineCount(), 2u);
  EXPECT_EQ(r.Line(1), std::vector<uint8_t>(pixels.begin() + 3, pixels.end()));
  // The second descriptor behind the skipped data is found, so the file counts as animated.
  EXPECT_TRUE(r.animated);
}

// Interlaced data that ends early: the rows the passes reached are repeated downwards. Rows of
// a 3 x 20 picture hold their own number + 1; the table gives, for every row, the row whose
// pixels it shows (-1: never delivered).
TEST(GifInterlace, EarlyEndRepeatsDecodedRowsDownwards) {
  const int width = 3, height = 20;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = uint8_t(y + 1);
  // The pixels rearranged into interlaced storage order, so cutting a prefix of them cuts the data
  // after a given stored row.
  const auto stored = InterlaceOrder(pixels, width, height);
  // Rows in stored order: pass 1: 0 8 16, pass 2: 4 12, pass 3: 2 6 10 14 18, pass 4: 1 3 ... 19.
  struct cCase {
    const char* name;
    int rows;   // complete rows of data
    int extra;  // pixels of the next row
    int code;
    std::vector<int> shows;
  } cases[] = {
      {"pass 1, one row", 1, 0, 3, {0,  0,  0,  0,  0,  0,  0,  0,  -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
      {"pass 1, one row and a part", 1, 2, 3, {0,  0,  0,  0,  0,  0,  0,  0,  -1, -1,
                                               -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
      {"pass 1, two rows", 2, 0, 3, {0, 0, 0, 0, 0, 0, 0,  0,  8,  8,
                                     8, 8, 8, 8, 8, 8, -1, -1, -1, -1}},
      {"pass 2 not begun", 3, 0, 3, {0, 0, 0, 0, 0, 0, 0,  0,  8,  8,
                                     8, 8, 8, 8, 8, 8, 16, 16, 16, 16}},
      {"pass 2, one row", 4, 1, 3, {0, 0, 0, 0, 4, 4, 4,  4,  8,  8,
                                    8, 8, 8, 8, 8, 8, 16, 16, 16, 16}},
      {"pass 3, two rows", 7, 0, 3, {0, 0, 2,  2,  4,  4,  6,  6,  8,  8,
                                     8, 8, 12, 12, 12, 12, 16, 16, 16, 16}},
      {"pass 4, two rows", 12, 0, 3, {0,  1,  2,  3,  4,  4,  6,  6,  8,  8,
                                      10, 10, 12, 12, 14, 14, 16, 16, 18, 18}},
      {"only the last row missing", 19, 1, 0, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                               10, 11, 12, 13, 14, 15, 16, 17, 18, 18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole stored rows times the width plus the pixels of the following row.
    const size_t count = static_cast<size_t>(c.rows * width + c.extra);
    const std::vector<uint8_t> part(stored.begin(), stored.begin() + count);
    cGifImageParts image;
    image.width = width;
    image.height = height;
    image.interlaced = true;
    const cGifReading r = ReadGif(cGifBuilder()
                                      .Header(true, width, height, DistinctPalette(32))
                                      .Descriptor(image)
                                      .Raw({8})
                                      .Raw(SubBlocks(PackCodes(8, PlainCodes(part, 8, false))))
                                      .Bytes());
    EXPECT_EQ(r.status.code, c.code) << Text(r.status.message);
    std::vector<int> shows;
    for (int y = 0; y < height; ++y) {
      const std::vector<uint8_t> line = r.Line(y);
      shows.push_back(line.empty() ? -1 : line[0] - 1);
      if (!line.empty()) {
        // Each delivered row must be one uniform copy of a decoded row, never a mix of rows.
        EXPECT_EQ(line, std::vector<uint8_t>(width, line[0])) << "row " << y;
      }
    }
    EXPECT_EQ(shows, c.shows);
    // Rows are passed on top to bottom, each once.
    const std::vector<int> order = r.capture->Order();
    // Even after an early end, rows leave top to bottom, once each.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));
  }
}

// On the canvas, rows an interlaced image never delivered become white, not grey.
TEST(GifInterlace, EarlyEndOnTheCanvasLeavesTheRestWhite) {
  const int width = 2, height = 16;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 1);
  const auto stored = InterlaceOrder(pixels, width, height);
  cGifImageParts image;
  image.width = width;
  image.height = height;
  image.top = 1;
  image.interlaced = true;
  const std::vector<cRgb> palette = {{0, 0, 0}, {250, 40, 0}};
  // Two pixels are exactly row 0 of pass 1. Repeated downwards, it covers image rows 0 to 7, which
  // are screen rows 1 to 8 because the image starts at top 1. The rest of the screen stays white.
  const cGifReading r = ReadGif(
      cGifBuilder()
          .Header(true, width, height + 2, palette)
          .Control(0, 0, false, 0)
          .Descriptor(image)
          .Raw({8})
          .Raw(SubBlocks(PackCodes(
              8, PlainCodes(std::vector<uint8_t>(stored.begin(), stored.begin() + 2), 8, false))))
          .Bytes());
  EXPECT_EQ(r.status.code, 3);
  for (int y = 0; y < height + 2; ++y)
    EXPECT_EQ(r.Pixel(0, y), y >= 1 && y < 9 ? palette[1] : kWhite) << "row " << y;
}

TEST(GifInterlace, NeedsTheWholeImageWithinThePictureBudget) {
  const auto pixels = RowPicture(10, 10, 4);
  for (bool interlaced : {false, true}) {
    const cGifReading small =
        ReadGif(SimpleGif(10, 10, pixels, DistinctPalette(4), interlaced), 0, nullptr, 99);
    EXPECT_EQ(small.status.code, interlaced ? 6 : 0);
    const cGifReading enough =
        ReadGif(SimpleGif(10, 10, pixels, DistinctPalette(4), interlaced), 0, nullptr, 100);
    EXPECT_EQ(enough.status.code, 0);
  }
}

// An aborted reading stops quietly: no status, fewer lines, and no completion of the rest.
TEST(GifAbort, AbortStopsWithoutStatus) {
  // Lines and codes both ask; 20 questions come long before the 300 lines are done.
  const int width = 200, height = 300;
  const auto pixels = VariedPicture(width, height, 16, 5);
  for (bool interlaced : {false, true}) {
    SCOPED_TRACE(interlaced ? "interlaced" : "sequential");
    cRecordingCallback abort(20);
    const cGifReading r =
        ReadGif(SimpleGif(width, height, pixels, DistinctPalette(16), interlaced), 0, &abort);
    // The abort yields status 0 and fewer than 300 lines. Not being animated shows that no search
    // for further images follows.
    EXPECT_EQ(r.status.code, 0);
    EXPECT_LT(r.capture->LineCount(), static_cast<size_t>(height));
    EXPECT_FALSE(r.animated);
  }
}

// After the first image the reader looks for another one behind any extensions.
TEST(GifAnimationSearch, ASecondImageMakesAnAnimation) {
  const auto palette = DistinctPalette(4);
  cGifImageParts image;
  image.width = image.height = 2;
  image.pixels = {0, 1, 2, 3};
  struct cCase {
    const char* name;
    cGifBytes tail;
    bool animated;
  } cases[] = {
      {"trailer", {0x3B}, false},
      {"end of file", {}, false},
      {"second image", cGifBuilder().Image(image).Trailer().Bytes(), true},
      {"extensions and padding before the second image",
       Concat({{0, 0},
               cGifBuilder().Comment("hallo").Loop(0).Control(2, 10, true, 1).Bytes(),
               cGifBuilder().Image(image).Bytes()}),
       true},
      {"unknown byte", Concat({{0x42}, cGifBuilder().Image(image).Bytes()}), false},
      {"damaged extension", Concat({{0x21, 0xFE, 9, 'x'}}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cGifReading r =
        ReadGif(Concat({cGifBuilder().Header(true, 2, 2, palette).Image(image).Bytes(), c.tail}));
    EXPECT_EQ(r.status.code, 0);
    EXPECT_EQ(r.animated, c.animated);
    EXPECT_EQ(Text(r.status.description),
              std::string("GIF 89a - 2 Bit Palettefarben") + (c.animated ? ", Animation" : ""));
  }
  // A damaged first image is not searched behind.
  cGifImageParts square;
  square.width = square.height = 4;
  cGifBytes damaged = cGifBuilder().Header(true, 4, 4, palette).Descriptor(square).Bytes();
  // Code 7 right after code 1 is above the next free code, so the first image ends with status 4
  // and the valid image behind it is never looked for.
  damaged = Concat(
      {damaged, {2}, SubBlocks(PackCodes(2, {4, 1, 7})), cGifBuilder().Image(image).Bytes()});
  const cGifReading r = ReadGif(damaged);
  EXPECT_EQ(r.status.code, 4);
  EXPECT_FALSE(r.animated);
}

// Files that claim much and hold little end at once with their status.
TEST(GifStatus, HugeClaimsAndEndlessDataEndWithTheirStatus) {
  // An LZW stream of one million clear codes after a 1 x 1 image's single pixel, without an end
  // code: they produce nothing, and the reading runs through them to the end of the data.
  std::vector<int> codes = {256, 7};
  // Minimum code size 8 makes 256 the clear code; the single pixel is index 7, followed by a
  // million clears and no end code.
  codes.insert(codes.end(), 1000000, 256);
  cGifImageParts image;
  image.width = image.height = 1;
  const cGifBytes endless = cGifBuilder()
                                .Header(true, 1, 1, DistinctPalette(256))
                                .Descriptor(image)
                                .Raw({8})
                                .Raw(SubBlocks(PackCodes(8, codes)))
                                .Trailer()
                                .Bytes();
  const cGifReading r = ReadGif(endless);
  EXPECT_EQ(r.status.code, 0);
  EXPECT_EQ(r.Line(0), std::vector<uint8_t>{7});

  // Sub-blocks up to the end of the file, without a terminator, after a complete image: the
  // image is whole, the search behind it finds nothing.
  cGifBytes noEnd = cGifBuilder().Header(true, 1, 1, DistinctPalette(4)).Descriptor(image).Bytes();
  noEnd.push_back(2);
  // 200000 bytes in full sub-blocks with no terminator run to the end of the file after the 1 x 1
  // image's data starts.
  const cGifBytes blocks = SubBlocks(cGifBytes(200000, 0x44), 255, false);
  noEnd.insert(noEnd.end(), blocks.begin(), blocks.end());
  const cGifReading cut = ReadGif(noEnd);
  EXPECT_EQ(cut.status.code, 0);
  EXPECT_FALSE(cut.animated);
}

// Every colour of a picture made by another program's encoder, sequential and interlaced.
TEST(GifForeign, PicturesMadeByImageMagickMatchTheirSource) {
  // ImageMagick is needed to make the foreign files, so the test is skipped where /usr/bin/convert
  // is missing.
  if (std::system("test -x /usr/bin/convert") != 0) GTEST_SKIP() << "no ImageMagick";
  cTempDir dir;
  const int width = 61, height = 37;
  // A PPM of 200 distinct colours in runs and stripes.
  std::string ppm = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  cRgbImage expected(width, height);
  const auto colours = DistinctPalette(200);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The colour index mixes runs of 3 columns, row stripes and a product term; for example x =
      // 4, y = 2 gives 1 + 14 + 8 = 23. At most 200 colours fit a GIF table without reduction.
      const cRgb c = colours[(x / 3 + y * 7 + (x * y) % 11) % 200];
      expected.Set(x, y, c);
      ppm.push_back(static_cast<char>(c.r));
      ppm.push_back(static_cast<char>(c.g));
      ppm.push_back(static_cast<char>(c.b));
    }
  WriteFile(dir.File("source.ppm"), cGifBytes(ppm.begin(), ppm.end()));
  for (const char* interlace : {"None", "GIF"}) {
    SCOPED_TRACE(interlace);
    const std::string gif = dir.File(std::string("made-") + interlace + ".gif").string();
    // +dither turns dithering off, so every pixel keeps its exact source colour. The single quotes
    // keep the temporary path as one shell argument.
    const std::string command = "/usr/bin/convert '" + dir.File("source.ppm").string() +
                                "' -interlace " + interlace + " +dither '" + gif + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const cLoadResult loaded = LoadPicture(lm::FromUtf8(gif));
    ASSERT_EQ(loaded.status.code, 0) << Text(loaded.status.message);
    ASSERT_TRUE(loaded.dib);
    EXPECT_EQ(CompareRgb(RgbOfDib(*loaded.dib), expected), "");
    // The description mentions interlacing exactly when ImageMagick was asked for "-interlace
    // GIF".
    EXPECT_EQ(Text(loaded.status.description).find(", interlaced") != std::string::npos,
              std::string(interlace) == "GIF");
  }
}

}  // namespace

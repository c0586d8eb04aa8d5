/*
 * Exercises cScreenPaintContext against cMemoryPaintSurface, an in-memory surface whose pixels,
 * flush count and palettes the tests read back. Each test fills a surface with a marker colour,
 * attaches a context, sets colours, band heights or a message rectangle, paints, and then checks
 * every pixel it expects either to change or to stay unpainted. Attaching resets the band heights,
 * so tests that need bands set them afterwards. The context also collects a dirty rectangle of
 * everything it painted, which TakeDirty hands out and clears. Pixel values read as 0xRRGGBB, as
 * the palette setups with their blue-green-red RGBQUAD order show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "paintfixtures.h"
#include "display/screenpaint.h"
#include "image/framework/dib.h"

namespace {

// Every surface starts in this colour, so any pixel still holding it was left alone by the call;
// it differs from the background and text colours.
constexpr uint32_t kUnpainted = 0x102030;
constexpr uint32_t kBack = 0x3060A0;
constexpr uint32_t kText = 0xFFFF00;

// Which rows of column x have the colour.
std::vector<int> RowsWith(const cMemoryPaintSurface& s, int x, uint32_t colour) {
  std::vector<int> rows;
  for (int y = 0; y < s.Height(); ++y)
    if (s.Pixel(x, y) == colour) rows.push_back(y);
  return rows;
}

// Half-open: from is included and to is not, so Range(3, 18) gives rows 3 to 17.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i < to; ++i) v.push_back(i);
  return v;
}

// Every pixel inside r has the colour `in`, every other one `out`.
void ExpectRect(const cMemoryPaintSurface& s, const cRect& r, uint32_t in, uint32_t out) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      // An empty r such as {} has no inside, so passing it asserts that the whole surface holds
      // `out`, which tests use to prove that nothing was painted.
      const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      ASSERT_EQ(s.Pixel(x, y), inside ? in : out) << "x " << x << " y " << y;
    }
}

using painttest::Dib24;

// Pixels of r, top row first and left to right, in the same layout as the picture tables so the
// two compare directly.
std::vector<std::vector<uint32_t>> SurfaceRows(const cMemoryPaintSurface& s, const cRect& r) {
  std::vector<std::vector<uint32_t>> rows;
  for (int y = r.top; y < r.bottom; ++y) {
    rows.emplace_back();
    for (int x = r.left; x < r.right; ++x) rows.back().push_back(s.Pixel(x, y));
  }
  return rows;
}

// Red over green and so on: no two colours map onto each other by a red-blue exchange.
const std::vector<std::vector<uint32_t>> kPicture = {
    {0xF01000, 0x20E030, 0x4050D0},
    {0x900860, 0x1070B0, 0xC8C828},
};

TEST(ScreenPaintContext, AttachTakesTheClientRectangleAndResetsTheBands) {
  cMemoryPaintSurface surface(40, 30, kUnpainted);
  cScreenPaintContext context;
  // Band heights are set before attaching so the test can see Attach set them back to zero.
  context.SetBandHeights(3, 4);
  context.Attach(&surface);
  EXPECT_EQ(context.ClientRect(), (cRect{0, 0, 40, 30}));
  // Without a setting of its own the message rectangle is the empty strip at half the client
  // height: 30 rows give row 15, across the full width.
  EXPECT_EQ(context.MessageRect(), (cRect{0, 15, 40, 15}));
  EXPECT_EQ(context.TopBandHeight(), 0);
  EXPECT_EQ(context.BottomBandHeight(), 0);
}

TEST(ScreenPaintContext, FillBackgroundLeavesOutBandsOutsideTheMessageRectangle) {
  struct Case {
    const char* name;
    int top, bottom;
    cRect message;
    int firstRow, endRow;  // rows filled
  };
  // The top band is filled when the message rectangle reaches into it or only touches it: a
  // message top at row 5 takes in a 5-row top band. The bottom band starts at 40 - 7 = 33 and is
  // filled only when the message bottom passes 33, as 34 does; a bottom of exactly 33 leaves it
  // out.
  const Case cases[] = {
      {"no bands", 0, 0, {0, 20, 10, 20}, 0, 40},
      {"both bands left out", 5, 7, {0, 20, 10, 20}, 5, 33},
      {"bands reaching into the message", 5, 7, {0, 3, 10, 36}, 0, 40},
      {"top band touching the message", 5, 7, {0, 5, 10, 33}, 0, 33},
      {"bottom band touching the message", 5, 7, {0, 6, 10, 34}, 5, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cMemoryPaintSurface surface(10, 40, kUnpainted);
    cScreenPaintContext context;
    context.Attach(&surface);
    context.SetBackColour(kBack);
    context.SetBandHeights(c.top, c.bottom);
    context.SetMessageRect(c.message);
    context.FillBackground();
    ExpectRect(surface, {0, c.firstRow, 10, c.endRow}, kBack, kUnpainted);
  }
}

TEST(ScreenPaintContext, EraseOutsideFillsAroundThePicture) {
  struct Case {
    const char* name;
    cRect picture;
    bool keepBelow;
    cRect remainder;
  };
  // With a kept part, remainder becomes the full width of the area from the picture's bottom to
  // the area's bottom, even when the picture is narrower or crosses the left edge. A picture
  // ending at the bottom leaves {}, and one wholly above the area keeps the entire area, so
  // nothing is painted.
  const Case cases[] = {
      {"all around", {5, 5, 15, 12}, false, {}},
      {"part below kept", {5, 5, 15, 12}, true, {0, 12, 20, 20}},
      {"reaching over the left edge", {-5, 5, 10, 12}, true, {0, 12, 20, 20}},
      {"touching the bottom", {5, 5, 15, 20}, true, {}},
      {"above the area", {5, -10, 15, -2}, true, {0, 0, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cMemoryPaintSurface surface(20, 20, kUnpainted);
    cScreenPaintContext context;
    context.Attach(&surface);
    context.SetBackColour(kBack);
    // Starts as a nonzero rectangle so that each case proves EraseOutside overwrote it.
    cRect remainder{1, 1, 2, 2};
    context.EraseOutside(c.picture, c.keepBelow ? &remainder : nullptr);
    if (c.keepBelow) {
      EXPECT_EQ(remainder, c.remainder);
    }
    // Pixels of the picture, clipped to the 20 x 20 area, must stay unpainted: EraseOutside fills
    // only around it.
    const cRect picture = c.picture.Intersect({0, 0, 20, 20});
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inPicture =
            x >= picture.left && x < picture.right && y >= picture.top && y < picture.bottom;
        const bool kept = c.keepBelow && x >= c.remainder.left && x < c.remainder.right &&
                          y >= c.remainder.top && y < c.remainder.bottom;
        ASSERT_EQ(surface.Pixel(x, y), inPicture || kept ? kUnpainted : kBack)
            << "x " << x << " y " << y;
      }
  }
}

TEST(ScreenPaintContext, EraseOutsideOfACoveringPictureFillsNothing) {
  cMemoryPaintSurface surface(20, 20, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  context.SetBackColour(kBack);
  cRect remainder{1, 1, 2, 2};
  // The picture reaches past every edge, so nothing lies outside it or below it within the area.
  context.EraseOutside({-1, -1, 30, 30}, &remainder);
  EXPECT_TRUE(remainder.IsEmpty());
  ExpectRect(surface, {}, kBack, kUnpainted);
}

TEST(ScreenPaintContext, EraseOutsideKeepsTheBandsFree) {
  cMemoryPaintSurface surface(10, 20, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  context.SetBackColour(kBack);
  context.SetBandHeights(3, 2);
  // With bands of 3 and 2 rows, only rows 3 to 17 of the 20 may be filled.
  context.EraseOutside({2, 6, 8, 12}, nullptr);
  // Column 0 lies beside the picture: filled from below the top band to above the bottom band.
  EXPECT_EQ(RowsWith(surface, 0, kBack), Range(3, 18));
  // Column 5 crosses the picture's rows 6 to 11, so it is filled only above them (3 to 5) and
  // below them (12 to 17).
  EXPECT_EQ(RowsWith(surface, 5, kBack), (std::vector<int>{3, 4, 5, 12, 13, 14, 15, 16, 17}));
}

TEST(ScreenPaintContext, PaintDibOfEqualSizeCopiesTheSourceRectangle) {
  const auto dib = Dib24(kPicture);
  struct Case {
    const char* name;
    cRect dest, src;
  };
  // Each case copies src unchanged into a destination of the same size, including parts of the
  // picture that start at column 1 or row 1.
  const Case cases[] = {
      {"whole", {2, 1, 5, 3}, {0, 0, 3, 2}},
      {"right part", {0, 0, 2, 2}, {1, 0, 3, 2}},
      {"bottom row", {6, 4, 9, 5}, {0, 1, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cMemoryPaintSurface surface(10, 6, kUnpainted);
    cScreenPaintContext context;
    context.Attach(&surface);
    context.PaintDib(c.dest, c.src, *dib, false);
    std::vector<std::vector<uint32_t>> expected;
    for (int y = c.src.top; y < c.src.bottom; ++y)
      expected.emplace_back(kPicture[y].begin() + c.src.left, kPicture[y].begin() + c.src.right);
    EXPECT_EQ(SurfaceRows(surface, c.dest), expected);
    // Pixels whose 1 x 1 rectangle misses dest must be untouched: without eraseBorder nothing
    // outside the destination is painted.
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 10; ++x)
        if (c.dest.Intersect({x, y, x + 1, y + 1}).IsEmpty()) {
          ASSERT_EQ(surface.Pixel(x, y), kUnpainted) << "x " << x << " y " << y;
        }
    // One PaintDib flushes the surface exactly once, whichever part is copied.
    EXPECT_EQ(surface.FlushCount(), 1);
  }
}

TEST(ScreenPaintContext, PaintDibWithEraseBorderFillsTheRest) {
  const auto dib = Dib24(kPicture);
  cMemoryPaintSurface surface(8, 6, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  context.SetBackColour(kBack);
  // With eraseBorder set the call also fills every pixel of the surface outside dest with the
  // background colour, which the loop below checks over the whole 8 x 6 surface.
  context.PaintDib({2, 1, 5, 3}, {0, 0, 3, 2}, *dib, true);
  EXPECT_EQ(SurfaceRows(surface, {2, 1, 5, 3}), kPicture);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      if (!(x >= 2 && x < 5 && y >= 1 && y < 3)) {
        ASSERT_EQ(surface.Pixel(x, y), kBack);
      }
}

TEST(ScreenPaintContext, PaintDibStretchesByNearestNeighbour) {
  // 2 x 2 up to 4 x 4: every source pixel covers a 2 x 2 block.
  const std::vector<std::vector<uint32_t>> small = {{0xF01000, 0x20E030}, {0x900860, 0xC8C828}};
  const auto up = Dib24(small);
  cMemoryPaintSurface surface(6, 6, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  context.PaintDib({1, 1, 5, 5}, {0, 0, 2, 2}, *up, false);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(surface.Pixel(1 + x, 1 + y), small[y / 2][x / 2]) << "x " << x << " y " << y;
  // Column 5 and row 5 lie just past the 4 x 4 destination and stay unpainted, so the stretch does
  // not spill over.
  EXPECT_EQ(surface.Pixel(5, 1), kUnpainted);
  EXPECT_EQ(surface.Pixel(1, 5), kUnpainted);

  // 3 x 2 down to 2 x 1 picks columns 0 and 1 of the top row (3 / 2 rounds down).
  const auto down = Dib24(kPicture);
  cMemoryPaintSurface narrow(2, 1, kUnpainted);
  // The same context is attached to a second surface, and later calls paint there.
  context.Attach(&narrow);
  context.PaintDib({0, 0, 2, 1}, {0, 0, 3, 2}, *down, false);
  EXPECT_EQ(SurfaceRows(narrow, {0, 0, 2, 1}),
            (std::vector<std::vector<uint32_t>>{{0xF01000, 0x20E030}}));
}

TEST(ScreenPaintContext, PaletteBitmapsArePaintedThroughTheirPalette) {
  // Index picture 0 1 2 / 3 2 1 (only 0 and 1 for 1 bit).
  struct Case {
    int bits;
    std::vector<std::vector<uint8_t>> rows;  // packed, top row first
    std::vector<std::vector<int>> index;
  };
  // Bits are packed from the most significant end: 0x40 is 0100 and gives 0, 1, 0, and 0xA0 is
  // 1010 and gives 1, 0, 1. At 4 bits the high nibble comes first: 0x01, 0x20 gives 0, 1, 2 and
  // 0x32, 0x10 gives 3, 2, 1. At 8 bits each byte is one index.
  const Case cases[] = {
      {1, {{0x40}, {0xA0}}, {{0, 1, 0}, {1, 0, 1}}},
      {4, {{0x01, 0x20}, {0x32, 0x10}}, {{0, 1, 2}, {3, 2, 1}}},
      {8, {{0, 1, 2}, {3, 2, 1}}, {{0, 1, 2}, {3, 2, 1}}},
  };
  const uint32_t colours[4] = {0xF01000, 0x20E030, 0x4050D0, 0xC8C828};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    lm::cDib dib(3, 2, c.bits);
    ASSERT_NE(dib.header(), nullptr);
    // A 1-bit picture can only use palette entries 0 and 1, so only two are set there.
    for (int i = 0; i < (c.bits == 1 ? 2 : 4); ++i)
      dib.palette()[i] =
          lm::RGBQUAD{static_cast<uint8_t>(colours[i]), static_cast<uint8_t>(colours[i] >> 8),
                      static_cast<uint8_t>(colours[i] >> 16), 0};
    // DisplayRow(y) addresses rows from the top, matching the top-first tables.
    for (int y = 0; y < 2; ++y) std::memcpy(dib.DisplayRow(y), c.rows[y].data(), c.rows[y].size());
    cMemoryPaintSurface surface(3, 2, kUnpainted);
    cScreenPaintContext context;
    context.Attach(&surface);
    context.PaintDib({0, 0, 3, 2}, {0, 0, 3, 2}, dib, false);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(surface.Pixel(x, y), colours[c.index[y][x]]) << "x " << x << " y " << y;
  }
}

TEST(ScreenPaintContext, PaintDibRowsTakesTheSourceRowFromTheBottom) {
  const std::vector<std::vector<uint32_t>> tall = {{0xF01000, 0x20E030, 0x4050D0},
                                                   {0x900860, 0x1070B0, 0xC8C828},
                                                   {0x60F010, 0xE03020, 0x50D040},
                                                   {0x086090, 0x70B010, 0xC828C8}};
  const auto dib = Dib24(tall);
  cMemoryPaintSurface surface(4, 4, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  // Bottom-up row 1 is row 2 from the top.
  context.PaintDibRows({1, 0, 4, 1}, 0, 1, *dib);
  EXPECT_EQ(SurfaceRows(surface, {1, 0, 4, 1}), (std::vector<std::vector<uint32_t>>{tall[2]}));
  // Two rows whose lower edge shows bottom-up row 0: rows 2 and 3, columns from 1.
  context.PaintDibRows({0, 2, 2, 4}, 1, 0, *dib);
  EXPECT_EQ(
      SurfaceRows(surface, {0, 2, 2, 4}),
      (std::vector<std::vector<uint32_t>>{{tall[2][1], tall[2][2]}, {tall[3][1], tall[3][2]}}));
  // (0, 1) lies between the two destinations and (2, 2) right of the second, so PaintDibRows
  // touches only its destination.
  EXPECT_EQ(surface.Pixel(0, 1), kUnpainted);
  EXPECT_EQ(surface.Pixel(2, 2), kUnpainted);
}

TEST(ScreenPaintContext, BandTextIsCentredOrRightAligned) {
  struct Case {
    const char* name;
    bool top;
    std::u16string text;
    int width;
    std::vector<int> ink;  // columns of text colour in the band's rows
  };
  // Each character is 7 columns of ink and one of background.
  auto cells = [](int left, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i)
      for (int x = left + 8 * i; x < left + 8 * i + 7; ++x) v.push_back(x);
    return v;
  };
  // A character cell is 8 columns wide and 16 rows high. Centred: 3 cells are 24 columns and (40 -
  // 24) / 2 = 8. Too wide: 6 cells are 48 columns in 44, so the text is aligned right from 44 - 48
  // = -4 and its first 4 columns are cut off. Five cells fill 40 exactly.
  const Case cases[] = {
      {"centred at the top", true, u"abc", 40, cells(8, 3)},
      {"centred at the bottom", false, u"abc", 40, cells(8, 3)},
      {"too wide: its end stays visible", true, u"abcdef", 44, cells(-4, 6)},
      {"as wide as the window", false, u"abcde", 40, cells(0, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cMemoryPaintSurface surface(c.width, 40, kUnpainted);
    cScreenPaintContext context;
    context.Attach(&surface);
    context.SetBackColour(kBack);
    context.SetTextColour(kText);
    context.ShowBandText(c.top, c.text);
    // The bottom text takes the last 16 of the 40 rows, starting at 24; within the text rows every
    // column without ink takes the background colour, and all other rows stay untouched.
    const int first = c.top ? 0 : 24;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < c.width; ++x) {
        uint32_t expected = kUnpainted;
        if (y >= first && y < first + 16) {
          const bool ink = std::find(c.ink.begin(), c.ink.end(), x) != c.ink.end();
          expected = ink ? kText : kBack;
        }
        ASSERT_EQ(surface.Pixel(x, y), expected) << "x " << x << " y " << y;
      }
  }
}

TEST(ScreenPaintContext, BandTextNeedsALineOfRoom) {
  cMemoryPaintSurface surface(40, 40, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  context.SetBackColour(kBack);
  context.SetMessageRect({0, 15, 40, 26});  // bands of 15 and 14 rows
  context.ShowBandText(true, u"abc");
  context.ShowBandText(false, u"abc");
  // The text line is 16 rows high, so bands of 15 and 14 rows get nothing, not even background.
  ExpectRect(surface, {}, kBack, kUnpainted);
  context.SetMessageRect({0, 16, 40, 24});  // exactly one line each
  context.ShowBandText(true, u"abc");
  context.ShowBandText(false, u"abc");
  EXPECT_EQ(surface.Pixel(0, 0), kBack);
  EXPECT_EQ(surface.Pixel(0, 39), kBack);
  // Row 20 lies inside the message rectangle and stays untouched.
  EXPECT_EQ(surface.Pixel(0, 20), kUnpainted);
}

// A 4 x 2 busy image: the mask is white (kept) on the left column and black elsewhere.
struct BusyImage {
  lm::cSharedDib image = std::make_shared<lm::cDib>(4, 2, 4);
  lm::cSharedDib mask = std::make_shared<lm::cDib>(4, 2, 1);

  BusyImage() {
    // 0x80 sets only the first of eight packed pixels, so the mask's left column uses the white
    // entry 1 and the other columns entry 0.
    mask->palette()[1] = lm::RGBQUAD{0xFF, 0xFF, 0xFF, 0};
    for (int y = 0; y < 2; ++y) mask->DisplayRow(y)[0] = 0x80;
    image->palette()[1] = lm::RGBQUAD{0x00, 0x00, 0xC0, 0};          // red
    image->palette()[2] = lm::RGBQUAD{0x00, 0xB0, 0x00, 0};          // green
    // Nibbles come high first: 0x01, 0x11 gives indices 0, 1, 1, 1, so the left pixel uses entry
    // 0, and the mask keeps that pixel from being painted.
    image->DisplayRow(0)[0] = 0x01, image->DisplayRow(0)[1] = 0x11;  // row 0: -, red, red, red
    image->DisplayRow(1)[0] = 0x02, image->DisplayRow(1)[1] = 0x22;  // row 1: -, green, ...
  }
};

TEST(ScreenPaintContext, BusyImageIsCentredThroughItsMask) {
  BusyImage busy;
  cMemoryPaintSurface surface(10, 6, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  context.SetBusyImage(busy.image, busy.mask);
  context.ShowBusyImage();
  // Centred: columns 3..6, rows 2..3; the masked-out column keeps what was there.
  const std::vector<std::vector<uint32_t>> expected = {
      {kUnpainted, 0xC00000, 0xC00000, 0xC00000},
      {kUnpainted, 0x00B000, 0x00B000, 0x00B000},
  };
  EXPECT_EQ(SurfaceRows(surface, {3, 2, 7, 4}), expected);
  // Columns 2 and 7, just outside the busy image, stay unpainted on every row, and column 4
  // changes only on rows 2 and 3.
  EXPECT_EQ(RowsWith(surface, 2, kUnpainted), Range(0, 6));
  EXPECT_EQ(RowsWith(surface, 7, kUnpainted), Range(0, 6));
  EXPECT_EQ(RowsWith(surface, 4, kUnpainted), (std::vector<int>{0, 1, 4, 5}));
}

TEST(ScreenPaintContext, BusyImageNeedsImageAndMaskOfOneSize) {
  BusyImage busy;
  const lm::cSharedDib other = std::make_shared<lm::cDib>(3, 2, 1);
  const struct {
    lm::cSharedDib image, mask;
  } cases[] = {{busy.image, nullptr}, {nullptr, busy.mask}, {busy.image, other}};
  // An image without a mask, a mask without an image, and a 3-wide mask under a 4-wide image each
  // leave the whole surface untouched.
  for (const auto& c : cases) {
    cMemoryPaintSurface surface(10, 6, kUnpainted);
    cScreenPaintContext context;
    context.Attach(&surface);
    context.SetBusyImage(c.image, c.mask);
    context.ShowBusyImage();
    ExpectRect(surface, {}, 0, kUnpainted);
  }
}

TEST(ScreenPaintContext, RealizeDibPaletteHandsOnPalettesOnly) {
  cMemoryPaintSurface surface(2, 2, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  lm::cDib palette(2, 2, 8);
  // RGBQUAD holds blue, green and red in that order, so entry 255 reads back with red 6 and entry
  // 0 with blue 1.
  palette.palette()[0] = lm::RGBQUAD{1, 2, 3, 0};
  palette.palette()[255] = lm::RGBQUAD{4, 5, 6, 0};
  context.RealizeDibPalette(palette);
  // An 8-bit picture hands its 256-entry palette to the surface once, and the context keeps its
  // own copy.
  EXPECT_EQ(surface.PaletteCount(), 1);
  ASSERT_EQ(surface.Palette().size(), 256u);
  EXPECT_EQ(surface.Palette()[255].rgbRed, 6);
  ASSERT_EQ(context.Palette().size(), 256u);
  EXPECT_EQ(context.Palette()[0].rgbBlue, 1);

  lm::cDib trueColour(2, 2, 24);
  context.RealizeDibPalette(trueColour);
  // A 24-bit picture has no palette, so the surface is given none and the count stays 1.
  EXPECT_EQ(surface.PaletteCount(), 1);
}

TEST(ScreenPaintContext, DetachedContextPaintsNothing) {
  const auto dib = Dib24(kPicture);
  cScreenPaintContext context;
  // Attaching null detaches the context, and its client rectangle is then empty.
  context.Attach(nullptr);
  EXPECT_TRUE(context.ClientRect().IsEmpty());
  // Nothing to paint on: none of these may fail.
  context.FillBackground();
  context.EraseOutside({0, 0, 1, 1}, nullptr);
  context.PaintDib({0, 0, 3, 2}, {0, 0, 3, 2}, *dib, true);
  context.PaintDibRows({0, 0, 3, 1}, 0, 0, *dib);
  context.ShowBandText(true, u"abc");
  context.ShowBusyImage();
  context.RealizeDibPalette(*dib);
}

TEST(ScreenPaintContext, DirtyRectangleHoldsAllThatWasPaintedSinceTaken) {
  cMemoryPaintSurface surface(40, 30, kUnpainted);
  cScreenPaintContext context;
  context.Attach(&surface);
  EXPECT_TRUE(context.TakeDirty().IsEmpty());
  const auto dib = Dib24(kPicture);
  context.PaintDib(cRect{5, 4, 8, 6}, cRect{0, 0, 3, 2}, *dib, false);
  context.PaintDibRows(cRect{20, 10, 23, 11}, 0, 0, *dib);
  // The dirty rectangle is the bounding box of both paints: left 5 and top 4 from the first, right
  // 23 and bottom 11 from the second. Taking it leaves it empty.
  EXPECT_EQ(context.TakeDirty(), (cRect{5, 4, 23, 11}));
  EXPECT_TRUE(context.TakeDirty().IsEmpty());
  // Held to the client rectangle.
  context.PaintDib(cRect{38, 28, 41, 30}, cRect{0, 0, 3, 2}, *dib, false);
  // The destination reaches column 41 of a 40-wide client, so the dirty part ends at 40.
  EXPECT_EQ(context.TakeDirty(), (cRect{38, 28, 40, 30}));
  context.FillBackground();
  EXPECT_EQ(context.TakeDirty(), (cRect{0, 0, 40, 30}));
  context.SetMessageRect(cRect{0, 16, 40, 20});
  context.ShowBandText(true, u"ab");
  // Band text dirties the whole top band above the message's top row 16, not just the inked
  // columns.
  EXPECT_EQ(context.TakeDirty(), (cRect{0, 0, 40, 16}));
}

// Bands of a picture that arrives row by row give exactly the pixels of the whole paint,
// unscaled, enlarged or reduced, and each band covers only its own rows.
TEST(ScreenPaintContext, BandsPaintWhatTheWholePaintGivesThem) {
  std::vector<std::vector<uint32_t>> rows;
  // Each pixel gets a distinct colour: a row step adds 0x002810 and a column step subtracts
  // 0x100000, and six row steps stay below one column step, so no two pixels match.
  for (uint32_t y = 0; y < 7; ++y) {
    rows.emplace_back();
    for (uint32_t x = 0; x < 5; ++x) rows.back().push_back(0xF01000 + y * 0x002810 - x * 0x100000);
  }
  const auto dib = Dib24(rows);
  const cRect src{1, 1, 5, 7};
  // The three destinations show the 4 x 6 source at the same size, enlarged to 10 x 15 and reduced
  // to 2 x 3.
  for (const cRect dest : {cRect{2, 3, 6, 9}, cRect{0, 1, 10, 16}, cRect{3, 2, 5, 5}}) {
    SCOPED_TRACE(dest.Height());
    cMemoryPaintSurface whole(12, 18, kUnpainted);
    cScreenPaintContext wholeContext;
    wholeContext.Attach(&whole);
    wholeContext.PaintDib(dest, src, *dib, false);

    cMemoryPaintSurface banded(12, 18, kUnpainted);
    cScreenPaintContext context;
    context.Attach(&banded);
    // covered is where the next band's dirty rectangle must begin: each band continues exactly
    // where the previous one ended and spans the full destination width, and together the bands
    // reach dest.bottom. A band that paints no row leaves the dirty rectangle empty and is
    // skipped.
    int covered = dest.top;
    // The four ranges follow one another without gap or overlap, from 0 to 9.
    for (const auto& band : {std::pair{0, 2}, {2, 3}, {3, 6}, {6, 9}}) {
      context.PaintDibBand(dest, src, *dib, band.first, band.second);
      const cRect dirty = context.TakeDirty();
      if (dirty.IsEmpty()) continue;
      EXPECT_EQ(dirty.top, covered);
      EXPECT_EQ(dirty.left, dest.left);
      EXPECT_EQ(dirty.right, dest.right);
      covered = dirty.bottom;
    }
    EXPECT_EQ(covered, dest.bottom);
    EXPECT_EQ(SurfaceRows(banded, cRect{0, 0, 12, 18}), SurfaceRows(whole, cRect{0, 0, 12, 18}));
  }
}

// The surface paints row by row now; palette rows clipped at both ends and stretched ones
// still land where they belong.
TEST(ScreenPaintContext, PaletteRowsAreClippedAndStretchedLikeTrueColourOnes) {
  auto dib = std::make_unique<lm::cDib>(5, 2, 4);
  const uint32_t inks[] = {0x000000, 0xF01000, 0x20E030, 0x4050D0, 0x900860, 0x1070B0};
  for (int i = 0; i < 6; ++i)
    dib->palette()[i] =
        lm::RGBQUAD{static_cast<uint8_t>(inks[i]), static_cast<uint8_t>(inks[i] >> 8),
                    static_cast<uint8_t>(inks[i] >> 16), 0};
  // High nibble first, the top row holds indices 1 to 5 and the bottom row 5 down to 1; 4 bytes
  // are copied per row, and the last one is only padding.
  const uint8_t top[] = {0x12, 0x34, 0x50, 0, 0, 0, 0, 0};
  const uint8_t bottom[] = {0x54, 0x32, 0x10, 0, 0, 0, 0, 0};
  std::memcpy(dib->DisplayRow(0), top, 4);
  std::memcpy(dib->DisplayRow(1), bottom, 4);
  cMemoryPaintSurface surface(6, 4, kUnpainted);
  // Source columns 1-4 at x = 3: columns 3 and 4 fall off the right edge.
  surface.DrawDib(3, 1, cRect{1, 0, 5, 2}, *dib, eRasterOp::kCopy);
  EXPECT_EQ(SurfaceRows(surface, cRect{2, 1, 6, 3}),
            (std::vector<std::vector<uint32_t>>{{kUnpainted, inks[2], inks[3], inks[4]},
                                                {kUnpainted, inks[4], inks[3], inks[2]}}));
  cMemoryPaintSurface stretched(4, 4, kUnpainted);
  // Source pixels 0 and 1 of each row are doubled both ways, so indices 1, 2 on top and 5, 4 below
  // each fill a 2 x 2 block.
  stretched.StretchDib(cRect{0, 0, 4, 4}, cRect{0, 0, 2, 2}, *dib);
  EXPECT_EQ(SurfaceRows(stretched, cRect{0, 0, 4, 4}),
            (std::vector<std::vector<uint32_t>>{{inks[1], inks[1], inks[2], inks[2]},
                                                {inks[1], inks[1], inks[2], inks[2]},
                                                {inks[5], inks[5], inks[4], inks[4]},
                                                {inks[5], inks[5], inks[4], inks[4]}}));
}

}  // namespace

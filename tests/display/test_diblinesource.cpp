/*
 * Tests cDibLineSource, which takes a DIB, a traversal code (usually from TraversalForRotation)
 * and an optional clip, reports the format of the lines it will produce, and feeds them to a
 * writer. Picture depths of eight bits or fewer send their palette before any line. cCaptureSink
 * records the palette calls and every line received. Its grid of lines is compared with the
 * fixture grid after painttest::Rotated, so a turn or mirror is checked pixel by pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "display/diblinesource.h"
#include "display/paintrequest.h"
#include "helpers/capturewriter.h"
#include "paintfixtures.h"

namespace {

using painttest::cGrid;

// Records what the source hands over, and whether the palette came before the first line.
class cCaptureSink : public lmtest::cCaptureWriter {
 public:
  using lmtest::cCaptureWriter::cCaptureWriter;
  // The flag is taken before delegating, so it shows whether any line had arrived when the palette
  // came.
  void SetPalette(const uint8_t* palette, int count, int kind) override {
    paletteBeforeLines = received.empty();
    lmtest::cCaptureWriter::SetPalette(palette, count, kind);
  }

  // The lines in arrival order, as 0xRRGGBB for 24 bits and as indices below.
  cGrid Lines() const {
    // Reads every received line across the output width, in arrival order rather than by line
    // index. 24-bit pixels are packed as r << 16 | g << 8 | b, so {0xF0, 0x10, 0x00} becomes
    // 0xF01000 and can be compared with the fixture grids.
    cGrid lines;
    for (const cLine& line : received) {
      lines.emplace_back();
      for (int j = 0; j < format.width; ++j) {
        if (format.bits == 24) {
          const lmtest::cRgb c = Pixel(line.index, j);
          lines.back().push_back(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
        } else {
          lines.back().push_back(static_cast<uint32_t>(IndexAt(line.index, j)));
        }
      }
    }
    return lines;
  }

  // Stays false when SetPalette is never called, as for 24-bit pictures.
  bool paletteBeforeLines = false;
};

// Index pictures: every value differs, and for one bit the pattern still differs under all
// eight orientations.
const cGrid kIndices3x2 = {{1, 2, 3}, {4, 5, 6}};
const cGrid kBits3x2 = {{1, 0, 0}, {1, 1, 0}};

// One-bit pictures use kBits3x2 because the indices 1 to 6 of kIndices3x2 need more than one bit.
std::shared_ptr<lm::cDib> PictureOfDepth(int bits) {
  if (bits == 24) return painttest::Dib24(painttest::kColours3x2);
  return painttest::PaletteDib(bits == 1 ? kBits3x2 : kIndices3x2, bits);
}

// Must pick the same grid that PictureOfDepth builds for each depth, since the expected output is
// derived from it.
const cGrid& GridOfDepth(int bits) {
  return bits == 24 ? painttest::kColours3x2 : bits == 1 ? kBits3x2 : kIndices3x2;
}

TEST(DibLineSource, RotationFlagsMapOntoTheTraversalCodes) {
  const int32_t expected[16] = {0, 3, 6, 5, 2, 1, 4, 7, 4, 7, 2, 1, 6, 5, 0, 3};
  for (int32_t flags = 0; flags < 16; ++flags)
    EXPECT_EQ(cDibLineSource::TraversalForRotation(flags), expected[flags]) << flags;
  // Both mirrors are a half turn.
  EXPECT_EQ(cDibLineSource::TraversalForRotation(ROTATE_MIRROR_H | ROTATE_MIRROR_V),
            TRAVERSE_ROWS_TURNED);
}

// Every rotation flag value at every depth feeds the picture turned and mirrored as the flags
// say: the quarter turns clockwise first, then the mirrors.
TEST(DibLineSource, EveryRotationFeedsThePictureTurnedAsTheFlagsSay) {
  // Four depths times sixteen flag values gives 64 cases.
  for (int bits : {1, 4, 8, 24}) {
    const auto dib = PictureOfDepth(bits);
    for (int32_t flags = 0; flags < 16; ++flags) {
      SCOPED_TRACE(testing::Message() << bits << " bits, flags " << flags);
      cDibLineSource source;
      ASSERT_TRUE(source.Init(*dib, cDibLineSource::TraversalForRotation(flags)));
      const cGrid want = painttest::Rotated(GridOfDepth(bits), flags);
      const cPicFormat& out = source.OutputFormat();
      // The size comes from the rotated grid, so a quarter turn of the 3x2 picture expects width 2
      // and height 3.
      EXPECT_EQ(out.width, static_cast<int>(want[0].size()));
      EXPECT_EQ(out.height, static_cast<int>(want.size()));
      EXPECT_EQ(out.bits, bits);
      EXPECT_EQ(out.flags, bits == 24 ? PF_BGR : 0);
      cCaptureSink sink(out);
      source.FeedAll(sink);
      EXPECT_EQ(sink.Lines(), want);
      // Each line index from 0 to height-1 must arrive once and in order, whatever the traversal.
      std::vector<int> inOrder;
      for (int i = 0; i < out.height; ++i) inOrder.push_back(i);
      EXPECT_EQ(sink.Order(), inOrder);
    }
  }
}

// Untouched and vertically flipped rows are passed on as pointers into the DIB itself: the handed
// pointer equals DisplayRow's address, so no copy is made.
TEST(DibLineSource, UnturnedAndFlippedRowsAreHandedOutWhereTheyLie) {
  const auto dib = painttest::Dib24(painttest::kColours3x2);
  for (int32_t code : {TRAVERSE_ROWS, TRAVERSE_ROWS_FLIPPED}) {
    cDibLineSource source;
    ASSERT_TRUE(source.Init(*dib, code));
    EXPECT_TRUE(source.HandsOutRows());
    cCaptureSink sink(source.OutputFormat());
    source.FeedAll(sink);
    ASSERT_EQ(sink.received.size(), 2u);
    // With a flip the first line fed is display row 1 of the two rows.
    const int firstRow = code == TRAVERSE_ROWS ? 0 : 1;
    EXPECT_EQ(sink.received[0].handed, dib->DisplayRow(firstRow));
    EXPECT_EQ(sink.received[1].handed, dib->DisplayRow(1 - firstRow));
  }
  // A half turn reverses pixels within a row, so its lines cannot be handed out in place.
  cDibLineSource turned;
  ASSERT_TRUE(turned.Init(*dib, TRAVERSE_ROWS_TURNED));
  EXPECT_FALSE(turned.HandsOutRows());
}

// A column traversal is used so that the lines are built, not handed out; the palette must still
// precede them.
TEST(DibLineSource, PaletteGoesFirstForEightBitsOrFewer) {
  for (int bits : {1, 4, 8, 24}) {
    SCOPED_TRACE(bits);
    const auto dib = PictureOfDepth(bits);
    cDibLineSource source;
    ASSERT_TRUE(source.Init(*dib, TRAVERSE_COLUMNS_UP));
    cCaptureSink sink(source.OutputFormat());
    source.FeedAll(sink);
    if (bits == 24) {
      EXPECT_EQ(sink.paletteCalls, 0);
      continue;
    }
    EXPECT_EQ(sink.paletteCalls, 1);
    EXPECT_TRUE(sink.paletteBeforeLines);
    // The count is the full table for the depth: 2, 16 or 256 entries.
    EXPECT_EQ(sink.paletteCount, 1 << bits);
    EXPECT_EQ(sink.paletteKind, PAL_QUAD);
    EXPECT_EQ(sink.Colour(1), (lmtest::cRgb{0xF0, 0x10, 0x00}));  // entry 1 is 0xF01000
  }
}

// A clip selects a part of the traversed picture, whatever the traversal.
TEST(DibLineSource, ClipSelectsAPartOfTheTraversedPicture) {
  // Twelve distinct colours in a 4-wide, 3-tall picture, so any misplaced pixel shows.
  const cGrid picture = {{0x100000, 0x200000, 0x300000, 0x400000},
                         {0x500000, 0x600000, 0x700000, 0x800000},
                         {0x900000, 0xA00000, 0xB00000, 0xC00000}};
  const auto dib = painttest::Dib24(picture);
  // The clip is read as left, top, right, bottom in traversed coordinates; 1..3 fits both the 4x3
  // and the turned 3x4 picture.
  const cRect clip{1, 1, 3, 3};
  for (int32_t flags : {0, 1, 8, 12}) {
    SCOPED_TRACE(flags);
    cDibLineSource source;
    ASSERT_TRUE(source.Init(*dib, cDibLineSource::TraversalForRotation(flags), &clip));
    const cGrid whole = painttest::Rotated(picture, flags);
    cGrid want;
    // The expected part is cut from the already traversed picture, which checks that the clip
    // applies after turning.
    for (int y = clip.top; y < clip.bottom; ++y)
      want.emplace_back(whole[y].begin() + clip.left, whole[y].begin() + clip.right);
    EXPECT_EQ(source.OutputFormat().width, 2);
    EXPECT_EQ(source.OutputFormat().height, 2);
    cCaptureSink sink(source.OutputFormat());
    source.FeedAll(sink);
    EXPECT_EQ(sink.Lines(), want);
  }
}

TEST(DibLineSource, ClipOutsideThePictureFeedsTheWholePicture) {
  const auto dib = painttest::Dib24(painttest::kColours3x2);
  // The clip lies wholly outside the 3x2 picture, so the source falls back to the full picture
  // rect.
  const cRect clip{10, 10, 20, 20};
  cDibLineSource source;
  ASSERT_TRUE(source.Init(*dib, TRAVERSE_ROWS, &clip));
  EXPECT_EQ(source.Clip(), (cRect{0, 0, 3, 2}));
}

// Four-bit rows clipped at an odd pixel do not start on a byte: they are copied, shifted.
TEST(DibLineSource, PackedRowsClippedInsideAByteAreCopied) {
  const cGrid picture = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
  const auto dib = painttest::PaletteDib(picture, 4);
  // At four bits two pixels share a byte, and pixel 1 is the second half of byte 0, so the rows
  // have to be shifted into new lines.
  const cRect odd{1, 0, 4, 2};
  cDibLineSource source;
  ASSERT_TRUE(source.Init(*dib, TRAVERSE_ROWS, &odd));
  EXPECT_FALSE(source.HandsOutRows());
  cCaptureSink sink(source.OutputFormat());
  source.FeedAll(sink);
  EXPECT_EQ(sink.Lines(), (cGrid{{2, 3, 4}, {7, 8, 9}}));

  // Pixel 2 starts byte 1, so these rows can be handed out unshifted; Init on the same source
  // replaces the earlier clip.
  const cRect even{2, 0, 5, 2};
  ASSERT_TRUE(source.Init(*dib, TRAVERSE_ROWS, &even));
  EXPECT_TRUE(source.HandsOutRows());
  cCaptureSink evenSink(source.OutputFormat());
  source.FeedAll(evenSink);
  EXPECT_EQ(evenSink.Lines(), (cGrid{{3, 4, 5}, {8, 9, 10}}));
}

// Rows fed as they arrive: the lines of rows before the clip are left out, and a range is held
// to the picture.
TEST(DibLineSource, FeedRowsSkipsRowsOutsideTheClip) {
  const cGrid picture = {{0x100000}, {0x200000}, {0x300000}, {0x400000}, {0x500000}};
  const auto dib = painttest::Dib24(picture);
  // Keeps picture rows 1 to 3 of the five one-pixel rows.
  const cRect clip{0, 1, 1, 4};
  cDibLineSource source;
  ASSERT_TRUE(source.Init(*dib, TRAVERSE_ROWS, &clip));
  cCaptureSink sink(source.OutputFormat());
  // The range 0..2 covers rows 0 and 1; only row 1 is inside the clip, so one line is fed.
  EXPECT_EQ(source.FeedRows(sink, 0, 2), 1);  // row 0 lies before the clip
  // Rows 2 and 3 are fed; row 4 lies past the clip bottom of 4.
  EXPECT_EQ(source.FeedRows(sink, 2, 5), 2);  // row 4 lies after it
  EXPECT_EQ(source.FeedRows(sink, 5, 9), 0);
  // Order records output line indices (0, 1, 2), not picture rows.
  EXPECT_EQ(sink.Order(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(sink.Lines(), (cGrid{{0x200000}, {0x300000}, {0x400000}}));
}

TEST(DibLineSource, RefusesWhatItCannotFeed) {
  cDibLineSource source;
  const auto dib = painttest::Dib24(painttest::kColours3x2);
  // Only traversal codes from 0 to 7 are accepted, the range TraversalForRotation yields above.
  EXPECT_FALSE(source.Init(*dib, 8));
  EXPECT_FALSE(source.Init(*dib, -1));
  EXPECT_FALSE(source.CanFeed());
  // A 0x0 picture is refused as well.
  const lm::cDib empty(0, 0, 24);
  EXPECT_FALSE(source.Init(empty, TRAVERSE_ROWS));
  cCaptureSink sink(cPicFormat{3, 2, 24, PF_BGR});
  // A source whose Init failed feeds nothing and reports zero lines.
  EXPECT_EQ(source.FeedLines(sink, 0, 2), 0);
  EXPECT_TRUE(sink.received.empty());
}

}  // namespace
